#pragma once

#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <future>
#include <memory>

namespace mobloc {

// Both reference tables, loaded, shared by whoever shows them (the lists that read their
// columns in place keep a share).
struct ReferenceTables {
  std::shared_ptr<const MapTable> maps;
  std::shared_ptr<const MonsterTable> monsters;
};

// Reads both tables from the current folder (their bare file names, resolved when reading
// starts), in the background from construction on, so that the caller can build its windows
// meanwhile. The two tables are read at the same time.
class ReferenceTablesRead {
 public:
  ReferenceTablesRead();

  // Waits for the read and gives its result, once. Raises the tables' RuntimeError, the map
  // table's when both fail, and std::bad_alloc.
  ReferenceTables Take();

 private:
  std::future<ReferenceTables> m_result;
};

}  // namespace mobloc
