// The script store's load and save. The input is a script file (or, after the header
// "\0REP" and a 16-bit little-endian count, a body repeated that many times, so that small
// inputs reach the slot limit). Properties: a load stores exactly the data lines that a
// splitter written here finds, decoded, and reports each one as it is stored; a save right
// after it writes those lines' original bytes, each followed by CR LF, and loading the saved
// file gives the same lines; a slot set to its own text keeps its bytes, a replaced one is
// written encoded or refused with the store and the file unchanged; a load that a file of
// 10,000 or more data lines stops fails with 9, and every write is then refused.

#include "fuzz_support.h"

#include "core/code_page.h"
#include "core/runtime_error.h"
#include "script/script_store.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

using namespace mobloc;
using mobloc::fuzz::ErrorOf;
using mobloc::fuzz::Require;

namespace {

constexpr char kRepeatHeader[] = {'\0', 'R', 'E', 'P'};
constexpr qsizetype kRepeatHeaderSize = 4 + 2;
constexpr qsizetype kMaxRepeatedSize = 1 << 16;
constexpr qsizetype kMaxEditedCount = 1000;

QByteArray ScriptBytes(const QByteArray& input) {
  if (input.size() <= kRepeatHeaderSize ||
      std::memcmp(input.constData(), kRepeatHeader, sizeof kRepeatHeader) != 0) {
    return input;
  }
  const auto low = static_cast<unsigned char>(input[4]);
  const auto high = static_cast<unsigned char>(input[5]);
  const QByteArray body = input.mid(kRepeatHeaderSize);
  qsizetype times = low | (high << 8);
  if (times * body.size() > kMaxRepeatedSize) {
    times = kMaxRepeatedSize / body.size();
  }
  return body.repeated(times);
}

// The data lines of a file: CR LF, CR and LF each end a line; a last line without a break
// counts; a data line is not empty and does not begin with "/". Stops after the first line
// beyond the slots, which is all a load gets to see.
QList<QByteArray> DataLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  QByteArray line;
  bool open = false;  // a line has begun since the last break
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      if (!line.isEmpty() && line[0] != '/') {
        lines.append(line);
        if (lines.size() > ScriptStore::kSlotCount) {
          return lines;
        }
      }
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        ++i;
      }
    } else {
      line += c;
      open = true;
    }
  }
  if (open && line[0] != '/') {
    lines.append(line);
  }
  return lines;
}

// The data lines with their texts decoded once.
struct DataLineList {
  QList<QByteArray> bytes;
  QStringList texts;

  qsizetype size() const { return bytes.size(); }
};

DataLineList Decoded(QList<QByteArray> lines) {
  DataLineList list;
  list.texts.reserve(lines.size());
  for (const QByteArray& line : lines) {
    list.texts.append(DecodeCp932(line));
  }
  list.bytes = std::move(lines);
  return list;
}

