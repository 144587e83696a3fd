/*
 * Ties the values of a spawn data line to the form's boxes, in both directions. One table pairs
 * each SpawnValue with a member of SpawnForm. Showing a line looks its boxes up by position as the
 * parser delivers values, while reading for the joins walks the whole table and then takes the
 * monster's name and ID from the two lists.
 */
#include "ui/main_window/form/spawn_binding.h"

#include "core/runtime_error.h"
#include "script/spawn_line.h"
#include "ui/main_window/form/controls.h"
#include "ui/widgets/find_list_item.h"
#include "ui/widgets/typing_limit_edit.h"

#include <QLineEdit>

#include <cstddef>

namespace mobloc {

namespace {

// The box is a pointer to member, so one constant table serves whichever SpawnForm it is applied
// to.
struct Binding {
  SpawnValue value;
  QLineEdit* SpawnForm::*box;
};

// The box of each line value, in SpawnValue order.
constexpr std::array<Binding, kSpawnValueCount> kBindings = {{
    {SpawnValue::MapName, &SpawnForm::mapNameBox},
    {SpawnValue::SpawnX, &SpawnForm::spawnXBox},
    {SpawnValue::SpawnY, &SpawnForm::spawnYBox},
    {SpawnValue::RangeX, &SpawnForm::rangeXBox},
    {SpawnValue::PlaceCount, &SpawnForm::countBox},
    {SpawnValue::SpawnInterval1, &SpawnForm::interval1Box},
    {SpawnValue::SpawnInterval2, &SpawnForm::interval2Box},
    {SpawnValue::KindFlag, &SpawnForm::kindFlagBox},
    {SpawnValue::MonsterPart, &SpawnForm::monsterPartBox},
    {SpawnValue::MonsterId, &SpawnForm::monsterIdBox},
    {SpawnValue::MonsterType, &SpawnForm::typeWordBox},
    {SpawnValue::RangeY, &SpawnForm::rangeYBox},
}};

// Also catches a missing entry: if kSpawnValueCount grows and the table does not, the extra
// element is zero-initialised, its value is 0 rather than its index, and the build stops.
constexpr bool InValueOrder() {
  for (std::size_t i = 0; i < kBindings.size(); ++i) {
    if (kBindings[i].value != static_cast<SpawnValue>(i)) {
      return false;
    }
  }
  return true;
}
static_assert(InValueOrder(), "a value's binding is found by its position");

// Indexes without a search. RangeY, for example, is element 11, the last, although SpawnForm
// declares rangeYBox fifth.
QLineEdit* BoxOf(const SpawnForm& form, SpawnValue value) {
  return form.*kBindings[static_cast<std::size_t>(value)].box;
}

}  // namespace

SpawnForm SpawnFormOf(const Controls& ui) {
  return {.mapNameBox = ui.mapNameBox,
          .spawnXBox = ui.spawnXBox,
          .spawnYBox = ui.spawnYBox,
          .rangeXBox = ui.rangeXBox,
          .rangeYBox = ui.rangeYBox,
          .countBox = ui.countBox,
          .interval1Box = ui.interval1Box,
          .interval2Box = ui.interval2Box,
          .kindFlagBox = ui.kindFlagBox,
          .monsterPartBox = ui.monsterPartBox,
          .monsterIdBox = ui.monsterIdBox,
          .typeWordBox = ui.typeWordBox,
          .monsterNameList = ui.monsterNameList,
          .monsterIdList = ui.monsterIdList};
}

int ShowSpawnLine(const SpawnForm& form, const QString& line) {
  int shown = 0;
  try {
    ParseSpawnLine(line, [&form, &shown](SpawnValue value, const QString& text) {
      // Counted as delivered: if the parse raises 9 after SpawnY, three boxes are written and 3 is
      // returned.
      ++shown;
      SetBoxText(BoxOf(form, value), text);
    });
  } catch (const RuntimeError& error) {
    // The parse stopped at a piece the line lacks.
    if (error.Number() != err::kSubscriptOutOfRange) {
      throw;
    }
  }
  return shown;
}

SpawnFields ReadJoinFields(const SpawnForm& form) {
  SpawnFields fields;
  for (const Binding& binding : kBindings) {
    FieldOf(fields, binding.value) = (form.*binding.box)->text();
  }
  // Set after the loop, so that the list selections have the last word over what the boxes gave.
  fields.monsterName = SelectedListText(*form.monsterNameList);
  fields.monsterId = SelectedListText(*form.monsterIdList);
  return fields;
}

}  // namespace mobloc
