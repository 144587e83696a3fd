#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace mobloc {

// The slots of a table: a fixed array of entries that a load may fill from several threads,
// each thread making the entries it fills, so that no thread first has to touch the whole
// array. Otherwise an ordinary array that copies its entries with it.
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

  // A new default entry after the last; there must be room for it.
  Entry& Append() { return *::new (static_cast<void*>(m_data + m_size++)) Entry(); }

  // Counts every slot of the room as in use, before any of them is made; the caller then makes
  // each one exactly once with Make (from any thread, each slot on one) before the slots are
  // read, copied or destroyed. Making an entry never throws.
  void UseAllBeforeMaking() { m_size = m_capacity; }
  Entry& Make(std::size_t i) noexcept { return *::new (static_cast<void*>(m_data + i)) Entry(); }

 private:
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
