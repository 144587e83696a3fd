#pragma once

#include <QByteArray>
#include <QString>

namespace mobloc::test {

// Leaves the file at `path` as a write in place of `newBytes` that a kill stopped leaves it:
// the write's mark made (with the file's content as the old one), and the file holding `now`
// (its old content when the write had not begun, part of the new bytes when it was torn,
// the new bytes when only the mark's removal was missing). Returns the mark's path; "" (with
// the test function failed) when the file cannot be written.
QString LeaveStoppedWrite(const QString& path, const QByteArray& newBytes, const QByteArray& now);

}  // namespace mobloc::test
