#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace mobloc {

// Which file on disk a path led to: its device and inode numbers. Two paths that give the
// same identity name one file (the same name, a symbolic link to it, or another hard link).
struct FileIdentity {
  quint64 device = 0;
  quint64 inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What a path names at this moment, found without opening anything.
struct PathState {
  enum class Kind {
    Missing,  // nothing, or a symbolic link that leads nowhere
    File,     // a regular file (possibly through a symbolic link)
    Other,    // a folder, a pipe, a device, a socket
  };
  Kind kind = Kind::Missing;
  bool link = false;      // the path itself is a symbolic link
  QByteArray linkTarget;  // what the link holds, as written in it; empty for no link
  FileIdentity file;      // what the path leads to; for Kind::File only
};

PathState StateOf(const QString& path);

// Whether `path` leads to a regular file that holds exactly `bytes`. Reads it in pieces, and
// not at all when its size already differs; false when it cannot be read.
bool FileHolds(const QString& path, QByteArrayView bytes);

}  // namespace mobloc
