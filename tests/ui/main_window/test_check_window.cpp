// The script check window through the real menu item and controls: its menu item's enabled
// state, the rows it shows, how it follows the store, and choosing a finding's line.

#include "support/bytes.h"
#include "support/script_fixture.h"

#include "ui/check_window/check_window.h"
#include "ui/check_window/findings_model.h"
#include "ui/check_window/findings_view.h"
#include "ui/main_window/script_checking.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

using Steps = std::function<void(ScriptFixture&)>;

// A sound line of the fixture's tables, a point on its map; `x` keeps lines apart.
QString Sound(int x) {
  return QString::fromUtf8("forest01,%1,100,0,0\tmonster\t\"スライム\" 1001,10,60000,30000,0")
      .arg(x);
}
// One error: the count is above 200.
QString TooMany(int x) {
  return QString::fromUtf8("forest01,%1,100,0,0\tmonster\t\"スライム\" 1001,250,60000,30000,0")
      .arg(x);
}
// One warning: the quoted name is not the table's.
QString OtherName(int x) {
  return QStringLiteral("cave_b1,%1,50,0,0\tmonster\t\"Bat\" 1003,8,300000,150000,1").arg(x);
}

const QString kTooManyMessage = QString::fromUtf8("配置数 250 が上限 200 を超えています");
const QString kOtherNameMessage =
    QString::fromUtf8("モンスター名「Bat」がモンスター表の「洞窟コウモリ」と違います");

CheckWindow* OpenCheckWindow(ScriptFixture& f) {
  f.ui().checkScriptAction->trigger();
  return f.window->findChild<ScriptChecking*>()->Window();
}

// Opens `lines` as the script `name`, shows the main window and opens the check window over
// it, active; null when it did not come up.
CheckWindow* OpenOverScript(ScriptFixture& f, const QString& name, const QStringList& lines) {
  f.Open(f.WriteScriptLines(name, lines));
  f.window->show();
  CheckWindow* window = OpenCheckWindow(f);
  return window != nullptr && QTest::qWaitForWindowActive(window) ? window : nullptr;
}

// The texts of the window's rows, cell by cell as they are drawn.
QList<QStringList> RowTexts(const CheckWindow& window) {
  const FindingsModel& model = window.Findings();
  QList<QStringList> rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) {
      cells.append(model.data(model.index(row, column)).toString());
    }
    rows.append(cells);
  }
  return rows;
}

// What the form shows: the page number, the line list's row, the stored line, X and the ID.
QStringList FormShows(const ScriptFixture& f) {
  return {f.ui().pageBox->text(), QString::number(f.ui().lineList->CurrentRow()),
          f.ui().storedLineLabel->text(), f.ui().spawnXBox->text(), f.ui().monsterIdBox->text()};
}

