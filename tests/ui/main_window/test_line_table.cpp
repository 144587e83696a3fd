// The line table window through the real menu item and controls: the window and its menu item,
// what its cells show, the filter's terms, sorting, the changed lines, choosing a line, how it
// follows the document, and the main window's keys in it.

#include "support/line_table_fixture.h"

#include "script/script_document.h"
#include "ui/line_table/line_columns.h"
#include "ui/line_table/line_table_view.h"
#include "ui/line_table/line_table_window.h"
#include "ui/line_table/lines_model.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/takes_focus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

using Steps = std::function<void(LineTableFixture&)>;

// The texts of a row's cells, the mark to the kind.
QStringList RowTexts(const LinesModel& model, int row) {
  QStringList cells;
  for (int column = kMarkColumn; column <= kKindColumn; ++column) {
    cells.append(model.data(model.index(row, column)).toString());
  }
  return cells;
}

// What the form shows: the page number, the line list's row and the stored line.
QStringList FormShows(const LineTableFixture& f) {
  return {f.ui().pageBox->text(), QString::number(f.ui().lineList->CurrentRow()),
          f.ui().storedLineLabel->text()};
}

int CurrentNumber(const LineTableFixture& f) {
  const QModelIndex current = f.table->Table()->currentIndex();
  return current.isValid() ? f.Model().SlotAt(current.row()) + 1 : 0;
}

}  // namespace

Q_DECLARE_METATYPE(Steps)

class TestLineTable : public QObject {
  Q_OBJECT

 private slots:
  void menuItems();
  void window();
  void cells();
  void filter_data();
  void filter();
  void sort_data();
  void sort();
  void changedLines();
  void choosingARowShowsItsLine_data();
  void choosingARowShowsItsLine();
  void followsTheDocument_data();
  void followsTheDocument();
  void mainWindowKeys();
  void goingToTheWindowLeavesTheField();
};

// "行の一覧", "元に戻す" and "やり直し" end "for Professional", in this order, without keys;
// the table's item is enabled from the first complete load on.
void TestLineTable::menuItems() {
  LineTableFixture f;
  QVERIFY(f.Start(LineTableFixture::DefaultMaps(), LineTableFixture::Monsters()));
  const auto* menu = f.window->findChild<QMenu*>(QStringLiteral("mnuFpro"));
  QVERIFY(menu != nullptr);
  const QList<QAction*> items = menu->actions();
  QCOMPARE(items.mid(items.size() - 3),
           (QList<QAction*>{f.ui().lineTableAction, f.ui().undoAction, f.ui().redoAction}));
  QVERIFY(items.indexOf(f.ui().spawnAreasSwitchAction) < items.indexOf(f.ui().lineTableAction));
  for (const QAction* item : {f.ui().lineTableAction, f.ui().undoAction, f.ui().redoAction}) {
    QVERIFY(item->shortcut().isEmpty());
    QVERIFY(!item->isEnabled());
  }
  f.Open(f.folder.FilePath(QStringLiteral("none.txt")));  // a failed open enables nothing
  QVERIFY(!f.ui().lineTableAction->isEnabled());
  QVERIFY(f.OpenScript(LineTableFixture::Lines()));
  QVERIFY(f.ui().lineTableAction->isEnabled());
  f.Open(f.folder.FilePath(QStringLiteral("none.txt")));
  QVERIFY(f.ui().lineTableAction->isEnabled());
  QVERIFY(!f.ui().undoAction->isEnabled());
}

void TestLineTable::window() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  LineTableWindow* window = f.table;
  QVERIFY(window->isWindow());
  QVERIFY(window->parentWidget() == nullptr);
  QVERIFY(!window->isModal());
  QVERIFY(TakesFocus(window));
  QCOMPARE(window->objectName(), QStringLiteral("FrLineTable"));
  QCOMPARE(window->windowTitle(), QString::fromUtf8("行の一覧"));
  QStringList headings;
  for (int column = 0; column < f.Model().columnCount(); ++column) {
    headings.append(f.Model().headerData(column, Qt::Horizontal).toString());
  }
  QCOMPARE(headings, QString::fromUtf8("変更|No.|行|マップ|マップ名|X|Y|範囲X|範囲Y|モンスター|ID|"
                                       "配置数|間隔1|間隔2|種類|ファイルの内容|現在の内容")
                         .split(u'|'));
  // The two texts of a line show only with the changed lines.
  QVERIFY(window->Table()->isColumnHidden(kFileTextColumn));
  QVERIFY(window->Table()->isColumnHidden(kNowTextColumn));
  QCOMPARE(window->CountText(), QString::fromUtf8("7 行中 7 行"));
  QCOMPARE(window->ChangedOnlyBox()->text(), QString::fromUtf8("変更した行だけ"));
  // The box says how to write a filter.
  const QString placeholder = window->FilterBox()->placeholderText();
  for (const char* example : {"列:値", "id:1100", "map:prt_fild01", "数>10"}) {
    QVERIFY2(placeholder.contains(QString::fromUtf8(example)), example);
  }
  // Opened again, the same window comes back; Esc closes it.
  QTest::keyClick(window->Table(), Qt::Key_Escape);
  QVERIFY(!window->isVisible());
  QCOMPARE(f.OpenTable(), window);
  QVERIFY(window->isVisible());
}

