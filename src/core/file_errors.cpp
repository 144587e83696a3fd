#include "core/file_errors.h"

#include "core/runtime_error.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace mobloc {

namespace {

QString Detail(const QString& path, const QString& reason = {}) {
  return reason.isEmpty() ? path : path + QLatin1String(": ") + reason;
}

// 52, 75 or 76; returns whether something that is no folder exists at the path.
bool CheckCommon(const QString& path) {
  if (path.isEmpty()) {
    throw RuntimeError(err::kBadFileName, QStringLiteral("empty file name"));
  }
  const QFileInfo info(path);
  if (info.isDir()) {
    throw RuntimeError(err::kPathFileAccess, Detail(path, QStringLiteral("is a folder")));
  }
  if (info.exists()) {
    return true;
  }
  if (!QFileInfo(info.absolutePath()).isDir()) {
    throw RuntimeError(err::kPathNotFound, Detail(path));
  }
  return false;
}

// 75 for an existing path that is neither a folder nor a regular file: a pipe would block
// the open until another program opens its other end, and a device may never end.
void RefuseSpecialFile(const QString& path) {
  throw RuntimeError(err::kPathFileAccess, Detail(path, QStringLiteral("is no regular file")));
}

bool IsPipeOrSocket(const QString& path) {
#ifdef Q_OS_UNIX
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 &&
         (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
#else
  Q_UNUSED(path);
  return false;
#endif
}

}  // namespace

void CheckFileToReplace(const QString& path) {
  if (CheckCommon(path) && !QFileInfo(path).isFile()) {
    RefuseSpecialFile(path);
  }
}

void CheckFileToWrite(const QString& path) {
  if (CheckCommon(path) && IsPipeOrSocket(path)) {
    RefuseSpecialFile(path);
  }
}

RuntimeError OpenFailure(const QFileDevice& file, const QString& path) {
  return RuntimeError(err::kPermissionDenied, Detail(path, file.errorString()));
}

RuntimeError ReadFailure(const QFileDevice& file, const QString& path) {
  return RuntimeError(err::kDeviceIo, Detail(path, file.errorString()));
}

RuntimeError WriteFailure(const QFileDevice& file, const QString& path) {
  const int number =
      file.error() == QFileDevice::RenameError ? err::kPathFileAccess : err::kDiskFull;
  return RuntimeError(number, Detail(path, file.errorString()));
}

}  // namespace mobloc
