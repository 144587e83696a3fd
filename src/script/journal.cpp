/*
 * Keeps the changed lines of the loaded script in step with the document's signals and queues a
 * write of the journal, or its removal, after each change. A load sets the script, the base and
 * empty slots; later changes and saves update the slots, and a write takes its own copy of them.
 * Look goes the other way: it reads a journal left for the script and accepts its lines only when
 * their base matches what the file held at the load. An empty m_script switches journaling off.
 */
#include "script/journal.h"

#include "core/content_digest.h"
#include "core/file_to_read.h"
#include "core/runtime_error.h"
#include "core/state_folder.h"
#include "core/worker_team.h"
#include "script/journal_file.h"
#include "script/journal_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <mutex>
#include <utility>

namespace mobloc {

namespace {

const QLatin1String kSuffix(".journal");
// Far more than the journal of 9,999 lines of the longest script can take.
constexpr qint64 kMostJournalBytes = qint64{512} * 1024 * 1024;

// Makes different spellings of a path agree, such as b.txt and a/../b.txt, since the path both
// names the journal and is compared with the one stored in it. Symbolic links are not resolved.
QString AbsolutePath(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void Tell(const QString& file, const QString& why) {
  const QByteArray line =
      "mobloc: the journal " + QFile::encodeName(file) + " is ignored: " + why.toUtf8() + '\n';
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

// Renames the journal `file` so that it is offered no more, and returns where it now lies.
QString SetAside(const QString& file) {
  // The suffix gives way to the time and .kept: x.journal becomes x.TIME.kept, then x.TIME-1.kept
  // if that name is taken. Without the journal suffix, FileFor no longer leads to it.
  const QString stem = file.chopped(kSuffix.size()) + QLatin1Char('.') +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  for (int i = 0; i < 100; ++i) {
    QString kept = stem + (i == 0 ? QString() : QLatin1Char('-') + QString::number(i)) +
                   QLatin1String(".kept");
    // QFile::rename does not overwrite an existing file, so a name taken after the test just leads
    // to the next try.
    if (!QFileInfo::exists(kept) && QFile::rename(file, kept)) {
      return kept;
    }
  }
  Tell(file, QStringLiteral("it cannot be renamed"));
  return file;
}

}  // namespace

// A save or load puts a new Base in place and never alters an old one, so a queued write that
// shares the old one still pairs its lines with the bytes they began from.
struct Journal::Base {
  explicit Base(QByteArray content) : bytes(std::move(content)) {}
  // Worked out once, on the thread that first needs it.
  const QByteArray& Digest() {
    std::call_once(m_once, [this] { m_digest = ContentDigest(bytes); });
    return m_digest;
  }
  const QByteArray bytes;

 private:
  std::once_flag m_once;
  QByteArray m_digest;
};

Journal::Journal(const ScriptDocument& document, const QString& folder, QObject* parent)
    : QObject(parent),
      m_document(document),
      m_folder(folder),
      m_writer(std::make_unique<JournalWriter>()) {
  connect(&m_document, &ScriptDocument::reloaded, this, &Journal::OnReloaded);
  connect(&m_document, &ScriptDocument::linesChanged, this, &Journal::OnLinesChanged);
  connect(&m_document, &ScriptDocument::saved, this, &Journal::OnSaved);
}

// Defined here because the unique_ptr needs the complete JournalWriter to delete it.
Journal::~Journal() = default;

QString Journal::FileFor(const QString& path) const {
  return m_folder + QLatin1Char('/') + StateNameFor(path, kSuffix);
}

void Journal::OnReloaded() {
  // Cleared before the early return, so that after a failed load the other handlers see an empty
  // script and leave the previous file's journal alone.
  m_script.clear();
  m_base.reset();
  m_changed.clear();
  m_changedCount = 0;
  if (m_document.LastLoadFailed()) {
    return;  // a partial copy is never written, so it has nothing to lose
  }
  m_script = AbsolutePath(m_document.CurrentPath());
  m_base = std::make_shared<Base>(m_document.Store().Baseline());
  m_changed.resize(m_document.Count());
}

void Journal::TakeAllLines() {
  const ScriptStore& store = m_document.Store();
  m_changed = QList<std::optional<QString>>(store.Count());
  m_changedCount = 0;
  for (int i = 0; i < store.Count(); ++i) {
    if (store.IsChanged(i)) {
      m_changed[i] = store.LineText(i);
      ++m_changedCount;
    }
  }
}

void Journal::OnLinesChanged(int first, int last) {
  if (m_script.isEmpty()) {
    return;
  }
  const ScriptStore& store = m_document.Store();
  // Slots from Count on are never saved: nothing of them can be lost.
  const int end = qMin(last, store.Count() - 1);
  if (first > end) {
    return;
  }
  for (int i = qMax(first, 0); i <= end; ++i) {
    std::optional<QString>& slot = m_changed[i];
    if (store.IsChanged(i)) {
      // Must come before the assignment: only a slot that held no text adds to the count. Editing
      // the same line twice counts it once.
      m_changedCount += slot ? 0 : 1;
      slot = store.LineText(i);
    } else if (slot) {
      --m_changedCount;
      slot.reset();
    }
  }
  Journalize();
}

void Journal::OnSaved(const QString& path) {
  if (m_script.isEmpty() || path != m_document.CurrentPath()) {
    return;  // a copy elsewhere: the file itself still lacks the changes
  }
  // What was saved is the new base. The slots are then taken afresh, because the store now
  // measures each line against the new content; if none differs, Journalize removes the journal.
  m_base = std::make_shared<Base>(m_document.Store().Baseline());
  TakeAllLines();
  Journalize();
}

void Journal::Journalize() {
  const QString file = FileFor(m_script);
  if (m_changedCount == 0) {
    m_writer->Remove(file);
    return;
  }
  // Copies that share their data: the texts are laid out on the writer's thread.
  m_writer->Write(file, [script = m_script, base = m_base, lines = m_changed] {
    JournalContent content{script, base->bytes.size(), base->Digest(), {}};
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines[i]) {
        content.lines.append({static_cast<int>(i), *lines[i]});
      }
    }
    return JournalBytes(content);
  });
}

Journal::Found Journal::Look() {
  Found found;
  if (m_script.isEmpty()) {
    return found;
  }
  m_writer->Wait();  // what this run wrote last is what is read
  const QString file = FileFor(m_script);
  if (!QFileInfo::exists(file)) {
    return found;
  }
  QByteArray bytes;
  try {
    bytes = ReadWholeFile(file, kScriptReadErrors, kMostJournalBytes);
  } catch (const RuntimeError& error) {
    Tell(file, QStringLiteral("it cannot be read (%1)").arg(error.Description()));
    return found;
  }
  // At the same time: the journal's own digest, its lines, the digest of what the file holds,
  // and the script's lines decoded (a restore compares each with its slot's text).
  const ScriptStore& store = m_document.Store();
  const int count = store.Count();
  const QByteArray& baseline = store.Baseline();
  bool intact = false;
  std::optional<JournalContent> content;
  QByteArray baseDigest;
  constexpr int kDigestsAndLines = 3;
  constexpr int kDecodeStretches = 3;
  // One phase of six tasks, for five helpers and this thread. Each task writes a variable of its
  // own, or decodes a stretch of its own, so no lock is needed; the results are read only after
  // RunPhases returns.
  RunPhases(
      kDigestsAndLines + kDecodeStretches - 1, 1,
      [](int) { return kDigestsAndLines + kDecodeStretches; },
      [&](int, int task) {
        switch (task) {
          case 0:
            intact = JournalIntact(bytes);
            break;
          case 1:
            content = ReadJournal(bytes);
            break;
          case 2:
            baseDigest = ContentDigest(baseline);
            break;
          default: {
            const int stretch = task - kDigestsAndLines;
            // Neighbouring stretches share their bound, so no line is left out or decoded twice:
            // 10 lines give 0 to 3, 3 to 6 and 6 to 10, the end excluded.
            store.DecodeLines(count * stretch / kDecodeStretches,
                              count * (stretch + 1) / kDecodeStretches);
          }
        }
      },
      [](int) {});
  // The lines were parsed while the checksum was still being worked out, so whatever came of torn
  // bytes is dropped here.
  if (!intact) {
    content.reset();
  }
  if (!content) {
    Tell(file, QStringLiteral("it is torn or no journal"));
    return found;
  }
  if (content->script != m_script) {
    Tell(file, QStringLiteral("it belongs to another script, ") + content->script);
    return found;
  }
  for (const ScriptDocument::LineText& line : content->lines) {
    // Checked before any line is handed out, so one bad slot refuses the whole journal instead of
    // restoring part of it.
    if (line.index < 0 || line.index >= count) {
      Tell(file,
           QStringLiteral("it names line %1, which the script does not have").arg(line.index + 1));
      return found;
    }
  }
  // The lines are known by slot number only, so against other content they could land on the wrong
  // lines.
  if (baseline.size() != content->baseSize || baseDigest != content->baseDigest) {
    found.kind = Found::Kind::FileChanged;
    found.keptAt = SetAside(file);
    return found;
  }
  if (!content->lines.isEmpty()) {
    found.kind = Found::Kind::Restorable;
    found.lines = content->lines;
  }
  return found;
}

void Journal::Discard() {
  if (!m_script.isEmpty()) {
    m_writer->Remove(FileFor(m_script));
  }
}

QString DefaultJournalFolder() {
  const QString folder = StateFolder();
  // Without the test, a missing state folder would give /journal, at the root of the file system.
  return folder.isEmpty() ? QString() : folder + QLatin1String("/journal");
}

}  // namespace mobloc
