#include "ui/dialogs/startup_failure.h"

#include "core/runtime_error.h"
#include "ui/dialogs/dialogs.h"

#include <QDir>

#include <cstdio>

namespace mobloc {

namespace {

QString StartupFailureLine(const RuntimeError& error, const QString& workingFolder) {
  // The tables' file names as the window's load reads them.
  const QString file = error.detail().isEmpty()
                           ? QStringLiteral("mapnametable.dat or mob_stat_db.txt")
                           : error.detail();
  return QStringLiteral("mobloc: cannot start: %1: %2 (run-time error %3); working folder: %4")
      .arg(file, error.description(), QString::number(error.number()), workingFolder);
}

}  // namespace

void ReportStartupFailure(Dialogs& dialogs, const RuntimeError& error) {
  const QByteArray line =
      (StartupFailureLine(error, QDir::currentPath()) + QLatin1Char('\n')).toLocal8Bit();
  std::fputs(line.constData(), stderr);
  std::fflush(stderr);

  const QString text =
      QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(error.description());
  // An empty title stands for the application's name.
  dialogs.Message(nullptr, QString(), text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                  Dialogs::Answer::Ok);
}

}  // namespace mobloc
