/*
 * Drives the line table window through its own widgets and reads the outcome back from its model.
 * OpenLines has to succeed first: it builds the main window and sets `table`, which the filter,
 * selection, press and batch helpers dereference. The helpers convert between three ways of naming
 * a line: its number from 1, its slot from 0, and the row where the table now shows it.
 */
#include "support/line_table_fixture.h"

#include "support/fixture_world.h"

#include "ui/line_table/batch_dialog.h"
#include "ui/line_table/line_columns.h"
#include "ui/line_table/line_table_view.h"
#include "ui/line_table/line_table_window.h"
#include "ui/line_table/lines_model.h"
#include "ui/main_window/line_table_commands.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace mobloc::test {

QStringList LineTableFixture::Monsters() {
  QStringList monsters = world::MonsterRecords();
  monsters.append(WorkingFolder::MonsterRecord(QStringLiteral("1100"), QStringLiteral("Wolf")));
  monsters.append(
      WorkingFolder::MonsterRecord(QStringLiteral("1101"), QString::fromUtf8("プルン")));
  // The inner quotes are part of the record, so the comma in the name does not split it into
  // another column.
  monsters.append(WorkingFolder::MonsterRecord(QStringLiteral("1102"),
                                               QString::fromUtf8("\"王冠の騎士, 第二形態\"")));
  monsters.append(WorkingFolder::MonsterRecord(QStringLiteral("10001"), QStringLiteral("Long Id")));
  return monsters;
}

QStringList LineTableFixture::Lines() {
  return {
      world::WorkedExample(),
      world::PortTownPlacement(),
      QStringLiteral("FOREST01,30,40,3,3\tmonster\t\"Wolf\" 1100,12,60000,30000,0"),
      QString::fromUtf8("cave_b1,50,60,2,2\tmonster\t\"プルン\" 1101,25,600000,300000,0"),
      QStringLiteral("nowhere,1,2,3,4\tmonster\t\"Ghost\" 9999,8,0,0,1"),
      QStringLiteral("cave_b1,5,5"),
      QStringLiteral("forest01,200,100,10,10\tmonster\t\"Wolf\" 1100,1,60000,30000,0"),
  };
}

bool LineTableFixture::OpenLines(const QStringList& lines) {
  QStringList file{QStringLiteral("// the line table's script")};
  file.append(lines);
  // The order matters: the tables are written and the window started before the script opens, and
  // the main window is active before the table is asked for. The first step that fails ends the
  // chain.
  if (!Start(DefaultMaps(), Monsters()) || !OpenScript(file) || !Activate()) {
    return false;
  }
  // OpenTable only returns the window. This assignment is what makes it available to the other
  // helpers.
  table = OpenTable();
  return table != nullptr && QTest::qWaitForWindowActive(table);
}

LineTableWindow* LineTableFixture::OpenTable() {
  ui().lineTableAction->trigger();
  return window->findChild<LineTableCommands*>()->Window();
}

const LinesModel& LineTableFixture::Model() const {
  return table->Lines();
}

QList<int> LineTableFixture::Numbers() const {
  QList<int> numbers;
  for (int row = 0; row < Model().rowCount(); ++row) {
    // Rows are counted from 0 in display order, and SlotAt gives the line behind each: a row
    // showing slot 4 yields 5.
    numbers.append(Model().SlotAt(row) + 1);
  }
  return numbers;
}

void LineTableFixture::Filter(const QString& query) const {
  table->FilterBox()->setText(query);
}

void LineTableFixture::Type(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    // The character travels as the event's text with an unknown key code, so no key constant is
    // needed for kana or kanji.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void LineTableFixture::PressRow(int row) const {
  LineTableView* view = table->Table();
  // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
  // not to the view itself.
  const QRect cell = view->visualRect(Model().index(row, kNumberColumn));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void LineTableFixture::SelectNumbers(const QList<int>& numbers) const {
  QItemSelectionModel* selection = table->Table()->selectionModel();
  selection->clearSelection();
  for (const int number : numbers) {
    // The row is looked up afresh for each number, since a line's row need not equal its slot:
    // number 5 means slot 4, wherever that is shown.
    const int row = Model().RowOf(number - 1);
    // Select without Clear adds to the rows chosen so far, and Rows widens the cell in column 0 to
    // its whole row.
    selection->select(Model().index(row, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

BatchDialog* LineTableFixture::OpenBatch() const {
  table->findChild<QPushButton*>(QStringLiteral("CommandBatch"))->click();
  return table->Batch();
}

}  // namespace mobloc::test
