// The script store's load and save. The input is a script file for stores of the usual 10,000
// slots, or after the header "\0LIM" and a byte k, the rest of it for stores of 2 + k % 16
// slots, so that small inputs reach the slot limit with their own lines, and the work for an
// input stays in proportion to its size. Properties: a load stores exactly the data lines that
// a splitter written here finds, decoded, and reports each one as it is stored; a save right
// after it, with a slot set to its own text, writes those lines' original bytes, each followed
// by CR LF, and loading the saved file gives the same lines; a replaced line is written encoded
// or refused with the store and the file unchanged; a shorter load leaves the slots above its
// sentinel alone; a load that a file of as many data lines as slots or more stops fails with 9,
// every write is then refused, and a later load that succeeds clears the failure. Of the long
// files (over kMaxEditedCount lines) only one that fills every slot is loaded again from the
// saved file, and no slot of them is replaced.

#include "fuzz_support.h"

#include "core/code_page.h"
#include "core/runtime_error.h"
#include "script/script_store.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

using namespace mobloc;
using mobloc::fuzz::ErrorOf;
using mobloc::fuzz::Require;

namespace {

constexpr char kLimitHeader[] = {'\0', 'L', 'I', 'M'};
constexpr qsizetype kLimitHeaderSize = 4 + 1;
constexpr qsizetype kMaxEditedCount = 1000;

// A script file and the number of slots of the stores it goes into.
struct Script {
  QByteArrayView bytes;
  int slotCount = ScriptStore::kSlotCount;
};

Script ScriptOf(QByteArrayView input) {
  if (input.size() < kLimitHeaderSize ||
      std::memcmp(input.data(), kLimitHeader, sizeof kLimitHeader) != 0) {
    return {input};
  }
  return {input.sliced(kLimitHeaderSize), 2 + static_cast<unsigned char>(input[4]) % 16};
}

// The stores of one input have its number of slots.
class SlotLimit {
 public:
  explicit SlotLimit(int slotCount) { testing::SetSlotCount(slotCount); }
  ~SlotLimit() { testing::SetSlotCount(0); }
  SlotLimit(const SlotLimit&) = delete;
  SlotLimit& operator=(const SlotLimit&) = delete;
};

// The data lines of a file, as views of it: CR LF, CR and LF each end a line; a last line
// without a break counts; a data line is not empty and does not begin with "/". Stops after
// the first line beyond the slots, which is all a load gets to see.
std::vector<QByteArrayView> DataLines(QByteArrayView bytes, int slotCount) {
  std::vector<QByteArrayView> lines;
  const char* const data = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype begin = 0;
  for (qsizetype i = 0; i <= size; ++i) {
    if (i < size && data[i] != '\r' && data[i] != '\n') {
      continue;
    }
    if (i > begin && data[begin] != '/') {
      lines.emplace_back(data + begin, i - begin);
      if (lines.size() > static_cast<std::size_t>(slotCount)) {
        break;
      }
    }
    if (i + 1 < size && data[i] == '\r' && data[i + 1] == '\n') {
      ++i;
    }
    begin = i + 1;
  }
  return lines;
}

// The data lines with their texts decoded.
struct DataLineList {
  std::vector<QByteArrayView> bytes;
  std::vector<QString> texts;

