#pragma once

#include "support/editor_fixture.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mobloc {
class BatchDialog;
class LineTableWindow;
class LinesModel;
}  // namespace mobloc

namespace mobloc::test {

// A main window over the world's maps and monsters and a few monsters more (Monsters()), with a
// script open and its line table window ("行の一覧") open through the menu item, shown and
// active: for driving the table, its filter, its batch changes and the undo history as a user
// does.
struct LineTableFixture : EditorFixture {
  // The world's three monsters, then 1100 "Wolf", 1101 "プルン", 1102 "王冠の騎士, 第二形態" (a
  // comma in the name, quoted in the table) and 10001 "Long Id" (an ID of five characters).
  static QStringList Monsters();
  // The script of most tests, after a comment line (so data line i is file line i + 2):
  //   No.1  forest01,120,85,5,5       スライム 1001     10  60000   30000   0  (the worked example)
  //   No.2  port_town,10,20,1,2       Forest Rat 1002    5  300000  150000  1
  //   No.3  FOREST01,30,40,3,3        Wolf 1100         12  60000   30000   0
  //   No.4  cave_b1,50,60,2,2         プルン 1101       25  600000  300000  0
  //   No.5  nowhere,1,2,3,4           "Ghost" 9999       8  0       0       1  (map and ID unknown)
  //   No.6  cave_b1,5,5               (three pieces: no values)
  //   No.7  forest01,200,100,10,10    Wolf 1100          1  60000   30000   0
  static QStringList Lines();

  // Writes the tables, starts the window, opens `lines` (after a comment line) and the table
  // window, and makes that the active window; false when any of it did not happen.
  bool OpenLines(const QStringList& lines = Lines());

  // The table window, opened (or brought back) through its menu item.
  LineTableWindow* OpenTable();
  const LinesModel& Model() const;

  // The No. of each row the table shows, in its order.
  QList<int> Numbers() const;
  // Replaces the filter box's text, as typing would.
  void Filter(const QString& query) const;
  // Types `text` into `box` key by key, characters outside ASCII too (QTest::keyClicks takes
  // ASCII only).
  static void Type(QWidget* box, const QString& text);
  // A press on the No. cell of `row`.
  void PressRow(int row) const;
  // Selects the rows of the lines numbered `numbers` (as the line list numbers them) and no
  // other, as Ctrl+clicks would.
  void SelectNumbers(const QList<int>& numbers) const;
  // "一括変更…": the dialog, open.
  BatchDialog* OpenBatch() const;

  LineTableWindow* table = nullptr;
};

}  // namespace mobloc::test
