#pragma once

#include "core/runtime_error.h"

#include <QByteArray>
#include <QString>

class QFile;

namespace mobloc {

// The run-time error numbers that a reader gives for each thing that keeps a path from being
// read as a file. The readers of the editor give different numbers for some of them, so each
// has its set below. Every such error's detail is the path as given (for tooLarge followed by
// ": <size> bytes"), which a message may show as the file's name.
struct ReadErrors {
  int emptyName;   // the path is empty
  int noFolder;    // the folder part of the path does not exist
  int missing;     // nothing is at the path, or a symbolic link that leads nowhere
  int folder;      // the path names a folder
  int notRegular;  // anything else that is no regular file: a pipe, a device, a socket
  int openFailed;  // a regular file that cannot be opened
  int tooLarge;    // a file larger than the reader's limit
  int readFailed;  // a read that failed after the open
};

// Scripts.
inline constexpr ReadErrors kScriptReadErrors{
    .emptyName = err::kBadFileName,
    .noFolder = err::kPathNotFound,
    .missing = err::kFileNotFound,
    .folder = err::kPathFileAccess,  // an access problem rather than a bad name
    .notRegular = err::kPathFileAccess,
    .openFailed = err::kPermissionDenied,  // the usual cause once the rest is ruled out
    .tooLarge = err::kOutOfMemory,
    .readFailed = err::kDeviceIo,
};

// The reference tables: a table that is not there is missing, whatever part of its path is.
inline constexpr ReadErrors kTableReadErrors{
    .emptyName = err::kFileNotFound,
    .noFolder = err::kFileNotFound,
    .missing = err::kFileNotFound,
    .folder = err::kPathFileAccess,
    .notRegular = err::kPathFileAccess,
    .openFailed = err::kPathFileAccess,
    .tooLarge = err::kOutOfMemory,
    .readFailed = err::kDeviceIo,
};

// Map pictures: a folder where the picture should be is no valid picture. Their paths always
// name a file in the pictures' folder, so they are never empty, and no size limit is set for
// them (the image readers have their own).
inline constexpr ReadErrors kMapPictureReadErrors{
    .emptyName = err::kBadFileName,
    .noFolder = err::kPathNotFound,
    .missing = err::kFileNotFound,
    .folder = err::kInvalidPicture,
    .notRegular = err::kPathFileAccess,
    .openFailed = err::kPathFileAccess,
    .tooLarge = err::kOutOfMemory,
    .readFailed = err::kPathFileAccess,
};

// Opens `file` (not open yet) for reading at its fileName(), taken unchanged (a bare name from
// the current folder), when that names a regular file of at most `maxBytes` bytes (no limit
// when negative); otherwise raises the number of `errors` for what is wrong, and the file stays
// closed. Nothing else is opened: the open of a pipe would wait until another program opens its
// other end, and a device may never end. The file opened is the one checked, even should the
// path be replaced meanwhile.
void OpenToRead(QFile& file, const ReadErrors& errors, qint64 maxBytes = -1);

// The whole content of the file at `path`, opened as OpenToRead does. Reads the bytes as they
// come, so a file whose size is no measure of its content (as the files of /proc) is read
// whole, and one that grows while it is read is read no further than a block beyond
// `maxBytes`; more than `maxBytes` bytes raise errors.tooLarge, a read that fails
// errors.readFailed.
QByteArray ReadWholeFile(const QString& path, const ReadErrors& errors, qint64 maxBytes);

// Reads up to `size` bytes of the open descriptor `fd` into `out`, straight from the file
// without a buffer in between, at `offset` (from where the descriptor stands when negative),
// and reads again after a signal or a short read: fewer bytes only at the end of the file; -1
// when a read fails.
qint64 ReadFully(int fd, char* out, qint64 size, qint64 offset = -1);

}  // namespace mobloc
