// Batch changes through the line table window and its dialog: each field, its refusals, the
// preview, which lines a batch acts on, and what applying does.

#include "support/fixture_world.h"
#include "support/line_table_fixture.h"

#include "script/script_document.h"
#include "ui/line_table/batch_dialog.h"
#include "ui/line_table/line_table_view.h"
#include "ui/line_table/line_table_window.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace mobloc;
using namespace mobloc::test;

namespace {

// Types `value` into the dialog's box "TextBatch<name>" in place of its text, as a user does.
void Enter(BatchDialog* dialog, const char* name, const QString& value) {
  auto* box =
      dialog->findChild<QLineEdit*>(QStringLiteral("TextBatch") + QString::fromLatin1(name));
  QVERIFY(box != nullptr);
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  LineTableFixture::Type(box, value);
}

QCheckBox* Use(BatchDialog* dialog, const char* name) {
  return dialog->findChild<QCheckBox*>(QStringLiteral("CheckBatch") + QString::fromLatin1(name));
}

void ChooseMonster(BatchDialog* dialog, int row) {
  Use(dialog, "Monster")->setChecked(true);
  dialog->findChild<QComboBox*>(QStringLiteral("ComboBatchMonster"))->setCurrentIndex(row);
}

QPushButton* Apply(BatchDialog* dialog) {
  return dialog->findChild<QPushButton*>(QStringLiteral("CommandBatchApply"));
}

QString Text(BatchDialog* dialog, const char* label) {
  return dialog->findChild<QLabel*>(QString::fromLatin1(label))->text();
}

QStringList StoreLines(const LineTableFixture& f) {
  QStringList lines;
  for (int i = 0; i < f.window->Document().Count(); ++i) {
    lines.append(f.window->Document().Store().GetLine(i));
  }
  return lines;
}

using Fill = std::function<void(BatchDialog*)>;

}  // namespace

Q_DECLARE_METATYPE(Fill)

class TestBatchChange : public QObject {
  Q_OBJECT

 private slots:
  void fields_data();
  void fields();
  void refusals_data();
  void refusals();
  void preview();
  void longPreview();
  void targets();
  void unencodableLine();
  void applyIsOneStepAndShowsTheLineAgain();
};

void TestBatchChange::fields_data() {
  QTest::addColumn<Fill>("fill");
  QTest::addColumn<QString>("line0");  // line 0 (the worked example) afterwards

  const auto line = [](const char* utf8) { return QString::fromUtf8(utf8); };
  QTest::newRow("count") << Fill([](BatchDialog* d) {
    Enter(d, "Count", QStringLiteral("25"));
  }) << line("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,25,60000,30000,0");
  QTest::newRow("count in full-width digits")
      << Fill([](BatchDialog* d) { Enter(d, "Count", QString::fromUtf8("２００")); })
      << line("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,200,60000,30000,0");
  QTest::newRow("interval 1") << Fill([](BatchDialog* d) {
    Enter(d, "Interval1", QStringLiteral("8640000"));
  }) << line("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,10,8640000,30000,0");
  QTest::newRow("interval 2") << Fill([](BatchDialog* d) {
    Enter(d, "Interval2", QStringLiteral("0"));
  }) << line("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,10,60000,0,0");
  QTest::newRow("kind") << Fill([](BatchDialog* d) { Enter(d, "Kind", QStringLiteral("1")); })
                        << line("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,10,60000,30000,1");
  QTest::newRow("X range") << Fill([](BatchDialog* d) {
    Enter(d, "RangeX", QStringLiteral("9"));
  }) << line("forest01,120,85,9,5\tmonster\t\"スライム\" 1001,10,60000,30000,0");
  QTest::newRow("Y range") << Fill([](BatchDialog* d) {
    Enter(d, "RangeY", QStringLiteral("7"));
  }) << line("forest01,120,85,5,7\tmonster\t\"スライム\" 1001,10,60000,30000,0");
  QTest::newRow("monster") << Fill([](BatchDialog* d) { ChooseMonster(d, 3); })
                           << line("forest01,120,85,5,5\tmonster\t\"Wolf\" 1100,10,60000,30000,0");
  QTest::newRow("move") << Fill([](BatchDialog* d) {
    Enter(d, "MoveX", QStringLiteral("-20"));
    Enter(d, "MoveY", QStringLiteral("15"));
  }) << line("forest01,100,100,5,5\tmonster\t\"スライム\" 1001,10,60000,30000,0");
  QTest::newRow("two fields at once") << Fill([](BatchDialog* d) {
    Enter(d, "Count", QStringLiteral("3"));
    Enter(d, "Kind", QStringLiteral("1"));
  }) << line("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,3,60000,30000,1");
}

