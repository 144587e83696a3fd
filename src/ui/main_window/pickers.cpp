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
  connect(m_ui.Text1M, &QLineEdit::textChanged, this, &FrMobLoc::OnText1MChange);
  connect(m_ui.Text1A, &QLineEdit::textChanged, this, &FrMobLoc::OnText1AChange);
  connect(m_ui.List1A, &ListBox::currentRowChanged, this, &FrMobLoc::OnList1AClick);
  connect(m_ui.Combo1A, &QComboBox::currentIndexChanged, this, &FrMobLoc::OnCombo1AClick);
  connect(m_ui.List1B2, &ListBox::currentRowChanged, this, &FrMobLoc::OnList1B2Click);
  connect(m_ui.Combo1B2, &QComboBox::currentIndexChanged, this, &FrMobLoc::OnCombo1B2Click);
  connect(m_ui.Combo1B1, &QComboBox::currentIndexChanged, this, &FrMobLoc::OnCombo1B1Click);
  // The labels show list items as they are, never as markup.
  m_ui.Label1A->setTextFormat(Qt::PlainText);
  m_ui.Label1B->setTextFormat(Qt::PlainText);
}

void FrMobLoc::OnText1MChange() {
  const qint16 position = FindListItem(*m_ui.List1A, m_ui.Text1M->text(), kFindExact);
  m_ui.Label1A->setText(ListItemText(*m_ui.List1A, position));
}

void FrMobLoc::OnText1AChange() {
  const qint16 position = FindListItem(*m_ui.List1B2, m_ui.Text1A->text(), kFindExact);
  m_ui.Label1B->setText(ListItemText(*m_ui.List1B2, position));
}

void FrMobLoc::OnList1AClick() {
  if (m_ui.List1A->currentRow() < 0) {
    return;
  }
  m_ui.Combo1A->setCurrentIndex(m_ui.List1A->currentRow());
  m_ui.List1P->setCurrentRow(m_ui.List1A->currentRow());
  DisplaySelectedMap([this] {
    const qint16 k = RoundToInt16(static_cast<double>(m_ui.List1A->currentRow()) + 1.0);
    m_ui.Text5->setText(m_maps.Slot(k).MaxX);
    m_ui.Text6->setText(m_maps.Slot(k).MaxY);
  });
}

void FrMobLoc::OnCombo1AClick() {
  if (m_ui.Combo1A->currentIndex() < 0) {
    return;
  }
  m_ui.List1A->setCurrentRow(m_ui.Combo1A->currentIndex());
  m_ui.Text1M->setText(SelectedListText(*m_ui.List1A));
}

void FrMobLoc::OnList1B2Click() {
  if (m_ui.List1B2->currentRow() < 0) {
    return;
  }
  m_ui.Combo1B1->setCurrentIndex(m_ui.List1B2->currentRow());
  m_ui.Combo1B2->setCurrentIndex(m_ui.List1B2->currentRow());
}

void FrMobLoc::OnCombo1B2Click() {
  if (m_ui.Combo1B2->currentIndex() < 0) {
    return;
  }
  m_ui.Combo1B1->setCurrentIndex(m_ui.Combo1B2->currentIndex());
  m_ui.List1B2->setCurrentRow(m_ui.Combo1B2->currentIndex());
}

void FrMobLoc::OnCombo1B1Click() {
  if (m_ui.Combo1B1->currentIndex() < 0) {
    return;
  }
  m_ui.Combo1B2->setCurrentIndex(m_ui.Combo1B1->currentIndex());
  m_ui.List1B1->setCurrentRow(m_ui.Combo1B1->currentIndex());
}

}  // namespace mobloc
