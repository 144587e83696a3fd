/*
 * Helpers over POSIX descriptors that report failure by return value or ignore it, and throw no
 * RuntimeError of their own. A copy pulls pieces through ReadFully and hands each to WriteAllAt,
 * both at explicit offsets, so with offsets from zero up neither descriptor's position moves.
 */
#include "core/posix_file.h"

#include "core/file_to_read.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace mobloc {

Descriptor::~Descriptor() {
  if (m_fd >= 0) {
    ::close(m_fd);
  }
}

// O_NONBLOCK keeps the open of a pipe from waiting for its other end. No mode is passed, so
// `flags` must not hold O_CREAT.
int OpenFile(const QString& path, int flags) {
  return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

QString SystemDetail(const QString& path, int code) {
  return path + QLatin1String(": ") + QString::fromLocal8Bit(std::strerror(code));
}

bool WriteAllAt(int fd, const char* data, qint64 size, qint64 offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, static_cast<std::size_t>(size), offset);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    // A short write goes on where it stopped: 4 of 10 bytes written at offset 100 leave 6 for
    // offset 104.
    data += written;
    size -= written;
    offset += written;
  }
  return true;
}

qint64 CopyContent(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size) {
  constexpr qint64 kPiece = qint64{1024} * 1024;
  std::vector<char> piece(static_cast<std::size_t>(kPiece));
  qint64 done = 0;
  while (size < 0 || done < size) {
    const qint64 wanted = size < 0 ? kPiece : qMin(kPiece, size - done);
    const qint64 got = ReadFully(from, piece.data(), wanted, fromOffset + done);
    if (got < 0) {
      return -1;
    }
    if (got > 0 && !WriteAllAt(to, piece.data(), got, toOffset + done)) {
      return -1;
    }
    done += got;
    // ReadFully gives less than asked only at the end of the file; a negative `size` relies on
    // this to stop.
    if (got < wanted) {
      break;
    }
  }
  return done;
}

// Syncing a file need not save its folder entry, so a new or renamed name needs this too.
void SyncFolderOf(const QString& path) {
  const Descriptor folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) {
    ::fsync(folder.fd());
  }
}

void RemoveFile(const QString& path) {
  ::unlink(QFile::encodeName(path).constData());
}

}  // namespace mobloc