// Each field on the selected line 0 (No.1) alone: typing into a field checks it, the preview
// shows the new line, and "適用" stores it.
void TestBatchChange::fields() {
  QFETCH(Fill, fill);
  QFETCH(QString, line0);
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  f.SelectNumbers({1});
  BatchDialog* dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  QCOMPARE(dialog->objectName(), QStringLiteral("FrBatchChange"));
  QCOMPARE(dialog->windowTitle(), QString::fromUtf8("一括変更"));
  // Nothing chosen yet: the dialog says what to do, which is no refusal to show in red.
  QVERIFY(!Apply(dialog)->isEnabled());
  QCOMPARE(dialog->Refusal(), QString::fromUtf8("変える項目にチェックを付けてください"));
  QCOMPARE(Text(dialog, "LabelBatchSummary"), dialog->Refusal());
  QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("LabelBatchRefusal"))->isHidden());
  fill(dialog);
  QCOMPARE(dialog->Refusal(), QString());
  QVERIFY(Apply(dialog)->isEnabled());
  QCOMPARE(Text(dialog, "LabelBatchSummary"), QString::fromUtf8("1 行を変更します"));
  auto* preview = dialog->findChild<QTableWidget*>(QStringLiteral("GridBatchPreview"));
  QCOMPARE(preview->rowCount(), 1);
  QCOMPARE(preview->item(0, 0)->text(), QStringLiteral("1"));
  QCOMPARE(preview->item(0, 2)->text(), QString(line0).replace(u'\t', QStringLiteral("\\t")));

  QStringList expected = LineTableFixture::Lines();
  expected[0] = line0;
  QTest::mouseClick(Apply(dialog), Qt::LeftButton);
  QCOMPARE(StoreLines(f), expected);
  QVERIFY(f.table->Batch() == nullptr);
}

void TestBatchChange::refusals_data() {
  QTest::addColumn<Fill>("fill");
  QTest::addColumn<QString>("refusal");

  const QString count = QString::fromUtf8("配置数は 0 から 200 までの整数で入れてください");
  QTest::newRow("count above 200")
      << Fill([](BatchDialog* d) { Enter(d, "Count", QStringLiteral("201")); }) << count;
  QTest::newRow("count below 0") << Fill([](BatchDialog* d) {
    Enter(d, "Count", QStringLiteral("-1"));
  }) << count;
  QTest::newRow("count with a fraction")
      << Fill([](BatchDialog* d) { Enter(d, "Count", QStringLiteral("1.5")); }) << count;
  QTest::newRow("count checked, empty")
      << Fill([](BatchDialog* d) { Use(d, "Count")->setChecked(true); }) << count;
  QTest::newRow("interval 1 above a day")
      << Fill([](BatchDialog* d) { Enter(d, "Interval1", QStringLiteral("8640001")); })
      << QString::fromUtf8("間隔1は 0 から 8640000 までの整数で入れてください");
  QTest::newRow("interval 2 no number")
      << Fill([](BatchDialog* d) { Enter(d, "Interval2", QStringLiteral("1e3")); })
      << QString::fromUtf8("間隔2は 0 から 8640000 までの整数で入れてください");
  QTest::newRow("kind 2") << Fill([](BatchDialog* d) { Enter(d, "Kind", QStringLiteral("2")); })
                          << QString::fromUtf8("種類は 0 か 1 を入れてください");
  QTest::newRow("X range of four digits")
      << Fill([](BatchDialog* d) { Enter(d, "RangeX", QStringLiteral("1000")); })
      << QString::fromUtf8("範囲Xは 0 から 999 までの整数で入れてください");
  QTest::newRow("Y range below 0")
      << Fill([](BatchDialog* d) { Enter(d, "RangeY", QStringLiteral("-3")); })
      << QString::fromUtf8("範囲Yは 0 から 999 までの整数で入れてください");
  QTest::newRow("move X too far") << Fill([](BatchDialog* d) {
    Enter(d, "MoveX", QStringLiteral("1000"));
  }) << QString::fromUtf8("X を動かす量は -999 から 999 までの整数で入れてください");
  QTest::newRow("move Y no number")
      << Fill([](BatchDialog* d) { Enter(d, "MoveY", QStringLiteral("up")); })
      << QString::fromUtf8("Y を動かす量は -999 から 999 までの整数で入れてください");
  QTest::newRow("a monster whose name has a comma")
      << Fill([](BatchDialog* d) { ChooseMonster(d, 5); })
      << QString::fromUtf8(
             "モンスター「王冠の騎士, 第二形態」の名前にはカンマがあり、行に書くと行が壊れます");
  QTest::newRow("a monster whose ID has five characters")
      << Fill([](BatchDialog* d) { ChooseMonster(d, 6); })
      << QString::fromUtf8(
             "モンスターの ID「10001」は 4 文字でないため、行に書くと別の ID として読まれます");
  // A sound field does not hide a refused one.
  QTest::newRow("a sound count, a refused kind") << Fill([](BatchDialog* d) {
    Enter(d, "Count", QStringLiteral("20"));
    Enter(d, "Kind", QStringLiteral("5"));
  }) << QString::fromUtf8("種類は 0 か 1 を入れてください");
}

