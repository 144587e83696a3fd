/*
 * Puts the main window together and shows it. The tables go in first, so a failed load is reported
 * and ends in null before the main window appears; a script is opened last, in a window already
 * shown.
 */
#include "app/editor_start.h"

#include "core/runtime_error.h"
#include "tables/reference_tables.h"
#include "ui/dialogs/startup_failure.h"
#include "ui/main_window/main_window.h"

#include <new>

namespace mobloc {

std::unique_ptr<MainWindow> StartEditor(Dialogs& dialogs, ReferenceTablesRead& tables,
                                        const QString& script, bool keepComments,
                                        const QString& journalFolder) {
  auto window = std::make_unique<MainWindow>(dialogs, journalFolder);
  try {
    window->Load(tables);
  } catch (const RuntimeError& error) {
    ReportStartupFailure(dialogs, error);
    // The window built so far is destroyed here, since `window` still owns it.
    return nullptr;
  } catch (const std::bad_alloc&) {
    // A table too large for memory: reported like any other start-up failure.
    ReportStartupFailure(dialogs, RuntimeError(err::kOutOfMemory));
    return nullptr;
  }
  if (keepComments) {
    window->CheckKeepComments();
  }
  window->CentreOnScreen();
  window->show();
  if (!script.isEmpty()) {
    window->OpenScript(script);
  }
  return window;
}

}  // namespace mobloc
