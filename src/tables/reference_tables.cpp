#include "tables/reference_tables.h"

#include <utility>

namespace mobloc {

namespace {

ReferenceTables ReadBoth() {
  auto maps = std::make_shared<MapTable>();
  auto monsters = std::make_shared<MonsterTable>();
  // The monster table, the larger, on a thread of its own while this one reads the map table
  // (where no thread can be had, in get(), after the map table). The map table's error is the
  // one raised, as when it was read first; the future then waits for the monster table's
  // read as it goes, so that no read outlives this call.
  std::future<void> monstersRead =
      std::async(std::launch::async | std::launch::deferred, [&monsters] { monsters->Load(); });
  maps->Load();
  monstersRead.get();
  return {std::move(maps), std::move(monsters)};
}

}  // namespace

ReferenceTablesRead::ReferenceTablesRead()
    : m_result(std::async(std::launch::async | std::launch::deferred, ReadBoth)) {}

ReferenceTables ReferenceTablesRead::Take() {
  return m_result.get();
}

}  // namespace mobloc
