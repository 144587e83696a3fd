#include "ui/main_window/field_editing.h"

#include "core/number_text.h"
#include "core/runtime_error.h"
#include "script/line_rules.h"
#include "script/script_store.h"
#include "script/spawn_compose.h"
#include "ui/dialogs/line_table_texts.h"
#include "ui/dialogs/messages.h"
#include "ui/main_window/field_focus_filter.h"
#include "ui/main_window/line_history.h"
#include "ui/widgets/find_list_item.h"
#include "ui/widgets/select_all_text.h"
#include "ui/widgets/typing_limit_edit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace mobloc {

namespace {

struct UpperLimit {
  QLineEdit* SpawnForm::*box;
  int limit;
};

// Steps 1 to 4 of the field check, in this order.
constexpr UpperLimit kUpperLimits[] = {
    {&SpawnForm::countBox, kMaxPlaceCount},
    {&SpawnForm::interval1Box, kMaxSpawnInterval},
    {&SpawnForm::interval2Box, kMaxSpawnInterval},
    {&SpawnForm::kindFlagBox, kMaxKindFlag},
};

// The two intervals each preset button writes, the first interval first.
struct Preset {
  QPushButton* FieldEditing::Ui::*button;
  const char* interval1;
  const char* interval2;
};

constexpr Preset kPresets[] = {
    {&FieldEditing::Ui::oneMinuteButton, "60000", "30000"},
    {&FieldEditing::Ui::fiveMinutesButton, "300000", "150000"},
    {&FieldEditing::Ui::tenMinutesButton, "600000", "300000"},
    {&FieldEditing::Ui::thirtyMinutesButton, "1800000", "900000"},
    {&FieldEditing::Ui::oneHourButton, "3600000", "1800000"},
    {&FieldEditing::Ui::respawnNowButton, "0", "0"},
};

// The field of each field box, in the order of SpawnForm::FieldBoxes.
constexpr std::array<LineField, 8> kFieldOfBox = {
    LineField::SpawnX, LineField::SpawnY,    LineField::RangeX,    LineField::RangeY,
    LineField::Count,  LineField::Interval1, LineField::Interval2, LineField::KindFlag,
};

// The slot the page number names, or nothing when it is no number or names no slot.
std::optional<int> PageSlot(const QString& page) {
  const std::optional<double> value = ParseNumber(page);
  if (!value) {
    return std::nullopt;
  }
  int slot = 0;
  try {
    slot = RoundToInt32(*value);
  } catch (const RuntimeError&) {
    return std::nullopt;  // beyond the 32-bit range: far outside the slots
  }
  if (slot < 0 || slot >= ScriptStore::kSlotCount) {
    return std::nullopt;
  }
  return slot;
}

}  // namespace

FieldEditing::FieldEditing(const Ui& ui, Dialogs& dialogs, QWidget* window, LineHistory& history)
    : QObject(window), m_ui(ui), m_dialogs(dialogs), m_window(window), m_history(history) {
  new FieldFocusFilter(
      m_ui.form.FieldBoxes(), [this](int index) { OnFieldGotFocus(index); },
      [this](int index) { OnFieldLostFocus(index); }, this);

  for (const Preset& preset : kPresets) {
    connect(m_ui.*preset.button, &QPushButton::clicked, this, [this, preset] {
      m_ui.form.interval1Box->setText(QString::fromLatin1(preset.interval1));
      m_ui.form.interval2Box->setText(QString::fromLatin1(preset.interval2));
      m_fields.Set(LineField::Interval1);
      m_fields.Set(LineField::Interval2);
    });
  }

  // What the user sets: typing into a box (never a text set from code), picking from a
  // drop-down (also the item it shows already).
  const auto setBy = [this](LineField field) { return [this, field] { m_fields.Set(field); }; };
  const auto boxes = m_ui.form.FieldBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    connect(boxes[i], &QLineEdit::textEdited, this, setBy(kFieldOfBox[i]));
  }
  connect(m_ui.form.mapNameBox, &QLineEdit::textEdited, this, setBy(LineField::Map));
  connect(m_ui.mapCombo, &QComboBox::activated, this, setBy(LineField::Map));
  connect(m_ui.form.monsterIdBox, &QLineEdit::textEdited, this, setBy(LineField::Monster));
  connect(m_ui.monsterNameCombo, &QComboBox::activated, this, setBy(LineField::Monster));
  connect(m_ui.monsterIdCombo, &QComboBox::activated, this, setBy(LineField::Monster));

  connect(m_ui.updateButton, &QPushButton::clicked, this, &FieldEditing::OnUpdate);
  // The menu item and its shortcut leave the focus where it is: no field check first.
  connect(m_ui.updateAction, &QAction::triggered, this, &FieldEditing::OnUpdate);
  connect(m_ui.newPlacementSwitchAction, &QAction::triggered, this,
          &FieldEditing::OnNewPlacementSwitch);
}