// The values of a line in their columns, with the map's display name and the monster's table
// name beside them; a line without nine pieces shows its text across the value columns.
void TestLineTable::cells() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  const LinesModel& model = f.Model();
  QCOMPARE(RowTexts(model, 0),
           QString::fromUtf8("|1|2|forest01|迷いの森|120|85|5|5|スライム|1001|10|60000|30000|0")
               .split(u'|'));
  // The map found as the map search finds it, ignoring letter case.
  QCOMPARE(
      RowTexts(model, 2),
      QString::fromUtf8("|3|4|FOREST01|迷いの森|30|40|3|3|Wolf|1100|12|60000|30000|0").split(u'|'));
  // Neither map nor monster in the tables: no display name, the line's own name.
  QCOMPARE(RowTexts(model, 4),
           QString::fromUtf8("|5|6|nowhere||1|2|3|4|Ghost|9999|8|0|0|1").split(u'|'));
  QStringList raw = QStringList{QString(), QStringLiteral("6"), QStringLiteral("7"),
                                QStringLiteral("cave_b1,5,5")};
  for (int i = 0; i < kValueColumnCount - 1; ++i) {
    raw.append(QString());
  }
  QCOMPARE(RowTexts(model, 5), raw);
  QCOMPARE(f.table->Table()->columnSpan(5, kMapColumn), kValueColumnCount);
  QCOMPARE(f.table->Table()->columnSpan(4, kMapColumn), 1);
  QCOMPARE(model.data(model.index(0, kXColumn), Qt::TextAlignmentRole).value<Qt::Alignment>(),
           Qt::AlignRight | Qt::AlignVCenter);
}

void TestLineTable::filter_data() {
  QTest::addColumn<QString>("query");
  QTest::addColumn<QList<int>>("numbers");

  QTest::newRow("nothing") << QString() << QList<int>{1, 2, 3, 4, 5, 6, 7};
  QTest::newRow("full-width letters find half-width ones")
      << QString::fromUtf8("ＷＯＬＦ") << QList<int>{3, 7};
  QTest::newRow("half-width kana find full-width kana")
      << QString::fromUtf8("ﾌﾟﾙﾝ") << QList<int>{4};
  QTest::newRow("a display name") << QString::fromUtf8("迷いの森") << QList<int>{1, 3, 7};
  QTest::newRow("a word in the line's text of a line without values")
      << QStringLiteral("cave_b1,5") << QList<int>{6};
  QTest::newRow("two words: both") << QStringLiteral("1001 60000") << QList<int>{1};
  QTest::newRow("the ID as a number") << QStringLiteral("id:1100") << QList<int>{3, 7};
  QTest::newRow("full-width column and value")
      << QString::fromUtf8("ＩＤ：１１００") << QList<int>{3, 7};
  QTest::newRow("a map, ignoring case") << QStringLiteral("map:forest01") << QList<int>{1, 3, 7};
  QTest::newRow("part of a map") << QStringLiteral("map:est") << QList<int>{1, 3, 7};
  QTest::newRow("a map that no line has") << QStringLiteral("map:prt_fild01") << QList<int>{};
  QTest::newRow("a whole map") << QStringLiteral("map=est") << QList<int>{};
  QTest::newRow("no display name") << QStringLiteral("mapname=") << QList<int>{5, 6};
  QTest::newRow("count above") << QString::fromUtf8("数>10") << QList<int>{3, 4};
  QTest::newRow("count at least") << QString::fromUtf8("数>=10") << QList<int>{1, 3, 4};
  QTest::newRow("X below, by its short name") << QStringLiteral("x<50") << QList<int>{2, 3, 5};
  QTest::newRow("the heading as the name") << QString::fromUtf8("範囲Y<=2") << QList<int>{2, 4};
  QTest::newRow("kind") << QString::fromUtf8("種類:1") << QList<int>{2, 5};
  QTest::newRow("kind not 1") << QStringLiteral("kind!=1") << QList<int>{1, 3, 4, 6, 7};
  QTest::newRow("a monster's name of two words, quoted")
      << QStringLiteral("mob:\"forest rat\"") << QList<int>{2};
  QTest::newRow("quoted words") << QStringLiteral("\"forest rat\"") << QList<int>{2};
  QTest::newRow("the line's name where the ID is unknown")
      << QStringLiteral("monster:ghost") << QList<int>{5};
  QTest::newRow("and") << QString::fromUtf8("wolf 数>10") << QList<int>{3};
  QTest::newRow("the line's number") << QStringLiteral("no:3") << QList<int>{3};
  QTest::newRow("the file's line") << QString::fromUtf8("行:2") << QList<int>{1};
  QTest::newRow("a name that names no column is a word")
      << QStringLiteral("foo:bar") << QList<int>{};
  QTest::newRow("a comparison with no number") << QStringLiteral("x>abc") << QList<int>{};
  QTest::newRow("full-width spaces between terms")
      << QString::fromUtf8("wolf\u3000数>10") << QList<int>{3};
}

