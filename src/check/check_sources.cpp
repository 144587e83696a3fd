#include "check/check_sources.h"

#include "tables/map_table.h"
#include "tables/monster_table.h"

namespace mobloc {

namespace {

// A monster field refers to the table's own text, which outlives the QString that reads it.
QStringView InPlace(const QString& field) {
  return QStringView(field.constData(), field.size());
}

}  // namespace

int MapCount(const MapTable& maps) {
  return maps.Count();
}

MapFacts MapAt(const MapTable& maps, int row) {
  const MapEntry& entry = maps.Slot(row + 1);
  return {entry.scriptName, entry.maxX, entry.maxY, entry.pictureFile};
}

QStringView MapScriptNameAt(const MapTable& maps, int row) {
  return maps.Slot(row + 1).scriptName;
}

int MonsterCount(const MonsterTable& monsters) {
  return monsters.Count();
}

QStringView MonsterIdAt(const MonsterTable& monsters, int row) {
  return InPlace(monsters.Slot(row + 1).MonsterId());
}

QStringView MonsterNameAt(const MonsterTable& monsters, int row) {
  return InPlace(monsters.Slot(row + 1).MonsterName());
}

}  // namespace mobloc