// A press on the message cell of `row`.
void PressRow(const CheckWindow& window, int row) {
  FindingsView* table = window.Table();
  const QRect cell = table->visualRect(table->model()->index(row, FindingsModel::kMessage));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

Q_DECLARE_METATYPE(Steps)

class TestCheckWindow : public QObject {
  Q_OBJECT

 private slots:
  void menuItem_data();
  void menuItem();
  void window();
  void rows_data();
  void rows();
  void followsTheStore_data();
  void followsTheStore();
  void closedWindowIsNotFollowed();
  void keepsItsPlaceAcrossAnUpdate();
  void goingToTheWindowLeavesTheField();
  void choosingARowShowsItsLine_data();
  void choosingARowShowsItsLine();
  void menuKeysInTheWindow();
  void theNextFindingAfterAnUpdate();
  void sortFilterAndCopy();
};

void TestCheckWindow::menuItem_data() {
  QTest::addColumn<Steps>("steps");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("at start") << Steps([](ScriptFixture&) {}) << false;
  QTest::newRow("after an open") << Steps([](ScriptFixture& f) {
    f.Open(f.WriteScriptLines(QStringLiteral("a.txt"), {Sound(1)}));
  }) << true;
  QTest::newRow("after a drop") << Steps([](ScriptFixture& f) {
    f.DropFiles({f.WriteScriptLines(QStringLiteral("a.txt"), {Sound(1)})});
  }) << true;
  QTest::newRow("after a cancelled open")
      << Steps([](ScriptFixture& f) { f.Open(QString()); }) << false;
  QTest::newRow("after an open of a missing file")
      << Steps([](ScriptFixture& f) { f.Open(f.folder.FilePath(QStringLiteral("none.txt"))); })
      << false;
  QTest::newRow("after a failed drop, once loaded") << Steps([](ScriptFixture& f) {
    f.Open(f.WriteScriptLines(QStringLiteral("a.txt"), {Sound(1)}));
    f.DropFiles({f.folder.FilePath(QStringLiteral("none.txt"))});
  }) << true;
}

// The item stands right after the Debug switch, after the form's own items, and is enabled with
// the new-placement switch, from the first complete load on.
void TestCheckWindow::menuItem() {
  QFETCH(Steps, steps);
  QFETCH(bool, enabled);
  ScriptFixture f;
  QAction* item = f.ui().checkScriptAction;
  QCOMPARE(item->objectName(), QStringLiteral("mnuCheckScript"));
  QCOMPARE(item->text(), QString::fromUtf8("スクリプトを検査"));
  const auto* menu = f.window->findChild<QMenu*>(QStringLiteral("mnuFpro"));
  QVERIFY(menu != nullptr);
  const QList<QAction*> items = menu->actions();
  QCOMPARE(items.indexOf(item), items.indexOf(f.ui().debugSwitchAction) + 1);

  steps(f);
  QCOMPARE(item->isEnabled(), enabled);
  QCOMPARE(f.ui().newPlacementSwitchAction->isEnabled(), enabled);
  QVERIFY(f.window->findChild<ScriptChecking*>()->Window() ==
          nullptr);  // made only when first opened
}

// A separate window that leaves the form as it was when it opens and takes the focus.
void TestCheckWindow::window() {
  ScriptFixture f;
  f.window->show();
  f.Open(f.WriteScriptLines(QStringLiteral("a.txt"), {Sound(1), TooMany(2)}));
  const QStringList before = FormShows(f);
  CheckWindow* window = OpenCheckWindow(f);
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(window));
  QVERIFY(window->isWindow());
  QVERIFY(window->parentWidget() == nullptr);
  QVERIFY(!window->isModal());
  QCOMPARE(window->windowTitle(), QString::fromUtf8("スクリプト検査"));
  QCOMPARE(window->objectName(), QStringLiteral("FrScriptCheck"));
  QCOMPARE(window->Table()->objectName(), QStringLiteral("GridFindings"));
  QStringList headings;
  for (int column = 0; column < window->Findings().columnCount(); ++column) {
    headings.append(window->Findings().headerData(column, Qt::Horizontal).toString());
  }
  QCOMPARE(headings, QString::fromUtf8("No.|行|種別|内容|データ行").split(u'|'));
  window->Table()->setFocus();  // the first row is not made current by the focus
  QCOMPARE(window->Table()->currentIndex().row(), -1);
  QCOMPARE(FormShows(f), before);
  // A screen reader reads the table by the window's title, described by the summary line.
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window->Table());
  QCOMPARE(table->text(QAccessible::Name), QString::fromUtf8("スクリプト検査"));
  QCOMPARE(table->text(QAccessible::Description), window->SummaryText());
  // Esc closes it, with a row chosen or none; choosing it again brings the same window back.
  QTest::keyClick(window->Table(), Qt::Key_Escape);
  QVERIFY(!window->isVisible());
  QCOMPARE(OpenCheckWindow(f), window);
  QVERIFY(window->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(window));
  PressRow(*window, 0);
  QTest::keyClick(window->Table(), Qt::Key_Escape);
  QVERIFY(!window->isVisible());
  QCOMPARE(OpenCheckWindow(f), window);
  QVERIFY(window->isVisible());
}

