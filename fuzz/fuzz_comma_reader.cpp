// The comma field reader against a small model of its field rules, written here again
// character by character. Input: the first byte chooses the field count (1..40), the rest is
// the file. Properties: every record has exactly the requested number of fields, equal to
// the model's; the only error is 62, raised exactly where the model runs out of text, after
// which the reader is at its end; a closed reader reads as an empty file; Open starts afresh.
// Both tables load the file cut into tiny pieces (as many as the input asks for) exactly as on
// one piece: the same error, the same slots with the same null fields, the same columns.

#include "fuzz_support.h"

#include "core/code_page.h"
#include "core/runtime_error.h"
#include "tables/comma_field_reader.h"
#include "tables/field_pieces.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

using namespace mobloc;
using mobloc::fuzz::ErrorOf;
using mobloc::fuzz::Require;

namespace {

constexpr int kMaxFieldCount = 40;

struct Outcome {
  QList<QStringList> records;
  bool inputPastEnd = false;  // the last read raised 62
};

// The field stream as the reader documents it: blanks (space, TAB) before a field are
// skipped; an unquoted field runs to the next comma, CR or LF and loses its trailing blanks;
// a quoted field runs to a lone closing quote ("" stands for one quote, no closing quote
// means the rest of the file), and the text after the closing quote up to the delimiter is
// kept without its trailing blanks; CR LF is one delimiter.
class ModelReader {
 public:
  explicit ModelReader(const QString& text) : m_text(text) {}

  bool AtEnd() const { return m_pos >= m_text.size(); }

  // False when the text ends before the field begins (the reader's 62).
  bool ReadField(QString& field) {
    field.clear();
    while (!AtEnd() && IsBlank(At(m_pos))) {
      ++m_pos;
    }
    if (AtEnd()) {
      return false;
    }
    if (At(m_pos) == u'"') {
      ++m_pos;
      for (;;) {
        if (AtEnd()) {
          return true;  // never closed: the rest of the file
        }
        const char16_t c = At(m_pos++);
        if (c != u'"') {
          field += QChar(c);
        } else if (!AtEnd() && At(m_pos) == u'"') {
          field += QChar(u'"');
          ++m_pos;
        } else {
          break;
        }
      }
    }
    QString rest;
    while (!AtEnd() && !IsDelimiter(At(m_pos))) {
      rest += QChar(At(m_pos++));
    }
    while (!rest.isEmpty() && IsBlank(rest.back().unicode())) {
      rest.chop(1);
    }
    field += rest;
    if (!AtEnd()) {
      const char16_t delimiter = At(m_pos++);
      if (delimiter == u'\r' && !AtEnd() && At(m_pos) == u'\n') {
        ++m_pos;
      }
    }
    return true;
  }

 private:
  static bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
  static bool IsDelimiter(char16_t c) { return c == u',' || c == u'\r' || c == u'\n'; }
  char16_t At(qsizetype i) const { return m_text[i].unicode(); }

