#pragma once

class QString;

namespace mobloc {

class Dialogs;
class RuntimeError;

// Reports a failure that stops start-up (a reference table missing or cut short). First one
// line on standard error, so that a start in the wrong folder shows why: "mobloc: cannot
// start: <file>: <description> (run-time error <n>); working folder: <absolute path of the
// current folder>", where the file is the error's detail (a table's read sets it to the
// path it failed on) or, for an error without one (memory ran out), both tables. Then the
// message: title the application's name, text "Run-time error '<n>':" followed by a blank
// line and the error's standard description, and beneath it as details the file and the
// absolute path of the working folder; exclamation icon; OK. Shown without a parent, before
// any window exists.
void ReportStartupFailure(Dialogs& dialogs, const RuntimeError& error);

// Shows the launcher's report of a failure (it could not make or enter the working folder)
// to a user who started it from the desktop, where nobody reads standard error: title the
// application's name, the text LaunchFailureText() and `report` as details; exclamation
// icon; OK. Shown without a parent; returns once it is answered.
void ReportLaunchFailure(Dialogs& dialogs, const QString& report);

}  // namespace mobloc