void TestCheckWindow::rows_data() {
  QTest::addColumn<QStringList>("lines");            // the script file
  QTest::addColumn<QList<QStringList>>("expected");  // No., 行, 種別, 内容, データ行
  QTest::addColumn<QString>("summary");

  QTest::newRow("no findings") << QStringList{QStringLiteral("// sound"), Sound(1), Sound(2)}
                               << QList<QStringList>{}
                               << QString::fromUtf8("edit.txt：エラーも警告もありません");
  const QString tooMany = TooMany(3);
  const QString otherName = OtherName(4);
  QTest::newRow("errors and warnings")
      << QStringList{QStringLiteral("// two comment lines"),
                     QString(),
                     Sound(1),
                     tooMany,
                     QStringLiteral("// between"),
                     otherName,
                     QStringLiteral("forest01,1,2"),
                     Sound(1)}
      << QList<QStringList>{{QStringLiteral("2"), QStringLiteral("4"), QString::fromUtf8("エラー"),
                             kTooManyMessage,
                             QString(tooMany).replace(u'\t', QStringLiteral("\\t"))},
                            {QStringLiteral("3"), QStringLiteral("6"), QString::fromUtf8("警告"),
                             kOtherNameMessage,
                             QString(otherName).replace(u'\t', QStringLiteral("\\t"))},
                            {QStringLiteral("4"), QStringLiteral("7"), QString::fromUtf8("エラー"),
                             QString::fromUtf8(
                                 "カンマ区切りの項目が足りません（3 / "
                                 "9）：更新するには先に足りない項目を書き足す必要があります"),
                             QStringLiteral("forest01,1,2")},
                            {QStringLiteral("5"), QStringLiteral("8"), QString::fromUtf8("警告"),
                             QString::fromUtf8("No.1（3行目）と同じ行です"),
                             Sound(1).replace(u'\t', QStringLiteral("\\t"))}}
      << QString::fromUtf8("edit.txt：エラー 2 件、警告 2 件");
  // A line of a megabyte shows its beginning only.
  const QString longLine = QStringLiteral("forest01,") + QString(1 << 20, u'7');
  QTest::newRow("a line of a megabyte")
      << QStringList{longLine}
      << QList<QStringList>{{QStringLiteral("1"), QStringLiteral("1"), QString::fromUtf8("エラー"),
                             QString::fromUtf8(
                                 "カンマ区切りの項目が足りません（2 / "
                                 "9）：更新するには先に足りない項目を書き足す必要があります"),
                             longLine.left(200) + u'…'}}
      << QString::fromUtf8("edit.txt：エラー 1 件、警告 0 件");
}

void TestCheckWindow::rows() {
  QFETCH(QStringList, lines);
  QFETCH(QList<QStringList>, expected);
  QFETCH(QString, summary);
  ScriptFixture f;
  f.Open(f.WriteScriptLines(QStringLiteral("edit.txt"), lines));
  CheckWindow* window = OpenCheckWindow(f);
  QVERIFY(window != nullptr);
  QCOMPARE(RowTexts(*window), expected);
  QCOMPARE(window->SummaryText(), summary);
}

