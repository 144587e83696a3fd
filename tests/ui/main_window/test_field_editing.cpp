// Field editing driven as a user does: focus moves by keys and mouse, buttons, menus and
// shortcuts, on a window that has opened a small script.

#include "editor_fixture.h"

#include "script/spawn_compose.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace mobloc::test {
namespace {

// A window that has opened the worked example (line 0) and one more line, shown and active,
// with the focus in Text1(0).
struct OpenedEditor : EditorFixture {
  bool ready = false;

  OpenedEditor() {
    ready =
        Start() &&
        Open(
            {QStringLiteral("// two placements"), WorkedExample(),
             QString::fromUtf8("harbour,10,20,1,2\tmonster\t\"岩ガニ\" 1002,5,300000,150000,1")}) &&
        Activate();
    if (ready) {
      FocusField(0);
    }
  }
};

std::vector<QString> AllSlots(const ScriptStore& store) {
  std::vector<QString> texts;
  texts.reserve(ScriptStore::kSlotCount);
  for (int i = 0; i < ScriptStore::kSlotCount; ++i) {
    texts.push_back(store.GetLine(i));
  }
  return texts;
}

// The slots whose text differs between two snapshots.
QList<int> ChangedSlots(const std::vector<QString>& before, const std::vector<QString>& after) {
  QList<int> changed;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i]) {
      changed.append(static_cast<int>(i));
    }
  }
  return changed;
}

// The comma pieces of a stored line.
QStringList Pieces(const QString& line) {
  return line.split(QLatin1Char(','));
}

}  // namespace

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
  void presetsFillBothIntervals_data();
  void presetsFillBothIntervals();
  void buttonChecksTheFieldShortcutDoesNot_data();
  void buttonChecksTheFieldShortcutDoesNot();
  void updateOfTheShownLineGivesItBack();
  void updateStoresOnlyInTheSlotOfAValidPage_data();
  void updateStoresOnlyInTheSlotOfAValidPage();
  void newPlacementModeToggles();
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
}

// Steps 1 to 4 clamp all four limited boxes whichever box loses the focus; a box that is no
// number is left for its own leaving.
void FieldEditingTest::limitsApplyWhicheverBoxIsLeft() {
  QFETCH(int, box);
  QFETCH(QString, value);
  QFETCH(QString, expected);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.Text1(box)->setText(value);
  f.Text1(0)->setText(QStringLiteral("7"));

  QTest::keyClick(f.Text1(0), Qt::Key_Tab);

  QCOMPARE(QApplication::focusWidget(), f.Text1(1));
  QCOMPARE(f.Text1(box)->text(), expected);
  QCOMPARE(f.Text1(0)->text(), QStringLiteral("7"));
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
}

void FieldEditingTest::leftBoxBecomesATrimmedNumber() {
  QFETCH(int, box);
  QFETCH(QString, value);
  QFETCH(QString, expected);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.Text1(box)->setText(value);
  // The other boxes hold what the line gave them; letters elsewhere stay untouched.
  const int other = box == 5 ? 6 : 5;
  f.Text1(other)->setText(QStringLiteral("soon"));
  f.FocusField(box);

  QTest::keyClick(f.Text1(box), Qt::Key_Tab);

  QCOMPARE(f.Text1(box)->text(), expected);
  QCOMPARE(f.Text1(other)->text(), QStringLiteral("soon"));
}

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
  f.Text1(4)->setText(QStringLiteral("250"));
  f.Text1(2)->setText(QStringLiteral("ab"));
  f.FocusField(2);

  if (way == QLatin1String("tab")) {
    QTest::keyClick(f.Text1(2), Qt::Key_Tab);
  } else if (way == QLatin1String("backtab")) {
    QTest::keyClick(f.Text1(2), Qt::Key_Backtab, Qt::ShiftModifier);
  } else if (way == QLatin1String("click another box")) {
    QTest::mouseClick(f.Text1(6), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.Text1(6));
  } else if (way == QLatin1String("click drop-down")) {
    QTest::mouseClick(f.ui().Combo1B1, Qt::LeftButton);
    f.ui().Combo1B1->hidePopup();
  } else if (way == QLatin1String("click preset")) {
    QTest::mouseClick(f.ui().Command10, Qt::LeftButton);
    QCOMPARE(f.Text1(5)->text(), QStringLiteral("0"));
  } else {
    MapWindow& map = f.window->Map();
    map.show();
    map.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&map));
  }

  QCOMPARE(f.Text1(2)->text(), QStringLiteral("0"));
  QCOMPARE(f.Text1(4)->text(), QStringLiteral("200"));
  QVERIFY(f.dialogs.messages.isEmpty());
}

