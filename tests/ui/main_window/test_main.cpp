// Runs the main window's test classes in one executable.

#include "ui/main_window/form/fonts.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace mobloc::test {
// Makes each test object after the one QApplication exists, runs it, and destroys it before making
// the next.
std::unique_ptr<QObject> MakeFormTest();
std::unique_ptr<QObject> MakeShellTest();
}  // namespace mobloc::test

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("mobloc"));
  mobloc::InstallFontSubstitutions();
  int status = 0;
  for (auto make : {&mobloc::test::MakeFormTest, &mobloc::test::MakeShellTest}) {
    const std::unique_ptr<QObject> test = make();
    // OR keeps an earlier failure: results 2 then 0 still give 2, so a later pass cannot hide it.
    status |= QTest::qExec(test.get(), argc, argv);
  }
  return status;
}