void TestCheckWindow::followsTheStore_data() {
  QTest::addColumn<Steps>("steps");
  QTest::addColumn<QStringList>("fileLines");  // the 行 of each row afterwards
  QTest::addColumn<QString>("summary");

  // The script: "// a", "// b", Sound(1), TooMany(2), OtherName(3); line 1 (TooMany) is shown.
  QTest::newRow("an update") << Steps([](ScriptFixture& f) {
    f.ui().countBox->setText(QStringLiteral("20"));
    f.ui().updateAction->trigger();
  }) << QStringList{QStringLiteral("5")}
                             << QString::fromUtf8("edit.txt：エラー 0 件、警告 1 件");
  QTest::newRow("an update that breaks a line")
      << Steps([](ScriptFixture& f) {
           f.ui().pageBox->setText(QStringLiteral("0"));
           f.ui().kindFlagBox->setText(QStringLiteral("5"));
           f.ui().updateButton->click();
         })
      << QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}
      << QString::fromUtf8("edit.txt：エラー 2 件、警告 1 件");
  // A save writes the data lines alone: the file lines move up.
  QTest::newRow("a save") << Steps([](ScriptFixture& f) {
    f.ui().updateAction->trigger();  // unchanged; enables saving
    f.ui().saveAction->trigger();
  }) << QStringList{QStringLiteral("2"), QStringLiteral("3")}
                          << QString::fromUtf8("edit.txt：エラー 1 件、警告 1 件");
  // The form, still showing TooMany(2), goes to the end of the file as a new line.
  QTest::newRow("a new placement") << Steps([](ScriptFixture& f) {
    f.dialogs.answers = {Dialogs::Answer::Yes};
    f.ui().newPlacementButton->click();
  })
                                   << QStringList{QStringLiteral("4"), QStringLiteral("5"),
                                                  QStringLiteral("6"), QStringLiteral("6")}
                                   << QString::fromUtf8("edit.txt：エラー 2 件、警告 2 件");
  QTest::newRow("a drop") << Steps([](ScriptFixture& f) {
    f.DropFiles({f.WriteScriptLines(QStringLiteral("dropped.txt"), {TooMany(1), TooMany(2)})});
  }) << QStringList{QStringLiteral("1"), QStringLiteral("2")}
                          << QString::fromUtf8("dropped.txt：エラー 2 件、警告 0 件");
  QTest::newRow("an open") << Steps([](ScriptFixture& f) {
    f.Open(f.WriteScriptLines(QStringLiteral("opened.txt"), {Sound(1)}));
  }) << QStringList{} << QString::fromUtf8("opened.txt：エラーも警告もありません");
  QTest::newRow("an open of a missing file")
      << Steps([](ScriptFixture& f) { f.Open(f.folder.FilePath(QStringLiteral("none.txt"))); })
      << QStringList{} << QString::fromUtf8("none.txt：エラーも警告もありません");
}

// After each command that changes what the store holds, or where its lines stand in the file,
// the open window shows the check of the store as it now is.
void TestCheckWindow::followsTheStore() {
  QFETCH(Steps, steps);
  QFETCH(QStringList, fileLines);
  QFETCH(QString, summary);
  ScriptFixture f;
  f.Open(f.WriteScriptLines(
      QStringLiteral("edit.txt"),
      {QStringLiteral("// a"), QStringLiteral("// b"), Sound(1), TooMany(2), OtherName(3)}));
  f.ui().pageBox->setText(QStringLiteral("1"));
  CheckWindow* window = OpenCheckWindow(f);
  QVERIFY(window != nullptr);
  QCOMPARE(window->SummaryText(), QString::fromUtf8("edit.txt：エラー 1 件、警告 1 件"));

  steps(f);
  QStringList shownLines;
  for (const QStringList& row : RowTexts(*window)) {
    shownLines.append(row.at(FindingsModel::kFileLine));
  }
  QCOMPARE(shownLines, fileLines);
  QCOMPARE(window->SummaryText(), summary);
}

// Closed, the window is left as it was; opened again, it shows the store as it is then.
void TestCheckWindow::closedWindowIsNotFollowed() {
  ScriptFixture f;
  f.Open(f.WriteScriptLines(QStringLiteral("edit.txt"), {Sound(1), TooMany(2)}));
  CheckWindow* window = OpenCheckWindow(f);
  QVERIFY(window != nullptr);
  const QString withError = QString::fromUtf8("edit.txt：エラー 1 件、警告 0 件");
  QCOMPARE(window->SummaryText(), withError);
  window->close();
  f.ui().pageBox->setText(QStringLiteral("1"));
  f.ui().countBox->setText(QStringLiteral("20"));
  f.ui().updateAction->trigger();
  QCOMPARE(window->SummaryText(), withError);
  QCOMPARE(window->Findings().rowCount(), 1);
  OpenCheckWindow(f);
  QCOMPARE(window->SummaryText(), QString::fromUtf8("edit.txt：エラーも警告もありません"));
  QCOMPARE(window->Findings().rowCount(), 0);
}

