/*
 * Works out where per-user state lives from the environment and creates folders only when
 * StateFile() asks for a path. StateNameFor() only builds a name and touches no folder.
 */
#include "core/state_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace mobloc {

namespace {

QString AbsoluteVariable(const char* name) {
  const QString value = qEnvironmentVariable(name);
  // A relative value counts as unset, so the result never depends on the working directory.
  return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

}  // namespace

bool MakePrivateFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) {
    return true;
  }
  const QString parent = QFileInfo(folder).absolutePath();
  // The recursion ends at the first folder that exists, or at the root, which is its own parent.
  if (parent != folder && !MakePrivateFolder(parent)) {
    return false;
  }
  // The second check accepts a folder that another process made since the first one.
  return ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) == 0 || QFileInfo(folder).isDir();
}

QString StateFolder() {
  QString base = AbsoluteVariable("XDG_STATE_HOME");
  if (base.isEmpty()) {
    const QString home = AbsoluteVariable("HOME");
    if (home.isEmpty()) {
      return {};
    }
    base = home + QLatin1String("/.local/state");
  }
  return base + QLatin1String("/mobloc");
}

QString StateFile(const QString& kind, const QString& name) {
  const QString root = StateFolder();
  if (root.isEmpty()) {
    return {};
  }
  const QString folder = root + QLatin1Char('/') + kind;
  if (!MakePrivateFolder(folder)) {
    return {};
  }
  return folder + QLatin1Char('/') + name;
}

QString StateNameFor(const QString& path, const QString& suffix) {
  // Cleaned first, so "/a/../b.txt" and "/b.txt" get the same name.
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QByteArray digest =
      QCryptographicHash::hash(QFile::encodeName(absolute), QCryptographicHash::Sha256);
  return QFileInfo(absolute).fileName() + QLatin1Char('-') +
         QString::fromLatin1(digest.toHex().left(16)) + suffix;
}

}  // namespace mobloc
