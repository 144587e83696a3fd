#include "core/whole_file_write.h"

#include "core/file_errors.h"
#include "core/file_to_read.h"
#include "core/posix_file.h"
#include "core/runtime_error.h"
#include "core/save_mark.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace mobloc {

namespace {

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

[[noreturn]] void Fail(int number, const QString& path, int code) {
  throw RuntimeError(number, SystemDetail(path, code));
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
  const SaveMark mark = SaveMark::Write(path, target.fd(), status.st_size, bytes);
  // The new bytes over the old ones, then the end cut: no moment with an empty file.
  const auto size = static_cast<off_t>(bytes.size());
  if (!WriteAllAt(target.fd(), bytes.constData(), bytes.size(), 0) ||
      ::ftruncate(target.fd(), size) != 0 || ::fsync(target.fd()) != 0) {
    const int code = errno;
    QString detail = SystemDetail(path, code);
    if (mark.CopyBack(target.fd())) {
      mark.Remove();
    } else {
      detail += QLatin1String("; the old content is in ") + mark.Path();
    }
    throw RuntimeError(err::kDiskFull, detail);
  }
  mark.Remove();
  return IdentityOf(status);
}

// Whether a new file can be made in the folder of `path` (for the user the program runs as).
bool FolderTakesNewFiles(const QString& path) {
  return ::faccessat(AT_FDCWD, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                     W_OK | X_OK, AT_EACCESS) == 0;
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
    RemoveFile(newPath);
    Fail(err::kDiskFull, path, code);
  }
  // rename() replaces the link itself, never what it leads to.
  if (::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(path).constData()) != 0) {
    const int code = errno;
    RemoveFile(newPath);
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
  // A folder that takes no new files still lets a writable file be written in place.
  if (status.st_nlink <= 1 && FolderTakesNewFiles(path)) {
    if (const std::optional<FileIdentity> written = WriteReplacing(path, bytes, &old, &status)) {
      return *written;
    }
  }
  return WriteInPlace(path, bytes);
}

void AppendToFile(const QString& path, QByteArrayView bytes, QByteArrayView lineBreak,
                  LinkRule links) {
  CheckFileToWrite(path);
  int flags = O_RDWR | O_APPEND;
  if (links == LinkRule::Replace) {
    flags |= O_NOFOLLOW;
  }
  // Made only when it is missing, so that a failure knows to take it away again.
  bool created = false;
  int fd = OpenFile(path, flags);
  if (fd < 0 && errno == ENOENT) {
    fd =
        ::open(QFile::encodeName(path).constData(), flags | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
               S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
    created = fd >= 0;
  }
  if (fd < 0) {
    // ELOOP: a link where none may be followed.
    Fail(errno == ELOOP ? err::kPathFileAccess : err::kPermissionDenied, path, errno);
  }
  const Descriptor file(fd);
  struct stat status {};
  if (::fstat(file.fd(), &status) != 0) {
    Fail(err::kDeviceIo, path, errno);
  }
  const auto oldSize = static_cast<qint64>(status.st_size);
  QByteArray all;
  all.reserve(lineBreak.size() + bytes.size());
  if (S_ISREG(status.st_mode) && oldSize > 0) {
    char last = 0;
    if (ReadFully(file.fd(), &last, 1, oldSize - 1) != 1) {
      Fail(err::kDeviceIo, path, errno);
    }
    // A last line without its break would otherwise be joined to the new one.
    if (last != '\n' && last != '\r') {
      all += lineBreak;
    }
  }
  all += bytes;
  for (qsizetype done = 0; done < all.size();) {
    const ssize_t written =
        ::write(file.fd(), all.constData() + done, static_cast<std::size_t>(all.size() - done));
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      const int code = written < 0 ? errno : ENOSPC;
      // Take back whatever part of the line reached the file.
      if (S_ISREG(status.st_mode)) {
        ::ftruncate(file.fd(), static_cast<off_t>(oldSize));
      }
      if (created) {
        RemoveFile(path);
      }
      Fail(err::kDiskFull, path, code);
    }
    done += written;
  }
}

}  // namespace mobloc
