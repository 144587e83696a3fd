#pragma once

#include "core/file_identity.h"

#include <QByteArray>
#include <QByteArrayView>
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
// one ever sees the file half written. A file with more than one hard link, one whose
// metadata a new file cannot be given (another user's file: only root may give a file away),
// or one in a folder that takes no new files, is written in place instead, so that every name
// of it sees the new content: a synced mark holding its old content is written first (see
// SaveMark: beside the file, or in the state folder when the folder takes no new files), and
// removed once the file itself is written and synced; a kill or a power cut in between leaves
// the mark, which FindInterruptedSave then reports. When the write fails, the old content is
// copied back from the mark and the mark removed; should the copy back fail as well, the mark
// stays and the error's detail names it.
//
// Throws RuntimeError as CheckFileToReplace does (52, 75, 76); 70 when the file cannot be
// created, opened, or read (a file it cannot read it does not replace: it could keep neither
// its metadata nor a copy of it), or written in place without a place for its mark; 61 when a
// write or sync fails; 75 when the finished file cannot be renamed into place. After a failure
// the file holds what it held before.
FileIdentity WriteWholeFile(const QString& path, const QByteArray& bytes, LinkRule links);

// Adds `bytes` at the end of the file at `path`, creating it when it does not exist; when the
// file is not empty and its last byte is neither LF nor CR, `lineBreak` goes first. With
// LinkRule::Replace a symbolic link at the path is never written through: the append is
// refused (75) and nothing is written, so that the caller can put a file in the link's place.
// Throws RuntimeError as CheckFileToWrite does (52, 75, 76); 70 when the file cannot be opened
// or created, 57 when its last byte cannot be read, 61 when the write fails: whatever part of
// it reached the file is taken back, and a file the append created is removed.
void AppendToFile(const QString& path, QByteArrayView bytes, QByteArrayView lineBreak,
                  LinkRule links);

}  // namespace mobloc
