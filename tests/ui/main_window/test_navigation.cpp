// Record navigation through the real controls: the page number, the line list, "<<",
// ">>" and their menu keys, and the current line index.

#include "support/expected_texts.h"
#include "support/script_fixture.h"

#include "core/number_text.h"
#include "core/runtime_error.h"
#include "ui/main_window/line_index.h"
#include "ui/widgets/list_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

// Which line the window shows, by every place that shows it.
struct Shown {
  // The index is the window's own state; the other three are read from controls, so a step that
  // updates one and forgets another shows up as a mismatch.
  int index;
  int row;
  QString raw;
  QString spawnX;
};

Shown ShownOf(const ScriptFixture& f) {
  return Shown{f.window->CurrentLineIndex().Value(), f.ui().lineList->CurrentRow(),
               f.ui().storedLineLabel->text(), f.ui().spawnXBox->text()};
}

// Fails the test unless line `line` is shown everywhere.
bool ShowsLine(const ScriptFixture& f, int line) {
  const Shown shown = ShownOf(f);
  return shown.index == line && shown.row == line && shown.raw == ScriptFixture::DataLine(line) &&
         shown.spawnX == QString::number(line);
}

// The stepping commands' enabled states as "<<", ">>", Ctrl+D, Ctrl+F.
QList<bool> SteppingStates(const Controls& ui) {
  return {ui.previousLineButton->isEnabled(), ui.nextLineButton->isEnabled(),
          ui.previousLineAction->isEnabled(), ui.nextLineAction->isEnabled()};
}

}  // namespace

class TestNavigation : public QObject {
  Q_OBJECT

 private slots:
  void lineIndex_data();
  void lineIndex();
  void steppingStates_data();
  void steppingStates();
  void scriptWithoutLines();
  void pageValues_data();
  void pageValues();
  void numbersBeyondTheRanges_data();
  void numbersBeyondTheRanges();
  void typingDigits();
  void fractionThenPrevious();
  void listClick();
  void clickOnTheSelectedEntry_data();
  void clickOnTheSelectedEntry();
  void steppingButtonsAndKeys();
  void displayOrder();
  void shortLines_data();
  void shortLines();
};

void TestNavigation::lineIndex_data() {
  QTest::addColumn<int>("max");
  QTest::addColumn<int>("value");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("min") << 5 << 0 << true;
  QTest::newRow("max") << 5 << 5 << true;
  QTest::newRow("below min") << 5 << -1 << false;
  QTest::newRow("above max") << 5 << 6 << false;
  // A maximum of -1 means that there are no lines. The range 0 to -1 is empty, so even 0, which is
  // the value held at that point, is refused.
  QTest::newRow("no lines, zero") << -1 << 0 << false;
  QTest::newRow("no lines, minus one") << -1 << -1 << false;
}

void TestNavigation::lineIndex() {
  QFETCH(int, max);
  QFETCH(int, value);
  QFETCH(bool, accepted);
  LineIndex index;
  index.SetMax(9);
  index.SetValue(3);
  index.SetMax(max);
  const int before = index.Value();
  QCOMPARE(before, qMin(3, qMax(0, max)));  // a lower maximum pulls the value down
  int number = 0;
  try {
    index.SetValue(value);
  } catch (const RuntimeError& error) {
    number = error.Number();
  }
  QCOMPARE(number, accepted ? 0 : err::kInvalidPropertyValue);
  QCOMPARE(index.Value(), accepted ? value : before);
  QCOMPARE(index.Min(), 0);
  QCOMPARE(index.Max(), max);
}

void TestNavigation::steppingStates_data() {
  QTest::addColumn<int>("lines");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QList<bool>>("states");  // "<<", ">>", Ctrl+D, Ctrl+F
  // A single line is both the first and the last, so stepping is off in both directions.
  QTest::newRow("one line") << 1 << QStringLiteral("0") << QList<bool>{false, false, false, false};
  QTest::newRow("first of three") << 3 << QStringLiteral("0")
                                  << QList<bool>{false, true, false, true};
  QTest::newRow("middle of three")
      << 3 << QStringLiteral("1") << QList<bool>{true, true, true, true};
  QTest::newRow("last of three") << 3 << QStringLiteral("2")
                                 << QList<bool>{true, false, true, false};
}

