#pragma once

#include <QHash>
#include <QtGlobal>

#include <list>
#include <utility>

namespace mobloc {

// Values kept by key, the most recently used first, whose costs in bytes add up to no more
// than a capacity: keeping one more drops the least recently used until the rest fits.
// Key needs operator== and a qHash overload. Not thread-safe: the owner locks around it.
template <typename Key, typename Value>
class ByteBoundedLru {
 public:
  explicit ByteBoundedLru(qint64 capacityBytes) : m_capacity(capacityBytes) {}

  qint64 Capacity() const { return m_capacity; }
  // The sum of the costs of the values kept.
  qint64 Bytes() const { return m_bytes; }
  qsizetype Count() const { return m_index.size(); }

  // The value kept for `key`, which becomes the most recently used; null when none is. The
  // pointer is valid until the next Insert or Remove.
  Value* Find(const Key& key) {
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd()) {
      return nullptr;
    }
    m_entries.splice(m_entries.begin(), m_entries, *found);
    return &m_entries.front().value;
  }

  // Keeps `value` for `key` at a cost of `bytes` as the most recently used, in place of what
  // `key` held, and drops the least recently used others until the costs fit the capacity. A
  // value that alone costs more than the capacity is not kept (and what `key` held goes).
  void Insert(const Key& key, Value value, qint64 bytes) {
    Remove(key);
    if (bytes > m_capacity) {
      return;
    }
    while (m_bytes + bytes > m_capacity) {
      RemoveEntry(std::prev(m_entries.end()));
    }
    m_entries.push_front(Entry{key, std::move(value), bytes});
    m_index.insert(key, m_entries.begin());
    m_bytes += bytes;
  }

  void Remove(const Key& key) {
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd()) {
      RemoveEntry(*found);
    }
  }

 private:
  struct Entry {
    Key key;
    Value value;
    qint64 bytes;
  };
  using Position = typename std::list<Entry>::iterator;

  void RemoveEntry(Position position) {
    m_bytes -= position->bytes;
    m_index.remove(position->key);
    m_entries.erase(position);
  }

  qint64 m_capacity;
  qint64 m_bytes = 0;
  std::list<Entry> m_entries;  // the most recently used first
  QHash<Key, Position> m_index;
};

}  // namespace mobloc
