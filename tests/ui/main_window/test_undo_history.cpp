// The undo history of the script's lines through the real menu items, the table window's keys
// and the commands that make its steps: captions and states, a save and a load, the form shown
// again, and lines written back byte for byte after an undo.

#include "support/bytes.h"
#include "support/line_table_fixture.h"

#include "script/script_document.h"
#include "ui/line_table/batch_dialog.h"
#include "ui/line_table/line_table_view.h"
#include "ui/line_table/line_table_window.h"
#include "ui/main_window/line_history.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

using Steps = std::function<void(LineTableFixture&)>;

// Ctrl+S on line `line` with X set to `x`.
void Update(LineTableFixture& f, int line, const QString& x) {
  f.ui().pageBox->setText(QString::number(line));
  f.ui().spawnXBox->setText(x);
  f.ui().updateAction->trigger();
}

// A batch change of every line shown: the count set to `count`.
void BatchCount(LineTableFixture& f, const QString& count) {
  BatchDialog* dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  dialog->findChild<QCheckBox*>(QStringLiteral("CheckBatchCount"))->setChecked(true);
  dialog->findChild<QLineEdit*>(QStringLiteral("TextBatchCount"))->setText(count);
  dialog->findChild<QPushButton*>(QStringLiteral("CommandBatchApply"))->click();
}

QStringList Captions(const LineTableFixture& f) {
  return {f.ui().undoAction->text(), f.ui().redoAction->text(), f.table->UndoAction()->text(),
          f.table->RedoAction()->text()};
}

QString Line(const LineTableFixture& f, int i) {
  return f.window->Document().Store().GetLine(i);
}

}  // namespace

Q_DECLARE_METATYPE(Steps)

class TestUndoHistory : public QObject {
  Q_OBJECT

 private slots:
  void stepsAndCaptions();
  void acrossASaveAndALoad();
  void byteForByte_data();
  void byteForByte();
  void theFormShowsItsLineAgain();
  void keys();
};

// Each update that changes a line and each batch is one step; the items name the step they
// take, in the menu and in the table window alike.
void TestUndoHistory::stepsAndCaptions() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  const QString undo = QString::fromUtf8("元に戻す");
  const QString redo = QString::fromUtf8("やり直し");
  QCOMPARE(Captions(f), (QStringList{undo, redo, undo, redo}));
  QVERIFY(!f.ui().undoAction->isEnabled());
  QVERIFY(!f.table->UndoAction()->isEnabled());

  f.ui().updateAction->trigger();  // line 0 as it is: no step
  QVERIFY(!f.ui().undoAction->isEnabled());
  Update(f, 11, QStringLiteral("5"));  // beyond the data lines, in a slot no save writes
  QCOMPARE(f.ui().undoAction->text(), QString::fromUtf8("元に戻す: 更新 No.12"));
  f.ui().undoAction->trigger();
  QCOMPARE(Line(f, 11), QString());

  Update(f, 0, QStringLiteral("7"));
  Update(f, 1, QStringLiteral("8"));
  BatchCount(f, QStringLiteral("3"));
  const QString batch = QString::fromUtf8("一括変更 6 行");
  QCOMPARE(Captions(f), (QStringList{undo + QStringLiteral(": ") + batch, redo,
                                     undo + QStringLiteral(": ") + batch, redo}));
  QVERIFY(f.ui().undoAction->isEnabled());
  QVERIFY(!f.ui().redoAction->isEnabled());

  f.table->UndoAction()->trigger();
  QCOMPARE(Line(f, 3), LineTableFixture::Lines().at(3));
  QCOMPARE(
      Captions(f),
      (QStringList{QString::fromUtf8("元に戻す: 更新 No.2"), redo + QStringLiteral(": ") + batch,
                   QString::fromUtf8("元に戻す: 更新 No.2"), redo + QStringLiteral(": ") + batch}));
  f.ui().undoAction->trigger();
  QVERIFY(Line(f, 1).startsWith(QStringLiteral("port_town,10,")));
  f.ui().undoAction->trigger();
  QCOMPARE(Line(f, 0), LineTableFixture::Lines().at(0));
  QVERIFY(!f.ui().undoAction->isEnabled());
  QCOMPARE(f.ui().redoAction->text(), QString::fromUtf8("やり直し: 更新 No.1"));

  f.ui().redoAction->trigger();
  QVERIFY(Line(f, 0).startsWith(QStringLiteral("forest01,7,")));
  // A new step drops what was undone after it.
  Update(f, 2, QStringLiteral("9"));
  QVERIFY(!f.ui().redoAction->isEnabled());
  QCOMPARE(f.ui().undoAction->text(), QString::fromUtf8("元に戻す: 更新 No.3"));
}

