// The comma field reader against a small model of its field rules, written here again
// character by character. Input: the first byte chooses the field count (1..40), the rest is
// the file, whose last byte also says which table is loaded in pieces, whether those pieces are
// measured wrongly, whether a helper thread reads them and after how many bytes (1..64) their
// decoding may end a stretch. Properties: every record has exactly the requested number of
// fields, equal to the model's, a quoted field with nothing in it null and every other one not;
// the only error is 62, raised exactly where the model runs out of text, after which the reader
// is at its end; a closed reader reads as an empty file; Open starts afresh. Both tables load
// the file as the model reads it, or fail with 62 and keep what they held: the same slots and
// columns, null where the model says (a monster table field exactly when it is empty). Each
// table is loaded once per input: one on one piece, the other cut into tiny pieces (as many as
// the input asks for, and as its line feeds allow), decoded in tiny stretches and read on one
// thread or two.

#include "field_model.h"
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
#include <QThreadPool>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

using namespace mobloc;
using mobloc::fuzz::ErrorOf;
using mobloc::fuzz::ModelReader;
using mobloc::fuzz::Require;

namespace {

constexpr int kMaxFieldCount = 40;

// The fields of a text as the model reads them, one after another. Line ends are delimiters
// like commas, so the records of any field count are these fields taken that many at a time.
struct ModelFields {
  QStringList fields;
  std::vector<bool> nulls;    // per field: whether it is a null string
  bool endsInBlanks = false;  // blanks follow the last field, where no field begins
};

ModelFields ModelStream(const QString& text) {
  ModelFields stream;
  ModelReader model(text);
  QString field;
  bool null = false;
  while (!model.AtEnd()) {
    if (!model.ReadField(field, null)) {
      Require(model.AtEnd(), "model: a missing field leaves text behind");
      stream.endsInBlanks = true;
      break;
    }
    stream.fields.append(field);
    stream.nulls.push_back(null);
  }
  return stream;
}

// The records of `count` fields a reader of the text must deliver: the first `records` groups
// of `count` fields; then it must raise 62 or not.
struct Records {
  const ModelFields* stream = nullptr;
  int count = 1;
  qsizetype records = 0;
  bool inputPastEnd = false;

