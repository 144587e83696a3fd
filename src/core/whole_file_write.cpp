#include "core/whole_file_write.h"

#include "core/file_errors.h"
#include "core/runtime_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace mobloc {

namespace {

// Closes its descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return m_fd; }
  bool valid() const { return m_fd >= 0; }

 private:
  int m_fd;
};

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

QString SystemDetail(const QString& path, int code) {
  return path + QLatin1String(": ") + QString::fromLocal8Bit(std::strerror(code));
}

[[noreturn]] void Fail(int number, const QString& path, int code) {
  throw RuntimeError(number, SystemDetail(path, code));
}

int OpenFile(const QString& path, int flags) {
  return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

void Remove(const QString& path) {
  ::unlink(QFile::encodeName(path).constData());
}

// Writes all of data[0, size) at `offset`; false with errno set when a write fails.
bool WriteAllAt(int fd, const char* data, qint64 size, qint64 offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, static_cast<std::size_t>(size), offset);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    data += written;
    size -= written;
    offset += written;
  }
  return true;
}

// Copies the whole content of `from` to the start of `to` (which it does not shorten) and
// returns the number of bytes copied; -1 with errno set when a read or write fails.
qint64 CopyContent(int from, int to) {
  std::vector<char> piece(std::size_t{1024} * 1024);
  qint64 done = 0;
  for (;;) {
    const ssize_t got = ::pread(from, piece.data(), piece.size(), done);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return -1;
    }
    if (got == 0) {
      return done;
    }
    if (!WriteAllAt(to, piece.data(), got, done)) {
      return -1;
    }
    done += got;
  }
}

// Makes a new file's name in the folder of `path` last through a crash. Some file systems
// cannot sync a folder; the file's own content is synced either way.
void SyncFolderOf(const QString& path) {
  const Descriptor folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) {
    ::fsync(folder.fd());
  }
}

// Creates a new file in the folder of `path`, readable and writable, under the first of the
// names nameFor(0), nameFor(1), ... that is free; never opens a file that exists. Returns
// its descriptor and sets `created`, or -1 with errno set.
int CreateBeside(const QString& path, mode_t mode, const std::function<QString(int)>& nameFor,
                 QString* created) {
  const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
  constexpr int kTries = 1000;
  for (int i = 0; i < kTries; ++i) {
    *created = folder + nameFor(i);
    const int fd = ::open(QFile::encodeName(*created).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

// The names of the extended attributes of `fd`, each ended by NUL. False when they cannot
// be listed; a file system that keeps none has none.
bool AttributeNames(int fd, QByteArray* names) {
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      names->clear();
      return errno == ENOTSUP;
    }
    names->resize(size);
    if (size == 0) {
      return true;
    }
    const ssize_t got = ::flistxattr(fd, names->data(), static_cast<std::size_t>(size));
    if (got >= 0) {
      names->resize(got);
      return true;
    }
    if (errno != ERANGE) {  // ERANGE: the list grew meanwhile, so ask again
      return false;
    }
  }
}

bool AttributeValue(int fd, const char* name, QByteArray* value) {
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) {
      return false;
    }
    value->resize(size);
    const ssize_t got = ::fgetxattr(fd, name, value->data(), static_cast<std::size_t>(size));
    if (got >= 0) {
      value->resize(got);
      return true;
    }
    if (errno != ERANGE) {
      return false;
    }
  }
}

QList<QByteArrayView> SplitNames(const QByteArray& names) {
  QList<QByteArrayView> list;
  for (qsizetype start = 0; start < names.size();) {
    const qsizetype end = names.indexOf('\0', start);
    const qsizetype stop = end < 0 ? names.size() : end;
    if (stop > start) {
      list.append(QByteArrayView(names.constData() + start, stop - start));
    }
    start = stop + 1;
  }
  return list;
}

// Gives the new file `to` the extended attributes of `from`, and only those: an access
// control list that `to` took from its folder's default goes when `from` has none.
bool CopyAttributes(int from, int to) {
  QByteArray wanted;
  QByteArray present;
  if (!AttributeNames(from, &wanted) || !AttributeNames(to, &present)) {
    return false;
  }
  const QList<QByteArrayView> wantedNames = SplitNames(wanted);
  for (const QByteArrayView name : SplitNames(present)) {
    if (!wantedNames.contains(name) && ::fremovexattr(to, name.toByteArray().constData()) != 0) {
      return false;
    }
  }
  QByteArray value;
  for (const QByteArrayView view : wantedNames) {
    const QByteArray name = view.toByteArray();
    if (!AttributeValue(from, name.constData(), &value) ||
        ::fsetxattr(to, name.constData(), value.constData(), static_cast<std::size_t>(value.size()),
                    0) != 0) {
      return false;
    }
  }
  return true;
}

// Gives the new file `to` the owner, group, extended attributes and mode bits of the file
// `from` with status `old`. False when any of them cannot be given. The order matters: a
// change of owner clears the set-ID bits and file capabilities, so those come after it.
bool CarryMetadata(int from, const struct stat& old, int to) {
  struct stat now {};
  if (::fstat(to, &now) != 0) {
    return false;
  }
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
    const uid_t owner = now.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
    const gid_t group = now.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
    if (::fchown(to, owner, group) != 0) {
      return false;
    }
  }
  return CopyAttributes(from, to) && ::fchmod(to, old.st_mode & 07777) == 0;
}

