/*
 * Pastes text through the clipboard and the keyboard into a box with a typing limit, and checks
 * that an entry goes in whole or not at all, while text set by code goes in regardless.
 */
#include "ui/widgets/typing_limit_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace mobloc;

// What the user may put into a box by pasting, and what code may.
class TestTypingLimitEdit : public QObject {
  Q_OBJECT

 private slots:
  void paste_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fits") << 7 << "8640000"
                          << "8640000";
    // Four characters against three: the box stays empty rather than keeping "123".
    QTest::newRow("beyond the limit") << 3 << "1234"
                                      << "";
    QTest::newRow("a line feed") << 0 << "12\n34"
                                 << "";
    QTest::newRow("a carriage return") << 7 << "12\r34"
                                       << "";
    // Six characters fit within 7, so the break alone refuses the paste; it is not trimmed to
    // "1234".
    QTest::newRow("a line break at the end") << 7 << "1234\r\n"
                                             << "";
  }
  void paste() {
    QFETCH(int, limit);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);

    TypingLimitEdit box;
    box.SetTypingLimit(limit);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), expected);
  }

  // Code sets any text; only the user's entries are checked.
  void codeIsNotChecked() {
    TypingLimitEdit box;
    box.SetTypingLimit(3);
    // Seven characters with a line feed, which a paste could not enter under this limit.
    box.setText(QStringLiteral("12\n3456"));
    QCOMPARE(box.text(), QStringLiteral("12\n3456"));
  }
};

QTEST_MAIN(TestTypingLimitEdit)
#include "test_typing_limit_edit.moc"
