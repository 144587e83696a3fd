#include "app/command_line.h"
#include "app/editor_start.h"
#include "app/qt_translations.h"
#include "script/journal.h"
#include "tables/reference_tables.h"
#include "ui/dialogs/qt_dialogs.h"
#include "ui/dialogs/startup_failure.h"
#include "ui/main_window/form/fonts.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QIcon>

#include <csignal>
#include <memory>
#include <optional>

int main(int argc, char* argv[]) {
  // Under a file-size limit (ulimit -f) a write past it would end the editor with every
  // unsaved edit; ignored, the write fails with EFBIG instead, which a save reports and
  // survives with the file intact, and which an append takes back.
  std::signal(SIGXFSZ, SIG_IGN);
  // Before the application object: a relative script is taken from the folder started in.
  const mobloc::CommandLine commandLine = mobloc::RunCommandLine(argc, argv);
  if (commandLine.exitStatus) {
    return *commandLine.exitStatus;
  }
  QApplication app(argc, argv);
  // The reference tables are read in the background while the window is built; the box of a
  // launcher's report needs none.
  std::optional<mobloc::ReferenceTablesRead> tables;
  if (!commandLine.launchFailure) {
    tables.emplace();
  }
  QApplication::setApplicationName(QStringLiteral("mobloc"));
  // Ties the windows to the installed desktop entry (task bar icon and grouping).
  QApplication::setDesktopFileName(QStringLiteral("mobloc"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/mobloc.svg")));
  mobloc::InstallFontSubstitutions();
  // Qt's own dialogs and buttons in the user's language; the editor's texts stay as they are.
  mobloc::InstallQtTranslations(app);

  mobloc::QtDialogs dialogs;
  if (commandLine.launchFailure) {
    // Without a screen (offscreen, minimal) nobody could answer the box; the launcher has
    // written its report on standard error anyway.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
      mobloc::ReportLaunchFailure(dialogs, *commandLine.launchFailure);
    }
    return 0;
  }
  const std::unique_ptr<mobloc::MainWindow> window =
      mobloc::StartEditor(dialogs, *tables, commandLine.script, commandLine.keepComments,
                          commandLine.journal ? mobloc::DefaultJournalFolder() : QString());
  if (!window) {
    return 1;
  }
  return QApplication::exec();
}
