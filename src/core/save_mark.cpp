#include "core/save_mark.h"

#include "core/content_digest.h"
#include "core/file_to_read.h"
#include "core/posix_file.h"
#include "core/runtime_error.h"
#include "core/state_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace mobloc {

namespace {

constexpr char kFirstLine[] = "mobloc save in progress";
const QLatin1String kSuffix(".mobloc-save");
const QLatin1String kStateKind("saves");
// A header holds three short lines and a path: far less than this.
constexpr qint64 kMostHeaderBytes = qint64{64} * 1024;

QString AbsolutePath(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString MarkBeside(const QString& path) {
  const QFileInfo info(AbsolutePath(path));
  return info.absolutePath() + QLatin1String("/.") + info.fileName() + kSuffix;
}

// Where the mark goes when the folder takes no new files; "" without a state folder. Made only
// by a write.
QString MarkInStateFolder(const QString& path, bool make) {
  const QString name = StateNameFor(AbsolutePath(path), kSuffix);
  if (make) {
    return StateFile(kStateKind, name);
  }
  const QString folder = StateFolder();
  return folder.isEmpty() ? QString()
                          : folder + QLatin1Char('/') + kStateKind + QLatin1Char('/') + name;
}

struct Content {
  qint64 size = 0;
  QByteArray digest;
  friend bool operator==(const Content&, const Content&) = default;
};

struct Header {
  QString script;
  Content before;
  Content after;
  qint64 length = 0;  // of the header itself: the old content follows
};

QByteArray ContentLine(const char* word, const Content& content) {
  return QByteArray(word) + ' ' + QByteArray::number(content.size) + ' ' + content.digest + '\n';
}

QByteArray HeaderBytes(const Header& header) {
  return QByteArray(kFirstLine) + '\n' + "script " + QUrl::toPercentEncoding(header.script, "/") +
         '\n' + ContentLine("before", header.before) + ContentLine("after", header.after) + '\n';
}

std::optional<Content> ParseContent(QByteArrayView line, QByteArrayView word) {
  const QList<QByteArray> parts = line.toByteArray().split(' ');
  bool ok = false;
  if (parts.size() != 3 || parts[0] != word) {
    return std::nullopt;
  }
  const qint64 size = parts[1].toLongLong(&ok);
  if (!ok || size < 0 || parts[2].size() != ContentDigest({}).size()) {
    return std::nullopt;
  }
  return Content{size, parts[2]};
}

std::optional<Header> ReadHeader(int fd) {
  QByteArray start(kMostHeaderBytes, Qt::Uninitialized);
  const qint64 got = ReadFully(fd, start.data(), start.size(), 0);
  if (got <= 0) {
    return std::nullopt;
  }
  start.truncate(got);
  const qsizetype end = start.indexOf("\n\n");
  if (end < 0) {
    return std::nullopt;
  }
  const QList<QByteArray> lines = start.first(end).split('\n');
  if (lines.size() != 4 || lines[0] != kFirstLine || !lines[1].startsWith("script ")) {
    return std::nullopt;
  }
  const std::optional<Content> before = ParseContent(lines[2], "before");
  const std::optional<Content> after = ParseContent(lines[3], "after");
  if (!before || !after) {
    return std::nullopt;
  }
  return Header{QUrl::fromPercentEncoding(lines[1].mid(7)), *before, *after, end + 2};
}

// Whether the file open as `fd` holds neither content; false when it cannot be read. A size
// that matches neither decides without reading it.
bool HoldsNeither(int fd, const Content& before, const Content& after) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return false;
  }
  const auto size = static_cast<qint64>(status.st_size);
  if (size != before.size && size != after.size) {
    return true;
  }
  const std::optional<QByteArray> digest = ContentDigestOf(fd, 0, size);
  if (!digest) {
    return false;
  }
  const Content now{size, *digest};
  return now != before && now != after;
}

// Removes whatever is at `path` and makes a new file there for the user alone, never
// following a link put there; -1 with errno set.
int CreateAfresh(const QString& path) {
  RemoveFile(path);
  return OpenFile(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
}

}  // namespace

