#pragma once

#include "check/finding_kinds.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace mobloc {

// Exit statuses of the check.
inline constexpr int kCheckClean = 0;       // no script has an error (warnings allowed)
inline constexpr int kCheckErrors = 1;      // at least one script has an error
inline constexpr int kCheckUnreadable = 2;  // a table or a script could not be read

// How the findings are written on standard output.
enum class CheckFormat {
  Gnu,    // "SCRIPT:LINE: error: MESSAGE", one a line, as compilers write theirs
  Json,   // one JSON object a line: file, line, number, severity, kind, message
  Sarif,  // one SARIF 2.1.0 log of every script, for code-scanning services
};

// What "mobloc --check" was asked to do.
struct CheckRun {
  QList<QByteArray> scripts;  // as given
  CheckFormat format = CheckFormat::Gnu;
  bool warningsAsErrors = false;  // a warning makes the status 1 as an error does
  QString tablesFolder;           // where the tables and MAPDATA are; empty: the current folder
  FindingKinds disabled;          // kinds left out
};

// "mobloc --check SCRIPT...": reads both reference tables from the tables' folder as the
// editor's start-up reads them from its working folder, then loads each script as the open
// command does and checks it, the maps' pictures looked for in MAPDATA there. Prints the findings
// on standard output (UTF-8) in the format asked for (a script that an interrupted save left
// torn giving one error of its own first, on line 0), and on standard error a summary line for
// each script checked ("SCRIPT: 3 error(s), 1 warning(s)") and "mobloc: PATH: error N:
// DESCRIPTION" for a file that cannot be read; script names and paths are printed as ShownName
// shows them. A table that cannot be read ends the run at once; a script that cannot be read
// does not keep the others from being checked. Scripts are read one after the other, each let
// go before the next is read, so that the memory needed is that of the largest. Needs a
// QCoreApplication at most, never a display. Ends the process with the exit status once its
// output is out, without freeing what it read; returns the status only when the scripts list
// is empty, and in a build for the leak checker.
int RunCheck(const CheckRun& run);

// Whether argv[i] is an option of the check (--warnings-as-errors, --format=F, --tables DIR,
// --disable=KIND,...; a value after "=" or as the next argument, which moves i on to it): Taken
// when it was taken into `run`, Refused when its value is wrong or missing (after one line on
// standard error), Other when it is no option of the check.
enum class CheckOptionTaken { Other, Taken, Refused };
CheckOptionTaken TakeCheckOption(int argc, char* argv[], int& i, CheckRun& run);

}  // namespace mobloc