void FieldEditingTest::noCheckWhileTheFocusIsAwayForAWhile_data() {
  QTest::addColumn<QString>("way");
  for (const char* way : {"menu", "another application", "dialog window", "shortcut"}) {
    QTest::newRow(way) << QString::fromLatin1(way);
  }
}

// A menu, a dialog of the program or another application takes the focus only for a while:
// no field check on leaving, no reselection on return; the box is checked when the focus
// really moves on.
void FieldEditingTest::noCheckWhileTheFocusIsAwayForAWhile() {
  QFETCH(QString, way);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.FocusField(4);
  f.Text1(4)->setText(QStringLiteral("250"));
  f.Text1(4)->setCursorPosition(1);

  if (way == QLatin1String("menu")) {
    f.ui().mnuEdit->popup(f.window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QApplication::activePopupWidget() != nullptr);
    f.ui().mnuEdit->close();
  } else if (way == QLatin1String("another application")) {
    // The platform still counts the window as active: hand the activation back directly.
    QApplication::setActiveWindow(nullptr);
    QCOMPARE(f.Text1(4)->text(), QStringLiteral("250"));
    QApplication::setActiveWindow(f.window.get());
  } else if (way == QLatin1String("dialog window")) {
    QDialog dialog(f.window.get());
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(f.Text1(4)->text(), QStringLiteral("250"));
    dialog.hide();
    QVERIFY(f.Activate());
  } else {
    QTest::keyClick(f.Text1(4), Qt::Key_M, Qt::ControlModifier);  // map window off
    QVERIFY(!f.ui().mnuMap->isChecked());
  }

  QCOMPARE(QApplication::focusWidget(), f.Text1(4));
  QCOMPARE(f.Text1(4)->text(), QStringLiteral("250"));
  QCOMPARE(f.Text1(4)->selectedText(), QString());
  QCOMPARE(f.Text1(4)->cursorPosition(), 1);

  QTest::keyClick(f.Text1(4), Qt::Key_Tab);
  QCOMPARE(f.Text1(4)->text(), QStringLiteral("200"));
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
  QLineEdit* target = f.Text1(5);
  QCOMPARE(target->text(), QStringLiteral("60000"));

  if (way == QLatin1String("tab")) {
    f.FocusField(4);
    QTest::keyClick(f.Text1(4), Qt::Key_Tab);
  } else if (way == QLatin1String("backtab")) {
    f.FocusField(6);
    QTest::keyClick(f.Text1(6), Qt::Key_Backtab, Qt::ShiftModifier);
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
  QLineEdit* target = f.Text1(5);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  QCOMPARE(target->selectedText(), QStringLiteral("60000"));

  QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, target->height() / 2));
  QCOMPARE(target->selectedText(), QString());
  QCOMPARE(target->cursorPosition(), 0);
}

void FieldEditingTest::presetsFillBothIntervals_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("interval1");
  QTest::addColumn<QString>("interval2");

  QTest::newRow("1 minute") << "Command1"
                            << "60000"
                            << "30000";
  QTest::newRow("5 minutes") << "Command2"
                             << "300000"
                             << "150000";
  QTest::newRow("10 minutes") << "Command3"
                              << "600000"
                              << "300000";
  QTest::newRow("30 minutes") << "Command4"
                              << "1800000"
                              << "900000";
  QTest::newRow("1 hour") << "Command5"
                          << "3600000"
                          << "1800000";
  QTest::newRow("immediate") << "Command10"
                             << "0"
                             << "0";
}

void FieldEditingTest::presetsFillBothIntervals() {
  QFETCH(QString, button);
  QFETCH(QString, interval1);
  QFETCH(QString, interval2);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.Text1(5)->setText(QStringLiteral("x"));
  f.Text1(6)->setText(QStringLiteral("y"));

  auto* preset = f.window->findChild<QPushButton*>(button);
  QVERIFY(preset != nullptr);
  QTest::mouseClick(preset, Qt::LeftButton);

  QCOMPARE(f.Text1(5)->text(), interval1);
  QCOMPARE(f.Text1(6)->text(), interval2);
}

void FieldEditingTest::buttonChecksTheFieldShortcutDoesNot_data() {
  QTest::addColumn<bool>("byButton");
  QTest::addColumn<QString>("storedCount");

  QTest::newRow("Ctrl+S") << false << "250";
  QTest::newRow("click update") << true << "200";
}

