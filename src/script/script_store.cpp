#include "script/script_store.h"

#include "core/code_page.h"
#include "core/file_errors.h"
#include "core/file_to_read.h"
#include "core/runtime_error.h"
#include "core/whole_file_write.h"
#include "script/line_splitter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace mobloc {

namespace {

constexpr char kLineBreak[] = "\r\n";
constexpr qsizetype kLineBreakLength = 2;

// Lines that are empty or start with "/" are comments. "/" is ASCII and never a trail byte,
// so the first byte decides.
bool IsDataLine(QByteArrayView line) {
  return !line.isEmpty() && line.front() != '/';
}

std::atomic<int> g_slotCount{0};  // testing::SetSlotCount; 0 for kSlotCount

// The number of slots: kSlotCount, or what testing::SetSlotCount set.
int SlotCount() {
  const int count = g_slotCount.load(std::memory_order_relaxed);
  return count > 0 ? count : ScriptStore::kSlotCount;
}

}  // namespace

ScriptStore::ScriptStore() = default;

void ScriptStore::CheckIndex(int i) {
  if (i < 0 || i >= SlotCount()) {
    throw RuntimeError(err::kSubscriptOutOfRange, QStringLiteral("slot %1").arg(i));
  }
}

void ScriptStore::Reach(std::size_t count) {
  if (m_slots.size() < count) {
    m_slots.resize(count);
    m_original.resize(count);
  }
}

const QString& ScriptStore::Text(std::size_t slot) const {
  if (slot >= m_slots.size()) {
    static const QString empty;
    return empty;
  }
  Span& span = m_original[slot];
  if (!span.decoded) {
    m_slots[slot] = DecodeCp932(BytesOf(span));
    span.decoded = true;
  }
  return m_slots[slot];
}

QByteArrayView ScriptStore::BytesOf(const Span& span) const {
  return {m_loaded.constData() + span.offset, span.length};
}

QString ScriptStore::GetLine(int i) const {
  return LineText(i);
}

const QString& ScriptStore::LineText(int i) const {
  CheckIndex(i);
  return Text(static_cast<std::size_t>(i));
}

void ScriptStore::DecodeLines(int begin, int end) const {
  for (int i = begin; i < end; ++i) {
    Text(static_cast<std::size_t>(i));
  }
}

int ScriptStore::FileLine(int i) const {
  return i >= 0 && i < m_count ? m_fileLines[i] : 0;
}

void ScriptStore::SetLine(int i, const QString& text, const QByteArray& bytes) {
  CheckIndex(i);
  const auto slot = static_cast<std::size_t>(i);
  const bool sameText = Text(slot) == text;
  // Bytes that do not read as the text are no form of it.
  const bool withBytes = !bytes.isNull() && DecodeCp932(bytes) == text;
  if (sameText && !withBytes) {
    return;
  }
  Reach(slot + 1);
  Span& span = m_original[slot];
  if (withBytes && span.length >= 0 && BytesOf(span) == bytes) {
    // The line as its file holds it.
    if (span.Original()) {
      return;
    }
    span.replaced = false;
    m_heldBytes.remove(i);
  } else if (withBytes) {
    if (sameText && m_heldBytes.value(i) == bytes) {
      return;
    }
    span.replaced = true;
    m_heldBytes.insert(i, bytes);
  } else {
    m_heldBytes.remove(i);
    // Only a replaced line can be given its file's text back: an original one holds it already.
    span.replaced = !(span.replaced && span.length >= 0 && DecodeCp932(BytesOf(span)) == text);
  }
  m_slots[slot] = text;
  ++m_revision;
}

QByteArray ScriptStore::HeldBytes(int i) const {
  if (const QByteArrayView original = OriginalBytes(i); !original.isNull()) {
    return original.toByteArray();
  }
  return m_heldBytes.value(i);
}

