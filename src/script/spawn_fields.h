#pragma once

#include <QString>

namespace mobloc {

// One data line as the form shows it; every value is text, nothing is converted or checked.
// MonsterPart is comma piece 4 whole; MonsterType is always "monster" after a parse;
// MonsterName is never taken from a line, it only feeds the joins.
struct SpawnFields {
  QString MapName;
  QString SpawnX;
  QString SpawnY;
  QString RangeX;
  QString MonsterPart;
  QString PlaceCount;
  QString SpawnInterval1;
  QString SpawnInterval2;
  QString KindFlag;
  QString MonsterId;
  QString MonsterType;
  QString RangeY;
  QString MonsterName;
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

}  // namespace mobloc
