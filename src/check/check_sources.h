#pragma once

#include "script/spawn_fields.h"

#include <QString>

#include <array>

namespace mobloc {

class MapTable;
class MonsterTable;

// What the check reads from the tables and from a parsed line, and the one place that
// names their fields.

// Record `row` (0-based; table slot row + 1) of the map table.
struct MapFacts {
  QString scriptName;
  QString maxX;
  QString maxY;
};
int MapCount(const MapTable& maps);
MapFacts MapAt(const MapTable& maps, int row);

// Record `row` (0-based) of the monster table.
int MonsterCount(const MonsterTable& monsters);
QString MonsterIdAt(const MonsterTable& monsters, int row);
QString MonsterNameAt(const MonsterTable& monsters, int row);

// A line's values as the form receives them from the parse; a value the parse did not reach
// is empty and `complete` false.
class LineValues {
 public:
  explicit LineValues(const QString& line);
  const QString& operator[](SpawnValue value) const {
    return m_values[static_cast<std::size_t>(value)];
  }
  bool complete() const { return m_delivered == kSpawnValueCount; }

 private:
  std::array<QString, kSpawnValueCount> m_values;
  int m_delivered = 0;
};

}  // namespace mobloc