// Working down a long list, an update does not throw the table back to its top.
void TestCheckWindow::keepsItsPlaceAcrossAnUpdate() {
  ScriptFixture f;
  QStringList lines;
  for (int x = 0; x < 300; ++x) {
    lines.append(TooMany(x));
  }
  f.Open(f.WriteScriptLines(QStringLiteral("edit.txt"), lines));
  CheckWindow* window = OpenCheckWindow(f);
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QScrollBar* scroll = window->Table()->verticalScrollBar();
  const int middle = scroll->maximum() / 2;
  QVERIFY(middle > 0);
  scroll->setValue(middle);
  f.ui().countBox->setText(QStringLiteral("20"));
  f.ui().updateAction->trigger();  // line 0, the first row, is sound now
  QCOMPARE(window->Findings().rowCount(), 299);
  QCoreApplication::processEvents();  // the table lays out its new rows
  QCOMPARE(scroll->value(), middle);
}

// The check window takes the focus for good, as the map window does: a field box left for it
// gets its field check (a message box, by contrast, only holds the focus for a while).
void TestCheckWindow::goingToTheWindowLeavesTheField() {
  ScriptFixture f;
  f.Open(f.WriteScriptLines(QStringLiteral("edit.txt"), {Sound(1)}));
  f.window->show();
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  f.ui().countBox->setFocus(Qt::OtherFocusReason);
  f.ui().countBox->setText(QStringLiteral("999"));
  CheckWindow* window = OpenCheckWindow(f);
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(window));
  QCOMPARE(f.ui().countBox->text(), QStringLiteral("200"));
}

void TestCheckWindow::choosingARowShowsItsLine_data() {
  // The window's rows: 0 is No.2 (TooMany(20)), 1 is No.4 (OtherName(40)).
  QTest::addColumn<Steps>("steps");
  QTest::addColumn<int>("line");  // the line the form shows afterwards; -1: nothing changed
  QTest::addColumn<QString>("page");

  const auto window = [](ScriptFixture& f) {
    return f.window->findChild<ScriptChecking*>()->Window();
  };
  QTest::newRow("a press on a row")
      << Steps([=](ScriptFixture& f) { PressRow(*window(f), 1); }) << 3 << QStringLiteral("3");
  QTest::newRow("a press on the row chosen before, the form elsewhere since")
      << Steps([=](ScriptFixture& f) {
           PressRow(*window(f), 1);
           f.ui().previousLineButton->click();
           PressRow(*window(f), 1);
         })
      << 3 << QStringLiteral("3");
  // Letters in the page number move nothing, so the line list still has the row: the choice
  // goes through the list's click on its selected entry.
  QTest::newRow("the same line chosen while the page number is no number")
      << Steps([=](ScriptFixture& f) {
           PressRow(*window(f), 1);
           f.ui().pageBox->setText(QStringLiteral("abc"));
           PressRow(*window(f), 1);
         })
      << 3 << QStringLiteral("3");
  QTest::newRow("an arrow key") << Steps([=](ScriptFixture& f) {
    PressRow(*window(f), 1);
    QTest::keyClick(window(f)->Table(), Qt::Key_Up);
  }) << 1 << QStringLiteral("1");
  QTest::newRow("Enter on the current row") << Steps([=](ScriptFixture& f) {
    PressRow(*window(f), 0);
    f.ui().pageBox->setText(QStringLiteral("abc"));
    QTest::keyClick(window(f)->Table(), Qt::Key_Return);
  }) << 1 << QStringLiteral("1");
  QTest::newRow("focus and a press below the rows choose nothing") << Steps([=](ScriptFixture& f) {
    window(f)->Table()->setFocus();
    QTest::mouseClick(window(f)->Table()->viewport(), Qt::LeftButton, {},
                      QPoint(5, window(f)->Table()->viewport()->height() - 3));
  }) << -1 << QStringLiteral("0");
  // A cancelled open clears the line list but keeps the store: no entry to choose.
  QTest::newRow("a finding the line list does not hold") << Steps([=](ScriptFixture& f) {
    f.Open(QString());
    PressRow(*window(f), 1);
  }) << -1 << QString();
}