// A save keeps the history, and the lines an undo changes after it are marked changed again; a
// load starts a new history.
void TestUndoHistory::acrossASaveAndALoad() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  BatchCount(f, QStringLiteral("4"));
  QVERIFY(f.ui().saveAction->isEnabled());  // a batch allows saving, as an update does
  f.ui().saveAction->trigger();
  QVERIFY(!f.window->Document().Store().IsChanged(0));
  QVERIFY(f.ui().undoAction->isEnabled());
  f.ui().undoAction->trigger();
  QCOMPARE(Line(f, 0), LineTableFixture::Lines().at(0));
  QVERIFY(f.window->Document().Store().IsChanged(0));
  f.table->ChangedOnlyBox()->click();
  QCOMPARE(f.Numbers(), (QList<int>{1, 2, 3, 4, 5, 7}));
  f.ui().redoAction->trigger();
  QCOMPARE(f.Numbers(), QList<int>{});

  f.Open(f.window->Document().CurrentPath());
  QVERIFY(!f.ui().undoAction->isEnabled());
  QVERIFY(!f.ui().redoAction->isEnabled());
  QCOMPARE(f.ui().undoAction->text(), QString::fromUtf8("元に戻す"));
  // A load that fails starts a new history too: the lines it leaves are not those of the steps.
  Update(f, 0, QStringLiteral("6"));
  QVERIFY(f.ui().undoAction->isEnabled());
  f.DropFiles({f.folder.FilePath(QStringLiteral("nothing.txt"))});
  QVERIFY(!f.ui().undoAction->isEnabled());
}

void TestUndoHistory::byteForByte_data() {
  QTest::addColumn<Steps>("steps");

  QTest::newRow("an update and its undo") << Steps([](LineTableFixture& f) {
    Update(f, 0, QStringLiteral("9"));
    f.ui().undoAction->trigger();
  });
  QTest::newRow("an update of the line with a byte of no character")
      << Steps([](LineTableFixture& f) {
           Update(f, 1, QStringLiteral("9"));
           f.ui().undoAction->trigger();
         });
  QTest::newRow("two updates of one line, both undone") << Steps([](LineTableFixture& f) {
    Update(f, 0, QStringLiteral("9"));
    Update(f, 0, QStringLiteral("8"));
    f.ui().undoAction->trigger();
    f.ui().undoAction->trigger();
  });
  QTest::newRow("undo, redo, undo") << Steps([](LineTableFixture& f) {
    Update(f, 1, QStringLiteral("9"));
    f.ui().undoAction->trigger();
    f.ui().redoAction->trigger();
    f.ui().undoAction->trigger();
  });
  QTest::newRow("a batch of every line and its undo") << Steps([](LineTableFixture& f) {
    BatchCount(f, QStringLiteral("7"));
    f.table->UndoAction()->trigger();
  });
  // The file no longer holds the lines' first bytes once the save has written the changes: the
  // undo brings back the bytes the lines held before the step, not their texts encoded anew (the
  // byte of no character could not be written at all).
  QTest::newRow("an update, a save, its undo") << Steps([](LineTableFixture& f) {
    Update(f, 0, QStringLiteral("9"));
    Update(f, 1, QStringLiteral("9"));
    f.ui().saveAction->trigger();
    f.ui().undoAction->trigger();
    f.ui().undoAction->trigger();
  });
  QTest::newRow("a batch, a save, its undo") << Steps([](LineTableFixture& f) {
    BatchCount(f, QStringLiteral("7"));
    f.ui().saveAction->trigger();
    f.table->UndoAction()->trigger();
  });
}

