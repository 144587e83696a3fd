// Field editing driven as a user does: focus moves by keys and mouse, buttons, menus and
// shortcuts, on a window that has opened a small script.

#include "support/editor_fixture.h"

#include "ui/map_window/map_window.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace mobloc::test {

class FieldEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void limitsApplyWhicheverBoxIsLeft_data();
  void limitsApplyWhicheverBoxIsLeft();
  void leftBoxBecomesATrimmedNumber_data();
  void leftBoxBecomesATrimmedNumber();
  void checkRunsOnEveryMoveOfTheFocus_data();
  void checkRunsOnEveryMoveOfTheFocus();
  void noCheckWhileTheFocusIsAwayForAWhile_data();
  void noCheckWhileTheFocusIsAwayForAWhile();
  void entrySelectsTheWholeText_data();
  void entrySelectsTheWholeText();
  void secondClickInAFocusedBoxPlacesTheCursor();
  void returnClicksTheFocusedButton_data();
  void returnClicksTheFocusedButton();
  void returnInABoxClicksNothing_data();
  void returnInABoxClicksNothing();
  void returnOnUpdateStoresTheCheckedField();
};

void FieldEditingTest::limitsApplyWhicheverBoxIsLeft_data() {
  QTest::addColumn<int>("box");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("expected");

  QTest::newRow("count over 200") << 4 << "250"
                                  << "200";
  QTest::newRow("count at 200") << 4 << "200"
                                << "200";
  QTest::newRow("count fraction over") << 4 << "200.01"
                                       << "200";
  QTest::newRow("count with spaces over") << 4 << " 201 "
                                          << "200";
  QTest::newRow("count fraction below") << 4 << "199.5"
                                        << "199.5";
  QTest::newRow("count negative") << 4 << "-300"
                                  << "-300";
  QTest::newRow("count letters stay") << 4 << "abc"
                                      << "abc";
  QTest::newRow("count empty stays") << 4 << ""
                                     << "";
  QTest::newRow("interval seven nines") << 5 << "9999999"
                                        << "8640000";
  QTest::newRow("interval exponent over") << 5 << "1e7"
                                          << "8640000";
  QTest::newRow("interval at limit") << 5 << "8640000"
                                     << "8640000";
  QTest::newRow("interval 2 over") << 6 << "8640001"
                                   << "8640000";
  QTest::newRow("interval 2 letters stay") << 6 << "1 2"
                                           << "1 2";
  QTest::newRow("kind 2") << 7 << "2"
                          << "1";
  QTest::newRow("kind fraction over") << 7 << "1.5"
                                      << "1";
  QTest::newRow("kind fraction below") << 7 << "0.5"
                                       << "0.5";
  QTest::newRow("kind at 1") << 7 << "1"
                             << "1";
  // A number beyond the double range is a number above (or below) every limit.
  QTest::newRow("count beyond the double range") << 4 << "1e400"
                                                 << "200";
  QTest::newRow("count of 400 digits") << 4 << QString(400, QLatin1Char('7')) << "200";
  QTest::newRow("count below the double range stays") << 4 << "-1e400"
                                                      << "-1e400";
  QTest::newRow("interval beyond the double range") << 5 << "0.1e310"
                                                    << "8640000";
  QTest::newRow("kind beyond the double range") << 7 << "1e400"
                                                << "1";
}

// Steps 1 to 4 clamp all four limited boxes whichever box loses the focus; a box that is no
// number is left for its own leaving.
void FieldEditingTest::limitsApplyWhicheverBoxIsLeft() {
  QFETCH(int, box);
  QFETCH(QString, value);
  QFETCH(QString, expected);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.FieldBox(box)->setText(value);
  f.FieldBox(0)->setText(QStringLiteral("7"));

  QTest::keyClick(f.FieldBox(0), Qt::Key_Tab);

  QCOMPARE(QApplication::focusWidget(), f.FieldBox(1));
  QCOMPARE(f.FieldBox(box)->text(), expected);
  QCOMPARE(f.FieldBox(0)->text(), QStringLiteral("7"));
}

