#include "ui/main_window/field_editing.h"

#include "core/number_text.h"
#include "core/runtime_error.h"
#include "script/line_rules.h"
#include "script/script_store.h"
#include "script/spawn_compose.h"
#include "ui/main_window/field_focus_filter.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/form/spawn_binding.h"
#include "ui/widgets/find_list_item.h"
#include "ui/widgets/select_all_text.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <utility>

namespace mobloc {

namespace {

struct UpperLimit {
  QLineEdit* Controls::*box;
  int limit;
};

// Steps 1 to 4 of the field check, in this order.
constexpr UpperLimit kUpperLimits[] = {
    {&Controls::countBox, kMaxPlaceCount},
    {&Controls::interval1Box, kMaxSpawnInterval},
    {&Controls::interval2Box, kMaxSpawnInterval},
    {&Controls::kindFlagBox, kMaxKindFlag},
};

// The two intervals each preset button writes, the first interval first.
struct Preset {
  QPushButton* Controls::*button;
  const char* interval1;
  const char* interval2;
};

constexpr Preset kPresets[] = {
    {&Controls::oneMinuteButton, "60000", "30000"},
    {&Controls::fiveMinutesButton, "300000", "150000"},
    {&Controls::tenMinutesButton, "600000", "300000"},
    {&Controls::thirtyMinutesButton, "1800000", "900000"},
    {&Controls::oneHourButton, "3600000", "1800000"},
    {&Controls::respawnNowButton, "0", "0"},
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

FieldEditing::FieldEditing(const Controls& ui, ScriptStore& store, TakesFocus takesFocus,
                           std::function<void()> lineStored)
    : m_ui(ui), m_store(store), m_lineStored(std::move(lineStored)) {
  new FieldFocusFilter(
      m_ui.FieldBoxes(), [this](int index) { OnFieldGotFocus(index); },
      [this](int index) { OnFieldLostFocus(index); }, std::move(takesFocus), this);

  for (const Preset& preset : kPresets) {
    connect(m_ui.*preset.button, &QPushButton::clicked, this, [this, preset] {
      m_ui.interval1Box->setText(QString::fromLatin1(preset.interval1));
      m_ui.interval2Box->setText(QString::fromLatin1(preset.interval2));
    });
  }

  connect(m_ui.updateButton, &QPushButton::clicked, this, &FieldEditing::OnUpdate);
  // The menu item and its shortcut leave the focus where it is: no field check first.
  connect(m_ui.updateAction, &QAction::triggered, this, &FieldEditing::OnUpdate);
  connect(m_ui.newPlacementSwitchAction, &QAction::triggered, this,
          &FieldEditing::OnNewPlacementSwitch);
}

void FieldEditing::OnFieldGotFocus(int index) {
  SelectAllText(*m_ui.FieldBoxes().at(static_cast<std::size_t>(index)));
}

void FieldEditing::OnFieldLostFocus(int index) {
  for (const UpperLimit& upper : kUpperLimits) {
    QLineEdit* box = m_ui.*upper.box;
    // An empty or non-numeric box is skipped here; it is corrected when it loses the
    // focus itself.
    const std::optional<double> value = ParseNumber(box->text());
    if (value && *value > upper.limit) {
      box->setText(QString::number(upper.limit));
    }
  }
  QLineEdit* box = m_ui.FieldBoxes().at(static_cast<std::size_t>(index));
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
  const SpawnFields in = ReadJoinFields(m_ui);
  const QString selectedMapName = SelectedListText(*m_ui.mapList);
  const UpdateJoinResult joined = UpdateJoin(in, selectedMapName);
  m_ui.rangeYBox->setText(joined.trimmedRangeY);
  m_ui.monsterPartBox->setText(joined.monsterPart);

  m_ui.saveAction->setEnabled(true);

  const QString page = m_ui.pageBox->text();
  if (page.isEmpty()) {
    return;
  }
  const std::optional<int> slot = PageSlot(page);
  if (!slot) {
    return;
  }
  // The line carries the monster part as it now stands in its box.
  m_store.SetLine(*slot, ComposeSpawnLine({selectedMapName, in.spawnX, in.spawnY, in.rangeX,
                                           m_ui.monsterPartBox->text(), in.placeCount,
                                           in.spawnInterval1, in.spawnInterval2, in.kindFlag}));
  m_lineStored();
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