bool ScriptStore::IsChanged(int i) const {
  if (i < 0 || i >= SlotCount()) {
    return false;
  }
  const auto slot = static_cast<std::size_t>(i);
  return slot >= m_original.size() || !m_original[slot].Original();
}

QString ScriptStore::BaselineText(int i) const {
  if (i < 0 || i >= SlotCount() || static_cast<std::size_t>(i) >= m_original.size()) {
    return {};
  }
  const auto slot = static_cast<std::size_t>(i);
  const Span& span = m_original[slot];
  if (span.length < 0) {
    return {};
  }
  return span.replaced ? DecodeCp932(BytesOf(span)) : Text(slot);
}

QByteArrayView ScriptStore::OriginalBytes(int i) const {
  if (i < 0 || i >= SlotCount() || IsChanged(i)) {
    return {};
  }
  return BytesOf(m_original[static_cast<std::size_t>(i)]);
}

void ScriptStore::Load(const QString& path, const std::function<void(int)>& onLine) {
  ++m_revision;
  m_count = 0;
  m_lastLoadFailed = true;
  m_onDisk = OnDisk{};
  m_heldBytes.clear();
  const PathState state = StateOf(path);
  const QByteArray bytes = ReadWholeFile(path, kScriptReadErrors, kMaxFileBytes);
  // One data line beyond the slots is enough to know that the file does not fit.
  m_fileLines.clear();
  const int slotCount = SlotCount();
  const QList<QByteArrayView> lines = SplitLines(bytes, IsDataLine, slotCount + 1, &m_fileLines);
  // Slots this load does not reach keep their texts; those of the last file that were never
  // read are decoded now, before its bytes go.
  const auto reached = static_cast<std::size_t>(qMin<qsizetype>(lines.size() + 1, slotCount));
  for (std::size_t slot = reached; slot < m_slots.size(); ++slot) {
    Text(slot);
    m_original[slot] = Span{};
  }
  // Shares its data with `bytes`, so the spans below hold for both.
  m_loaded = bytes;
  Reach(reached);
  for (const QByteArrayView line : lines) {
    if (m_count >= slotCount) {
      throw RuntimeError(err::kSubscriptOutOfRange,
                         QStringLiteral("data line %1").arg(slotCount + 1));
    }
    const auto slot = static_cast<std::size_t>(m_count);
    m_slots[slot] = QString();
    m_original[slot] = Span{line.data() - bytes.constData(), line.size(), false};
    ++m_count;
    if (onLine) {
      onLine(m_count);
    }
  }
  if (m_count >= slotCount) {
    throw RuntimeError(err::kSubscriptOutOfRange, QStringLiteral("no slot for the end marker"));
  }
  const auto sentinel = static_cast<std::size_t>(m_count);
  m_slots[sentinel] = QStringLiteral("EOF");
  m_original[sentinel] = Span{};
  m_lastLoadFailed = false;
  m_onDisk = OnDisk{path, state.link, state.linkTarget, m_loaded};
}

void ScriptStore::CheckWritable() const {
  // A store whose load stopped part-way holds only the head of its file; writing it would
  // lose the rest.
  if (m_lastLoadFailed) {
    throw RuntimeError(err::kLoadIncomplete);
  }
}

