#include "app/command_line.h"
#include "app/qt_translations.h"
#include "core/runtime_error.h"
#include "tables/reference_tables.h"
#include "ui/dialogs/qt_dialogs.h"
#include "ui/dialogs/startup_failure.h"
#include "ui/main_window/form/fonts.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QIcon>

#include <csignal>
#include <new>
#include <optional>

int main(int argc, char* argv[]) {
  // Under a file-size limit (ulimit -f) a write past it would end the editor with every
  // unsaved edit; ignored, the write fails with EFBIG instead, which a save reports and
  // survives with the file intact, and which an append takes back.
  std::signal(SIGXFSZ, SIG_IGN);
  if (const std::optional<int> status = mobloc::RunCommandLine(argc, argv)) {
    return *status;
  }
  QApplication app(argc, argv);
  // The reference tables are read in the background while the window is built.
  mobloc::ReferenceTablesRead tables;
  QApplication::setApplicationName(QStringLiteral("mobloc"));
  // Ties the windows to the installed desktop entry (task bar icon and grouping).
  QApplication::setDesktopFileName(QStringLiteral("mobloc"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/mobloc.svg")));
  mobloc::InstallFontSubstitutions();
  // Qt's own dialogs and buttons in the user's language; the editor's texts stay as they are.
  mobloc::InstallQtTranslations(app);

  mobloc::QtDialogs dialogs;
  mobloc::MainWindow window(dialogs);
  try {
    window.Load(tables);
  } catch (const mobloc::RuntimeError& error) {
    mobloc::ReportStartupFailure(dialogs, error);
    return 1;
  } catch (const std::bad_alloc&) {
    // A table too large for memory: report it like any other start-up failure.
    mobloc::ReportStartupFailure(dialogs, mobloc::RuntimeError(mobloc::err::kOutOfMemory));
    return 1;
  }
  window.CentreOnScreen();
  window.show();
  return QApplication::exec();
}