// The normal path: a new file beside the target, renamed over it once complete. With `old`
// (the existing file, open for reading, and its status) the new file is first given its
// metadata; nothing when that cannot be done, and then nothing was written.
std::optional<FileIdentity> WriteReplacing(const QString& path, const QByteArray& bytes,
                                           const Descriptor* old, const struct stat* oldStatus) {
  QSaveFile file(path);
  // Unbuffered: a short write must show in write()'s result. A buffered write is flushed
  // inside commit(), which then reports success even when the flush wrote only part of the
  // data, and the truncated file would replace the target.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw OpenFailure(file, path);
  }
  if (old != nullptr && !CarryMetadata(old->fd(), *oldStatus, file.handle())) {
    // The destructor removes the new file.
    file.cancelWriting();
    return std::nullopt;
  }
  struct stat written {};
  // Without a commit the destructor removes the new file and the target stays as it was.
  if (::fstat(file.handle(), &written) != 0 || file.write(bytes) != bytes.size() ||
      !file.commit()) {
    throw WriteFailure(file, path);
  }
  return IdentityOf(written);
}

FileIdentity WriteInPlace(const QString& path, const QByteArray& bytes) {
  const Descriptor target(OpenFile(path, O_RDWR));
  if (!target.valid()) {
    Fail(err::kPermissionDenied, path, errno);
  }
  struct stat status {};
  if (::fstat(target.fd(), &status) != 0) {
    Fail(err::kDeviceIo, path, errno);
  }
  if (!S_ISREG(status.st_mode)) {
    throw RuntimeError(err::kPathFileAccess, path + QLatin1String(": is no regular file"));
  }
  const QString name = QFileInfo(path).fileName() + QLatin1Char('~');
  QString copyPath;
  const Descriptor copy(CreateBeside(
      path, S_IRUSR | S_IWUSR, [&name](int i) { return i == 0 ? name : name + QString::number(i); },
      &copyPath));
  if (!copy.valid()) {
    Fail(err::kPermissionDenied, copyPath, errno);
  }
  const qint64 oldSize = CopyContent(target.fd(), copy.fd());
  if (oldSize < 0 || ::fsync(copy.fd()) != 0) {
    const int code = errno;
    Remove(copyPath);
    Fail(err::kDiskFull, path, code);
  }
  SyncFolderOf(copyPath);
  // The new bytes over the old ones, then the end cut: no moment with an empty file.
  const auto size = static_cast<off_t>(bytes.size());
  if (!WriteAllAt(target.fd(), bytes.constData(), bytes.size(), 0) ||
      ::ftruncate(target.fd(), size) != 0 || ::fsync(target.fd()) != 0) {
    const int code = errno;
    const bool restored = CopyContent(copy.fd(), target.fd()) == oldSize &&
                          ::ftruncate(target.fd(), static_cast<off_t>(oldSize)) == 0 &&
                          ::fsync(target.fd()) == 0;
    QString detail = SystemDetail(path, code);
    if (restored) {
      Remove(copyPath);
    } else {
      detail += QLatin1String("; the old content is in ") + copyPath;
    }
    throw RuntimeError(err::kDiskFull, detail);
  }
  Remove(copyPath);
  return IdentityOf(status);
}

// A symbolic link that must not be followed: a new file takes the link's place.
FileIdentity ReplaceLink(const QString& path, const QByteArray& bytes) {
  const QString name = QLatin1Char('.') + QFileInfo(path).fileName() + QLatin1String("~new");
  QString newPath;
  // The permissions of any new file.
  const Descriptor file(CreateBeside(
      path, S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH,
      [&name](int i) { return i == 0 ? name : name + QString::number(i); }, &newPath));
  if (!file.valid()) {
    Fail(err::kPermissionDenied, path, errno);
  }
  struct stat status {};
  if (!WriteAllAt(file.fd(), bytes.constData(), bytes.size(), 0) || ::fsync(file.fd()) != 0 ||
      ::fstat(file.fd(), &status) != 0) {
    const int code = errno;
    Remove(newPath);
    Fail(err::kDiskFull, path, code);
  }
  // rename() replaces the link itself, never what it leads to.
  if (::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(path).constData()) != 0) {
    const int code = errno;
    Remove(newPath);
    Fail(err::kPathFileAccess, path, code);
  }
  return IdentityOf(status);
}

}  // namespace

FileIdentity WriteWholeFile(const QString& path, const QByteArray& bytes, LinkRule links) {
  CheckFileToReplace(path);
  if (links == LinkRule::Replace && StateOf(path).link) {
    return ReplaceLink(path, bytes);
  }
  const Descriptor old(OpenFile(path, O_RDONLY));
  if (!old.valid()) {
    if (errno != ENOENT) {
      Fail(err::kPermissionDenied, path, errno);
    }
    return *WriteReplacing(path, bytes, nullptr, nullptr);
  }
  struct stat status {};
  if (::fstat(old.fd(), &status) != 0) {
    Fail(err::kDeviceIo, path, errno);
  }
  if (!S_ISREG(status.st_mode)) {
    throw RuntimeError(err::kPathFileAccess, path + QLatin1String(": is no regular file"));
  }
  if (status.st_nlink <= 1) {
    if (const std::optional<FileIdentity> written = WriteReplacing(path, bytes, &old, &status)) {
      return *written;
    }
  }
  return WriteInPlace(path, bytes);
}

}  // namespace mobloc