// A value the form would not take is refused in the dialog: the reason shows above the preview,
// "適用" stays disabled and nothing is stored or clamped.
void TestBatchChange::refusals() {
  QFETCH(Fill, fill);
  QFETCH(QString, refusal);
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  BatchDialog* dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  fill(dialog);
  QCOMPARE(dialog->Refusal(), refusal);
  QCOMPARE(Text(dialog, "LabelBatchRefusal"), refusal);
  QVERIFY(!Apply(dialog)->isEnabled());
  QCOMPARE(dialog->findChild<QTableWidget*>(QStringLiteral("GridBatchPreview"))->rowCount(), 0);
  QTest::mouseClick(Apply(dialog), Qt::LeftButton);
  QCOMPARE(StoreLines(f), LineTableFixture::Lines());
  QVERIFY(!f.ui().undoAction->isEnabled());
}

// The preview counts the lines that change, stay and are left out, and shows the first ones old
// and new.
void TestBatchChange::preview() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  BatchDialog* dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  QCOMPARE(Text(dialog, "LabelBatchTarget"),
           QString::fromUtf8("一覧に表示している 7 行を変えます（行を選ぶと選んだ行だけ）"));
  Enter(dialog, "Count", QStringLiteral("8"));  // No.5 has 8 already; No.6 has no values
  QCOMPARE(Text(dialog, "LabelBatchSummary"),
           QString::fromUtf8("5 行を変更します\n"
                             "1 行は今と同じです\n"
                             "1 行はカンマ区切りの項目が 9 個でないため対象外です"));
  auto* preview = dialog->findChild<QTableWidget*>(QStringLiteral("GridBatchPreview"));
  QStringList numbers;
  for (int row = 0; row < preview->rowCount(); ++row) {
    numbers.append(preview->item(row, 0)->text());
  }
  QCOMPARE(numbers, QString::fromUtf8("1|2|3|4|7").split(u'|'));
  QCOMPARE(preview->item(1, 1)->text(),
           QString(LineTableFixture::Lines().at(1)).replace(u'\t', QStringLiteral("\\t")));
  QCOMPARE(preview->item(1, 2)->text(),
           QStringLiteral("port_town,10,20,1,2\\tmonster\\t\"Forest Rat\" 1002,8,300000,150000,1"));

  // A move leaves out the lines whose X or Y is no whole number; the monster part's shape
  // matters to the monster and the Y range only.
  QVERIFY(f.OpenLines({QStringLiteral("forest01,1.5,2,3,4\tmonster\t\"A\" 1001,5,6,7,0"),
                       QStringLiteral("forest01,1,2,3,4\tMONSTER\t\"A\" 1001,5,6,7,0")}));
  dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  Enter(dialog, "MoveX", QStringLiteral("1"));
  QCOMPARE(Text(dialog, "LabelBatchSummary"),
           QString::fromUtf8("1 行を変更します\n1 行は X か Y が整数でないため対象外です"));
  Use(dialog, "Move")->setChecked(false);
  ChooseMonster(dialog, 1);
  QCOMPARE(Text(dialog, "LabelBatchSummary"),
           QString::fromUtf8("1 行を変更します\n"
                             "1 行はモンスターの部分がフォームの書く形でないため対象外です"));
}

