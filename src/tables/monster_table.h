#pragma once

#include "core/text_column.h"
#include "tables/table_slots.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <iterator>

namespace mobloc {

// One record of the monster table: its 29 fields exactly as read (not trimmed, not
// converted). Only field 1 (the ID) and field 3 (the name) mean anything to the editor.
//
// An entry keeps where each field lies in the table's text, not 29 strings: a full table takes
// a third of the memory, and a load touches that much less. Each field reads as a QString that
// shares the table's text (see MonsterTable for how long it stays valid). A default entry, like
// slot 0, reads as 29 empty fields.
struct MonsterEntry {
  static constexpr int kFieldCount = 29;

  class Fields {
   public:
    // Reads the fields in order, each as a QString (by value).
    class Iterator {
     public:
      using iterator_category = std::input_iterator_tag;
      using value_type = QString;
      using difference_type = std::ptrdiff_t;
      using pointer = void;
      using reference = QString;

      Iterator() = default;
      Iterator(const Fields* fields, qsizetype index) : m_fields(fields), m_index(index) {}
      QString operator*() const { return (*m_fields)[m_index]; }
      Iterator& operator++() {
        ++m_index;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++m_index;
        return before;
      }
      bool operator==(const Iterator& other) const { return m_index == other.m_index; }

     private:
      const Fields* m_fields = nullptr;
      qsizetype m_index = 0;
    };

    // Field i + 1; i from 0 to kFieldCount - 1.
    QString operator[](qsizetype i) const {
      const Span& span = m_spans[static_cast<std::size_t>(i)];
      return span.length == 0
                 ? QString()
                 : QString::fromRawData(reinterpret_cast<const QChar*>(m_text + span.offset),
                                        span.length);
    }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, kFieldCount}; }
    static constexpr qsizetype size() { return kFieldCount; }

   private:
    friend class MonsterTable;
    struct Span {
      quint32 offset = 0;
      quint32 length = 0;
    };
    const char16_t* m_text = nullptr;
    std::array<Span, kFieldCount> m_spans{};
  };

  Fields fields;  // fields[0] is field 1

  QString MonsterId() const { return fields[0]; }
  QString MonsterName() const { return fields[2]; }
};

// The monsters a spawn line can place, read once from a file of 29 comma fields per
// record. Data only: it knows nothing of the lists that show it.
//
// The table keeps the decoded text of its file, and the fields of its entries (and so the
// columns) refer to that text instead of holding copies: a load allocates next to nothing per
// field. Whatever keeps a field or a column keeps the table with it: a list shares the table
// with the column it shows (SharedColumn), and a text kept apart from both is its OwnCopy.
class MonsterTable {
 public:
  // Reads the file (default: the bare name "mob_stat_db.txt", from the current folder).
  // Raises 53 (missing file), 7 (a file larger than kMaxTableFileBytes, refused before it is
  // read), 62 (the file ends inside a record, the 32,768th included) and 6 for a complete
  // 32,768th record. A failed load leaves the table as it was.
  void Load(const QString& path = QStringLiteral("mob_stat_db.txt"));

  // N, the number of records.
  int Count() const;

  // Slot 0 is an empty placeholder, slots 1..N the records in file order. Raises 9 for any
  // other k; a table without records has no slot at all, not even 0.
  const MonsterEntry& Slot(int k) const;

  // One column each, one item per record in file order (position p is slot p + 1), read in
  // place: a list shows a whole table through SharedColumn.
  TextColumn MonsterIdColumn() const;
  TextColumn MonsterNameColumn() const;

 private:
  TableSlots<MonsterEntry> m_slots;
  QString m_text;  // what the fields refer to: the file's text, then any field made anew
};

}  // namespace mobloc
