#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace mobloc::test {

// Every entry below a folder, hidden ones included, by relative path: a file's bytes (for a
// file over 1 MiB its size and a hash of its bytes, read in pieces), or a marker for a folder,
// a symbolic link (with its target), anything that is neither (a FIFO, a socket, a device)
// and a file that cannot be read. Two snapshots compare equal exactly when nothing was
// created, removed, replaced or changed by a single byte.
using FolderSnapshot = QMap<QString, QByteArray>;

FolderSnapshot SnapshotOf(const QString& root);

// The names whose entries differ between two snapshots ("created x, changed y"), for failure
// messages.
QString SnapshotDifference(const FolderSnapshot& before, const FolderSnapshot& after);

}  // namespace mobloc::test
