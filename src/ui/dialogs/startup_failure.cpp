/*
 * Reports a failed start or launch through the Dialogs it is handed. The start-up report also goes
 * to standard error, before the dialog opens; the launch report has the dialog alone.
 */
#include "ui/dialogs/startup_failure.h"

#include "core/runtime_error.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/messages.h"

#include <QDir>

#include <cstdio>

namespace mobloc {

void ReportStartupFailure(Dialogs& dialogs, const RuntimeError& error) {
  const QString folder = QDir::currentPath();
  const QByteArray line = (StartupFailureLine(error, folder) + QLatin1Char('\n')).toLocal8Bit();
  std::fputs(line.constData(), stderr);
  // Flushed here so that the line is out even while the dialog below waits for its answer.
  std::fflush(stderr);

  // An empty title stands for the application's name.
  dialogs.MessageWithDetails(nullptr, QString(), StartupFailureText(error),
                             StartupFailureDetails(error, folder), Dialogs::Buttons::Ok,
                             Dialogs::Icon::Exclamation, Dialogs::Answer::Ok);
}

void ReportLaunchFailure(Dialogs& dialogs, const QString& report) {
  dialogs.MessageWithDetails(nullptr, QString(), LaunchFailureText(), report, Dialogs::Buttons::Ok,
                             Dialogs::Icon::Exclamation, Dialogs::Answer::Ok);
}

}  // namespace mobloc
