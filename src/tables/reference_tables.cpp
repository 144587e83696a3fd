#include "tables/reference_tables.h"

#include <utility>

namespace mobloc {

namespace {

// Runs `work` on a thread of its own where one can be had, else when the result is waited for.
template <typename Work>
std::future<void> Beside(Work work) {
  return std::async(std::launch::async | std::launch::deferred, std::move(work));
}

ReferenceTables ReadBoth() {
  ReferenceTables tables;
  // The monster table, the larger, on a thread of its own while this one does the map table
  // (where no thread can be had, in get(), after the map table), and its two columns side by
  // side after it: the monster table's read is the longest path. The map table's error is the
  // one raised, as when it was read first; the future then waits for the monster table's read
  // as it goes, so that no read outlives this call.
  std::future<void> monsters = Beside([&tables] {
    tables.monsters.Load();
    std::future<void> ids = Beside([&tables] { tables.monsterIds = tables.monsters.MonsterIds(); });
    tables.monsterNames = tables.monsters.MonsterNames();
    ids.get();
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
