/*
 * Looks up map names and monsters in two shared tables. The constructor builds an index over each
 * table once; later searches find a row through it, and the texts are read from the table itself.
 */
#include "ui/line_table/line_names.h"

#include "check/check_sources.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <utility>

namespace mobloc {

// A null table is replaced by an empty one, so the methods need no null check.
LineNames::LineNames(std::shared_ptr<const MapTable> maps,
                     std::shared_ptr<const MonsterTable> monsters)
    : m_maps(maps != nullptr ? std::move(maps) : std::make_shared<const MapTable>()),
      m_monsters(monsters != nullptr ? std::move(monsters)
                                     : std::make_shared<const MonsterTable>()) {
  // The indexes read the tables' texts in place; the shares above keep them.
  const MapTable* mapTable = m_maps.get();
  m_mapRows = FirstRowIndex(MapCount(*mapTable),
                            [mapTable](int row) { return MapScriptNameAt(*mapTable, row); });
  const MonsterTable* monsterTable = m_monsters.get();
  m_monsterRows = FirstRowIndex(mobloc::MonsterCount(*monsterTable), [monsterTable](int row) {
    return MonsterIdAt(*monsterTable, row);
  });
}

QString LineNames::MapDisplayName(QStringView scriptName) const {
  const int row = m_mapRows.Find(scriptName).row;
  // Rows count from 0 and table slots from 1, hence row + 1; a name that is not found gives an
  // empty string.
  return row < 0 ? QString() : m_maps->Slot(row + 1).displayName;
}

int LineNames::MonsterRow(QStringView monsterId) const {
  return m_monsterRows.Find(monsterId).row;
}

QString LineNames::MonsterName(int row) const {
  return m_monsters->Slot(row + 1).MonsterName();
}

QString LineNames::MonsterId(int row) const {
  return m_monsters->Slot(row + 1).MonsterId();
}

int LineNames::MonsterCount() const {
  return m_monsters->Count();
}

}  // namespace mobloc