  QString m_text;
  qsizetype m_pos = 0;
};

Outcome ModelRecords(const QString& text, int count) {
  Outcome outcome;
  ModelReader model(text);
  while (!model.AtEnd()) {
    QStringList record;
    QString field;
    for (int i = 0; i < count; ++i) {
      if (!model.ReadField(field)) {
        outcome.inputPastEnd = true;
        Require(model.AtEnd(), "model: a missing field leaves text behind");
        return outcome;
      }
      record.append(field);
    }
    outcome.records.append(record);
  }
  return outcome;
}

// Reads as both tables do: AtEnd before every record, a fixed count, stop at the end; into a
// list, or with `intoArray` into an array whose element after the record must stay untouched.
Outcome ReaderRecords(CommaFieldReader& reader, int count, qsizetype textSize, bool intoArray) {
  Outcome outcome;
  qsizetype left = reader.CharactersLeft();
  while (!reader.AtEnd()) {
    // Every field takes at least one character, so a reader that stops advancing shows
    // here instead of running forever.
    Require(outcome.records.size() * count <= textSize, "more fields than characters");
    try {
      if (intoArray) {
        const QString guard = QStringLiteral("\u3042guard");
        std::vector<QString> out(static_cast<std::size_t>(count) + 1, guard);
        reader.ReadFields(count, out.data());
        Require(out.back() == guard, "ReadFields wrote past the record");
        outcome.records.append(QStringList(out.begin(), out.end() - 1));
      } else {
        const QStringList fields = reader.ReadFields(count);
        Require(fields.size() == count, "a record with the wrong number of fields");
        outcome.records.append(fields);
      }
    } catch (const RuntimeError& e) {
      Require(e.Number() == err::kInputPastEnd, "ReadFields raised an error other than 62");
      Require(reader.AtEnd(), "not at the end after error 62");
      outcome.inputPastEnd = true;
    }
    Require(reader.CharactersLeft() < left, "a read did not take a character");
    left = reader.CharactersLeft();
    Require((left == 0) == reader.AtEnd(), "CharactersLeft disagrees with AtEnd");
  }
  return outcome;
}

void RequireSame(const Outcome& got, const Outcome& expected) {
  Require(got.records.size() == expected.records.size(), "record count differs from the model");
  for (qsizetype i = 0; i < got.records.size(); ++i) {
    Require(got.records[i] == expected.records[i], "record differs from the model");
  }
  Require(got.inputPastEnd == expected.inputPastEnd, "error 62 differs from the model");
}

QStringList MapRow(const MapEntry& e) {
  return {e.scriptName, e.displayName, e.pictureFile, e.maxX, e.maxY};
}

QStringList MonsterRow(const MonsterEntry& e) {
  return QStringList(e.fields.begin(), e.fields.end());
}

// Checks a table against `records`: slots 0..N, nothing beyond, and the columns.
template <typename Table, typename Row, typename ColumnsOf>
void RequireTable(const Table& table, const QList<QStringList>& records, Row row,
                  ColumnsOf columns) {
  const auto count = static_cast<int>(records.size());
  Require(table.Count() == count, "a table's count differs from the model's records");
  Require(ErrorOf([&] { table.Slot(-1); }) == err::kSubscriptOutOfRange,
          "slot -1 of a table exists");
  Require(ErrorOf([&] { table.Slot(count + 1); }) == err::kSubscriptOutOfRange,
          "a slot beyond the last record exists");
  if (count == 0) {
    Require(ErrorOf([&] { table.Slot(0); }) == err::kSubscriptOutOfRange,
            "a table without records has a slot 0");
    return;
  }
  for (const QString& field : row(table.Slot(0))) {
    Require(field.isEmpty(), "slot 0 of a table is not empty");
  }
  for (int k = 1; k <= count; ++k) {
    Require(row(table.Slot(k)) == records[k - 1], "a table slot differs from the model's record");
  }
  for (const auto& [list, field] : columns(table)) {
    Require(list.size() == count, "a table column has the wrong length");
    for (int k = 0; k < count; ++k) {
      Require(list[k] == records[k][field], "a table column differs from its records");
    }
  }
}

// Loads `path` into a table and checks the outcome; a load that must fail goes into a table
// that already holds `before`, which it must leave as it was.
template <typename Table, typename Row, typename ColumnsOf>
void CheckTableLoad(const QString& before, const QString& path, const QString& text, int fieldCount,
                    Row row, ColumnsOf columns) {
  const Outcome expected = ModelRecords(text, fieldCount);
  Table table;
  if (!expected.inputPastEnd) {
    Require(ErrorOf([&] { table.Load(path); }) == 0, "a complete table load failed");
    RequireTable(table, expected.records, row, columns);
    return;
  }
  table.Load(before);
  QList<QStringList> kept;
  for (int k = 1; k <= table.Count(); ++k) {
    kept.append(row(table.Slot(k)));
  }
  Require(ErrorOf([&] { table.Load(path); }) == err::kInputPastEnd,
          "a table load that runs out of text did not raise 62");
  RequireTable(table, kept, row, columns);
}

// A file that both tables load without error (5 x 29 fields: 29 map records or 5 monster
// records), written once: what a table holds before the load under test.
const QString& TableBefore() {
  static const QString path = [] {
    const QString p = fuzz::ProcessTempPath("before.txt");
    QByteArray bytes;
    for (int i = 0; i < 5 * MonsterEntry::kFieldCount; ++i) {
      bytes += "f" + QByteArray::number(i) + (i % 5 == 4 ? "\r\n" : ",");
    }
    fuzz::WriteFileOrDie(p, bytes);
    return p;
  }();
  return path;
}

// Each column with the field of a record that it lists.
using Columns = QList<std::pair<QStringList, qsizetype>>;

Columns MapColumns(const MapTable& t) {
  return {{t.ScriptNames(), 0}, {t.DisplayNames(), 1}, {t.PictureFiles(), 2}};
}

Columns MonsterColumns(const MonsterTable& t) {
  return {{t.MonsterIds(), 0}, {t.MonsterNames(), 2}};
}

// A copy of each field, a null one marked apart from an empty one.
QStringList Marked(const QStringList& fields) {
  QStringList marked;
  for (const QString& field : fields) {
    marked.append(field.isNull() ? QStringLiteral("<null>")
                                 : QString(field.constData(), field.size()));
  }
  return marked;
}

// What a load of `path` gives: its error, every slot, the columns.
template <typename Table, typename Row, typename ColumnsOf>
QList<QStringList> LoadOutcome(const QString& path, Row row, ColumnsOf columns) {
  Table table;
  QList<QStringList> outcome{{QString::number(ErrorOf([&] { table.Load(path); }))}};
  for (int k = 0; table.Count() > 0 && k <= table.Count(); ++k) {
    outcome.append(Marked(row(table.Slot(k))));
  }
  for (const auto& column : columns(table)) {
    outcome.append(Marked(column.first));
  }
  return outcome;
}

template <typename Table, typename Row, typename ColumnsOf>
void CheckTableInPieces(const QString& path, int pieces, bool mismeasure, Row row,
                        ColumnsOf columns) {
  const QList<QStringList> onePiece = LoadOutcome<Table>(path, row, columns);
  testing::SetPieceLimits(1, pieces);
  testing::SetMismeasure(mismeasure);
  const QList<QStringList> inPieces = LoadOutcome<Table>(path, row, columns);
  testing::SetPieceLimits(0, 0);
  testing::SetMismeasure(false);
  Require(inPieces == onePiece, "a table loads otherwise in pieces than on one piece");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const int count = 1 + data[0] % kMaxFieldCount;
  const int otherCount = 1 + (count * 7) % kMaxFieldCount;
  const QByteArray bytes = fuzz::BytesOf(data + 1, size - 1);
  static const QString path = fuzz::ProcessTempPath("fields.txt");
  fuzz::WriteFileOrDie(path, bytes);
  const QString text = DecodeCp932(bytes);

  try {
    CommaFieldReader reader;
    Require(reader.AtEnd(), "a reader that was never opened is not at its end");
    reader.Open(path);
    Require(reader.AtEnd() == text.isEmpty(), "AtEnd right after Open is wrong");
    Require(reader.CharactersLeft() == text.size(), "CharactersLeft after Open is not the text");
    RequireSame(ReaderRecords(reader, count, text.size(), false), ModelRecords(text, count));

    reader.Close();
    Require(reader.AtEnd(), "a closed reader is not at its end");
    bool raised = false;
    try {
      reader.ReadFields(1);
    } catch (const RuntimeError& e) {
      Require(e.Number() == err::kInputPastEnd, "a closed reader raised something other than 62");
      raised = true;
    }
    Require(raised, "a closed reader delivered a field");

    // A second Open replaces a reader that stopped after its first record.
    reader.Open(path);
    if (!reader.AtEnd()) {
      try {
        reader.ReadFields(count);
      } catch (const RuntimeError& e) {
        Require(e.Number() == err::kInputPastEnd, "ReadFields raised an error other than 62");
      }
    }
    reader.Open(path);
    RequireSame(ReaderRecords(reader, otherCount, text.size(), true),
                ModelRecords(text, otherCount));
    reader.Close();

    CheckTableLoad<MapTable>(TableBefore(), path, text, 5, MapRow, MapColumns);
    CheckTableLoad<MonsterTable>(TableBefore(), path, text, MonsterEntry::kFieldCount, MonsterRow,
                                 MonsterColumns);

    const int pieces = 2 + static_cast<int>((data[0] / kMaxFieldCount + size) % 31);
    const bool mismeasure = (data[size - 1] & 1) != 0;
    CheckTableInPieces<MapTable>(path, pieces, mismeasure, MapRow, MapColumns);
    CheckTableInPieces<MonsterTable>(path, pieces, mismeasure, MonsterRow, MonsterColumns);
  } catch (const RuntimeError& e) {
    fuzz::Fail(e.what());
  }
  return 0;
}
