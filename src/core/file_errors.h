#pragma once

#include <QFileDevice>
#include <QString>

#include "core/runtime_error.h"

namespace mobloc {

// Run-time error numbers for file access. Each Check function throws RuntimeError with the
// number and a detail naming the path; it returns normally when nothing is known to be
// wrong, so the open that follows may still fail. The Failure functions build the error for
// a file operation that has just failed, from the device's state at that moment; callers
// build it before any clean-up changes that state, and throw it afterwards.

// (Files to be read are checked and opened by OpenToRead, in file_to_read.h.)

// A file to be created or replaced whole by another: 52 for the empty path, 75 for a path
// that names a folder (an access problem rather than a bad name) or anything else that is no
// regular file, 76 when the folder part does not exist. Putting a file in place of a pipe or a
// device would destroy it.
void CheckFileToReplace(const QString& path);

// A file to be created or appended to: 52 and 76 as for a replaced file, 75 for a folder, a
// pipe or a socket; a device is written in place.
void CheckFileToWrite(const QString& path);

// A failed open of a path that passed its check: 70 (permission denied), the usual cause
// once missing files and folders are ruled out.
RuntimeError OpenFailure(const QFileDevice& file, const QString& path);

// A read that failed after the open: 57 (device I/O error), as for a script that is read.
RuntimeError ReadFailure(const QFileDevice& file, const QString& path);

// A write, flush or commit that failed: 75 when the finished file could not be renamed
// into place, 61 (disk full) for every other write failure.
RuntimeError WriteFailure(const QFileDevice& file, const QString& path);

}  // namespace mobloc
