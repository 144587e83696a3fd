#include "ui/main_window/form/spawn_binding.h"

#include "script/spawn_line.h"
#include "ui/main_window/form/controls.h"
#include "ui/widgets/find_list_item.h"

#include <QLineEdit>

#include <array>
#include <cstddef>

namespace mobloc {

namespace {

struct Binding {
  SpawnValue value;
  QLineEdit* Controls::*box;
};

// The box of each line value, in SpawnValue order.
constexpr std::array<Binding, kSpawnValueCount> kBindings = {{
    {SpawnValue::MapName, &Controls::mapNameBox},
    {SpawnValue::SpawnX, &Controls::spawnXBox},
    {SpawnValue::SpawnY, &Controls::spawnYBox},
    {SpawnValue::RangeX, &Controls::rangeXBox},
    {SpawnValue::PlaceCount, &Controls::countBox},
    {SpawnValue::SpawnInterval1, &Controls::interval1Box},
    {SpawnValue::SpawnInterval2, &Controls::interval2Box},
    {SpawnValue::KindFlag, &Controls::kindFlagBox},
    {SpawnValue::MonsterPart, &Controls::monsterPartBox},
    {SpawnValue::MonsterId, &Controls::monsterIdBox},
    {SpawnValue::MonsterType, &Controls::typeWordBox},
    {SpawnValue::RangeY, &Controls::rangeYBox},
}};

constexpr bool InValueOrder() {
  for (std::size_t i = 0; i < kBindings.size(); ++i) {
    if (kBindings[i].value != static_cast<SpawnValue>(i)) {
      return false;
    }
  }
  return true;
}
static_assert(InValueOrder(), "a value's binding is found by its position");

QLineEdit* BoxOf(const Controls& ui, SpawnValue value) {
  return ui.*kBindings[static_cast<std::size_t>(value)].box;
}

}  // namespace

void ShowSpawnLine(const Controls& ui, const QString& line) {
  ParseSpawnLine(line,
                 [&ui](SpawnValue value, const QString& text) { BoxOf(ui, value)->setText(text); });
}

SpawnFields ReadJoinFields(const Controls& ui) {
  SpawnFields fields;
  for (const Binding& binding : kBindings) {
    FieldOf(fields, binding.value) = (ui.*binding.box)->text();
  }
  fields.monsterName = SelectedListText(*ui.monsterNameList);
  fields.monsterId = SelectedListText(*ui.monsterIdList);
  return fields;
}

}  // namespace mobloc