  qsizetype size() const { return static_cast<qsizetype>(bytes.size()); }
};

DataLineList Decoded(std::vector<QByteArrayView> lines) {
  DataLineList list;
  list.texts.reserve(lines.size());
  for (const QByteArrayView line : lines) {
    list.texts.push_back(DecodeCp932(line));
  }
  list.bytes = std::move(lines);
  return list;
}

// The first `count` lines, each followed by CR LF.
QByteArray Joined(const std::vector<QByteArrayView>& lines, qsizetype count) {
  const auto end = lines.begin() + count;
  qsizetype size = 0;
  for (auto line = lines.begin(); line != end; ++line) {
    size += line->size() + 2;
  }
  QByteArray bytes;
  bytes.reserve(size);
  for (auto line = lines.begin(); line != end; ++line) {
    bytes += *line;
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
      Require(store.GetLine(count - 1) == lines.texts[static_cast<std::size_t>(count - 1)],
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
    Require(store.GetLine(static_cast<int>(i)) == lines.texts[static_cast<std::size_t>(i)],
            "a stored line differs from its decoded data line");
  }
}

void CheckTooLong(ScriptStore& store, const QString& source, const DataLineList& lines,
                  int slotCount) {
  Require(LoadChecked(store, source, lines) == err::kSubscriptOutOfRange,
          "a file of as many data lines as slots or more did not fail with 9");
  Require(store.LastLoadFailed(), "a failed load is not marked as failed");
  RequireLines(store, lines, slotCount);

  static const QString target = fuzz::ProcessTempPath("refused.txt");
  fuzz::RemoveFile(target);
  Require(ErrorOf([&] { store.SaveTo(target); }) == err::kLoadIncomplete,
          "SaveTo after a failed load was not refused");
  Require(ErrorOf([&] { store.Save(); }) == err::kLoadIncomplete,
          "Save after a failed load was not refused");
  store.SetCurrentPath(target);
  Require(ErrorOf([&] { store.AppendLine(QStringLiteral("x")); }) == err::kLoadIncomplete,
          "AppendLine after a failed load was not refused");
  Require(!QFile::exists(target), "a refused write created its file");

  // A later load that succeeds clears the failure; slots above its sentinel stand. The later
  // file reaches all slots but the last, which leaves the load little of the old file to
  // decode before its bytes go.
  const QByteArray laterBytes = QByteArray("y\r\n").repeated(slotCount - 2);
  const DataLineList laterLines = Decoded(DataLines(laterBytes, slotCount));
  static const QString later = fuzz::ProcessTempPath("later.txt");
  fuzz::WriteFileOrDie(later, laterBytes);
  Require(LoadChecked(store, later, laterLines) == 0, "loading a file within the slots failed");
  Require(!store.LastLoadFailed(), "a good load kept the failure");
  RequireLines(store, laterLines, laterLines.size());
  const int last = slotCount - 1;
  Require(store.GetLine(last - 1) == QStringLiteral("EOF"), "no sentinel after the last data line");
  Require(store.GetLine(last) == lines.texts[static_cast<std::size_t>(last)],
          "a load changed a slot above its sentinel");
}

void CheckLoadAndSave(ScriptStore& store, const QString& source, const DataLineList& lines,
                      int slotCount, std::uint32_t choice) {
  const auto count = lines.size();
  Require(LoadChecked(store, source, lines) == 0, "a load within the slot limit failed");
  Require(!store.LastLoadFailed(), "a good load is marked as failed");
  RequireLines(store, lines, count);
  Require(store.GetLine(static_cast<int>(count)) == QStringLiteral("EOF"),
          "no sentinel after the last data line");

  // The slot edits need no long file; skipping them there keeps the harness fast.
  const bool edits = count > 0 && count <= kMaxEditedCount;
  const auto j = edits ? static_cast<int>(choice % static_cast<std::uint32_t>(count)) : 0;

  // A save right after the load writes every data line's bytes and CR LF; so it does when a slot
  // has been set to the text it holds, which keeps the line's bytes (every slot has been read
  // above, so the same save shows both).
  if (edits) {
    store.SetLine(j, store.GetLine(j));
  }
  // This save makes a new file; the one of a replaced line below replaces it, the other way a
  // save goes (and the one that costs more).
  static const QString saved = fuzz::ProcessTempPath("saved.txt");
  fuzz::RemoveFile(saved);
  const QByteArray expected = Joined(lines.bytes, count);
  Require(ErrorOf([&] { store.SaveTo(saved); }) == 0, "saving right after a load failed");
  Require(fuzz::ReadFileOrDie(saved) == expected,
          "the saved file is not the data lines + CR LF, or an unchanged slot lost its bytes");

  // The saved file loads into the same lines. Of the long files, only one that fills every slot
  // shows more here than a short one does.
  if (count <= kMaxEditedCount || count == slotCount - 1) {
    ScriptStore again;
    Require(LoadChecked(again, saved, lines) == 0, "loading the saved file failed");
    RequireLines(again, lines, count);
    for (int i = 0; i <= count; ++i) {
      Require(again.GetLine(i) == store.GetLine(i), "the saved file loads into other lines");
    }
  }

  if (!edits) {
    return;
  }

  // A replaced line is written encoded, or the save is refused and changes nothing.
  const QString replacement = store.GetLine(j) + QChar(0x3042);
  store.SetLine(j, replacement);
  const std::optional<QByteArray> encoded = EncodeCp932(replacement);
  const int error = ErrorOf([&] { store.SaveTo(saved); });
  if (encoded) {
    Require(error == 0, "saving an encodable replaced line failed");
    std::vector<QByteArrayView> changed = lines.bytes;
    changed[static_cast<std::size_t>(j)] = *encoded;
    Require(fuzz::ReadFileOrDie(saved) == Joined(changed, count),
            "a replaced line was saved wrongly");
  } else {
    Require(error == err::kUnmappableCharacter, "an unmappable line was not refused with 1001");
    Require(fuzz::ReadFileOrDie(saved) == expected, "a refused save changed the file");
  }
  Require(store.Count() == count && store.GetLine(j) == replacement, "saving changed the store");

  // A shorter load into the same store leaves the slots above its sentinel alone.
  const qsizetype shorter = count / 2;
  static const QString head = fuzz::ProcessTempPath("head.txt");
  fuzz::WriteFileOrDie(head, Joined(lines.bytes, shorter));
  Require(LoadChecked(store, head, lines) == 0, "loading the first half failed");
  RequireLines(store, lines, shorter);
  Require(store.GetLine(static_cast<int>(shorter)) == QStringLiteral("EOF"),
          "no sentinel after the shorter load");
  for (qsizetype i = shorter + 1; i < count; ++i) {
    const QString& old = i == j ? replacement : lines.texts[static_cast<std::size_t>(i)];
    Require(store.GetLine(static_cast<int>(i)) == old, "a load changed a slot above its sentinel");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Script script = ScriptOf(QByteArrayView(data, static_cast<qsizetype>(size)));
  const SlotLimit limit(script.slotCount);
  const DataLineList lines = Decoded(DataLines(script.bytes, script.slotCount));
  static const QString source = fuzz::ProcessTempPath("script.txt");
  fuzz::WriteFileOrDie(source, script.bytes.toByteArray());

  std::uint32_t choice = 0;
  for (std::size_t i = 0; i < size && i < 4; ++i) {
    choice = (choice << 8) | data[size - 1 - i];
  }
  ScriptStore store;
  if (lines.size() >= script.slotCount) {
    CheckTooLong(store, source, lines, script.slotCount);
  } else {
    CheckLoadAndSave(store, source, lines, script.slotCount, choice);
  }
  return 0;
}