// Choosing a finding chooses its entry in the line list, whose handling shows the line in the
// form as a press on the entry does.
void TestCheckWindow::choosingARowShowsItsLine() {
  QFETCH(Steps, steps);
  QFETCH(int, line);
  QFETCH(QString, page);
  ScriptFixture f;
  const QStringList lines{Sound(10), TooMany(20), Sound(30), OtherName(40)};
  CheckWindow* window = OpenOverScript(f, QStringLiteral("edit.txt"), lines);
  QVERIFY(window != nullptr);
  QCOMPARE(window->Findings().rowCount(), 2);
  const QStringList before = FormShows(f);

  steps(f);
  QCOMPARE(f.ui().pageBox->text(), page);
  if (line < 0) {
    QCOMPARE(FormShows(f).mid(2), before.mid(2));
    return;
  }
  const int x = (line + 1) * 10;
  QCOMPARE(FormShows(f),
           (QStringList{page, QString::number(line), lines.at(line), QString::number(x),
                        line == 3 ? QStringLiteral("1003") : QStringLiteral("1001")}));
  QCOMPARE(f.window->CurrentLineIndex().Value(), line);
  // The map search ran for the line's map.
  QCOMPARE(f.ui().mapList->ItemText(f.ui().mapList->CurrentRow()),
           line == 3 ? QStringLiteral("cave_b1") : QStringLiteral("forest01"));
}

// While the check window is the active one, the main window's menu keys do there what they do in
// the main window; a key of a disabled item does nothing.
void TestCheckWindow::menuKeysInTheWindow() {
  ScriptFixture f;
  CheckWindow* window = OpenOverScript(f, QStringLiteral("keys.txt"), {TooMany(1), TooMany(2)});
  QVERIFY(window != nullptr);
  const QString path = f.window->Document().CurrentPath();
  const auto key = [&](Qt::Key letter) {
    QTest::keyClick(window->Table(), letter, Qt::ControlModifier);
  };
  key(Qt::Key_W);  // saving is not enabled before the first update
  QCOMPARE(ReadBytes(path), f.SavedBytes({TooMany(1), TooMany(2)}));
  key(Qt::Key_F);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("1"));
  key(Qt::Key_D);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0"));
  f.ui().countBox->setText(QStringLiteral("20"));
  key(Qt::Key_S);
  QCOMPARE(f.window->Document().Store().GetLine(0),
           Sound(1).replace(QStringLiteral(",10,"), QStringLiteral(",20,")));
  QCOMPARE(window->Findings().rowCount(), 1);
  key(Qt::Key_W);
  QCOMPARE(ReadBytes(path), f.SavedBytes({f.window->Document().Store().GetLine(0), TooMany(2)}));
  QVERIFY(f.ui().mapSwitchAction->isChecked());
  key(Qt::Key_M);
  QVERIFY(!f.ui().mapSwitchAction->isChecked());
  QVERIFY(f.window->HasMap() && !f.window->Map().isVisible());
  key(Qt::Key_M);
  QVERIFY(f.ui().mapSwitchAction->isChecked());
  QVERIFY(window->isVisible());
}