void TestNavigation::steppingStates() {
  QFETCH(int, lines);
  QFETCH(QString, page);
  QFETCH(QList<bool>, states);
  ScriptFixture f;
  f.Open(f.WriteScript(QStringLiteral("a.txt"), lines));
  f.ui().pageBox->setText(page);
  QCOMPARE(SteppingStates(f.ui()), states);
  QVERIFY(ShowsLine(f, page.toInt()));
  QVERIFY(f.dialogs.messages.isEmpty());
}

// No data lines: every index is refused, so page "0" reports 380 once and the boxes keep
// what they showed; ">>" stays usable and is refused the same way.
void TestNavigation::scriptWithoutLines() {
  ScriptFixture f;
  f.window->show();
  f.Open(f.WriteScript(QStringLiteral("lines.txt"), 2));
  f.ui().pageBox->setText(QStringLiteral("1"));
  f.Open(f.WriteScriptLines(QStringLiteral("empty.txt"), {QStringLiteral("// only a comment")}));

  QCOMPARE(f.window->CurrentLineIndex().Max(), -1);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0"));
  QCOMPARE(f.dialogs.messages.size(), 1);
  QCOMPARE(f.dialogs.LastText(), UnknownErrorText(380));
  QCOMPARE(SteppingStates(f.ui()), QList<bool>({false, true, false, true}));
  QCOMPARE(f.ui().storedLineLabel->text(), ScriptFixture::DataLine(1));
  QCOMPARE(f.ui().spawnXBox->text(), QStringLiteral("1"));

  f.ui().nextLineButton->click();
  QCOMPARE(f.dialogs.messages.size(), 2);
  QCOMPARE(f.dialogs.LastText(), UnknownErrorText(380));
  QVERIFY(f.window->isVisible());
}

void TestNavigation::pageValues_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<int>("line");       // shown afterwards (the start is line 1)
  QTest::addColumn<QString>("after");  // Text0 afterwards
  QTest::addColumn<int>("message");    // the unknown error shown once, 0 for none
  // In this row and the next the line goes from 1 to 0, so the list row changes and writes "0"
  // over the text that was typed.
  QTest::newRow("negative") << QStringLiteral("-1") << 0 << QStringLiteral("0") << 0;
  QTest::newRow("fraction below a half") << QStringLiteral("0.4") << 0 << QStringLiteral("0") << 0;
  // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would
  // give 3 for the first.
  QTest::newRow("2.5 rounds to even") << QStringLiteral("2.5") << 2 << QStringLiteral("2") << 0;
  QTest::newRow("3.5 rounds to even") << QStringLiteral("3.5") << 4 << QStringLiteral("4") << 0;
  QTest::newRow("leading zero") << QStringLiteral("03") << 3 << QStringLiteral("3") << 0;
  QTest::newRow("blanks and exponent") << QStringLiteral(" 4e0 ") << 4 << QStringLiteral("4") << 0;
  QTest::newRow("letters") << QStringLiteral("abc") << 1 << QStringLiteral("abc") << 0;
  QTest::newRow("empty") << QString() << 1 << QString() << 0;
  QTest::newRow("above the last line") << QStringLiteral("6") << 1 << QStringLiteral("6") << 380;
  QTest::newRow("beyond 32 bits") << QStringLiteral("4294967296") << 1
                                  << QStringLiteral("4294967296") << 6;
}

// Six lines, line 1 shown; then the page number is set as the user or a command writes it.
void TestNavigation::pageValues() {
  QFETCH(QString, page);
  QFETCH(int, line);
  QFETCH(QString, after);
  QFETCH(int, message);
  ScriptFixture f;
  f.Open(f.WriteScript(QStringLiteral("six.txt"), 6));
  f.ui().pageBox->setText(QStringLiteral("1"));
  const QList<bool> statesBefore = SteppingStates(f.ui());
  f.ui().pageBox->setText(page);

  QVERIFY(ShowsLine(f, line));
  QCOMPARE(f.ui().pageBox->text(), after);
  if (message == 0) {
    QVERIFY(f.dialogs.messages.isEmpty());
  } else {
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.LastText(), UnknownErrorText(message));
    // Steps 1 to 4 ran before the refusal.
    QCOMPARE(SteppingStates(f.ui()), QList<bool>({true, true, true, true}));
  }
  if (!IsNumber(page)) {
    QCOMPARE(SteppingStates(f.ui()), statesBefore);
  }
}

