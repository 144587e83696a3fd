// The map and monster pickers: the searches and the selections that keep them in step.
//
// Every handler copies positions, never texts, between the aligned lists of one table.
// Setting a position or a text from code runs the control's Click or Change handling at
// once, nested, and only on a change; those two rules end every chain, so nothing here
// blocks signals or guards against re-entry. Each step reads the positions again, since a
// nested run may have moved them. A control that moves to no selection (-1) runs no Click
// handling: a failed search clears only the searched list and its label.

#include "core/number_text.h"
#include "ui/main_window/frmobloc.h"
#include "ui/widgets/find_list_item.h"
#include "ui/widgets/list_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace mobloc {

void FrMobLoc::ConnectPickers() {
  connect(m_ui.mapNameBox, &QLineEdit::textChanged, this, &FrMobLoc::OnText1MChange);
  connect(m_ui.monsterIdBox, &QLineEdit::textChanged, this, &FrMobLoc::OnText1AChange);
  connect(m_ui.mapList, &ListBox::currentRowChanged, this, &FrMobLoc::OnList1AClick);
  connect(m_ui.mapCombo, &QComboBox::currentIndexChanged, this, &FrMobLoc::OnCombo1AClick);
  connect(m_ui.monsterIdList, &ListBox::currentRowChanged, this, &FrMobLoc::OnList1B2Click);
  connect(m_ui.monsterIdCombo, &QComboBox::currentIndexChanged, this, &FrMobLoc::OnCombo1B2Click);
  connect(m_ui.monsterNameCombo, &QComboBox::currentIndexChanged, this, &FrMobLoc::OnCombo1B1Click);
  // The labels show list items as they are, never as markup.
  m_ui.mapSearchLabel->setTextFormat(Qt::PlainText);
  m_ui.monsterSearchLabel->setTextFormat(Qt::PlainText);
}

void FrMobLoc::OnText1MChange() {
  const qint16 position = FindListItem(*m_ui.mapList, m_ui.mapNameBox->text(), kFindExact);
  m_ui.mapSearchLabel->setText(ListItemText(*m_ui.mapList, position));
}

void FrMobLoc::OnText1AChange() {
  const qint16 position = FindListItem(*m_ui.monsterIdList, m_ui.monsterIdBox->text(), kFindExact);
  m_ui.monsterSearchLabel->setText(ListItemText(*m_ui.monsterIdList, position));
}

void FrMobLoc::OnList1AClick() {
  if (m_ui.mapList->currentRow() < 0) {
    return;
  }
  m_ui.mapCombo->setCurrentIndex(m_ui.mapList->currentRow());
  m_ui.pictureList->setCurrentRow(m_ui.mapList->currentRow());
  DisplaySelectedMap([this] {
    const qint16 k = RoundToInt16(static_cast<double>(m_ui.mapList->currentRow()) + 1.0);
    // The boxes keep copies of their own: the table's fields refer to its text.
    m_ui.maxXBox->setText(OwnCopy(m_maps->Slot(k).MaxX));
    m_ui.maxYBox->setText(OwnCopy(m_maps->Slot(k).MaxY));
  });
}

void FrMobLoc::OnCombo1AClick() {
  if (m_ui.mapCombo->currentIndex() < 0) {
    return;
  }
  m_ui.mapList->setCurrentRow(m_ui.mapCombo->currentIndex());
  m_ui.mapNameBox->setText(SelectedListText(*m_ui.mapList));
}

void FrMobLoc::OnList1B2Click() {
  if (m_ui.monsterIdList->currentRow() < 0) {
    return;
  }
  m_ui.monsterNameCombo->setCurrentIndex(m_ui.monsterIdList->currentRow());
  m_ui.monsterIdCombo->setCurrentIndex(m_ui.monsterIdList->currentRow());
}

void FrMobLoc::OnCombo1B2Click() {
  if (m_ui.monsterIdCombo->currentIndex() < 0) {
    return;
  }
  m_ui.monsterNameCombo->setCurrentIndex(m_ui.monsterIdCombo->currentIndex());
  m_ui.monsterIdList->setCurrentRow(m_ui.monsterIdCombo->currentIndex());
}

void FrMobLoc::OnCombo1B1Click() {
  if (m_ui.monsterNameCombo->currentIndex() < 0) {
    return;
  }
  m_ui.monsterIdCombo->setCurrentIndex(m_ui.monsterNameCombo->currentIndex());
  m_ui.monsterNameList->setCurrentRow(m_ui.monsterNameCombo->currentIndex());
}

}  // namespace mobloc