// An update that mends the current row's finding makes the row now in its place, the next
// finding, current, without showing its line; the arrow keys go on from there. One that mends
// nothing keeps the current finding.
void TestCheckWindow::theNextFindingAfterAnUpdate() {
  ScriptFixture f;
  CheckWindow* window = OpenOverScript(f, QStringLiteral("next.txt"),
                                       {TooMany(1), TooMany(2), TooMany(3), TooMany(4)});
  QVERIFY(window != nullptr);
  PressRow(*window, 1);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("1"));
  f.ui().countBox->setText(QStringLiteral("240"));
  f.ui().updateAction->trigger();  // still above the limit: the same finding, another text
  QCOMPARE(window->Table()->currentIndex().row(), 1);
  f.ui().countBox->setText(QStringLiteral("20"));
  f.ui().updateAction->trigger();
  QCOMPARE(window->Findings().rowCount(), 3);
  QCOMPARE(window->Table()->currentIndex().row(), 1);
  QCOMPARE(window->Findings().At(1).number, 3);
  QCOMPARE(window->Table()->selectionModel()->selectedRows().size(), 1);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("1"));  // nothing chosen
  QTest::keyClick(window->Table(), Qt::Key_Down);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("3"));
  // Another script: no row current.
  f.Open(f.WriteScriptLines(QStringLiteral("other.txt"), {TooMany(1), TooMany(2)}));
  QCOMPARE(window->Table()->currentIndex().row(), -1);
}

// A click on a heading sorts by its column; the options show the errors or the warnings alone,
// and a row chosen among them shows its line; Ctrl+C copies the selected rows as the command
// line's check prints them.
void TestCheckWindow::sortFilterAndCopy() {
  ScriptFixture f;
  const QStringList lines{OtherName(1), TooMany(2), OtherName(3), TooMany(4)};
  CheckWindow* window = OpenOverScript(f, QStringLiteral("sort.txt"), lines);
  QVERIFY(window != nullptr);
  const auto shownNumbers = [window] {
    QList<int> numbers;
    const QAbstractItemModel* shown = window->Table()->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
      numbers << shown->index(row, FindingsModel::kNumber).data().toInt();
    }
    return numbers;
  };
  QCOMPARE(shownNumbers(), (QList<int>{1, 2, 3, 4}));
  QHeaderView* header = window->Table()->horizontalHeader();
  const auto clickHeading = [header](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  clickHeading(FindingsModel::kSeverity);  // エラー before 警告
  QCOMPARE(shownNumbers(), (QList<int>{2, 4, 1, 3}));
  clickHeading(FindingsModel::kNumber);
  clickHeading(FindingsModel::kNumber);
  QCOMPARE(shownNumbers(), (QList<int>{4, 3, 2, 1}));

  auto* errorsOnly = window->findChild<QRadioButton*>(QStringLiteral("OptionErrorsOnly"));
  auto* warningsOnly = window->findChild<QRadioButton*>(QStringLiteral("OptionWarningsOnly"));
  auto* all = window->findChild<QRadioButton*>(QStringLiteral("OptionAllFindings"));
  QVERIFY(errorsOnly != nullptr && warningsOnly != nullptr && all != nullptr);
  QVERIFY(all->isChecked());
  errorsOnly->click();
  QCOMPARE(shownNumbers(), (QList<int>{4, 2}));
  PressRow(*window, 1);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("1"));  // No.2
  warningsOnly->click();
  QCOMPARE(shownNumbers(), (QList<int>{3, 1}));
  all->click();
  clickHeading(FindingsModel::kNumber);  // ascending again
  QCOMPARE(shownNumbers(), (QList<int>{1, 2, 3, 4}));

  PressRow(*window, 1);
  QTest::mouseClick(window->Table()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    window->Table()->visualRect(window->Table()->model()->index(2, 3)).center());
  QTest::keyClick(window->Table(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(),
           QStringLiteral("sort.txt:2: error: ") + kTooManyMessage +
               QStringLiteral("\nsort.txt:3: warning: ") + kOtherNameMessage + u'\n');
}

QTEST_MAIN(TestCheckWindow)
#include "test_check_window.moc"
