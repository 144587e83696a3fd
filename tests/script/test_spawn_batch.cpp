// A batch change of data lines: what each kind of change makes of a line, the lines it leaves
// out and why, and what its plan of a store's lines counts and refuses.

#include "support/working_folder.h"

#include "script/line_rules.h"
#include "script/script_store.h"
#include "script/spawn_batch.h"

#include <QTest>

using namespace mobloc;
using namespace mobloc::test;

// QTest keeps the values of addColumn and QFETCH by meta-type, so both column types are declared
// to Qt here, at global scope, where the macro has to stand.
Q_DECLARE_METATYPE(BatchEdit)
Q_DECLARE_METATYPE(BatchLine::Outcome)

namespace {

// Nine pieces, counted from 0: the count 10 is piece 5, and piece 4 holds the Y range 5, a TAB,
// the type word, a TAB, the quoted name and the ID.
const QString kLine =
    QString::fromUtf8("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,10,60000,30000,0");

// Sets the count alone, so in the rows that use it no other piece may change.
BatchEdit Count(const char* count) {
  BatchEdit edit;
  edit.placeCount = QString::fromLatin1(count);
  return edit;
}

}  // namespace

class SpawnBatchTest : public QObject {
  Q_OBJECT

 private slots:
  void applies_data();
  void applies();
  void planCountsAndRefuses();
};

void SpawnBatchTest::applies_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<BatchEdit>("edit");
  QTest::addColumn<BatchLine::Outcome>("outcome");
  QTest::addColumn<QString>("expected");  // the new line when it changes

  using O = BatchLine::Outcome;
  // Starts from a fresh edit on every call, so that a row changes only what its own callable sets.
  const auto with = [](auto set) {
    BatchEdit edit;
    set(edit);
    return edit;
  };
  QTest::newRow("count") << kLine << Count("25") << O::Changed
                         << QString::fromUtf8(
                                "forest01,120,85,5,5\tmonster\t\"スライム\" 1001,25,60000,30000,0");
  QTest::newRow("both intervals and the kind")
      << kLine << with([](BatchEdit& e) {
           e.spawnInterval1 = QStringLiteral("300000");
           e.spawnInterval2 = QStringLiteral("150000");
           e.kindFlag = QStringLiteral("1");
         })
      << O::Changed
      << QString::fromUtf8("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,10,300000,150000,1");
  QTest::newRow("X range")
      << kLine << with([](BatchEdit& e) { e.rangeX = QStringLiteral("9"); }) << O::Changed
      << QString::fromUtf8("forest01,120,85,9,5\tmonster\t\"スライム\" 1001,10,60000,30000,0");
  // The Y range shares piece 4 with the monster, so the new 7 needs the whole piece written again,
  // with the name and ID taken from the line.
  QTest::newRow("Y range: piece 4 joined anew")
      << kLine << with([](BatchEdit& e) { e.rangeY = QStringLiteral("7"); }) << O::Changed
      << QString::fromUtf8("forest01,120,85,5,7\tmonster\t\"スライム\" 1001,10,60000,30000,0");
  QTest::newRow("monster: the table's name and ID")
      << kLine << with([](BatchEdit& e) {
           e.monster = BatchEdit::Monster{QStringLiteral("Forest Rat"), QStringLiteral("1002")};
         })
      << O::Changed
      << QStringLiteral("forest01,120,85,5,5\tmonster\t\"Forest Rat\" 1002,10,60000,30000,0");
  // 120 - 125 gives -5 and 85 + 15 gives 100; a negative X is written as it comes, not held at 0.
  QTest::newRow("move X and Y, below 0 too")
      << kLine << with([](BatchEdit& e) {
           e.move = BatchEdit::Move{-125, 15};
         })
      << O::Changed
      << QString::fromUtf8("forest01,-5,100,5,5\tmonster\t\"スライム\" 1001,10,60000,30000,0");
  // Setting 10 over 10 leaves nothing to write: the result's line is empty, not a copy of the old
  // one.
  QTest::newRow("the value the line has") << kLine << Count("10") << O::Same << QString();
  // Joining piece 4 anew trims the Y range and writes the type word, as the update does.
  QTest::newRow("Y range with spaces, another type word")
      << QStringLiteral("m,1,2,3, 4 \tMONSTER\t\"A\" 1001,5,6,7,0") << with([](BatchEdit& e) {
           e.monster = BatchEdit::Monster{QStringLiteral("B"), QStringLiteral("1002")};
         })
      << O::NotFormShape << QString();
  // Differs from the row above only in the type word. With monster in small letters piece 4 is
  // accepted, and " 4 " comes out as "4".
  QTest::newRow("Y range with spaces")
      << QStringLiteral("m,1,2,3, 4 \tmonster\t\"A\" 1001,5,6,7,0") << with([](BatchEdit& e) {
           e.monster = BatchEdit::Monster{QStringLiteral("B"), QStringLiteral("1002")};
         })
      << O::Changed << QStringLiteral("m,1,2,3,4\tmonster\t\"B\" 1002,5,6,7,0");
  // The count is piece 5, so piece 4 is neither refused for its shape nor written anew, and its
  // spaces and MONSTER stay.
  QTest::newRow("a count leaves piece 4 as it is")
      << QStringLiteral("m,1,2,3, 4 \tMONSTER\t\"A\" 1001,5,6,7,0") << Count("8") << O::Changed
      << QStringLiteral("m,1,2,3, 4 \tMONSTER\t\"A\" 1001,8,6,7,0");
  QTest::newRow("eight pieces") << QStringLiteral("m,1,2,3,4\tmonster\t\"A\" 1001,5,6,7")
                                << Count("8") << O::NotNinePieces << QString();
  // Quotes do not protect a comma: the name is cut in two, and the pieces after it stand one place
  // further on.
  QTest::newRow("ten pieces (a comma in the name)")
      << QStringLiteral("m,1,2,3,4\tmonster\t\"A, B\" 1001,5,6,7,0") << Count("8")
      << O::NotNinePieces << QString();
  QTest::newRow("the empty line") << QString() << Count("8") << O::NotNinePieces << QString();
  // Y is a whole number here, yet the line is left out altogether rather than moved in Y alone.
  QTest::newRow("move, X no whole number")
      << QStringLiteral("m,1.5,2,3,4\tmonster\t\"A\" 1001,5,6,7,0") << with([](BatchEdit& e) {
           e.move = BatchEdit::Move{1, 1};
         })
      << O::NotWholePlace << QString();
  QTest::newRow("move, Y with a space")
      << QStringLiteral("m,1,2 ,3,4\tmonster\t\"A\" 1001,5,6,7,0") << with([](BatchEdit& e) {
           e.move = BatchEdit::Move{1, 1};
         })
      << O::NotWholePlace << QString();
  // There are nine pieces, so the piece count passes; it is the empty piece 4 that cannot be
  // joined anew.
  QTest::newRow("Y range, empty piece 4")
      << QStringLiteral("m,1,2,3,,5,6,7,0")
      << with([](BatchEdit& e) { e.rangeY = QStringLiteral("2"); }) << O::NotFormShape << QString();
}

