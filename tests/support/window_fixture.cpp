#include "support/window_fixture.h"

#include "ui/main_window/form/controls.h"

#include <QAction>
#include <QTest>

namespace mobloc::test {

void WindowFixture::CreateWindow() {
  window = std::make_unique<MainWindow>(dialogs);
}

void WindowFixture::Open(const QString& path) {
  dialogs.fileNames.append(path);
  ui().openAction->trigger();
}

bool WindowFixture::Activate() {
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window.get());
}

}  // namespace mobloc::test
