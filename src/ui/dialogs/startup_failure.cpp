#include "ui/dialogs/startup_failure.h"

#include "core/runtime_error.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/messages.h"

#include <QDir>

#include <cstdio>

namespace mobloc {

void ReportStartupFailure(Dialogs& dialogs, const RuntimeError& error) {
  const QByteArray line =
      (StartupFailureLine(error, QDir::currentPath()) + QLatin1Char('\n')).toLocal8Bit();
  std::fputs(line.constData(), stderr);
  std::fflush(stderr);

  const QString text = StartupFailureText(error);
  // An empty title stands for the application's name.
  dialogs.Message(nullptr, QString(), text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                  Dialogs::Answer::Ok);
}

}  // namespace mobloc
