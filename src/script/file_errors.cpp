/*
 * Turns the state of a path, or a failed file operation, into a numbered RuntimeError. The two
 * checks share one test of the path itself and throw; the three failure functions take the error
 * text of the device that failed and return the error, so the throw is left to the caller.
 */
#include "script/file_errors.h"

#include "core/runtime_error.h"

#include <QFileInfo>

namespace mobloc {

namespace {

QString Detail(const QString& path, const QString& reason = {}) {
  return reason.isEmpty() ? path : path + QLatin1String(": ") + reason;
}

// 52, 75 or 76; returns whether the path exists as a file.
bool CheckCommon(const QString& path) {
  if (path.isEmpty()) {
    throw RuntimeError(err::kBadFileName, QStringLiteral("empty file name"));
  }
  const QFileInfo info(path);
  // A folder exists as well, so it must be ruled out before the test for existence, or it would
  // pass as a file.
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

}  // namespace

void CheckFileToRead(const QString& path) {
  if (!CheckCommon(path)) {
    throw RuntimeError(err::kFileNotFound, Detail(path));
  }
}

void CheckFileToWrite(const QString& path) {
  CheckCommon(path);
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