void FieldEditingTest::leftBoxBecomesATrimmedNumber_data() {
  QTest::addColumn<int>("box");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("expected");

  QTest::newRow("emptied X") << 0 << ""
                             << "0";
  QTest::newRow("spaces around") << 0 << " 12 "
                                 << "12";
  QTest::newRow("two numbers") << 1 << "1 2"
                               << "0";
  QTest::newRow("letters") << 2 << "ab"
                           << "0";
  QTest::newRow("only spaces") << 3 << "   "
                               << "0";
  QTest::newRow("tab before number") << 3 << "\t5"
                                     << "0";
  QTest::newRow("negative stays") << 2 << "-5"
                                  << "-5";
  QTest::newRow("fraction stays") << 1 << "2.5"
                                  << "2.5";
  QTest::newRow("exponent stays as typed") << 0 << "1e2"
                                           << "1e2";
  QTest::newRow("plus sign stays") << 3 << "+7"
                                   << "+7";
  QTest::newRow("count over limit") << 4 << "250"
                                    << "200";
  QTest::newRow("count letters") << 4 << "x1"
                                 << "0";
  QTest::newRow("interval empty") << 5 << ""
                                  << "0";
  QTest::newRow("interval over with spaces") << 6 << " 8640001 "
                                             << "8640000";
  QTest::newRow("kind empty") << 7 << ""
                              << "0";
  QTest::newRow("kind over") << 7 << "3"
                             << "1";
  QTest::newRow("beyond the double range stays") << 0 << "1e400"
                                                 << "1e400";
  QTest::newRow("below the double range stays, trimmed") << 2 << " -1e400 "
                                                         << "-1e400";
  QTest::newRow("kind beyond the double range") << 7 << " 1e400 "
                                                << "1";
}

void FieldEditingTest::leftBoxBecomesATrimmedNumber() {
  QFETCH(int, box);
  QFETCH(QString, value);
  QFETCH(QString, expected);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.FieldBox(box)->setText(value);
  // The other boxes hold what the line gave them; letters elsewhere stay untouched.
  const int other = box == 5 ? 6 : 5;
  f.FieldBox(other)->setText(QStringLiteral("soon"));
  f.FocusField(box);

  QTest::keyClick(f.FieldBox(box), Qt::Key_Tab);

  QCOMPARE(f.FieldBox(box)->text(), expected);
  QCOMPARE(f.FieldBox(other)->text(), QStringLiteral("soon"));
}

// The test picks its branch by these strings and treats an unmatched one as the map window, so a
// new way needs a branch of its own.
void FieldEditingTest::checkRunsOnEveryMoveOfTheFocus_data() {
  QTest::addColumn<QString>("way");
  for (const char* way :
       {"tab", "backtab", "click another box", "click drop-down", "click preset", "map window"}) {
    QTest::newRow(way) << QString::fromLatin1(way);
  }
}

// Whatever moves the focus on, the box that had it gets its field check before anything else
// happens, and a clicked button's Click follows the check.
void FieldEditingTest::checkRunsOnEveryMoveOfTheFocus() {
  QFETCH(QString, way);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.FieldBox(4)->setText(QStringLiteral("250"));
  f.FieldBox(2)->setText(QStringLiteral("ab"));
  f.FocusField(2);

  if (way == QLatin1String("tab")) {
    QTest::keyClick(f.FieldBox(2), Qt::Key_Tab);
  } else if (way == QLatin1String("backtab")) {
    QTest::keyClick(f.FieldBox(2), Qt::Key_Backtab, Qt::ShiftModifier);
  } else if (way == QLatin1String("click another box")) {
    QTest::mouseClick(f.FieldBox(6), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.FieldBox(6));
  } else if (way == QLatin1String("click drop-down")) {
    QTest::mouseClick(f.ui().monsterNameCombo, Qt::LeftButton);
    f.ui().monsterNameCombo->hidePopup();
  } else if (way == QLatin1String("click preset")) {
    QTest::mouseClick(f.ui().respawnNowButton, Qt::LeftButton);
    QCOMPARE(f.FieldBox(5)->text(), QStringLiteral("0"));
  } else {
    MapWindow& map = f.window->Map();
    map.show();
    map.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&map));
  }

  QCOMPARE(f.FieldBox(2)->text(), QStringLiteral("0"));
  QCOMPARE(f.FieldBox(4)->text(), QStringLiteral("200"));
  QVERIFY(f.dialogs.messages.isEmpty());
}

void FieldEditingTest::noCheckWhileTheFocusIsAwayForAWhile_data() {
  QTest::addColumn<QString>("way");
  for (const char* way : {"menu", "another application", "dialog window", "shortcut",
                          "map window shown by its shortcut", "minimise and restore"}) {
    QTest::newRow(way) << QString::fromLatin1(way);
  }
}