void TestLineTable::filter() {
  QFETCH(QString, query);
  QFETCH(QList<int>, numbers);
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  LineTableFixture::Type(f.table->FilterBox(), query);
  QCOMPARE(f.table->FilterBox()->text(), query);
  QCOMPARE(f.Numbers(), numbers);
  QCOMPARE(f.table->CountText(), QString::fromUtf8("7 行中 %1 行").arg(numbers.size()));
}

void TestLineTable::sort_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<Qt::SortOrder>("order");
  QTest::addColumn<QList<int>>("numbers");

  // Numbers as numbers; the cells without one last in either order.
  QTest::newRow("X") << int(kXColumn) << Qt::AscendingOrder << QList<int>{5, 2, 3, 4, 1, 7, 6};
  QTest::newRow("X, descending") << int(kXColumn) << Qt::DescendingOrder
                                 << QList<int>{7, 1, 4, 3, 2, 5, 6};
  QTest::newRow("count") << int(kCountColumn) << Qt::AscendingOrder
                         << QList<int>{7, 2, 5, 1, 3, 4, 6};
  // Texts folded; equal ones keep the lines' order.
  QTest::newRow("monster") << int(kMonsterColumn) << Qt::AscendingOrder
                           << QList<int>{2, 5, 3, 7, 1, 4, 6};
  QTest::newRow("map") << int(kMapColumn) << Qt::AscendingOrder << QList<int>{4, 6, 1, 3, 7, 5, 2};
  QTest::newRow("No., descending")
      << int(kNumberColumn) << Qt::DescendingOrder << QList<int>{7, 6, 5, 4, 3, 2, 1};
}

// A press on a heading sorts by that column, a second one the other way.
void TestLineTable::sort() {
  QFETCH(int, column);
  QFETCH(Qt::SortOrder, order);
  QFETCH(QList<int>, numbers);
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  QHeaderView* header = f.table->Table()->horizontalHeader();
  const QPoint heading(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                       header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
  if (header->sortIndicatorOrder() != order) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
  }
  QCOMPARE(header->sortIndicatorSection(), column);
  QCOMPARE(f.Numbers(), numbers);
  // The filter keeps the order.
  f.Filter(QStringLiteral("kind:0"));
  QList<int> kept = numbers;
  kept.removeIf([](int number) { return number == 2 || number == 5 || number == 6; });
  QCOMPARE(f.Numbers(), kept);
}

