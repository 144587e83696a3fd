#pragma once

#include <QString>

#include <memory>

namespace mobloc {

class Dialogs;
class MainWindow;
class ReferenceTablesRead;

// The editor's start-up: builds the main window, reads the two tables into it from `tables`
// (a read the caller started before, which went on meanwhile), checks the keep-comments item
// when `keepComments` says so, shows it centred, and then, when `script` is not empty, opens
// that script as the open command does once its dialog has yielded the name. The window
// journals unsaved changes into `journalFolder` (none when empty; see MainWindow). Null when
// the tables cannot be read, after the failure has been reported (ReportStartupFailure). Needs
// a QApplication; `dialogs` must outlive the window.
std::unique_ptr<MainWindow> StartEditor(Dialogs& dialogs, ReferenceTablesRead& tables,
                                        const QString& script = QString(),
                                        bool keepComments = false,
                                        const QString& journalFolder = QString());

}  // namespace mobloc
