#include "core/file_identity.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace mobloc {

namespace {

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

}  // namespace

PathState StateOf(const QString& path) {
  PathState state;
  if (path.isEmpty()) {
    return state;
  }
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
  if (::lstat(name.constData(), &status) != 0) {
    return state;
  }
  state.link = S_ISLNK(status.st_mode);
  if (state.link) {
    // The size lstat gives is the length of the text; read one byte more to see it whole.
    QByteArray target(qMax<qsizetype>(status.st_size, 255) + 1, Qt::Uninitialized);
    const ssize_t length =
        ::readlink(name.constData(), target.data(), static_cast<std::size_t>(target.size()));
    if (length > 0 && length < target.size()) {
      state.linkTarget = target.first(length);
    }
    if (::stat(name.constData(), &status) != 0) {
      return state;
    }
  }
  if (!S_ISREG(status.st_mode)) {
    state.kind = PathState::Kind::Other;
    return state;
  }
  state.kind = PathState::Kind::File;
  state.file = IdentityOf(status);
  return state;
}

bool FileHolds(const QString& path, QByteArrayView bytes) {
  // Not blocking: should the path lead to a pipe, the check of its type below turns it away
  // before anything is read.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != bytes.size()) {
    ::close(fd);
    return false;
  }
  bool same = true;
  // Pieces small enough to stay in the processor's cache while they are compared.
  constexpr qsizetype kPiece = qsizetype{256} * 1024;
  const auto size = static_cast<std::size_t>(qMin(kPiece, bytes.size() + 1));
  const std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(size);
  qsizetype done = 0;
  while (same) {
    const ssize_t got = ::read(fd, piece.get(), size);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      same = got == 0 && done == bytes.size();
      break;
    }
    same = got <= bytes.size() - done &&
           std::memcmp(piece.get(), bytes.data() + done, static_cast<std::size_t>(got)) == 0;
    done += got;
  }
  ::close(fd);
  return same;
}

}  // namespace mobloc