void TestNavigation::numbersBeyondTheRanges_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<int>("line");            // shown afterwards (the start is line 5)
  QTest::addColumn<QList<bool>>("states");  // "<<", ">>", Ctrl+D, Ctrl+F afterwards
  QTest::addColumn<QString>("after");       // Text0 afterwards, "=" for as written
  QTest::addColumn<int>("message");         // the unknown error shown, 0 for none
  const QList<bool> last = {true, false, true, false};
  const QList<bool> all = {true, true, true, true};
  const QList<bool> first = {false, true, false, true};
  const QString same = QStringLiteral("=");
  // The page number is converted to a double before anything else: a number beyond the
  // double range overflows there, before the stepping commands change.
  QTest::newRow("1e400") << QStringLiteral("1e400") << 5 << last << same << 6;
  QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << 5 << last << same << 6;
  QTest::newRow("-1e400") << QStringLiteral("-1e400") << 5 << last << same << 6;
  QTest::newRow("fraction beyond the double range")
      << QStringLiteral(" 0.001e312 ") << 5 << last << same << 6;
  // Within the double range, beyond 32 bits: steps 1 to 4 run, the line index overflows.
  QTest::newRow("1e20") << QStringLiteral("1e20") << 5 << all << same << 6;
  // Negative, beyond 32 bits: replaced by "0" before the line index is set.
  QTest::newRow("-1e20") << QStringLiteral("-1e20") << 0 << first << QStringLiteral("0") << 0;
}

// Six lines, the last one shown; then a page number beyond the 32-bit range is written.
void TestNavigation::numbersBeyondTheRanges() {
  QFETCH(QString, page);
  QFETCH(int, line);
  QFETCH(QList<bool>, states);
  QFETCH(QString, after);
  QFETCH(int, message);
  ScriptFixture f;
  f.Open(f.WriteScript(QStringLiteral("six.txt"), 6));
  f.ui().pageBox->setText(QStringLiteral("5"));
  f.ui().pageBox->setText(page);

  QVERIFY(ShowsLine(f, line));
  QCOMPARE(SteppingStates(f.ui()), states);
  QCOMPARE(f.ui().pageBox->text(), after == QStringLiteral("=") ? page : after);
  if (message == 0) {
    QVERIFY(f.dialogs.messages.isEmpty());
  } else {
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.LastText(), UnknownErrorText(message));
  }
}

void TestNavigation::typingDigits() {
  ScriptFixture f;
  f.window->show();
  f.Open(f.WriteScript(QStringLiteral("thirteen.txt"), 13));
  f.ui().pageBox->setText(QStringLiteral("3"));
  f.ui().pageBox->setFocus();
  f.ui().pageBox->selectAll();
  QTest::keyClick(f.ui().pageBox, Qt::Key_Backspace);
  QCOMPARE(f.ui().pageBox->text(), QString());
  QVERIFY(ShowsLine(f, 3));  // the empty text shows nothing
  QTest::keyClicks(f.ui().pageBox, QStringLiteral("1"));
  QVERIFY(ShowsLine(f, 1));
  QTest::keyClicks(f.ui().pageBox, QStringLiteral("2"));
  QVERIFY(ShowsLine(f, 12));
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("12"));
  QVERIFY(f.dialogs.messages.isEmpty());
}

// 0.4 shows line 0 but leaves "<<" enabled; "<<" then writes -1, which becomes "0".
void TestNavigation::fractionThenPrevious() {
  ScriptFixture f;
  f.Open(f.WriteScript(QStringLiteral("six.txt"), 6));
  f.ui().pageBox->setText(QStringLiteral("0.4"));
  QVERIFY(ShowsLine(f, 0));
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0.4"));  // the list row did not change
  QVERIFY(f.ui().previousLineButton->isEnabled());

  QSignalSpy written(f.ui().pageBox, &QLineEdit::textChanged);
  f.ui().previousLineButton->click();
  // The spy hears the nested "0" first: the show-line procedure is connected before it.
  QCOMPARE(written.size(), 2);
  QCOMPARE(written.at(0).at(0).toString(), QStringLiteral("0"));
  QCOMPARE(written.at(1).at(0).toString(), QStringLiteral("-1"));
  QVERIFY(ShowsLine(f, 0));
  QVERIFY(!f.ui().previousLineButton->isEnabled());
  QVERIFY(!f.ui().previousLineAction->isEnabled());
  QVERIFY(f.dialogs.messages.isEmpty());
}

