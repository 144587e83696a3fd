/*
 * Turns a folder tree into a map from relative path to content or marker, then compares two such
 * maps by key. SnapshotOf walks the tree once and picks one form of entry for each path.
 * SnapshotDifference takes two finished maps and does not touch the disk.
 */
#include "support/folder_snapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QStringList>

namespace mobloc::test {

FolderSnapshot SnapshotOf(const QString& root) {
  FolderSnapshot snapshot;
  const QDir base(root);
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    const QString name = base.relativeFilePath(path);
    // Links are tested first because isDir() and isFile() follow a link and would describe its
    // target instead.
    if (info.isSymLink()) {
      snapshot.insert(name, "<link to " + info.symLinkTarget().toUtf8() + '>');
    } else if (info.isDir()) {
      snapshot.insert(name, QByteArrayLiteral("<folder>"));
    } else if (!info.isFile()) {
      snapshot.insert(name, QByteArrayLiteral("<special file>"));
    } else {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        snapshot.insert(name, QByteArrayLiteral("<unreadable>"));
      } else if (file.size() <= 1024 * 1024) {
        snapshot.insert(name, file.readAll());
      } else {
        // The hash of each piece seeds the next, so a 9 MiB file read as 4, 4 and 1 MiB yields one
        // value that depends on the order of the pieces.
        size_t hash = 0;
        QByteArray piece;
        while (!(piece = file.read(4 * 1024 * 1024)).isEmpty()) {
          hash = qHashBits(piece.constData(), static_cast<size_t>(piece.size()), hash);
        }
        snapshot.insert(name, "<" + QByteArray::number(file.size()) + " bytes, hash " +
                                  QByteArray::number(quint64{hash}, 16) + '>');
      }
    }
  }
  return snapshot;
}

QString SnapshotDifference(const FolderSnapshot& before, const FolderSnapshot& after) {
  QStringList names;
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    if (!after.contains(it.key())) {
      names.append(QStringLiteral("removed ") + it.key());
    } else if (after.value(it.key()) != it.value()) {
      names.append(QStringLiteral("changed ") + it.key());
    }
  }
  // The first pass sees only names in `before`, so new names need this second pass. Changed names
  // were already reported there.
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    if (!before.contains(it.key())) {
      names.append(QStringLiteral("created ") + it.key());
    }
  }
  return names.join(QStringLiteral(", "));
}

}  // namespace mobloc::test
