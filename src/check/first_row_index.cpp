#include "check/first_row_index.h"

#include "check/in_stretches.h"
#include "core/folded_text.h"

#include <QHashFunctions>

#include <utility>

namespace mobloc {

namespace {

// Seeded per process as QHash is, so that no table can be made to collide on purpose.
std::size_t HashOf(QStringView text) {
  return FoldedHash(text, QHashSeed::globalSeed());
}

// The hash of every row's text. Most of an index's making is this, so it is shared out in
// stretches among threads.
std::vector<std::size_t> HashesOf(int count, const std::function<QStringView(int)>& textAt) {
  // A stretch long enough that starting a thread for it pays.
  constexpr int kLeastStretch = 4096;
  constexpr int kMostStretches = 4;
  const std::vector<std::vector<std::size_t>> stretches = InStretches<std::vector<std::size_t>>(
      count, kLeastStretch, kMostStretches, [&](int begin, int end) {
        std::vector<std::size_t> hashes;
        hashes.reserve(static_cast<std::size_t>(end - begin));
        for (int row = begin; row < end; ++row) {
          hashes.push_back(HashOf(textAt(row)));
        }
        return hashes;
      });
  std::vector<std::size_t> hashes;
  hashes.reserve(static_cast<std::size_t>(count));
  for (const std::vector<std::size_t>& stretch : stretches) {
    hashes.insert(hashes.end(), stretch.begin(), stretch.end());
  }
  return hashes;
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
    std::size_t i = hash & mask;
    for (; m_slots[i].row >= 0; i = (i + 1) & mask) {
      Slot& slot = m_slots[i];
      if (slot.hash != hash) {
        continue;
      }
      const QStringView text = m_textAt(row);
      const QStringView held = m_textAt(slot.row);
      if (FoldedEqual(held, text)) {
        if (held != text) {
          slot.otherSpellings = true;
          m_anyOtherSpellings = true;
        }
        break;
      }
    }
    if (m_slots[i].row < 0) {
      m_slots[i] = Slot{hash, row, false};
    }
  }
}

FirstRowIndex::Hit FirstRowIndex::Find(QStringView text) const {
  if (m_slots.empty()) {
    return {};
  }
  const std::size_t hash = HashOf(text);
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = hash & mask; m_slots[i].row >= 0; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.hash == hash && FoldedEqual(m_textAt(slot.row), text)) {
      return {slot.row, slot.otherSpellings};
    }
  }
  return {};
}

}  // namespace mobloc
