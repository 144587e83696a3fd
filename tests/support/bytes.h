#pragma once

#include <QByteArray>
#include <QString>

namespace mobloc::test {

// The bytes of the file at `path`; "<unreadable>" when it cannot be opened for reading, so
// that a missing file never compares equal to an empty one.
QByteArray ReadBytes(const QString& path);

// Writes `bytes` to `path`, creating the file or cutting it to nothing first. A file that
// cannot be opened, or takes fewer bytes than given, fails the running test function (which
// goes on, as after a failed check inside a helper) and returns false.
bool WriteBytes(const QString& path, const QByteArray& bytes);

// Makes `path` a file of `size` bytes none of which is written: the file system leaves a
// hole, which reads as zero bytes and takes no room on the disk. A file that cannot be made
// fails the test function and returns false.
bool WriteSparseFile(const QString& path, qint64 size);

// The code page 932 bytes of a text; every character must have a mapping (a text without
// one is a fault of the test and throws).
QByteArray Cp932(const QString& text);
QByteArray Cp932(const char* utf8);

// Writes `text` to `path` in code page 932, as WriteBytes does; a text without a code page
// 932 form fails the test function too and writes nothing.
bool WriteCp932(const QString& path, const QString& text);

}  // namespace mobloc::test