QByteArray ScriptStore::EncodeLines(std::vector<Placed>* placed) const {
  const auto count = static_cast<std::size_t>(m_count);
  const QByteArrayView loaded(m_loaded);
  // Unchanged lines that follow each other in the loaded file, each ended there by CR LF,
  // are copied as one stretch of its bytes, [runStart, runEnd).
  qsizetype runStart = 0;
  qsizetype runEnd = 0;
  qsizetype estimate = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Span& span = m_original[i];
    estimate += (span.Original() ? span.length : 2 * m_slots[i].size()) + kLineBreakLength;
  }
  QByteArray bytes;
  bytes.reserve(estimate);
  const auto flushRun = [&] {
    bytes.append(loaded.data() + runStart, runEnd - runStart);
    runStart = runEnd = 0;
  };
  // Where the line written next begins: after what is written and what is pending in the run,
  // whether the line extends the run or a new run begins with it.
  const auto nextOffset = [&] { return bytes.size() + (runEnd - runStart); };
  for (std::size_t i = 0; i < count; ++i) {
    const Span& span = m_original[i];
    if (!span.Original()) {
      flushRun();
      const QByteArray encoded = EncodedLine(i);
      if (placed != nullptr) {
        placed->push_back({nextOffset(), encoded.size()});
      }
      bytes += encoded;
      bytes += kLineBreak;
      continue;
    }
    if (placed != nullptr) {
      placed->push_back({nextOffset(), span.length});
    }
    if (span.offset != runEnd) {
      flushRun();
      runStart = runEnd = span.offset;
    }
    runEnd += span.length;
    if (loaded.sliced(runEnd).startsWith(kLineBreak)) {
      runEnd += kLineBreakLength;
    } else {
      flushRun();
      bytes += kLineBreak;
    }
  }
  if (bytes.isEmpty() && runStart == 0 && runEnd == loaded.size()) {
    return m_loaded;  // the file as it was loaded: shared, not copied
  }
  flushRun();
  return bytes;
}

QByteArray ScriptStore::EncodedLine(std::size_t slot) const {
  if (const auto held = m_heldBytes.constFind(static_cast<int>(slot));
      held != m_heldBytes.constEnd()) {
    return *held;
  }
  std::optional<QByteArray> encoded = EncodeCp932(m_slots[slot]);
  if (!encoded) {
    throw RuntimeError(err::kUnmappableCharacter, {}, static_cast<int>(slot) + 1);
  }
  return *std::move(encoded);
}

QByteArray ScriptStore::EncodeInPlace(std::vector<Placed>* placed) const {
  const auto count = static_cast<std::size_t>(m_count);
  const QByteArrayView loaded(m_loaded);
  QByteArray bytes;
  // loaded[0, copied) has gone into `bytes`, the replaced lines in it as their new bytes; a line
  // after it that is written from its bytes lies `shift` bytes further on in `bytes`.
  qsizetype copied = 0;
  bool replacedAny = false;
  for (std::size_t i = 0; i < count; ++i) {
    const Span& span = m_original[i];
    // Every data line of a complete load or a save has its place in the file, in file order.
    Q_ASSERT(span.length >= 0 && span.offset >= copied);
    const qsizetype shift = bytes.size() - copied;
    if (span.Original()) {
      if (placed != nullptr) {
        placed->push_back({span.offset + shift, span.length});
      }
      continue;
    }
    const QByteArray encoded = EncodedLine(i);
    if (!replacedAny) {
      bytes.reserve(loaded.size() + encoded.size());
      replacedAny = true;
    }
    bytes.append(loaded.data() + copied, span.offset - copied);
    if (placed != nullptr) {
      placed->push_back({bytes.size(), encoded.size()});
    }
    bytes += encoded;
    copied = span.offset + span.length;
  }
  if (!replacedAny) {
    return m_loaded;  // the file as it was loaded: shared, not copied
  }
  bytes.append(loaded.data() + copied, loaded.size() - copied);
  return bytes;
}

QByteArray ScriptStore::Encode(SaveLayout layout, std::vector<Placed>* placed) const {
  if (placed != nullptr) {
    placed->clear();
    placed->reserve(static_cast<std::size_t>(m_count));
  }
  return layout == SaveLayout::KeepLayout ? EncodeInPlace(placed) : EncodeLines(placed);
}