// The changed lines alone, with their text in the file beside their text now; the mark on each
// changed line, gone once the file holds it.
void TestLineTable::changedLines() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  const QString before = LineTableFixture::Lines().at(1);
  f.ui().pageBox->setText(QStringLiteral("1"));
  f.ui().spawnXBox->setText(QStringLiteral("99"));
  f.ui().updateAction->trigger();
  const QString now = f.window->Document().Store().GetLine(1);
  QVERIFY(now != before);
  QCOMPARE(f.Model().data(f.Model().index(1, kMarkColumn)).toString(), QString::fromUtf8("●"));
  QCOMPARE(f.Model().data(f.Model().index(0, kMarkColumn)).toString(), QString());

  f.table->ChangedOnlyBox()->click();
  QCOMPARE(f.Numbers(), QList<int>{2});
  QCOMPARE(f.table->CountText(), QString::fromUtf8("7 行中 1 行"));
  QVERIFY(!f.table->Table()->isColumnHidden(kFileTextColumn));
  QVERIFY(!f.table->Table()->isColumnHidden(kNowTextColumn));
  const auto shown = [](QString line) { return line.replace(u'\t', QStringLiteral("\\t")); };
  QCOMPARE(f.Model().data(f.Model().index(0, kFileTextColumn)).toString(), shown(before));
  QCOMPARE(f.Model().data(f.Model().index(0, kNowTextColumn)).toString(), shown(now));
  // Given its file's text back, the line is no longer changed.
  f.ui().spawnXBox->setText(QStringLiteral("10"));
  f.ui().updateAction->trigger();
  QCOMPARE(f.Numbers(), QList<int>{});
  f.ui().spawnXBox->setText(QStringLiteral("98"));
  f.ui().updateAction->trigger();
  QCOMPARE(f.Numbers(), QList<int>{2});
  f.ui().saveAction->trigger();
  QCOMPARE(f.Numbers(), QList<int>{});
  f.table->ChangedOnlyBox()->click();
  QCOMPARE(f.Numbers(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
  QVERIFY(f.table->Table()->isColumnHidden(kFileTextColumn));
  QCOMPARE(f.Model().data(f.Model().index(1, kMarkColumn)).toString(), QString());
}

void TestLineTable::choosingARowShowsItsLine_data() {
  QTest::addColumn<Steps>("steps");
  QTest::addColumn<int>("line");  // the line the form shows afterwards; -1: line 0 as at the open

  QTest::newRow("a press on a row") << Steps([](LineTableFixture& f) { f.PressRow(3); }) << 3;
  QTest::newRow("a press on a row of a filtered, sorted table") << Steps([](LineTableFixture& f) {
    f.Filter(QStringLiteral("wolf"));
    f.table->Table()->sortByColumn(kXColumn, Qt::DescendingOrder);
    f.PressRow(0);
  }) << 6;
  QTest::newRow("a press on the current row, the form elsewhere since")
      << Steps([](LineTableFixture& f) {
           f.PressRow(3);
           f.ui().nextLineButton->click();
           f.PressRow(3);
         })
      << 3;
  QTest::newRow("an arrow key") << Steps([](LineTableFixture& f) {
    f.PressRow(3);
    QTest::keyClick(f.table->Table(), Qt::Key_Down);
  }) << 4;
  QTest::newRow("Enter on the current row") << Steps([](LineTableFixture& f) {
    f.PressRow(2);
    f.ui().nextLineButton->click();
    QTest::keyClick(f.table->Table(), Qt::Key_Return);
  }) << 2;
  QTest::newRow("the focus chooses nothing")
      << Steps([](LineTableFixture& f) { f.table->Table()->setFocus(); }) << -1;
  QTest::newRow("typing a filter chooses nothing") << Steps([](LineTableFixture& f) {
    LineTableFixture::Type(f.table->FilterBox(), QStringLiteral("wolf"));
  }) << -1;
}

// Choosing a row chooses its line's entry in the line list, whose handling shows the line in the
// form as a press on the entry does; the window keeps the focus.
void TestLineTable::choosingARowShowsItsLine() {
  QFETCH(Steps, steps);
  QFETCH(int, line);
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  steps(f);
  if (line < 0) {
    QCOMPARE(FormShows(f),
             (QStringList{QStringLiteral("0"), QStringLiteral("0"), LineTableFixture::Lines()[0]}));
    return;
  }
  QCOMPARE(FormShows(f), (QStringList{QString::number(line), QString::number(line),
                                      LineTableFixture::Lines().at(line)}));
  QCOMPARE(f.window->CurrentLineIndex().Value(), line);
  QVERIFY(f.table->isActiveWindow());
}

void TestLineTable::followsTheDocument_data() {
  QTest::addColumn<Steps>("steps");
  QTest::addColumn<QList<int>>("numbers");
  QTest::addColumn<int>("current");  // the No. of the current row afterwards; 0 for none

  // Before the steps: the filter "map:forest01", sorted by X, No.3 current (X 30, the first row).
  QTest::newRow("an update that moves the current line") << Steps([](LineTableFixture& f) {
    f.ui().pageBox->setText(QStringLiteral("2"));
    f.ui().spawnXBox->setText(QStringLiteral("150"));
    f.ui().updateAction->trigger();
  }) << QList<int>{1, 3, 7} << 3;
  QTest::newRow("an update that takes a line out of the filter") << Steps([](LineTableFixture& f) {
    f.ui().pageBox->setText(QStringLiteral("0"));
    f.ui().mapCombo->setCurrentIndex(1);  // port_town
    f.ui().updateAction->trigger();
  }) << QList<int>{3, 7} << 3;
  QTest::newRow("an update that takes the current line out") << Steps([](LineTableFixture& f) {
    f.ui().pageBox->setText(QStringLiteral("2"));
    f.ui().mapCombo->setCurrentIndex(2);  // cave_b1
    f.ui().updateAction->trigger();
  }) << QList<int>{1, 7} << 0;
  QTest::newRow("a save") << Steps([](LineTableFixture& f) {
    f.ui().updateAction->trigger();
    f.ui().saveAction->trigger();
  }) << QList<int>{3, 1, 7}
                          << 3;
  QTest::newRow("an open of the same file")
      << Steps([](LineTableFixture& f) { f.Open(f.window->Document().CurrentPath()); })
      << QList<int>{3, 1, 7} << 3;
  QTest::newRow("an open of a shorter script") << Steps([](LineTableFixture& f) {
    QVERIFY(f.OpenScript(LineTableFixture::Lines().mid(0, 2), QStringLiteral("short.txt")));
  }) << QList<int>{1} << 0;
  QTest::newRow("a drop") << Steps([](LineTableFixture& f) {
    QVERIFY(f.folder.WriteLines(QStringLiteral("dropped.txt"), LineTableFixture::Lines()));
    f.DropFiles({f.folder.FilePath(QStringLiteral("dropped.txt"))});
  }) << QList<int>{3, 1, 7}
                          << 3;
}

// After every change of the document the table shows what the store holds, with its filter and
// its sort, and the current line where the table still shows it.
void TestLineTable::followsTheDocument() {
  QFETCH(Steps, steps);
  QFETCH(QList<int>, numbers);
  QFETCH(int, current);
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  f.Filter(QStringLiteral("map:forest01"));
  f.table->Table()->sortByColumn(kXColumn, Qt::AscendingOrder);
  f.PressRow(0);
  QCOMPARE(CurrentNumber(f), 3);
  QCOMPARE(f.Numbers(), (QList<int>{3, 1, 7}));

  steps(f);
  QCOMPARE(f.Numbers(), numbers);
  QCOMPARE(CurrentNumber(f), current);
  QCOMPARE(f.table->FilterBox()->text(), QStringLiteral("map:forest01"));
  QCOMPARE(f.table->Table()->horizontalHeader()->sortIndicatorSection(), int(kXColumn));
  QCOMPARE(
      f.table->CountText(),
      QString::fromUtf8("%1 行中 %2 行").arg(f.window->Document().Count()).arg(numbers.size()));
}

// The main window's menu keys act while the table window is active, as in the main window.
void TestLineTable::mainWindowKeys() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  QWidget* table = f.table->Table();
  QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);  // ">>"
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("1"));
  QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);  // "<<"
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("1"));
  f.ui().spawnXBox->setText(QStringLiteral("77"));
  QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);  // "更新"
  QVERIFY(f.window->Document().Store().GetLine(1).startsWith(QStringLiteral("port_town,77,")));
  QVERIFY(f.ui().saveAction->isEnabled());
  QTest::keyClick(table, Qt::Key_W, Qt::ControlModifier);  // save
  QVERIFY(!f.window->Document().Store().IsChanged(1));
  QVERIFY(f.table->isActiveWindow());
}

// The table window takes the focus for good: a field box left for it gets its field check.
void TestLineTable::goingToTheWindowLeavesTheField() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  f.table->close();
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  f.ui().countBox->setFocus(Qt::OtherFocusReason);
  f.ui().countBox->setText(QStringLiteral("999"));
  QCOMPARE(f.OpenTable(), f.table);
  QVERIFY(QTest::qWaitForWindowActive(f.table));
  QCOMPARE(f.ui().countBox->text(), QStringLiteral("200"));
}

QTEST_MAIN(TestLineTable)
#include "test_line_table.moc"
