#pragma once

#include "core/runtime_error.h"
#include "tables/comma_field_reader.h"

#include <QString>

#include <vector>

namespace mobloc {

// The most records a reference table holds: list positions are 16-bit signed values.
inline constexpr int kMaxTableRecords = 32767;

// Reads every record of `fieldCount` fields from `path` into slots 1..N of a new vector,
// slot 0 being a default-constructed placeholder; a file without records gives an empty
// vector (no slot at all). `fill(entry, fields)` moves one record's fields into its entry.
// Raises what CommaFieldReader raises (53, 62, ...) and 6 as soon as a record beyond
// kMaxTableRecords begins.
template <typename Entry, typename Fill>
std::vector<Entry> ReadTableRecords(const QString& path, int fieldCount, Fill fill) {
  CommaFieldReader reader;
  reader.Open(path);
  std::vector<Entry> entries;
  while (!reader.AtEnd()) {
    if (entries.empty()) {
      entries.emplace_back();
    } else if (entries.size() > static_cast<std::size_t>(kMaxTableRecords)) {
      throw RuntimeError(err::kOverflow, path);
    }
    QStringList fields = reader.ReadFields(fieldCount);
    fill(entries.emplace_back(), fields);
  }
  reader.Close();
  return entries;
}

}  // namespace mobloc