void TestNavigation::listClick() {
  ScriptFixture f;
  f.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
  f.Open(f.WriteScript(QStringLiteral("six.txt"), 6));
  ListBox* list = f.ui().lineList;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualRect(list->model()->index(2, 0)).center());
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("2"));
  QVERIFY(ShowsLine(f, 2));
  QTest::keyClick(list, Qt::Key_Down);  // a keyboard move is a click too
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("3"));
  QVERIFY(ShowsLine(f, 3));
}

void TestNavigation::clickOnTheSelectedEntry_data() {
  QTest::addColumn<QString>("page");  // written over "2", leaving entry "3" selected
  QTest::newRow("letters") << QStringLiteral("abc");
  QTest::newRow("empty") << QString();
  QTest::newRow("fraction") << QStringLiteral("2.4");
  QTest::newRow("leading zero") << QStringLiteral("02");
}

// A click on the entry that is already selected runs the list's Click handling: the page
// number becomes the entry's index again.
void TestNavigation::clickOnTheSelectedEntry() {
  QFETCH(QString, page);
  ScriptFixture f;
  f.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
  f.Open(f.WriteScript(QStringLiteral("six.txt"), 6));
  f.ui().pageBox->setText(QStringLiteral("2"));
  f.ui().pageBox->setText(page);
  ListBox* list = f.ui().lineList;
  QCOMPARE(list->CurrentRow(), 2);
  QCOMPARE(f.ui().pageBox->text(), page);

  QSignalSpy written(f.ui().pageBox, &QLineEdit::textChanged);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualRect(list->model()->index(2, 0)).center());
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("2"));
  QCOMPARE(written.size(), 1);
  QVERIFY(ShowsLine(f, 2));
  QVERIFY(f.dialogs.messages.isEmpty());
}

void TestNavigation::steppingButtonsAndKeys() {
  ScriptFixture f;
  MainWindow& w = *f.window;
  w.show();
  f.Open(f.WriteScript(QStringLiteral("six.txt"), 6));
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  f.ui().pageBox->setText(QStringLiteral("4"));

  QTest::mouseClick(f.ui().nextLineButton, Qt::LeftButton);  // ">>"
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("5"));
  QVERIFY(ShowsLine(f, 5));
  QVERIFY(!f.ui().nextLineButton->isEnabled());
  QTest::mouseClick(f.ui().previousLineButton, Qt::LeftButton);  // "<<"
  QVERIFY(ShowsLine(f, 4));

  QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);  // previous
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("3"));
  QVERIFY(ShowsLine(f, 3));
  QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);  // next
  QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
  QVERIFY(ShowsLine(f, 5));
  QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);  // disabled on the last line
  QVERIFY(ShowsLine(f, 5));

  // The keys work while a field box has the focus; the box does not take them.
  f.ui().countBox->setFocus();
  QTest::keyClick(f.ui().countBox, Qt::Key_D, Qt::ControlModifier);
  QVERIFY(ShowsLine(f, 4));
  QTest::keyClick(f.ui().countBox, Qt::Key_F, Qt::ControlModifier);
  QVERIFY(ShowsLine(f, 5));

  // The steps start from the current line index, not from the page number's text.
  f.ui().pageBox->setText(QStringLiteral("zz"));
  QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("4"));
  QVERIFY(f.dialogs.messages.isEmpty());
}

