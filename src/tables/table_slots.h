#pragma once

#include "core/runtime_error.h"
#include "core/text_column.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <utility>

namespace mobloc {

// The slots of a table: a fixed array of entries that a load may fill from several threads,
// each thread making the entries it fills, so that no thread first has to touch the whole
// array. Otherwise an ordinary array that copies its entries with it.
//
// A loaded table's slots: slot 0 a default entry, slots 1..N its records in file order; a table
// without records has no slot at all, not even 0.
template <typename Entry>
class TableSlots {
 public:
  TableSlots() = default;
  ~TableSlots() { Release(); }

  TableSlots(const TableSlots& other) { CopyFrom(other); }
  TableSlots(TableSlots&& other) noexcept { Swap(other); }
  TableSlots& operator=(TableSlots other) noexcept {
    Swap(other);
    return *this;
  }

  // Room for `capacity` entries, none made yet.
  explicit TableSlots(std::size_t capacity)
      : m_data(std::allocator<Entry>().allocate(capacity)), m_capacity(capacity) {}

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  const Entry& operator[](std::size_t i) const { return m_data[i]; }
  Entry& operator[](std::size_t i) { return m_data[i]; }
  const Entry* begin() const { return m_data; }
  const Entry* end() const { return m_data + m_size; }
  Entry* begin() { return m_data; }
  Entry* end() { return m_data + m_size; }

  // N, the number of records.
  int RecordCount() const { return m_size == 0 ? 0 : static_cast<int>(m_size - 1); }

  // Slot k, from 0 to N. Raises 9 for any other k.
  const Entry& Slot(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= m_size) {
      throw RuntimeError(err::kSubscriptOutOfRange);
    }
    return m_data[k];
  }

  // One field of every record, read where the slots hold it (text p is that of slot p + 1):
  // `field` is a QString member of Entry, or a const member function that gives one. Valid while
  // these slots, or slots moved from them, exist.
  template <auto field>
  TextColumn Column() const {
    if (m_size <= 1) {
      return {};
    }
    return TextColumn(m_data, static_cast<qsizetype>(m_size - 1), &ReadField<field>);
  }

  // A new default entry after the last; there must be room for it.
  Entry& Append() { return *::new (static_cast<void*>(m_data + m_size++)) Entry(); }

  // Counts every slot of the room as in use, before any of them is made; the caller then makes
  // each one exactly once with Make (from any thread, each slot on one) before the slots are
  // read, copied or destroyed. Making an entry never throws.
  void UseAllBeforeMaking() { m_size = m_capacity; }
  Entry& Make(std::size_t i) noexcept { return *::new (static_cast<void*>(m_data + i)) Entry(); }

 private:
  template <auto field>
  static QString ReadField(const void* records, qsizetype i) {
    return std::invoke(field, static_cast<const Entry*>(records)[i + 1]);
  }

  void Swap(TableSlots& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
  }
  void CopyFrom(const TableSlots& other) {
    TableSlots copy(other.m_size);
    for (const Entry& entry : other) {
      ::new (static_cast<void*>(copy.m_data + copy.m_size)) Entry(entry);
      ++copy.m_size;
    }
    Swap(copy);
  }
  void Release() noexcept {
    if (m_data != nullptr) {
      std::destroy(m_data, m_data + m_size);
      std::allocator<Entry>().deallocate(m_data, m_capacity);
    }
  }

  Entry* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

}  // namespace mobloc
