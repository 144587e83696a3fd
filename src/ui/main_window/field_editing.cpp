#include "ui/main_window/field_editing.h"

#include "core/number_text.h"
#include "core/runtime_error.h"
#include "script/line_rules.h"
#include "script/script_document.h"
#include "script/spawn_compose.h"
#include "ui/main_window/field_focus_filter.h"
#include "ui/widgets/find_list_item.h"
#include "ui/widgets/select_all_text.h"
#include "ui/widgets/typing_limit_edit.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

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

FieldEditing::FieldEditing(const Ui& ui, ScriptDocument& document, QObject* parent)
    : QObject(parent), m_ui(ui), m_document(document) {
  new FieldFocusFilter(
      m_ui.form.FieldBoxes(), [this](int index) { OnFieldGotFocus(index); },
      [this](int index) { OnFieldLostFocus(index); }, this);

  for (const Preset& preset : kPresets) {
    connect(m_ui.*preset.button, &QPushButton::clicked, this, [this, preset] {
      m_ui.form.interval1Box->setText(QString::fromLatin1(preset.interval1));
      m_ui.form.interval2Box->setText(QString::fromLatin1(preset.interval2));
    });
  }

  connect(m_ui.updateButton, &QPushButton::clicked, this, &FieldEditing::OnUpdate);
  // The menu item and its shortcut leave the focus where it is: no field check first.
  connect(m_ui.updateAction, &QAction::triggered, this, &FieldEditing::OnUpdate);
  connect(m_ui.newPlacementSwitchAction, &QAction::triggered, this,
          &FieldEditing::OnNewPlacementSwitch);
}

void FieldEditing::OnFieldGotFocus(int index) {
  SelectAllText(*m_ui.form.FieldBoxes().at(static_cast<std::size_t>(index)));
}

void FieldEditing::OnFieldLostFocus(int index) {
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

void FieldEditing::OnUpdate() {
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
  // The line carries the monster part as it now stands in its box.
  m_document.SetLine(*slot, ComposeSpawnLine({selectedMapName, in.spawnX, in.spawnY, in.rangeX,
                                              m_ui.form.monsterPartBox->text(), in.placeCount,
                                              in.spawnInterval1, in.spawnInterval2, in.kindFlag}));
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
