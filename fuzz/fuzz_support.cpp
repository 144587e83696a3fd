#include "fuzz_support.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace mobloc::fuzz {

namespace {

// Never destroyed, so that it still exists when the exit handler runs.
std::vector<QString>& CreatedPaths() {
  static auto* paths = new std::vector<QString>;
  return *paths;
}

void RemoveCreatedPaths() {
  for (const QString& path : CreatedPaths()) {
    QFile::remove(path);
  }
}

}  // namespace

void Fail(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  // abort() runs no exit handlers, so the temporary files of a failing run stay on disk.
  std::fflush(stderr);
  std::abort();
}

QString ProcessTempPath(const char* name) {
  static std::once_flag cleanup;
  std::call_once(cleanup, [] { std::atexit(RemoveCreatedPaths); });
  // With temporary folder /tmp and process 4242, "saved.txt" gives
  // "/tmp/mobloc-fuzz-4242-saved.txt".
  const QString path = QDir::tempPath() + QStringLiteral("/mobloc-fuzz-%1-").arg(getpid()) +
                       QString::fromLatin1(name);
  // Repeated names are recorded again, so callers keep the path in a static instead of asking per
  // input.
  CreatedPaths().push_back(path);
  return path;
}

// The files are written and read with the system's calls alone, without a buffer or a check
// in between: these are the harnesses' own files, and every call costs an execution its share.
void WriteFileOrDie(const QString& path, const QByteArray& bytes) {
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  Require(fd >= 0, "harness: cannot create file");
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t wrote =
        ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
    Require(wrote > 0 || (wrote < 0 && errno == EINTR), "harness: cannot write file");
    done += wrote > 0 ? wrote : 0;
  }
  Require(::close(fd) == 0, "harness: cannot close file");
}

QByteArray ReadFileOrDie(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  Require(fd >= 0, "harness: cannot open file for reading");
  struct stat status {};
  Require(::fstat(fd, &status) == 0, "harness: cannot read file");
  // The size and one byte more, so that the first read that comes short is the end.
  QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
  qsizetype done = 0;
  for (;;) {
    if (done == bytes.size()) {
      bytes.resize(2 * bytes.size());
    }
    const ssize_t got =
        ::read(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    Require(got >= 0, "harness: cannot read file");
    if (got == 0) {
      break;
    }
    done += got;
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

void RemoveFile(const QString& path) {
  ::unlink(QFile::encodeName(path).constData());
}

}  // namespace mobloc::fuzz
