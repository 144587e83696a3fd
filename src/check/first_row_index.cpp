#include "check/first_row_index.h"

#include "core/folded_text.h"
#include "core/in_stretches.h"

#include <QHashFunctions>

#include <utility>

namespace mobloc {

namespace {

// Seeded per process as QHash is, so that no table can be made to collide on purpose.
std::size_t HashOf(QStringView text) {
  return FoldedHash(text, QHashSeed::globalSeed());
}

// The hash of every row's text, in stretches on several threads: reading the texts, spread
// over the table's memory, is most of an index's making, and the threads wait for their reads
// at the same time.
std::vector<std::size_t> HashesOf(int count, const std::function<QStringView(int)>& textAt) {
  // Enough rows for a thread that starting it pays.
  constexpr int kRowsPerThread = 4096;
  constexpr int kMostThreads = 4;
  std::vector<std::size_t> hashes(static_cast<std::size_t>(count));
  // Each stretch writes its own rows' hashes, and gives how many.
  InStretches<int>(count, kRowsPerThread, kMostThreads, [&](int begin, int end) {
    for (int row = begin; row < end; ++row) {
      hashes[static_cast<std::size_t>(row)] = HashOf(textAt(row));
    }
    return end - begin;
  });
  return hashes;
}

// The bits of a hash that a slot keeps to tell texts apart before it reads one; the slot's
// place comes from the low bits.
quint32 CheckBits(std::size_t hash) {
  return static_cast<quint32>(hash >> 32) ^ static_cast<quint32>(hash);
}

}  // namespace

FirstRowIndex::FirstRowIndex(int count, std::function<QStringView(int)> textAt)
    : m_textAt(std::move(textAt)) {
  std::size_t capacity = 16;
  while (capacity < 2 * static_cast<std::size_t>(count)) {
    capacity *= 2;
  }
  m_slots.resize(capacity);
  const std::size_t mask = capacity - 1;
  const std::vector<std::size_t> hashes = HashesOf(count, m_textAt);
  // From the first row on, so that a text keeps the first row that holds it.
  for (int row = 0; row < count; ++row) {
    const std::size_t hash = hashes[static_cast<std::size_t>(row)];
    const quint32 check = CheckBits(hash);
    std::size_t i = hash & mask;
    for (; m_slots[i].entry != 0; i = (i + 1) & mask) {
      Slot& slot = m_slots[i];
      if (slot.check != check) {
        continue;
      }
      const QStringView text = m_textAt(row);
      const QStringView held = m_textAt(RowOf(slot));
      if (FoldedEqual(held, text)) {
        if (held != text) {
          slot.entry |= kOtherSpellings;
          m_anyOtherSpellings = true;
        }
        break;
      }
    }
    if (m_slots[i].entry == 0) {
      m_slots[i] = Slot{check, static_cast<quint32>(row) + 1};
    }
  }
}

FirstRowIndex::Hit FirstRowIndex::Find(QStringView text) const {
  if (m_slots.empty()) {
    return {};
  }
  const std::size_t hash = HashOf(text);
  const quint32 check = CheckBits(hash);
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = hash & mask; m_slots[i].entry != 0; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.check == check && FoldedEqual(m_textAt(RowOf(slot)), text)) {
      return {RowOf(slot), (slot.entry & kOtherSpellings) != 0};
    }
  }
  return {};
}

}  // namespace mobloc
