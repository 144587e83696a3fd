#include "app/qt_translations.h"
#include "core/runtime_error.h"
#include "tables/reference_tables.h"
#include "ui/main_window/fonts.h"
#include "ui/main_window/frmobloc.h"
#include "ui/main_window/qt_dialogs.h"
#include "ui/main_window/startup_failure.h"

#include <QApplication>
#include <QIcon>

#include <new>

int main(int argc, char* argv[]) {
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
  mobloc::FrMobLoc window(dialogs);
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