void ScriptStore::Save(SaveLayout layout) {
  CheckWritable();
  std::vector<Placed> placed;
  const QByteArray bytes = Encode(layout, &placed);
  // A file at the load and a link now: someone else put the link there, and what it leads
  // to is none of this script's business.
  const bool wasFile = m_onDisk.path == m_currentPath && !m_onDisk.link;
  const FileIdentity file =
      WriteWholeFile(m_currentPath, bytes, wasFile ? LinkRule::Replace : LinkRule::Follow);
  RememberWrite(bytes, file, true);
  Rebase(bytes, placed);
  if (layout == SaveLayout::DataLines) {
    // The file now holds the data lines alone, one a line.
    for (int i = 0; i < m_count; ++i) {
      m_fileLines[i] = i + 1;
    }
  }
}

void ScriptStore::Rebase(const QByteArray& written, const std::vector<Placed>& placed) {
  m_loaded = written;
  m_heldBytes.clear();  // every line now comes from the written file
  for (std::size_t i = 0; i < placed.size(); ++i) {
    Span& span = m_original[i];
    // A line written from its text has that text already; one copied from its bytes is decoded
    // from them when first read, as after a load.
    const bool decoded = span.decoded || !span.Original();
    span = Span{placed[i].offset, placed[i].length, decoded, false};
  }
}

void ScriptStore::SaveTo(const QString& path, SaveLayout layout) {
  CheckWritable();
  const QByteArray bytes = Encode(layout, nullptr);
  const FileIdentity file = WriteWholeFile(path, bytes, LinkRule::Follow);
  // The open file may have been written under another name of it, or the same name.
  RememberWrite(bytes, file, false);
}

void ScriptStore::RememberWrite(const QByteArray& written, const FileIdentity& file,
                                bool intoCurrentPath) {
  const PathState now = StateOf(m_currentPath);
  if (now.kind == PathState::Kind::File && now.file == file) {
    m_onDisk = OnDisk{m_currentPath, now.link, now.linkTarget, written};
  } else if (intoCurrentPath) {
    // Something else took the place of the file at once: nothing is known of it.
    m_onDisk = OnDisk{};
  }
}

bool ScriptStore::ChangedOnDisk() const {
  const PathState now = StateOf(m_currentPath);
  const bool known = !m_onDisk.path.isEmpty() && m_onDisk.path == m_currentPath;
  // A link where the load found a file, or one turned elsewhere, is never written through
  // without a question, wherever it leads, even nowhere.
  if (now.link && !(known && m_onDisk.link && now.linkTarget == m_onDisk.linkTarget)) {
    return true;
  }
  if (now.kind != PathState::Kind::File) {
    return false;
  }
  return !known || !FileHolds(m_currentPath, m_onDisk.bytes);
}

void ScriptStore::AppendLine(const QString& text) {
  CheckWritable();
  const std::optional<QByteArray> encoded = EncodeCp932(text);
  if (!encoded) {
    throw RuntimeError(err::kUnmappableCharacter, QStringLiteral("appended line"));
  }
  const QByteArray line = *encoded + kLineBreak;
  // As for Save: a link that the load did not find here was put here by someone else, and
  // what it leads to is none of this script's business.
  const bool wasFile = m_onDisk.path == m_currentPath && !m_onDisk.link;
  if (wasFile && StateOf(m_currentPath).link) {
    AppendInPlaceOfLink(line);
    return;
  }
  AppendToFile(m_currentPath, line, kLineBreak, wasFile ? LinkRule::Replace : LinkRule::Follow);
}

void ScriptStore::AppendInPlaceOfLink(const QByteArray& line) {
  QByteArray bytes;
  try {
    bytes = ReadWholeFile(m_currentPath, kScriptReadErrors, kMaxFileBytes);
  } catch (const RuntimeError& error) {
    // A link that leads nowhere: the file named starts empty.
    if (error.Number() != err::kFileNotFound) {
      throw;
    }
  }
  if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r')) {
    bytes += kLineBreak;
  }
  WriteWholeFile(m_currentPath, bytes + line, LinkRule::Replace);
}

void testing::SetSlotCount(int count) {
  g_slotCount.store(count, std::memory_order_relaxed);
}

}  // namespace mobloc