// A menu, a dialog of the program or another application takes the focus only for a while:
// no field check on leaving, no reselection on return; the box is checked when the focus
// really moves on. A command that shows the map window (its shortcut, restoring the main
// window) leaves the focus where it is: the map window asks to be shown without being made
// active, and where the platform makes it active all the same (as the offscreen one does),
// the activation goes back to the main window without a field check.
void FieldEditingTest::noCheckWhileTheFocusIsAwayForAWhile() {
  QFETCH(QString, way);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.FocusField(4);
  f.FieldBox(4)->setText(QStringLiteral("250"));
  f.FieldBox(4)->setCursorPosition(1);

  if (way == QLatin1String("menu")) {
    f.ui().editMenu->popup(f.window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QApplication::activePopupWidget() != nullptr);
    f.ui().editMenu->close();
  } else if (way == QLatin1String("another application")) {
    // The platform still counts the window as active: hand the activation back directly.
    QApplication::setActiveWindow(nullptr);
    QCOMPARE(f.FieldBox(4)->text(), QStringLiteral("250"));
    QApplication::setActiveWindow(f.window.get());
  } else if (way == QLatin1String("dialog window")) {
    QDialog dialog(f.window.get());
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(f.FieldBox(4)->text(), QStringLiteral("250"));
    dialog.hide();
    QVERIFY(f.Activate());
  } else if (way == QLatin1String("shortcut")) {
    QTest::keyClick(f.FieldBox(4), Qt::Key_M, Qt::ControlModifier);  // map window off
    QVERIFY(!f.ui().mapSwitchAction->isChecked());
  } else {
    MapWindow& map = f.window->Map();
    if (way == QLatin1String("minimise and restore")) {
      f.window->showMinimized();
      QTRY_VERIFY(!map.isVisible());
      f.window->showNormal();
      QVERIFY(f.Activate());
    } else {
      QTest::keyClick(f.FieldBox(4), Qt::Key_M, Qt::ControlModifier);
      QVERIFY(!map.isVisible());
      QTest::keyClick(f.FieldBox(4), Qt::Key_M, Qt::ControlModifier);
    }
    QVERIFY(map.isVisible());
    QVERIFY(map.testAttribute(Qt::WA_ShowWithoutActivating));
    QTest::qWait(50);  // whatever activation the platform brings has come and gone
    QTRY_VERIFY(f.window->isActiveWindow());
  }

  QCOMPARE(QApplication::focusWidget(), f.FieldBox(4));
  QCOMPARE(f.FieldBox(4)->text(), QStringLiteral("250"));
  QCOMPARE(f.FieldBox(4)->selectedText(), QString());
  QCOMPARE(f.FieldBox(4)->cursorPosition(), 1);

  QTest::keyClick(f.FieldBox(4), Qt::Key_Tab);
  QCOMPARE(f.FieldBox(4)->text(), QStringLiteral("200"));
}

void FieldEditingTest::entrySelectsTheWholeText_data() {
  QTest::addColumn<QString>("way");
  for (const char* way : {"tab", "backtab", "mouse click", "mouse click at the start"}) {
    QTest::newRow(way) << QString::fromLatin1(way);
  }
}

// The whole text is selected on entry, also when a mouse press gave the focus (the press
// would otherwise place the cursor), so that typing replaces it.
void FieldEditingTest::entrySelectsTheWholeText() {
  QFETCH(QString, way);
  OpenedEditor f;
  QVERIFY(f.ready);
  QLineEdit* target = f.FieldBox(5);
  QCOMPARE(target->text(), QStringLiteral("60000"));

  if (way == QLatin1String("tab")) {
    f.FocusField(4);
    QTest::keyClick(f.FieldBox(4), Qt::Key_Tab);
  } else if (way == QLatin1String("backtab")) {
    f.FocusField(6);
    QTest::keyClick(f.FieldBox(6), Qt::Key_Backtab, Qt::ShiftModifier);
  } else if (way == QLatin1String("mouse click")) {
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  } else {
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, target->height() / 2));
  }

  QCOMPARE(QApplication::focusWidget(), target);
  QCOMPARE(target->selectionStart(), 0);
  QCOMPARE(target->selectedText(), QStringLiteral("60000"));

  QTest::keyClicks(target, QStringLiteral("42"));
  QCOMPARE(target->text(), QStringLiteral("42"));
}