// Label1NA first, then the boxes in the order the parse delivers the values; Text1M's
// Change handling (the map search) already sees the new raw line.
void TestNavigation::displayOrder() {
  ScriptFixture f;
  const Controls& ui = f.ui();
  const QList<std::pair<QLineEdit*, QString>> boxes = {
      {ui.mapNameBox, QStringLiteral("Text1M")},     {ui.spawnXBox, QStringLiteral("Text1(0)")},
      {ui.spawnYBox, QStringLiteral("Text1(1)")},    {ui.rangeXBox, QStringLiteral("Text1(2)")},
      {ui.countBox, QStringLiteral("Text1(4)")},     {ui.interval1Box, QStringLiteral("Text1(5)")},
      {ui.interval2Box, QStringLiteral("Text1(6)")}, {ui.kindFlagBox, QStringLiteral("Text1(7)")},
      {ui.monsterPartBox, QStringLiteral("Text1S")}, {ui.monsterIdBox, QStringLiteral("Text1A")},
      {ui.typeWordBox, QStringLiteral("Text1T")},    {ui.rangeYBox, QStringLiteral("Text1(3)")}};
  const QString line =
      QStringLiteral("cave_b1,11,12,13,14\tmonster\t\"Forest Rat\" 1002,15,16,17,1");
  QVERIFY(f.folder.WriteLines(QStringLiteral("order.txt"), {QStringLiteral("port_town,1,2,3,"
                                                                           "4\tMOB\t\"x\" 1003,"
                                                                           "5,6,7,0"),
                                                            line}));
  f.Open(f.folder.FilePath(QStringLiteral("order.txt")));
  QStringList order;
  QString rawSeenByMapSearch;
  for (const auto& [box, name] : boxes) {
    connect(box, &QLineEdit::textChanged, this, [&order, name = name] { order.append(name); });
  }
  connect(ui.mapNameBox, &QLineEdit::textChanged, this,
          [&] { rawSeenByMapSearch = ui.storedLineLabel->text(); });
  ui.pageBox->setText(QStringLiteral("1"));

  QStringList expected;
  for (const auto& entry : boxes) {
    expected.append(entry.second);
  }
  expected.removeAll(QStringLiteral("Text1T"));  // "monster" both times: no change
  QCOMPARE(order, expected);
  QCOMPARE(rawSeenByMapSearch, line);
  QCOMPARE(ui.monsterPartBox->text(), QStringLiteral("14\tmonster\t\"Forest Rat\" 1002"));
  QCOMPARE(ui.monsterIdBox->text(), QStringLiteral("1002"));
  QCOMPARE(ui.rangeYBox->text(), QStringLiteral("14"));
  QCOMPARE(ui.kindFlagBox->text(), QStringLiteral("1"));
}

void TestNavigation::shortLines_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QStringList>("changed");  // boxes that take the short line's values
  // With four pieces no box changes, not even Text1M, although the map and three numbers are
  // there.
  QTest::newRow("four pieces") << QStringLiteral("cave_b1,11,12,13") << QStringList();
  // The sixth piece, 15, goes to Text1(4); the seventh is missing, so filling stops before
  // Text1(5). Text1S and the boxes after it keep their old values even though the fifth piece is
  // present, because they come later in the order.
  QTest::newRow("six pieces") << QStringLiteral("cave_b1,11,12,13,14\tmonster\t\"a\" 1003,15")
                              << QStringList{QStringLiteral("cave_b1"), QStringLiteral("11"),
                                             QStringLiteral("12"), QStringLiteral("13"),
                                             QStringLiteral("15")};
}

// A line that lacks pieces fills the boxes up to the missing one, silently.
void TestNavigation::shortLines() {
  QFETCH(QString, line);
  QFETCH(QStringList, changed);
  ScriptFixture f;
  const QStringList lines = {ScriptFixture::DataLine(0), line};
  f.Open(f.WriteScriptLines(QStringLiteral("short.txt"), lines));
  const Controls& ui = f.ui();
  const QList<QLineEdit*> order = {ui.mapNameBox,   ui.spawnXBox,   ui.spawnYBox,
                                   ui.rangeXBox,    ui.countBox,    ui.interval1Box,
                                   ui.interval2Box, ui.kindFlagBox, ui.monsterPartBox,
                                   ui.monsterIdBox, ui.typeWordBox, ui.rangeYBox};
  QStringList before;
  for (const QLineEdit* box : order) {
    before.append(box->text());
  }
  ui.pageBox->setText(QStringLiteral("1"));

  QCOMPARE(ui.storedLineLabel->text(), line);
  QCOMPARE(f.window->CurrentLineIndex().Value(), 1);
  for (qsizetype i = 0; i < order.size(); ++i) {
    const QString expected = i < changed.size() ? changed.at(i) : before.at(i);
    QCOMPARE(order.at(i)->text(), expected);
  }
  QVERIFY(f.dialogs.messages.isEmpty());
}

QTEST_MAIN(TestNavigation)

#include "test_navigation.moc"
