#include "tables/reference_tables.h"

#include <utility>

namespace mobloc {

namespace {

ReferenceTables ReadBoth() {
  ReferenceTables tables;
  // The monster table, and its columns, on a thread of their own while this one does the
  // map table's (where no thread can be had, in get(), after the map table). The map table's
  // error is the one raised, as when it was read first; the future then waits for the monster
  // table's read as it goes, so that no read outlives this call.
  std::future<void> monsters = std::async(std::launch::async | std::launch::deferred, [&tables] {
    tables.monsters.Load();
    tables.monsterNames = tables.monsters.MonsterNames();
    tables.monsterIds = tables.monsters.MonsterIds();
  });
  tables.maps.Load();
  tables.scriptNames = tables.maps.ScriptNames();
  tables.displayNames = tables.maps.DisplayNames();
  tables.pictureFiles = tables.maps.PictureFiles();
  monsters.get();
  return tables;
}

}  // namespace

ReferenceTablesRead::ReferenceTablesRead()
    : m_result(std::async(std::launch::async | std::launch::deferred, ReadBoth)) {}

ReferenceTables ReferenceTablesRead::Take() {
  return m_result.get();
}

}  // namespace mobloc