// Only the press that brings the focus in keeps the selection; later clicks edit as usual.
void FieldEditingTest::secondClickInAFocusedBoxPlacesTheCursor() {
  OpenedEditor f;
  QVERIFY(f.ready);
  QLineEdit* target = f.FieldBox(5);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  QCOMPARE(target->selectedText(), QStringLiteral("60000"));

  QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, target->height() / 2));
  QCOMPARE(target->selectedText(), QString());
  QCOMPARE(target->cursorPosition(), 0);
}

void FieldEditingTest::returnClicksTheFocusedButton_data() {
  QTest::addColumn<QString>("button");
  for (const char* button : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6",
                             "Command7", "Command8", "Command9", "Command10"}) {
    QTest::newRow(button) << QString::fromLatin1(button);
  }
}

// Return and Enter click the push button that has the focus, as Space does; the focus stays
// on it.
void FieldEditingTest::returnClicksTheFocusedButton() {
  QFETCH(QString, button);
  EditorFixture f;
  // Nine lines, the fifth shown: three steps either way keep "<<" and ">>" enabled.
  QVERIFY(f.Start() && f.OpenScript(QStringList(9, EditorFixture::WorkedExample())) &&
          f.Activate());
  f.ui().pageBox->setText(QStringLiteral("4"));
  f.ui().newPlacementSwitchAction->trigger();  // shows the append button
  f.dialogs.answers = {Dialogs::Answer::No, Dialogs::Answer::No, Dialogs::Answer::No};
  auto* target = f.window->findChild<QPushButton*>(button);
  QVERIFY(target != nullptr);
  target->setFocus(Qt::TabFocusReason);
  QCOMPARE(QApplication::focusWidget(), target);
  QSignalSpy clicks(target, &QPushButton::clicked);

  QTest::keyClick(target, Qt::Key_Return);
  QCOMPARE(clicks.size(), 1);
  QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(clicks.size(), 2);
  QTest::keyClick(target, Qt::Key_Space);
  QCOMPARE(clicks.size(), 3);
  QCOMPARE(QApplication::focusWidget(), target);
}

void FieldEditingTest::returnInABoxClicksNothing_data() {
  QTest::addColumn<int>("box");  // a field box, or -1 for the page number box
  QTest::newRow("Text1(4)") << 4;
  QTest::newRow("Text1(0)") << 0;
  QTest::newRow("Text0") << -1;
}

// Return in a text box stays as it was: no button clicks, no field check runs, the focus and
// the text stay.
void FieldEditingTest::returnInABoxClicksNothing() {
  QFETCH(int, box);
  OpenedEditor f;
  QVERIFY(f.ready);
  QLineEdit* target = box >= 0 ? f.FieldBox(box) : f.ui().pageBox;
  target->setFocus(Qt::TabFocusReason);
  target->setText(box >= 0 ? QStringLiteral("250") : QStringLiteral("1"));
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (QPushButton* button : f.window->findChildren<QPushButton*>()) {
    spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
  }
  const QString stored = f.window->Document().Store().GetLine(0);

  QTest::keyClick(target, Qt::Key_Return);
  QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);

  for (const auto& spy : spies) {
    QCOMPARE(spy->size(), 0);
  }
  QCOMPARE(QApplication::focusWidget(), target);
  QCOMPARE(target->text(), box >= 0 ? QStringLiteral("250") : QStringLiteral("1"));
  QCOMPARE(f.window->Document().Store().GetLine(0), stored);
}

// Reaching "更新" by the keyboard moves the focus to it, so the box left is checked then, and
// Return stores the checked value, as a click does; Ctrl+S from the box stores it unchecked.
void FieldEditingTest::returnOnUpdateStoresTheCheckedField() {
  OpenedEditor f;
  QVERIFY(f.ready);
  f.FocusField(4);
  f.FieldBox(4)->setText(QStringLiteral("250"));
  f.ui().updateButton->setFocus(Qt::TabFocusReason);
  QCOMPARE(f.FieldBox(4)->text(), QStringLiteral("200"));
  QTest::keyClick(f.ui().updateButton, Qt::Key_Return);
  QVERIFY2(f.window->Document().Store().GetLine(0).contains(QStringLiteral(",200,60000,")),
           qPrintable(f.window->Document().Store().GetLine(0)));
}

}  // namespace mobloc::test

QTEST_MAIN(mobloc::test::FieldEditingTest)

#include "test_field_editing.moc"