// Lines given their loaded texts back by an undo are written from the bytes they were read from:
// a character with two codes (0x8790 and 0x81E0 both read as U+2252) and a byte that is no
// character come back as they were.
void TestUndoHistory::byteForByte() {
  QFETCH(Steps, steps);
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  const QByteArray original =
      "forest01,120,85,5,5\tmonster\t\"\x87\x90\" 1001,10,60000,30000,0\r\n"
      "port_town,10,20,1,2\tmonster\t\"\xa0\" 1002,5,300000,150000,1\r\n"
      "cave_b1,5,5   \r\n";
  const QString path = f.folder.WriteFixture(QStringLiteral("bytes.txt"), original);
  QVERIFY(!path.isEmpty());
  f.Open(path);
  QCOMPARE(f.window->Document().Count(), 3);
  steps(f);
  QVERIFY(f.ui().saveAction->isEnabled());
  f.ui().saveAction->trigger();
  QCOMPARE(f.dialogs.messages.size(), 0);
  QCOMPARE(ReadBytes(path), original);
}

// An undo or a redo that changes the line the form shows shows it again, as a choice of its
// entry in the line list does; one that changes another line leaves the form alone.
void TestUndoHistory::theFormShowsItsLineAgain() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  const QString loaded = LineTableFixture::Lines().at(0);
  Update(f, 0, QStringLiteral("55"));
  const QString updated = Line(f, 0);
  QCOMPARE(f.ui().storedLineLabel->text(), loaded);  // the update leaves the form as it was
  f.ui().spawnXBox->setText(QStringLiteral("77"));
  f.ui().undoAction->trigger();
  QCOMPARE(f.ui().spawnXBox->text(), QStringLiteral("120"));
  QCOMPARE(f.ui().storedLineLabel->text(), loaded);
  f.ui().redoAction->trigger();
  QCOMPARE(f.ui().spawnXBox->text(), QStringLiteral("55"));
  QCOMPARE(f.ui().storedLineLabel->text(), updated);

  // Another line shown: the boxes keep what was typed.
  f.ui().pageBox->setText(QStringLiteral("1"));
  f.ui().spawnXBox->setText(QStringLiteral("66"));
  f.ui().undoAction->trigger();
  QCOMPARE(Line(f, 0), loaded);
  QCOMPARE(f.ui().spawnXBox->text(), QStringLiteral("66"));
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("1"));
}

// Ctrl+Z and Ctrl+Shift+Z take the steps in the table window; in a box, they are the box's own,
// there and in the main window, whose items have no keys.
void TestUndoHistory::keys() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  Update(f, 0, QStringLiteral("9"));
  QWidget* table = f.table->Table();
  table->setFocus();
  QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Line(f, 0), LineTableFixture::Lines().at(0));
  QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(Line(f, 0).startsWith(QStringLiteral("forest01,9,")));

  QLineEdit* filter = f.table->FilterBox();
  filter->setFocus();
  QTest::keyClicks(filter, QStringLiteral("wolf"));
  QTest::keyClick(filter, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(filter->text(), QString());
  QVERIFY(Line(f, 0).startsWith(QStringLiteral("forest01,9,")));

  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  QLineEdit* count = f.ui().countBox;
  count->setFocus();
  count->selectAll();
  QTest::keyClicks(count, QStringLiteral("42"));
  QTest::keyClick(count, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(count->text(), QStringLiteral("10"));
  QVERIFY(Line(f, 0).startsWith(QStringLiteral("forest01,9,")));
}

QTEST_MAIN(TestUndoHistory)
#include "test_undo_history.moc"