SaveMark SaveMark::Write(const QString& path, int target, qint64 oldSize, QByteArrayView newBytes) {
  QString markPath = MarkBeside(path);
  int fd = CreateAfresh(markPath);
  const int besideCode = errno;
  if (fd < 0) {
    // A folder that takes no new files: the state folder keeps the mark instead.
    const QString elsewhere = MarkInStateFolder(path, true);
    if (!elsewhere.isEmpty()) {
      fd = CreateAfresh(elsewhere);
      if (fd >= 0) {
        markPath = elsewhere;
      }
    }
  }
  const Descriptor mark(fd);
  if (!mark.valid()) {
    throw RuntimeError(err::kPermissionDenied, SystemDetail(markPath, besideCode));
  }
  ::fchmod(mark.fd(), S_IRUSR | S_IWUSR);
  const std::optional<QByteArray> oldDigest = ContentDigestOf(target, 0, oldSize);
  Header header{AbsolutePath(path),
                {oldSize, oldDigest.value_or(QByteArray())},
                {newBytes.size(), ContentDigest(newBytes)},
                0};
  const QByteArray headerBytes = HeaderBytes(header);
  if (!oldDigest || !WriteAllAt(mark.fd(), headerBytes.constData(), headerBytes.size(), 0) ||
      CopyContent(target, 0, mark.fd(), headerBytes.size(), oldSize) != oldSize ||
      ::fsync(mark.fd()) != 0) {
    const int code = errno;
    RemoveFile(markPath);
    throw RuntimeError(err::kDiskFull, SystemDetail(markPath, code));
  }
  SyncFolderOf(markPath);
  return SaveMark(markPath, headerBytes.size(), oldSize);
}

bool SaveMark::CopyBack(int target) const {
  const Descriptor mark(OpenFile(m_path, O_RDONLY | O_NOFOLLOW));
  return mark.valid() &&
         CopyContent(mark.fd(), m_contentOffset, target, 0, m_oldSize) == m_oldSize &&
         ::ftruncate(target, static_cast<off_t>(m_oldSize)) == 0 && ::fsync(target) == 0;
}

void SaveMark::Remove() const {
  RemoveFile(m_path);
}

std::optional<InterruptedSave> FindInterruptedSave(const QString& path, bool removeStale) {
  const QString absolute = AbsolutePath(path);
  const QString candidates[] = {MarkBeside(path), MarkInStateFolder(path, false)};
  for (const QString& markPath : candidates) {
    if (markPath.isEmpty()) {
      continue;
    }
    const Descriptor mark(OpenFile(markPath, O_RDONLY | O_NOFOLLOW));
    if (!mark.valid()) {
      continue;
    }
    const std::optional<Header> header = ReadHeader(mark.fd());
    // A mark in the state folder is found by a digest of the path: it must name this file.
    const bool inStateFolder = &markPath != &candidates[0];
    if (header && inStateFolder && header->script != absolute) {
      continue;
    }
    // The old content must be whole in the mark, after a whole header: the file is written
    // only once it is.
    struct stat status {};
    const bool markComplete =
        header && ::fstat(mark.fd(), &status) == 0 &&
        status.st_size == header->length + header->before.size &&
        ContentDigestOf(mark.fd(), header->length, header->before.size) == header->before.digest;
    bool torn = false;
    if (markComplete) {
      const Descriptor file(OpenFile(path, O_RDONLY));
      if (!file.valid()) {
        continue;  // nothing to open, nothing to give back
      }
      torn = HoldsNeither(file.fd(), header->before, header->after);
    }
    if (torn) {
      return InterruptedSave{absolute, markPath, header->before.size};
    }
    if (removeStale) {
      RemoveFile(markPath);
    }
  }
  return std::nullopt;
}

void RestoreInterruptedSave(const InterruptedSave& save) {
  const Descriptor mark(OpenFile(save.markPath, O_RDONLY | O_NOFOLLOW));
  const std::optional<Header> header =
      mark.valid() ? ReadHeader(mark.fd()) : std::optional<Header>();
  if (!header) {
    throw RuntimeError(err::kPermissionDenied, save.markPath);
  }
  const Descriptor target(OpenFile(save.script, O_RDWR));
  if (!target.valid()) {
    throw RuntimeError(err::kPermissionDenied, SystemDetail(save.script, errno));
  }
  const SaveMark restore(save.markPath, header->length, header->before.size);
  if (!restore.CopyBack(target.fd())) {
    throw RuntimeError(err::kDiskFull, SystemDetail(save.script, errno) +
                                           QLatin1String("; the old content is in ") +
                                           save.markPath);
  }
  restore.Remove();
}

void DiscardInterruptedSave(const InterruptedSave& save) {
  RemoveFile(save.markPath);
}

}  // namespace mobloc
