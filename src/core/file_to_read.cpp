#include "core/file_to_read.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace mobloc {

namespace {

QString SizeDetail(const QString& path, const QString& size) {
  return path + QLatin1String(": ") + size + QLatin1String(" bytes");
}

// What the path names before anything is opened.
void CheckPath(const QString& path, const ReadErrors& errors) {
  if (path.isEmpty()) {
    throw RuntimeError(errors.emptyName, path);
  }
  const QFileInfo info(path);
  if (info.isDir()) {
    throw RuntimeError(errors.folder, path);
  }
  if (!info.exists()) {
    const bool folderExists = QFileInfo(info.absolutePath()).isDir();
    throw RuntimeError(folderExists ? errors.missing : errors.noFolder, path);
  }
  if (!info.isFile()) {
    throw RuntimeError(errors.notRegular, path);
  }
}

// The file at `path` opened for reading, as OpenToRead opens it: its descriptor, which the
// caller closes, and its status.
int OpenChecked(const QString& path, const ReadErrors& errors, qint64 maxBytes,
                struct stat* status) {
  CheckPath(path, errors);
  // Without waiting: should a pipe have taken the file's place since it was looked at, the open
  // returns at once, and the look at what was opened turns it away.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    throw RuntimeError(errors.openFailed, path);
  }
  const auto refuse = [fd, &path](int number, const QString& detail = {}) {
    ::close(fd);
    return RuntimeError(number, detail.isEmpty() ? path : detail);
  };
  if (::fstat(fd, status) != 0) {
    throw refuse(errors.readFailed);
  }
  if (S_ISDIR(status->st_mode)) {
    throw refuse(errors.folder);
  }
  if (!S_ISREG(status->st_mode)) {
    throw refuse(errors.notRegular);
  }
  if (maxBytes >= 0 && status->st_size > maxBytes) {
    throw refuse(errors.tooLarge, SizeDetail(path, QString::number(status->st_size)));
  }
  return fd;
}

// Closes its descriptor when it goes.
class ClosedAtEnd {
 public:
  explicit ClosedAtEnd(int fd) : m_fd(fd) {}
  ~ClosedAtEnd() { ::close(m_fd); }
  ClosedAtEnd(const ClosedAtEnd&) = delete;
  ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

 private:
  int m_fd;
};

}  // namespace

void OpenToRead(QFile& file, const ReadErrors& errors, qint64 maxBytes) {
  const QString path = file.fileName();
  struct stat status {};
  const int fd = OpenChecked(path, errors, maxBytes, &status);
  // Reads of a regular file never wait anyway; the file is handed on as any other.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) {
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw RuntimeError(errors.openFailed, path);
  }
}

QByteArray ReadWholeFile(const QString& path, const ReadErrors& errors, qint64 maxBytes) {
  // Read here straight from the descriptor: no QFile, whose open and buffer cost more than the
  // read of a small file. A regular file never makes a read wait, whatever its flags.
  struct stat status {};
  const int fd = OpenChecked(path, errors, maxBytes, &status);
  const ClosedAtEnd closer(fd);
  const auto tooLarge = [&] {
    return RuntimeError(errors.tooLarge,
                        SizeDetail(path, QStringLiteral("more than %1").arg(maxBytes)));
  };
  // The whole size and one byte more at first, then a block at a time, until the end or until
  // there are more than the limit. A read that gives less than it was asked for has met the end.
  constexpr qint64 kBlockBytes = qint64{1024} * 1024;
  QByteArray bytes;
  qint64 done = 0;
  qint64 wanted = static_cast<qint64>(status.st_size) + 1;
  for (;;) {
    bytes.resize(static_cast<qsizetype>(done + wanted));
    const qint64 got = ReadFully(fd, bytes.data() + done, wanted);
    if (got < 0) {
      throw RuntimeError(errors.readFailed, path);
    }
    done += got;
    if (maxBytes >= 0 && done > maxBytes) {
      throw tooLarge();
    }
    if (got < wanted) {
      break;
    }
    wanted = kBlockBytes;
  }
  bytes.resize(static_cast<qsizetype>(done));
  return bytes;
}

qint64 ReadFully(int fd, char* out, qint64 size, qint64 offset) {
  qint64 done = 0;
  while (done < size) {
    const auto wanted = static_cast<std::size_t>(size - done);
    const ssize_t got = offset < 0
                            ? ::read(fd, out + done, wanted)
                            : ::pread(fd, out + done, wanted, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return -1;
    }
    if (got == 0) {
      break;
    }
    done += got;
  }
  return done;
}

}  // namespace mobloc
