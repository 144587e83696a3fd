#pragma once

#include "ui/main_window/form/fonts.h"

#include <QApplication>
#include <QTest>

// The main() of a test of the main window's form and shell: the application is named as the
// program is and has the program's font substitutions, so that titles and fonts come out as
// a user sees them.
#define MOBLOC_WINDOW_TEST_MAIN(TestClass)                      \
  int main(int argc, char* argv[]) {                            \
    QApplication app(argc, argv);                               \
    QApplication::setApplicationName(QStringLiteral("mobloc")); \
    ::mobloc::InstallFontSubstitutions();                       \
    TestClass test;                                             \
    return QTest::qExec(&test, argc, argv);                     \
  }
