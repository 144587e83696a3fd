#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace mobloc {

// A column of texts read by position: the items of a QStringList, or one field of every
// record of a table, read where the table holds it. A table's column costs nothing to make
// (no item is copied, no memory is taken). Copies share what they read, and so does every
// text the column gives: such a text refers to the table's own text.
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
  // `column`, holding a share of `owner`, which holds what the column reads: the column and
  // every copy of it keep the owner alive.
  TextColumn(TextColumn column, std::shared_ptr<const void> owner) : TextColumn(std::move(column)) {
    m_owner = std::move(owner);
  }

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
  std::shared_ptr<const void> m_owner;
};

// The column that the member function `column` of the shared `table` gives (a table's column of
// names, say), holding a share of the table: it reads the table in place for as long as it, or
// a copy of it, exists.
template <typename Table>
TextColumn SharedColumn(const std::shared_ptr<const Table>& table,
                        TextColumn (Table::*column)() const) {
  return TextColumn(((*table).*column)(), table);
}

// A copy of `text` that shares nothing with it, so that it stays valid when whatever `text`
// refers to (a table's text, say) is gone.
inline QString OwnCopy(const QString& text) {
  return text.isNull() ? QString() : QString(text.constData(), text.size());
}

}  // namespace mobloc
