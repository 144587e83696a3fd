#include "ui/main_window/pickers.h"

#include "core/number_text.h"
#include "tables/reference_tables.h"
#include "ui/widgets/after_first_paint.h"
#include "ui/widgets/drop_down_choice.h"
#include "ui/widgets/find_list_item.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/text_list_model.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace mobloc {

namespace {

// A combo box selects its first item as soon as it gets a model with items; take that back.
void ShowInCombo(QComboBox* combo, TextListModel& model) {
  combo->setModel(&model);
  combo->setCurrentIndex(-1);
}

}  // namespace

Pickers::Pickers(const Ui& ui, QWidget* window)
    : QObject(window),
      m_ui(ui),
      m_window(window),
      m_maps(std::make_shared<const MapTable>()),
      m_monsters(std::make_shared<const MonsterTable>()) {
  connect(m_ui.mapNameBox, &QLineEdit::textChanged, this, &Pickers::OnMapNameChanged);
  connect(m_ui.monsterIdBox, &QLineEdit::textChanged, this, &Pickers::OnMonsterIdChanged);
  connect(m_ui.mapList, &ListBox::currentRowChanged, this, &Pickers::OnMapListClick);
  connect(m_ui.mapCombo, &QComboBox::currentIndexChanged, this, &Pickers::OnMapComboClick);
  connect(m_ui.monsterIdList, &ListBox::currentRowChanged, this, &Pickers::OnMonsterIdListClick);
  connect(m_ui.monsterIdCombo, &QComboBox::currentIndexChanged, this,
          &Pickers::OnMonsterIdComboClick);
  connect(m_ui.monsterNameCombo, &QComboBox::currentIndexChanged, this,
          &Pickers::OnMonsterNameComboClick);
  // The user's choice of the item a drop-down already shows runs the Click handling that the
  // choice of another item runs, as a press on the selected entry of a list box does. For a
  // monster drop-down that is the Clicks of both: the choice of another item in one moves the
  // other, whose Click then runs nested in it (and puts the ID list at the monster).
  OnRepick(m_ui.mapCombo, [this] { OnMapComboClick(); });
  OnRepick(m_ui.monsterIdCombo, [this] {
    OnMonsterIdComboClick();
    OnMonsterNameComboClick();
  });
  OnRepick(m_ui.monsterNameCombo, [this] {
    OnMonsterNameComboClick();
    OnMonsterIdComboClick();
  });
  // The labels show list items as they are, never as markup.
  m_ui.mapSearchLabel->setTextFormat(Qt::PlainText);
  m_ui.monsterSearchLabel->setTextFormat(Qt::PlainText);
}

Pickers::~Pickers() = default;

// The lists read the tables' columns in place instead of holding an item per record, and each
// drop-down shows the model of its column (the panel list's where there is one) with a
// current row of its own. Nothing is left selected and no handler runs.
void Pickers::Show(ReferenceTables tables) {
  m_maps = std::move(tables.maps);
  m_monsters = std::move(tables.monsters);
  const QSignalBlocker blockers[] = {
      QSignalBlocker(m_ui.mapList),         QSignalBlocker(m_ui.pictureList),
      QSignalBlocker(m_ui.monsterNameList), QSignalBlocker(m_ui.monsterIdList),
      QSignalBlocker(m_ui.mapCombo),        QSignalBlocker(m_ui.monsterNameCombo),
      QSignalBlocker(m_ui.monsterIdCombo)};
  // The exact search runs on the map list and the monster ID list: their indexes are built on
  // worker threads once the window has first been painted (building them as it comes up would
  // slow its showing), so that the first search of an open finds them made. A search before
  // that builds the index itself.
  TextListModel& scriptNames =
      m_ui.mapList->SetTexts(SharedColumn(m_maps, &MapTable::ScriptNameColumn));
  m_ui.pictureList->SetTexts(SharedColumn(m_maps, &MapTable::PictureFileColumn));
  auto* displayNames = new TextListModel(m_ui.mapCombo);
  displayNames->SetTexts(SharedColumn(m_maps, &MapTable::DisplayNameColumn));
  ShowInCombo(m_ui.mapCombo, *displayNames);

  ShowInCombo(m_ui.monsterNameCombo, m_ui.monsterNameList->SetTexts(SharedColumn(
                                         m_monsters, &MonsterTable::MonsterNameColumn)));
  TextListModel& ids =
      m_ui.monsterIdList->SetTexts(SharedColumn(m_monsters, &MonsterTable::MonsterIdColumn));
  ShowInCombo(m_ui.monsterIdCombo, ids);
  new AfterFirstPaint(m_window, [&scriptNames, &ids] {
    scriptNames.BuildIndexInBackground();
    ids.BuildIndexInBackground();
  });
}

void Pickers::OnMapNameChanged() {
  const qint16 position = FindListItem(*m_ui.mapList, m_ui.mapNameBox->text(), FindMode::Exact);
  m_ui.mapSearchLabel->setText(ListItemText(*m_ui.mapList, position));
}

void Pickers::OnMonsterIdChanged() {
  const qint16 position =
      FindListItem(*m_ui.monsterIdList, m_ui.monsterIdBox->text(), FindMode::Exact);
  m_ui.monsterSearchLabel->setText(ListItemText(*m_ui.monsterIdList, position));
}

void Pickers::OnMapListClick() {
  if (m_ui.mapList->CurrentRow() < 0) {
    return;
  }
  m_ui.mapCombo->setCurrentIndex(m_ui.mapList->CurrentRow());
  m_ui.pictureList->SetCurrentRow(m_ui.mapList->CurrentRow());
  emit mapDisplayWanted([this] {
    const qint16 k = RoundToInt16(static_cast<double>(m_ui.mapList->CurrentRow()) + 1.0);
    // The boxes keep copies of their own: the table's fields refer to its text.
    m_ui.maxXBox->setText(OwnCopy(m_maps->Slot(k).maxX));
    m_ui.maxYBox->setText(OwnCopy(m_maps->Slot(k).maxY));
  });
}

void Pickers::OnMapComboClick() {
  if (m_ui.mapCombo->currentIndex() < 0) {
    return;
  }
  m_ui.mapList->SetCurrentRow(m_ui.mapCombo->currentIndex());
  m_ui.mapNameBox->setText(SelectedListText(*m_ui.mapList));
}

void Pickers::OnMonsterIdListClick() {
  if (m_ui.monsterIdList->CurrentRow() < 0) {
    return;
  }
  m_ui.monsterNameCombo->setCurrentIndex(m_ui.monsterIdList->CurrentRow());
  m_ui.monsterIdCombo->setCurrentIndex(m_ui.monsterIdList->CurrentRow());
}

void Pickers::OnMonsterIdComboClick() {
  if (m_ui.monsterIdCombo->currentIndex() < 0) {
    return;
  }
  m_ui.monsterNameCombo->setCurrentIndex(m_ui.monsterIdCombo->currentIndex());
  m_ui.monsterIdList->SetCurrentRow(m_ui.monsterIdCombo->currentIndex());
}

void Pickers::OnMonsterNameComboClick() {
  if (m_ui.monsterNameCombo->currentIndex() < 0) {
    return;
  }
  m_ui.monsterIdCombo->setCurrentIndex(m_ui.monsterNameCombo->currentIndex());
  m_ui.monsterNameList->SetCurrentRow(m_ui.monsterNameCombo->currentIndex());
}

}  // namespace mobloc
