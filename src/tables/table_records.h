#pragma once

#include "core/runtime_error.h"
#include "tables/comma_field_reader.h"
#include "tables/table_slots.h"

#include <QString>

#include <utility>
#include <vector>

namespace mobloc {

// The most records a reference table holds: list positions are 16-bit signed values.
inline constexpr int kMaxTableRecords = 32767;

// Reads every record of `fieldCount` fields from `path` into slots 1..N, slot 0 being a
// default entry; a file without records gives no slot at all. `text` receives the decoded
// text of the file. The entries take their fields through
//   set(entry, i, field, chars)      field i (from 0) of the entry, a kStretch or kNull field
//                                    of the text at `chars`; called from several threads at
//                                    once, never twice for the same field; must not throw
//   setMade(entry, i, made, length)  a kMade field, on one thread, in file order; `length` is
//                                    the length of the text
// Raises what ReadFileBytes raises (53, 75, 7, 57), 62 when the file ends (after blanks) before
// all fields of a record have begun (whichever record that is), and 6 when the file holds
// a complete record beyond kMaxTableRecords. A large file is read on several threads (see
// FieldPieces), a small one on the calling thread alone; the result is the same.
template <typename Entry, typename Set, typename SetMade>
TableSlots<Entry> ReadTableRecords(const QString& path, int fieldCount, Set set, SetMade setMade,
                                   QString* text);

namespace table_records {

// What ReadRecords hands the records to.
class Sink {
 public:
  // Once, on one thread, when the file holds `records` (> 0) records, which are then read in
  // `runs` runs of consecutive records.
  virtual void Begin(qsizetype records, int runs) = 0;
  // Run `run`: records first .. end - 1 (from 0), whose fields `scanner` reads in order, from
  // the text at `chars`. Runs are read on several threads at once.
  virtual void Read(int run, qsizetype first, qsizetype end, FieldScanner& scanner,
                    const char16_t* chars) = 0;
  // Once, on one thread, after every run.
  virtual void End(qsizetype textLength) = 0;

 protected:
  ~Sink() = default;
};

// Reads the file as ReadTableRecords describes, handing its records to `sink`; the decoded
// text of the file.
QString ReadRecords(const QString& path, int fieldCount, Sink& sink);

}  // namespace table_records

template <typename Entry, typename Set, typename SetMade>
TableSlots<Entry> ReadTableRecords(const QString& path, int fieldCount, Set set, SetMade setMade,
                                   QString* text) {
  class EntrySink final : public table_records::Sink {
   public:
    EntrySink(int fieldCount, Set& set, SetMade& setMade)
        : m_fieldCount(fieldCount), m_set(set), m_setMade(setMade) {}

    void Begin(qsizetype records, int runs) override {
      m_made.resize(static_cast<std::size_t>(runs));
      // Nothing that may throw follows: every slot is then made by the runs.
      entries = TableSlots<Entry>(static_cast<std::size_t>(records) + 1);
      entries.UseAllBeforeMaking();
      entries.Make(0);
    }

    void Read(int run, qsizetype first, qsizetype end, FieldScanner& scanner,
              const char16_t* chars) override {
      // The entries are made by the thread that fills them, and all of them before anything
      // that may throw.
      for (qsizetype r = first; r < end; ++r) {
        entries.Make(static_cast<std::size_t>(r) + 1);
      }
      std::vector<Made>& made = m_made[static_cast<std::size_t>(run)];
      FieldScanner::Field field;
      for (qsizetype r = first; r < end; ++r) {
        const auto slot = static_cast<std::size_t>(r) + 1;
        for (int f = 0; f < m_fieldCount; ++f) {
          if (!scanner.Next(field)) {
            throw RuntimeError(err::kInputPastEnd);  // never: the fields were counted
          }
          if (field.kind == FieldScanner::Field::Kind::kMade) {
            made.push_back({slot, f, std::move(field.made)});
          } else {
            m_set(entries[slot], f, field, chars);
          }
        }
      }
    }

    void End(qsizetype textLength) override {
      for (std::vector<Made>& run : m_made) {
        for (Made& field : run) {
          m_setMade(entries[field.slot], field.field, std::move(field.text), textLength);
        }
      }
    }

    TableSlots<Entry> entries;

   private:
    struct Made {
      std::size_t slot;
      int field;
      QString text;
    };

    int m_fieldCount;
    Set& m_set;
    SetMade& m_setMade;
    std::vector<std::vector<Made>> m_made;  // per run, in file order
  };

  EntrySink sink(fieldCount, set, setMade);
  *text = table_records::ReadRecords(path, fieldCount, sink);
  return std::move(sink.entries);
}

}  // namespace mobloc
