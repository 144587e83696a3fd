#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace mobloc {

// One data line as the form shows it; every value is text, nothing is converted or checked.
// monsterPart is comma piece 4 whole; monsterType is always "monster" after a parse;
// monsterName is never taken from a line, it only feeds the joins.
struct SpawnFields {
  QString mapName;
  QString spawnX;
  QString spawnY;
  QString rangeX;
  QString monsterPart;
  QString placeCount;
  QString spawnInterval1;
  QString spawnInterval2;
  QString kindFlag;
  QString monsterId;
  QString monsterType;
  QString rangeY;
  QString monsterName;
};

// The values in the order the parse delivers them, which is also the order in which the
// form fills its boxes.
enum class SpawnValue {
  MapName,
  SpawnX,
  SpawnY,
  RangeX,
  PlaceCount,
  SpawnInterval1,
  SpawnInterval2,
  KindFlag,
  MonsterPart,
  MonsterId,
  MonsterType,
  RangeY
};

// Number of values a complete parse delivers.
inline constexpr int kSpawnValueCount = 12;

// The field of each value, in SpawnValue order.
inline constexpr std::array<QString SpawnFields::*, kSpawnValueCount> kSpawnValueFields = {
    &SpawnFields::mapName,        &SpawnFields::spawnX,      &SpawnFields::spawnY,
    &SpawnFields::rangeX,         &SpawnFields::placeCount,  &SpawnFields::spawnInterval1,
    &SpawnFields::spawnInterval2, &SpawnFields::kindFlag,    &SpawnFields::monsterPart,
    &SpawnFields::monsterId,      &SpawnFields::monsterType, &SpawnFields::rangeY,
};

// The field of `fields` that holds `value`.
inline QString& FieldOf(SpawnFields& fields, SpawnValue value) {
  return fields.*kSpawnValueFields[static_cast<std::size_t>(value)];
}

}  // namespace mobloc
