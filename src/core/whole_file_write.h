#pragma once

#include "core/file_identity.h"

#include <QByteArray>
#include <QString>

namespace mobloc {

// How a write treats a symbolic link at the path it writes.
enum class LinkRule {
  Follow,   // writes the file the link leads to; the link stays
  Replace,  // puts the written file in the link's place; what the link led to stays untouched
};

// Writes `bytes` as the whole content of `path` and returns the identity of the file written.
//
// An existing file keeps its owner, group, mode bits (set-user-ID, set-group-ID and sticky
// bits included), extended attributes and access control list. Normally the bytes go into a
// new file beside it, which is given all of these, synced and renamed over it, so that no
// one ever sees the file half written. A file with more than one hard link, or one whose
// metadata a new file cannot be given (another user's file: only root may give a file away),
// is written in place instead, so that every name of it sees the new content: a complete copy
// of the old content is first written and synced beside it as "<name>~" ("<name>~1", "<name>~2"
// and so on when that name is taken), and removed once the file itself is written and synced.
// When that write fails, the old content is copied back from the copy and the copy removed;
// should the copy back fail as well, the copy stays and the error's detail names it.
//
// Throws RuntimeError as CheckFileToReplace does (52, 75, 76); 70 when the file cannot be
// created, opened, or read (a file it cannot read it does not replace: it could keep neither
// its metadata nor a copy of it); 61 when a write or sync fails; 75 when the finished file
// cannot be renamed into place. After a failure the file holds what it held before.
FileIdentity WriteWholeFile(const QString& path, const QByteArray& bytes, LinkRule links);

}  // namespace mobloc