void FieldEditing::OnLineShown(int shownValues) {
  m_fields.LineShown(shownValues);
}

std::optional<LineField> FieldEditing::FieldOfBox(const QLineEdit* box) const {
  const auto boxes = m_ui.form.FieldBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i] == box) {
      return kFieldOfBox[i];
    }
  }
  return std::nullopt;
}

const QWidget* FieldEditing::LabelledControl(LineField field) const {
  if (field == LineField::Map) {
    return m_ui.mapCombo;
  }
  if (field == LineField::Monster) {
    return m_ui.monsterNameCombo;
  }
  const auto at = std::find(kFieldOfBox.begin(), kFieldOfBox.end(), field);
  return m_ui.form.FieldBoxes().at(static_cast<std::size_t>(at - kFieldOfBox.begin()));
}

void FieldEditing::OnSetFromMap(const QLineEdit* box) {
  if (const std::optional<LineField> field = FieldOfBox(box)) {
    m_fields.Set(*field);
  }
}

void FieldEditing::OnFieldGotFocus(int index) {
  m_fields.Focused(kFieldOfBox.at(static_cast<std::size_t>(index)));
  SelectAllText(*m_ui.form.FieldBoxes().at(static_cast<std::size_t>(index)));
}

void FieldEditing::OnFieldLostFocus(int index) {
  m_fields.Left(kFieldOfBox.at(static_cast<std::size_t>(index)));
  for (const UpperLimit& upper : kUpperLimits) {
    QLineEdit* box = m_ui.form.*upper.box;
    // An empty or non-numeric box is skipped here; it is corrected when it loses the
    // focus itself.
    const std::optional<double> value = ParseNumber(box->text());
    if (value && *value > upper.limit) {
      box->setText(QString::number(upper.limit));
    }
  }
  QLineEdit* box = m_ui.form.FieldBoxes().at(static_cast<std::size_t>(index));
  if (box->text().isEmpty()) {
    box->setText(QStringLiteral("0"));
  }
  if (!IsNumber(box->text())) {
    box->setText(QStringLiteral("0"));
  }
  const QString trimmed = TrimSpaces(box->text());
  if (trimmed != box->text()) {
    box->setText(trimmed);
  }
}

bool FieldEditing::MayStoreLine() {
  if (!PageSlot(m_ui.pageBox->text())) {
    return true;  // nothing is stored
  }
  const QList<LineField> unset = m_fields.Unset();
  if (!unset.isEmpty()) {
    QStringList captions;
    for (const LineField field : unset) {
      // The caption of the label beside the field's control, which lends it as its name.
      captions.append(LabelledControl(field)->accessibleName());
    }
    ShowUpdateRefused(m_dialogs, m_window, captions);
    return false;
  }
  const QString name = SelectedListText(*m_ui.form.monsterNameList);
  if (!MonsterNameFitsLine(name)) {
    ShowMonsterNameBreaksLine(m_dialogs, m_window, LineCommand::Update, name,
                              SelectedListText(*m_ui.form.monsterIdList));
    return false;
  }
  return true;
}

void FieldEditing::OnUpdate() {
  if (!MayStoreLine()) {
    return;
  }
  const SpawnFields in = ReadJoinFields(m_ui.form);
  const QString selectedMapName = SelectedListText(*m_ui.mapList);
  const UpdateJoinResult joined = UpdateJoin(in, selectedMapName);
  SetBoxText(m_ui.form.rangeYBox, joined.trimmedRangeY);
  SetBoxText(m_ui.form.monsterPartBox, joined.monsterPart);

  emit updating();

  const QString page = m_ui.pageBox->text();
  if (page.isEmpty()) {
    return;
  }
  const std::optional<int> slot = PageSlot(page);
  if (!slot) {
    return;
  }
  // The line carries the monster part as it now stands in its box. Storing it is one step of the
  // history, named after the line's entry in the line list.
  m_history.Change(UpdateStepName(*slot + 1),
                   {{*slot, ComposeSpawnLine({selectedMapName, in.spawnX, in.spawnY, in.rangeX,
                                              m_ui.form.monsterPartBox->text(), in.placeCount,
                                              in.spawnInterval1, in.spawnInterval2, in.kindFlag})}},
                   LineHistory::Form::Keep);
}

// The action is checkable, so Qt has already flipped the mark when `triggered` arrives;
// the switch decides from the mark as it was before the choice and sets it explicitly.
void FieldEditing::OnNewPlacementSwitch(bool checkedNow) {
  const bool wasOn = !checkedNow;
  m_ui.newPlacementSwitchAction->setChecked(!wasOn);
  m_ui.newPlacementButton->setVisible(!wasOn);
  m_ui.pageBox->setVisible(wasOn);
}

}  // namespace mobloc
