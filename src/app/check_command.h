#pragma once

#include <QByteArray>
#include <QList>

namespace mobloc {

// Exit statuses of the check.
inline constexpr int kCheckClean = 0;       // no script has an error (warnings allowed)
inline constexpr int kCheckErrors = 1;      // at least one script has an error
inline constexpr int kCheckUnreadable = 2;  // a table or a script could not be read

// "mobloc --check SCRIPT...": reads both reference tables from the current folder as the
// editor's start-up does, then loads each script as the open command does and checks it.
// Prints "SCRIPT:LINE: error: MESSAGE" or "SCRIPT:LINE: warning: MESSAGE" for each finding
// on standard output (UTF-8; SCRIPT exactly as given), a script that an interrupted save left
// torn giving one error of its own first, on line 0; and for a file that cannot be read
// "mobloc: PATH: REASON" on standard error. A table that cannot be read ends the run at once;
// a script that cannot be read does not keep the others from being checked. Needs a
// QCoreApplication at most, never a display. Ends the process with the exit status once its
// output is out, without freeing what it read; returns the status only when the scripts list
// is empty, and in a build for the leak checker.
int RunCheck(const QList<QByteArray>& scripts);

}  // namespace mobloc
