#pragma once

namespace mobloc {

class Dialogs;
class RuntimeError;

// The message for a failure that stops start-up (a reference table missing or cut
// short): title the application's name, text "Run-time error '<n>':" followed by a
// blank line and the error's standard description; exclamation icon; OK. Shown without
// a parent, before any window exists.
void ReportStartupFailure(Dialogs& dialogs, const RuntimeError& error);

}  // namespace mobloc
