#include "support/shell_fixture.h"

#include "support/fixture_world.h"

#include "ui/main_window/form/controls.h"

#include <QLineEdit>

namespace mobloc::test {

ShellFixture::ShellFixture() {
  world::WriteTables(folder);
  CreateWindow();
}

void ShellFixture::SimulateScriptLoaded() {
  const QString name = QStringLiteral("no_data_lines.txt");
  if (!folder.WriteBytes(name, QByteArrayLiteral("// no data line\r\n"))) {
    qFatal("SimulateScriptLoaded: cannot write %s", qPrintable(folder.FilePath(name)));
  }
  DropFiles({folder.FilePath(name)});
  if (dialogs.messages.isEmpty()) {
    qFatal("SimulateScriptLoaded: the drop did not report the missing line");
  }
  dialogs.messages.removeLast();
  // The drop wrote "0" into the page box; the form is left as it was before.
  window->Ui().pageBox->setText(QString());
}

}  // namespace mobloc::test
