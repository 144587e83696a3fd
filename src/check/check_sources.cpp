#include "check/check_sources.h"

#include "core/runtime_error.h"
#include "script/spawn_line.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

namespace mobloc {

int MapCount(const MapTable& maps) {
  return maps.Count();
}

MapFacts MapAt(const MapTable& maps, int row) {
  const MapEntry& entry = maps.Slot(row + 1);
  return {entry.ScriptName, entry.MaxX, entry.MaxY};
}

int MonsterCount(const MonsterTable& monsters) {
  return monsters.Count();
}

QString MonsterIdAt(const MonsterTable& monsters, int row) {
  return monsters.Slot(row + 1).MonsterId();
}

QString MonsterNameAt(const MonsterTable& monsters, int row) {
  return monsters.Slot(row + 1).MonsterName();
}

LineValues::LineValues(const QString& line) {
  try {
    ParseSpawnLine(line, [this](SpawnValue value, const QString& text) {
      m_values[static_cast<std::size_t>(value)] = text;
      ++m_delivered;
    });
  } catch (const RuntimeError& e) {
    // The parse stops at the first piece the line lacks; what it delivered stands.
    if (e.number() != err::kSubscriptOutOfRange) {
      throw;
    }
  }
}

}  // namespace mobloc
