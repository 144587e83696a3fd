#include "ui/dialogs/startup_failure.h"

#include "core/runtime_error.h"
#include "ui/dialogs/dialogs.h"

#include <QString>

namespace mobloc {

void ReportStartupFailure(Dialogs& dialogs, const RuntimeError& error) {
  const QString text =
      QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(error.description());
  // An empty title stands for the application's name.
  dialogs.Message(nullptr, QString(), text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                  Dialogs::Answer::Ok);
}

}  // namespace mobloc