QByteArray Joined(const QList<QByteArray>& lines) {
  QByteArray bytes;
  for (const QByteArray& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

// Loads `path` into `store`, checking the callback's reports; returns the error number.
int LoadChecked(ScriptStore& store, const QString& path, const DataLineList& lines) {
  int reported = 0;
  const int error = ErrorOf([&] {
    store.Load(path, [&](int count) {
      Require(count == reported + 1, "Load reported the lines out of order");
      Require(store.Count() == count, "Count had not grown when Load reported a line");
      Require(store.GetLine(count - 1) == lines.texts[count - 1],
              "Load reported a line it had stored wrongly");
      reported = count;
    });
  });
  Require(reported == store.Count(), "Load did not report every stored line");
  return error;
}

void RequireLines(const ScriptStore& store, const DataLineList& lines, qsizetype count) {
  Require(store.Count() == count, "Count differs from the number of data lines");
  for (qsizetype i = 0; i < count; ++i) {
    Require(store.GetLine(static_cast<int>(i)) == lines.texts[i],
            "a stored line differs from its decoded data line");
  }
}

void CheckTooLong(ScriptStore& store, const QString& source, const DataLineList& lines) {
  Require(LoadChecked(store, source, lines) == err::kSubscriptOutOfRange,
          "a file of 10,000 or more data lines did not fail with 9");
  Require(store.LastLoadFailed(), "a failed load is not marked as failed");
  RequireLines(store, lines, ScriptStore::kSlotCount);

  static const QString target = fuzz::ProcessTempPath("refused.txt");
  QFile::remove(target);
  Require(ErrorOf([&] { store.SaveTo(target); }) == err::kLoadIncomplete,
          "SaveTo after a failed load was not refused");
  Require(ErrorOf([&] { store.Save(); }) == err::kLoadIncomplete,
          "Save after a failed load was not refused");
  store.SetCurrentPath(target);
  Require(ErrorOf([&] { store.AppendLine(QStringLiteral("x")); }) == err::kLoadIncomplete,
          "AppendLine after a failed load was not refused");
  Require(!QFile::exists(target), "a refused write created its file");

  // A later load that succeeds clears the failure; slots above its sentinel stand.
  static const QString empty = fuzz::ProcessTempPath("empty.txt");
  fuzz::WriteFileOrDie(empty, QByteArray("// nothing\r\n"));
  Require(LoadChecked(store, empty, {}) == 0, "loading a comment-only file failed");
  Require(!store.LastLoadFailed() && store.Count() == 0, "a good load kept the failure");
  Require(store.GetLine(0) == QStringLiteral("EOF"), "no sentinel after the last data line");
  Require(store.GetLine(1) == lines.texts[1], "a load changed a slot above its sentinel");
}

void CheckLoadAndSave(ScriptStore& store, const QString& source, const DataLineList& lines,
                      std::uint32_t choice) {
  const auto count = lines.size();
  Require(LoadChecked(store, source, lines) == 0, "a load within the slot limit failed");
  Require(!store.LastLoadFailed(), "a good load is marked as failed");
  RequireLines(store, lines, count);
  Require(store.GetLine(static_cast<int>(count)) == QStringLiteral("EOF"),
          "no sentinel after the last data line");

  static const QString saved = fuzz::ProcessTempPath("saved.txt");
  const QByteArray expected = Joined(lines.bytes);
  Require(ErrorOf([&] { store.SaveTo(saved); }) == 0, "saving right after a load failed");
  Require(fuzz::ReadFileOrDie(saved) == expected, "the saved file is not the data lines + CR LF");

  ScriptStore again;
  Require(LoadChecked(again, saved, lines) == 0, "loading the saved file failed");
  RequireLines(again, lines, count);
  for (int i = 0; i <= count; ++i) {
    Require(again.GetLine(i) == store.GetLine(i), "the saved file loads into other lines");
  }

  // The slot edits below need no long file; skipping them there keeps the harness fast.
  if (count == 0 || count > kMaxEditedCount) {
    return;
  }
  const auto j = static_cast<int>(choice % static_cast<std::uint32_t>(count));

  // Setting a slot to the text it holds keeps the line's bytes.
  store.SetLine(j, store.GetLine(j));
  Require(ErrorOf([&] { store.SaveTo(saved); }) == 0, "saving an unchanged store failed");
  Require(fuzz::ReadFileOrDie(saved) == expected, "an unchanged slot lost its original bytes");

  // A replaced line is written encoded, or the save is refused and changes nothing.
  const QString replacement = store.GetLine(j) + QChar(0x3042);
  store.SetLine(j, replacement);
  const std::optional<QByteArray> encoded = EncodeCp932(replacement);
  const int error = ErrorOf([&] { store.SaveTo(saved); });
  if (encoded) {
    Require(error == 0, "saving an encodable replaced line failed");
    QList<QByteArray> changed = lines.bytes;
    changed[j] = *encoded;
    Require(fuzz::ReadFileOrDie(saved) == Joined(changed), "a replaced line was saved wrongly");
  } else {
    Require(error == err::kUnmappableCharacter, "an unmappable line was not refused with 1001");
    Require(fuzz::ReadFileOrDie(saved) == expected, "a refused save changed the file");
  }
  Require(store.Count() == count && store.GetLine(j) == replacement, "saving changed the store");

  // A shorter load into the same store leaves the slots above its sentinel alone.
  const qsizetype shorter = count / 2;
  static const QString head = fuzz::ProcessTempPath("head.txt");
  fuzz::WriteFileOrDie(head, Joined(lines.bytes.mid(0, shorter)));
  Require(LoadChecked(store, head, lines) == 0, "loading the first half failed");
  RequireLines(store, lines, shorter);
  Require(store.GetLine(static_cast<int>(shorter)) == QStringLiteral("EOF"),
          "no sentinel after the shorter load");
  for (qsizetype i = shorter + 1; i < count; ++i) {
    const QString old = i == j ? replacement : lines.texts[i];
    Require(store.GetLine(static_cast<int>(i)) == old, "a load changed a slot above its sentinel");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = ScriptBytes(fuzz::BytesOf(data, size));
  const DataLineList lines = Decoded(DataLines(bytes));
  static const QString source = fuzz::ProcessTempPath("script.txt");
  fuzz::WriteFileOrDie(source, bytes);

  std::uint32_t choice = 0;
  for (std::size_t i = 0; i < size && i < 4; ++i) {
    choice = (choice << 8) | data[size - 1 - i];
  }
  ScriptStore store;
  if (lines.size() >= ScriptStore::kSlotCount) {
    CheckTooLong(store, source, lines);
  } else {
    CheckLoadAndSave(store, source, lines, choice);
  }
  return 0;
}