void SpawnBatchTest::applies() {
  QFETCH(QString, line);
  QFETCH(BatchEdit, edit);
  QFETCH(BatchLine::Outcome, outcome);
  QFETCH(QString, expected);
  const BatchLine result = ApplyBatchEdit(line, edit);
  QCOMPARE(result.outcome, outcome);
  QCOMPARE(result.line, expected);
  // The other outcomes carry no line to count.
  if (outcome == BatchLine::Outcome::Changed) {
    QCOMPARE(LineValues(result.line).CountAll(), kLinePieceCount);
  }
}

// The plan over a store's lines: the lines it changes in the order given, the others counted by
// reason, and the first new line that code page 932 cannot hold.
void SpawnBatchTest::planCountsAndRefuses() {
  WorkingFolder folder;
  QVERIFY(folder.WriteLines(QStringLiteral("plan.txt"),
                            {kLine, QStringLiteral("m,1,2,3,4\tmonster\t\"A\" 1001,5,6,7"),
                             QStringLiteral("m,1,2,3,4\tmonster\t\"A\" 1001,25,6,7,0"),
                             QStringLiteral("m,1,2,3,4\tmonster\t\"B\" 1002,9,6,7,0")}));
  ScriptStore store;
  store.Load(folder.FilePath(QStringLiteral("plan.txt")));
  const BatchPlan plan = PlanBatch(store, {3, 0, 1, 2}, Count("25"));
  QCOMPARE(plan.changes.size(), 2);
  QCOMPARE(plan.changes.at(0).index, 3);
  QCOMPARE(plan.changes.at(0).text, QStringLiteral("m,1,2,3,4\tmonster\t\"B\" 1002,25,6,7,0"));
  QCOMPARE(plan.changes.at(1).index, 0);
  QCOMPARE(plan.same, 1);
  QCOMPARE(plan.notNinePieces, 1);
  // Only the eight-piece line is left out; the line that already has 25 counts as same and not
  // here.
  QCOMPARE(plan.LeftOut(), 1);
  QCOMPARE(plan.firstUnencodable, -1);

  // A character that came into a line otherwise (no code page 932 form) stays in its new line.
  store.SetLine(2, QString::fromUtf8("m,1\u301c,2,3,4\tmonster\t\"A\" 1001,5,6,7,0"));
  const BatchPlan refused = PlanBatch(store, {0, 1, 2, 3}, Count("26"));
  QCOMPARE(refused.firstUnencodable, 2);
  QCOMPARE(refused.changes.size(), 3);
}

QTEST_GUILESS_MAIN(SpawnBatchTest)
#include "test_spawn_batch.moc"