  const QString& Field(qsizetype record, qsizetype field) const {
    return stream->fields[record * count + field];
  }
  bool IsNull(qsizetype record, qsizetype field) const {
    return stream->nulls[static_cast<std::size_t>(record * count + field)];
  }
};

Records RecordsOf(const ModelFields& stream, int count) {
  const qsizetype fields = stream.fields.size();
  return {&stream, count, fields / count, stream.endsInBlanks || fields % count != 0};
}

// Where a table's fields are null strings: as the model says, or exactly where they are empty.
enum class Nulls { kModel, kEmpty };

// Whether `got` is field `field` of record `record`, null exactly where `nulls` says.
bool IsField(const QString& got, const Records& expected, qsizetype record, qsizetype field,
             Nulls nulls = Nulls::kModel) {
  const QString& want = expected.Field(record, field);
  const bool null = nulls == Nulls::kModel ? expected.IsNull(record, field) : want.isEmpty();
  return got == want && got.isNull() == null;
}

bool IsRecord(const QString* fields, const Records& expected, qsizetype record) {
  for (int i = 0; i < expected.count; ++i) {
    if (!IsField(fields[i], expected, record, i)) {
      return false;
    }
  }
  return true;
}

// Reads as both tables do: AtEnd before every record, a fixed count, stop at the end; into a
// list, or with `intoArray` into an array whose element after the record must stay untouched.
// Every record must be the expected one, and 62 must come exactly when expected.
void RequireReader(CommaFieldReader& reader, const Records& expected, qsizetype textSize,
                   bool intoArray) {
  const int count = expected.count;
  qsizetype records = 0;
  bool inputPastEnd = false;
  qsizetype left = reader.CharactersLeft();
  const QString guard = QStringLiteral("\u3042guard");
  std::vector<QString> out(static_cast<std::size_t>(count) + 1);
  while (!reader.AtEnd()) {
    // Every field takes at least one character, so a reader that stops advancing shows
    // here instead of running forever.
    Require(records * count <= textSize, "more fields than characters");
    try {
      if (intoArray) {
        std::fill(out.begin(), out.end(), guard);
        reader.ReadFields(count, out.data());
        Require(out.back() == guard, "ReadFields wrote past the record");
        Require(records < expected.records && IsRecord(out.data(), expected, records),
                "record differs from the model");
      } else {
        const QStringList fields = reader.ReadFields(count);
        Require(fields.size() == count, "a record with the wrong number of fields");
        Require(records < expected.records && IsRecord(fields.constData(), expected, records),
                "record differs from the model");
      }
      ++records;
    } catch (const RuntimeError& e) {
      Require(e.Number() == err::kInputPastEnd, "ReadFields raised an error other than 62");
      Require(reader.AtEnd(), "not at the end after error 62");
      inputPastEnd = true;
    }
    Require(reader.CharactersLeft() < left, "a read did not take a character");
    left = reader.CharactersLeft();
    Require((left == 0) == reader.AtEnd(), "CharactersLeft disagrees with AtEnd");
  }
  Require(records == expected.records, "record count differs from the model");
  Require(inputPastEnd == expected.inputPastEnd, "error 62 differs from the model");
}

// Field i of a record of each table, as a QString.
QString FieldOf(const MapEntry& e, int i) {
  switch (i) {
    case 0:
      return e.scriptName;
    case 1:
      return e.displayName;
    case 2:
      return e.pictureFile;
    case 3:
      return e.maxX;
    default:
      return e.maxY;
  }
}

QString FieldOf(const MonsterEntry& e, int i) {
  return e.fields[i];
}

// Checks a table against `records`: slots 0..N, nothing beyond, and the columns, null where
// `nulls` says.
template <typename Table, typename ColumnsOf>
void RequireTable(const Table& table, const Records& records, ColumnsOf columns, Nulls nulls) {
  const auto count = static_cast<int>(records.records);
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
  for (int f = 0; f < records.count; ++f) {
    Require(FieldOf(table.Slot(0), f).isEmpty(), "slot 0 of a table is not empty");
  }
  for (int k = 1; k <= count; ++k) {
    const auto& entry = table.Slot(k);
    for (int f = 0; f < records.count; ++f) {
      Require(IsField(FieldOf(entry, f), records, k - 1, f, nulls),
              "a table slot differs from the model's record");
    }
  }
  for (const auto& [list, field] : columns(table)) {
    Require(list.size() == count, "a table column has the wrong length");
    for (int k = 0; k < count; ++k) {
      Require(IsField(list[k], records, k, field, nulls),
              "a table column differs from its records");
    }
  }
}

// Each column with the field of a record that it lists.
using Columns = QList<std::pair<QStringList, qsizetype>>;

Columns MapColumns(const MapTable& t) {
  return {{t.ScriptNameColumn().ToList(), 0},
          {t.DisplayNameColumn().ToList(), 1},
          {t.PictureFileColumn().ToList(), 2}};
}

Columns MonsterColumns(const MonsterTable& t) {
  return {{t.MonsterIdColumn().ToList(), 0}, {t.MonsterNameColumn().ToList(), 2}};
}

// Returns once no thread of the pool is at work: a helper of a load may still be on its way
// out when the load returns (or not have started at all), and what it holds must be freed
// before the input ends, or libFuzzer takes the difference for a leak and searches the heap for
// it. Waited for once, at the end of the input, so that the helpers wind down while the rest
// of the input is checked.
void WaitForHelpers() {
  while (QThreadPool::globalInstance()->activeThreadCount() > 0) {
    std::this_thread::yield();
  }
}

// A table loaded from a file that both tables load without error (5 x 29 fields: 29 map
// records or 5 monster records), written and loaded once: what a table holds before a load
// that must fail, with the fields of that file.
template <typename Table>
struct Before {
  Table table;
  ModelFields fields;
};

template <typename Table>
const Before<Table>& TableBefore() {
  static const Before<Table> before = [] {
    QByteArray bytes;
    for (int i = 0; i < 5 * MonsterEntry::kFieldCount; ++i) {
      bytes += "f" + QByteArray::number(i) + (i % 5 == 4 ? "\r\n" : ",");
    }
    const QString path = fuzz::ProcessTempPath("before.txt");
    fuzz::WriteFileOrDie(path, bytes);
    Before<Table> b;
    b.table.Load(path);
    b.fields = ModelStream(DecodeCp932(bytes));
    return b;
  }();
  return before;
}

// How a table is loaded: on one piece, as a file of its size is, or cut into at most `most`
// pieces, measured wrongly with `mismeasure`, decoded in stretches from `stretchBytes` on.
struct LoadWay {
  bool inPieces = false;
  int most = 1;
  bool mismeasure = false;
  qsizetype stretchBytes = 0;
};

// Loads `path` into a table the `way` given and checks the outcome against the model's
// `stream`; a load that must fail goes into a copy of the table before, which it must leave as
// it was.
template <typename Table, typename ColumnsOf>
void CheckTable(const QString& path, const ModelFields& stream, int fieldCount, const LoadWay& way,
                ColumnsOf columns, Nulls nulls) {
  const Before<Table>& before = TableBefore<Table>();
  const Records expected = RecordsOf(stream, fieldCount);
  Table table = expected.inputPastEnd ? before.table : Table();
  if (way.inPieces) {
    testing::SetPieceLimits(1, way.most);
    testing::SetMismeasure(way.mismeasure);
    testing::SetStretchBytes(way.stretchBytes);
  }
  const int error = ErrorOf([&] { table.Load(path); });
  if (way.inPieces) {
    testing::SetPieceLimits(0, 0);
    testing::SetMismeasure(false);
    testing::SetStretchBytes(0);
  }
  if (expected.inputPastEnd) {
    Require(error == err::kInputPastEnd, "a table load that runs out of text did not raise 62");
    RequireTable(table, RecordsOf(before.fields, fieldCount), columns, nulls);
  } else {
    Require(error == 0, "a complete table load failed");
    RequireTable(table, expected, columns, nulls);
  }
}

// The most pieces the bytes can be cut into: a cut is made only right after a line feed whose
// byte before is a single-byte character.
int MostPieces(const QByteArray& bytes) {
  int pieces = 1;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || static_cast<unsigned char>(bytes[i - 1]) < 0x80)) {
      ++pieces;
    }
  }
  return pieces;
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
  const ModelFields stream = ModelStream(text);

  try {
    CommaFieldReader reader;
    Require(reader.AtEnd(), "a reader that was never opened is not at its end");
    reader.Open(path);
    Require(reader.AtEnd() == text.isEmpty(), "AtEnd right after Open is wrong");
    Require(reader.CharactersLeft() == text.size(), "CharactersLeft after Open is not the text");
    RequireReader(reader, RecordsOf(stream, count), text.size(), false);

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
    RequireReader(reader, RecordsOf(stream, otherCount), text.size(), true);
    reader.Close();

    // The pieces: as many as the input asks for, but no more chunks of the file to read than it
    // has places to cut, and at least two.
    const std::uint8_t last = data[size - 1];
    const LoadWay inPieces{true,
                           std::clamp(2 + static_cast<int>((data[0] / kMaxFieldCount + size) % 31),
                                      2, std::max(2, MostPieces(bytes))),
                           (last & 1) != 0, 1 + (last >> 3) % 64};
    const LoadWay onePiece;
    const bool mapInPieces = (last & 4) != 0;
    // A load in pieces takes one helper thread on every other input: enough for the
    // several-thread path, where a helper for every input cost a quarter of the executions (its
    // start, and the waits for its tasks).
    QThreadPool::globalInstance()->setMaxThreadCount((last & 2) != 0 ? 2 : 1);
    CheckTable<MapTable>(path, stream, 5, mapInPieces ? inPieces : onePiece, MapColumns,
                         Nulls::kModel);
    CheckTable<MonsterTable>(path, stream, MonsterEntry::kFieldCount,
                             mapInPieces ? onePiece : inPieces, MonsterColumns, Nulls::kEmpty);
  } catch (const RuntimeError& e) {
    fuzz::Fail(e.what());
  }
  WaitForHelpers();
  return 0;
}