// "250" typed into the count: the shortcut leaves the focus (and the text) as it is, the
// button first takes the focus, which clamps the count.
void FieldEditingTest::buttonChecksTheFieldShortcutDoesNot() {
  QFETCH(bool, byButton);
  QFETCH(QString, storedCount);
  OpenedEditor f;
  QVERIFY(f.ready);
  QTest::mouseClick(f.Text1(4), Qt::LeftButton);
  QTest::keyClicks(f.Text1(4), QStringLiteral("250"));
  QCOMPARE(f.Text1(4)->text(), QStringLiteral("250"));

  if (byButton) {
    QTest::mouseClick(f.ui().Command6, Qt::LeftButton);
  } else {
    QTest::keyClick(f.Text1(4), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), f.Text1(4));
  }

  QCOMPARE(Pieces(f.window->Store().GetLine(0)).value(5), storedCount);
  QCOMPARE(f.Text1(4)->text(), storedCount);
  QVERIFY(f.ui().MunFileSave->isEnabled());
}

// With the pickers following the line, an update writes the shown line back unchanged, and
// only the update enables saving.
void FieldEditingTest::updateOfTheShownLineGivesItBack() {
  OpenedEditor f;
  QVERIFY(f.ready);
  QVERIFY(!f.ui().MunFileSave->isEnabled());
  const std::vector<QString> before = AllSlots(f.window->Store());

  QTest::mouseClick(f.ui().Command6, Qt::LeftButton);

  QCOMPARE(f.window->Store().GetLine(0), EditorFixture::WorkedExample());
  QCOMPARE(ChangedSlots(before, AllSlots(f.window->Store())), QList<int>());
  QCOMPARE(f.ui().Text1S->text(), QStringLiteral("5\tmonster\t\"Sample\" 1001"));
  QVERIFY(f.ui().MunFileSave->isEnabled());
}

void FieldEditingTest::updateStoresOnlyInTheSlotOfAValidPage_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<int>("slot");  // -1: nothing stored

  QTest::newRow("empty") << "" << -1;
  QTest::newRow("letters") << "abc" << -1;
  QTest::newRow("past the slots") << "10000" << -1;
  QTest::newRow("rounds past the slots") << "9999.5" << -1;
  QTest::newRow("beyond 32 bits") << "1e12" << -1;
  QTest::newRow("shown line") << "0" << 0;
  QTest::newRow("last slot") << "9999.4" << 9999;
  QTest::newRow("beyond the data lines") << "5" << 5;
  QTest::newRow("half to even") << "0.5" << 0;
}

// Steps 1 and 2 always run: Text1(3) is trimmed (spaces only), Text1S rebuilt and saving
// enabled; a line is stored only for a page whose rounded value is a slot.
void FieldEditingTest::updateStoresOnlyInTheSlotOfAValidPage() {
  QFETCH(QString, page);
  QFETCH(int, slot);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.ui().Text0->setText(page);  // the show-line procedure may report a page past the lines
  f.dialogs.messages.clear();
  f.Text1(0)->setText(QStringLiteral("33"));
  f.Text1(3)->setText(QStringLiteral(" 7\t "));
  const std::vector<QString> before = AllSlots(f.window->Store());

  f.ui().mnuRenw->trigger();

  QCOMPARE(f.Text1(3)->text(), QStringLiteral("7\t"));
  const QString part = ComposeMonsterPart(QStringLiteral("7\t"), QStringLiteral("monster"),
                                          QStringLiteral("Sample"), QStringLiteral("1001"));
  QCOMPARE(f.ui().Text1S->text(), part);
  QVERIFY(f.ui().MunFileSave->isEnabled());
  const QList<int> changed = ChangedSlots(before, AllSlots(f.window->Store()));
  if (slot < 0) {
    QCOMPARE(changed, QList<int>());
  } else {
    QCOMPARE(changed, QList<int>{slot});
    const QString expected =
        QStringLiteral("testmap,33,85,5,") + part + QStringLiteral(",10,60000,30000,0");
    QCOMPARE(f.window->Store().GetLine(slot), expected);
  }
  QCOMPARE(f.window->Store().Count(), 2);
  QVERIFY(f.dialogs.messages.isEmpty());
}

// Ctrl+I twice: the append button takes the page number's place and gives it back.
void FieldEditingTest::newPlacementModeToggles() {
  OpenedEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.ui().Command7->isHidden());

  QTest::keyClick(f.window.get(), Qt::Key_I, Qt::ControlModifier);
  QVERIFY(f.ui().mnuMobIns->isChecked());
  QVERIFY(f.ui().Command7->isVisible());
  QVERIFY(f.ui().Text0->isHidden());

  QTest::keyClick(f.window.get(), Qt::Key_I, Qt::ControlModifier);
  QVERIFY(!f.ui().mnuMobIns->isChecked());
  QVERIFY(f.ui().Command7->isHidden());
  QVERIFY(f.ui().Text0->isVisible());
}

}  // namespace mobloc::test

QTEST_MAIN(mobloc::test::FieldEditingTest)

#include "test_field_editing.moc"
