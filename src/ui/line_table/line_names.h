#pragma once

#include "check/first_row_index.h"

#include <QString>
#include <QStringView>

#include <memory>

namespace mobloc {

class MapTable;
class MonsterTable;

// The names the line table shows beside a line's values: the display name of its map and the
// table's name of its monster, found as the map and the monster search find them (equal
// ignoring letter case, the first row that holds the text). Shares the tables, which it
// indexes once when it is made.
class LineNames {
 public:
  // Either table may be null: every map or monster is then unknown.
  LineNames(std::shared_ptr<const MapTable> maps, std::shared_ptr<const MonsterTable> monsters);

  // The map table's display name for the map `scriptName`; empty when the table lacks it.
  QString MapDisplayName(QStringView scriptName) const;
  // The monster table's row (0-based) of `monsterId`, or -1.
  int MonsterRow(QStringView monsterId) const;
  // Of a row of the monster table.
  QString MonsterName(int row) const;
  QString MonsterId(int row) const;
  int MonsterCount() const;

 private:
  std::shared_ptr<const MapTable> m_maps;
  std::shared_ptr<const MonsterTable> m_monsters;
  FirstRowIndex m_mapRows;
  FirstRowIndex m_monsterRows;
};

}  // namespace mobloc
