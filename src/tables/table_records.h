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
// vector (no slot at all). `read(entry, reader)` reads one record of `fieldCount` fields
// into the entry. When `text` is given it receives the decoded text of the file, which the
// fields that `read` takes with ReadFieldViews refer to.
// Raises what CommaFieldReader raises (53, 62, ...) and 6 as soon as a record beyond
// kMaxTableRecords begins.
template <typename Entry, typename Read>
std::vector<Entry> ReadTableRecords(const QString& path, int fieldCount, Read read,
                                    QString* text = nullptr) {
  CommaFieldReader reader;
  reader.Open(path);
  std::vector<Entry> entries;
  if (!reader.AtEnd()) {
    // Every field takes at least one character, so this bounds the number of records and
    // the vector never moves its entries while it fills.
    const qsizetype most = reader.CharactersLeft() / qMax(1, fieldCount) + 1;
    entries.reserve(static_cast<std::size_t>(qMin<qsizetype>(most, kMaxTableRecords)) + 1);
    entries.emplace_back();
  }
  while (!reader.AtEnd()) {
    if (entries.size() > static_cast<std::size_t>(kMaxTableRecords)) {
      throw RuntimeError(err::kOverflow, path);
    }
    read(entries.emplace_back(), reader);
  }
  if (text != nullptr) {
    *text = reader.SharedText();
  }
  reader.Close();
  return entries;
}

}  // namespace mobloc