// The preview lists the first 50 lines and counts the rest.
void TestBatchChange::longPreview() {
  LineTableFixture f;
  QVERIFY(f.OpenLines(world::DataLines(60)));
  BatchDialog* dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  Enter(dialog, "Count", QStringLiteral("199"));
  QCOMPARE(Text(dialog, "LabelBatchSummary"), QString::fromUtf8("60 行を変更します\nほか 10 行"));
  QCOMPARE(dialog->findChild<QTableWidget*>(QStringLiteral("GridBatchPreview"))->rowCount(), 50);
}

// A batch acts on the selected lines, or on every line the filter shows when none is selected.
void TestBatchChange::targets() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  f.SelectNumbers({4, 2});
  BatchDialog* dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  QCOMPARE(Text(dialog, "LabelBatchTarget"), QString::fromUtf8("選択した 2 行を変えます"));
  Enter(dialog, "Kind", QStringLiteral("1"));  // No.2 is of kind 1 already
  QCOMPARE(dialog->Plan().changes.size(), 1);
  QCOMPARE(dialog->Plan().changes.at(0).index, 3);
  dialog->reject();

  f.table->Table()->clearSelection();
  f.Filter(QStringLiteral("wolf"));
  dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  QCOMPARE(Text(dialog, "LabelBatchTarget"),
           QString::fromUtf8("一覧に表示している 2 行を変えます（行を選ぶと選んだ行だけ）"));
  Enter(dialog, "Count", QStringLiteral("50"));
  QTest::mouseClick(Apply(dialog), Qt::LeftButton);
  const QStringList lines = StoreLines(f);
  QStringList expected = LineTableFixture::Lines();
  expected[2].replace(QStringLiteral(",12,"), QStringLiteral(",50,"));
  expected[6].replace(QStringLiteral(",1,60000"), QStringLiteral(",50,60000"));
  QCOMPARE(lines, expected);
  // Cancelled, a dialog changes nothing.
  dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  Enter(dialog, "Count", QStringLiteral("60"));
  dialog->findChild<QPushButton*>(QStringLiteral("CommandBatchCancel"))->click();
  QCOMPARE(StoreLines(f), expected);
}

// A new line that the file cannot hold is refused, as the save would refuse it.
void TestBatchChange::unencodableLine() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  f.ui().pageBox->setText(QStringLiteral("1"));
  f.ui().spawnXBox->setText(QString::fromUtf8("1\u301c"));  // WAVE DASH: not in code page 932
  f.ui().updateAction->trigger();
  BatchDialog* dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  Enter(dialog, "Count", QStringLiteral("9"));
  QCOMPARE(
      dialog->Refusal(),
      QString::fromUtf8(
          "No.2 の新しい行に、ファイルに書き込めない文字（シフトJISにない文字）が含まれています"));
  QVERIFY(!Apply(dialog)->isEnabled());
}

// Applying is one step of the history, named after the lines it changed; the form shows its line
// again when the batch changed it, as a choice of its entry in the line list does.
void TestBatchChange::applyIsOneStepAndShowsTheLineAgain() {
  LineTableFixture f;
  QVERIFY(f.OpenLines());
  f.ui().pageBox->setText(QStringLiteral("2"));
  f.ui().countBox->setText(QStringLiteral("99"));  // typed, not stored
  BatchDialog* dialog = f.OpenBatch();
  QVERIFY(dialog != nullptr);
  Enter(dialog, "Interval2", QStringLiteral("1000"));
  QTest::mouseClick(Apply(dialog), Qt::LeftButton);
  QCOMPARE(f.ui().undoAction->text(), QString::fromUtf8("元に戻す: 一括変更 6 行"));
  QCOMPARE(f.table->UndoAction()->text(), QString::fromUtf8("元に戻す: 一括変更 6 行"));
  const QString stored = f.window->Document().Store().GetLine(2);
  QCOMPARE(f.ui().storedLineLabel->text(), stored);
  QCOMPARE(f.ui().interval2Box->text(), QStringLiteral("1000"));
  QCOMPARE(f.ui().countBox->text(), QStringLiteral("12"));
  QCOMPARE(f.ui().lineList->CurrentRow(), 2);
  f.ui().undoAction->trigger();
  QCOMPARE(StoreLines(f), LineTableFixture::Lines());
  QCOMPARE(f.ui().interval2Box->text(), QStringLiteral("30000"));
}

QTEST_MAIN(TestBatchChange)
#include "test_batch_change.moc"
