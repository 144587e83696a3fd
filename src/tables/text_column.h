#pragma once

#include <QString>
#include <QStringList>

#include <utility>

namespace mobloc {

// A column of texts read by position: the items of a QStringList, or one field of every
// record of a table, read where the table holds it. A table's column costs nothing to make
// (no item is copied, no memory is taken) and is valid while the table, or one moved from it,
// exists and has not loaded another file. Copies share what they read.
class TextColumn {
 public:
  // Reads text i from the records at `records`.
  using Reader = QString (*)(const void* records, qsizetype i);

  TextColumn() = default;
  // The items of `texts`, shared.
  TextColumn(QStringList texts) : m_texts(std::move(texts)) {}  // NOLINT: a list is a column
  // `count` texts read by `read` from `records`.
  TextColumn(const void* records, qsizetype count, Reader read)
      : m_records(records), m_count(count), m_read(read) {}

  qsizetype size() const { return m_read != nullptr ? m_count : m_texts.size(); }
  QString at(qsizetype i) const { return m_read != nullptr ? m_read(m_records, i) : m_texts.at(i); }

  // Every text in order, as one list.
  QStringList ToList() const {
    if (m_read == nullptr) {
      return m_texts;
    }
    QStringList list;
    list.reserve(m_count);
    for (qsizetype i = 0; i < m_count; ++i) {
      list.append(m_read(m_records, i));
    }
    return list;
  }

 private:
  QStringList m_texts;
  const void* m_records = nullptr;
  qsizetype m_count = 0;
  Reader m_read = nullptr;
};

}  // namespace mobloc
