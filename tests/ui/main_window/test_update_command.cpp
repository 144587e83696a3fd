// The interval presets, the update command (by button and by shortcut) and the
// new-placement switch, on a window that has opened a small script.

#include "support/bytes.h"
#include "support/editor_fixture.h"

#include "script/spawn_compose.h"
#include "ui/widgets/cut_text.h"
#include "ui/widgets/typing_limit_edit.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace mobloc::test {
namespace {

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

class UpdateCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void presetsFillBothIntervals_data();
  void presetsFillBothIntervals();
  void buttonChecksTheFieldShortcutDoesNot_data();
  void buttonChecksTheFieldShortcutDoesNot();
  void updateOfTheShownLineGivesItBack();
  void updateStoresOnlyInTheSlotOfAValidPage_data();
  void updateStoresOnlyInTheSlotOfAValidPage();
  void newPlacementModeToggles();
  void longPiecesComeBackWhole_data();
  void longPiecesComeBackWhole();
};

void UpdateCommandTest::presetsFillBothIntervals_data() {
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

void UpdateCommandTest::presetsFillBothIntervals() {
  QFETCH(QString, button);
  QFETCH(QString, interval1);
  QFETCH(QString, interval2);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.FieldBox(5)->setText(QStringLiteral("x"));
  f.FieldBox(6)->setText(QStringLiteral("y"));

  auto* preset = f.window->findChild<QPushButton*>(button);
  QVERIFY(preset != nullptr);
  QTest::mouseClick(preset, Qt::LeftButton);

  QCOMPARE(f.FieldBox(5)->text(), interval1);
  QCOMPARE(f.FieldBox(6)->text(), interval2);
}

void UpdateCommandTest::buttonChecksTheFieldShortcutDoesNot_data() {
  QTest::addColumn<bool>("byButton");
  QTest::addColumn<QString>("storedCount");

  QTest::newRow("Ctrl+S") << false << "250";
  QTest::newRow("click update") << true << "200";
}

// "250" typed into the count: the shortcut leaves the focus (and the text) as it is, the
// button first takes the focus, which clamps the count.
void UpdateCommandTest::buttonChecksTheFieldShortcutDoesNot() {
  QFETCH(bool, byButton);
  QFETCH(QString, storedCount);
  OpenedEditor f;
  QVERIFY(f.ready);
  QTest::mouseClick(f.FieldBox(4), Qt::LeftButton);
  QTest::keyClicks(f.FieldBox(4), QStringLiteral("250"));
  QCOMPARE(f.FieldBox(4)->text(), QStringLiteral("250"));

  if (byButton) {
    QTest::mouseClick(f.ui().updateButton, Qt::LeftButton);
  } else {
    QTest::keyClick(f.FieldBox(4), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), f.FieldBox(4));
  }

  QCOMPARE(Pieces(f.window->Document().Store().GetLine(0)).value(5), storedCount);
  QCOMPARE(f.FieldBox(4)->text(), storedCount);
  QVERIFY(f.ui().saveAction->isEnabled());
}

// With the pickers following the line, an update writes the shown line back unchanged, and
// only the update enables saving.
void UpdateCommandTest::updateOfTheShownLineGivesItBack() {
  OpenedEditor f;
  QVERIFY(f.ready);
  QVERIFY(!f.ui().saveAction->isEnabled());
  const std::vector<QString> before = AllSlots(f.window->Document().Store());

  QTest::mouseClick(f.ui().updateButton, Qt::LeftButton);

  QCOMPARE(f.window->Document().Store().GetLine(0), EditorFixture::WorkedExample());
  QCOMPARE(ChangedSlots(before, AllSlots(f.window->Document().Store())), QList<int>());
  QCOMPARE(f.ui().monsterPartBox->text(), QString::fromUtf8("5\tmonster\t\"スライム\" 1001"));
  QVERIFY(f.ui().saveAction->isEnabled());
}

void UpdateCommandTest::updateStoresOnlyInTheSlotOfAValidPage_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<int>("slot");  // -1: nothing stored

  QTest::newRow("empty") << "" << -1;
  QTest::newRow("letters") << "abc" << -1;
  QTest::newRow("past the slots") << "10000" << -1;
  QTest::newRow("rounds past the slots") << "9999.5" << -1;
  QTest::newRow("beyond 32 bits") << "1e12" << -1;
  QTest::newRow("beyond the double range") << "1e400" << -1;
  QTest::newRow("below the double range") << "-1e400" << -1;
  QTest::newRow("shown line") << "0" << 0;
  QTest::newRow("last slot") << "9999.4" << 9999;
  QTest::newRow("beyond the data lines") << "5" << 5;
  QTest::newRow("half to even") << "0.5" << 0;
}

// Steps 1 and 2 always run: Text1(3) is trimmed (spaces only), Text1S rebuilt and saving
// enabled; a line is stored only for a page whose rounded value is a slot.
void UpdateCommandTest::updateStoresOnlyInTheSlotOfAValidPage() {
  QFETCH(QString, page);
  QFETCH(int, slot);
  OpenedEditor f;
  QVERIFY(f.ready);
  f.ui().pageBox->setText(page);  // the show-line procedure may report a page past the lines
  f.dialogs.messages.clear();
  f.FieldBox(0)->setText(QStringLiteral("33"));
  f.FieldBox(3)->setText(QStringLiteral(" 7\t "));
  const std::vector<QString> before = AllSlots(f.window->Document().Store());

  f.ui().updateAction->trigger();

  QCOMPARE(f.FieldBox(3)->text(), QStringLiteral("7\t"));
  const QString part = ComposeMonsterPart(QStringLiteral("7\t"), QStringLiteral("monster"),
                                          QString::fromUtf8("スライム"), QStringLiteral("1001"));
  QCOMPARE(f.ui().monsterPartBox->text(), part);
  QVERIFY(f.ui().saveAction->isEnabled());
  const QList<int> changed = ChangedSlots(before, AllSlots(f.window->Document().Store()));
  if (slot < 0) {
    QCOMPARE(changed, QList<int>());
  } else {
    QCOMPARE(changed, QList<int>{slot});
    const QString expected =
        QStringLiteral("forest01,33,85,5,") + part + QStringLiteral(",10,60000,30000,0");
    QCOMPARE(f.window->Document().Store().GetLine(slot), expected);
  }
  QCOMPARE(f.window->Document().Store().Count(), 2);
  QVERIFY(f.dialogs.messages.isEmpty());
}

// Ctrl+I twice: the append button takes the page number's place and gives it back.
void UpdateCommandTest::newPlacementModeToggles() {
  OpenedEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.ui().newPlacementButton->isHidden());

  QTest::keyClick(f.window.get(), Qt::Key_I, Qt::ControlModifier);
  QVERIFY(f.ui().newPlacementSwitchAction->isChecked());
  QVERIFY(f.ui().newPlacementButton->isVisible());
  QVERIFY(f.ui().pageBox->isHidden());

  QTest::keyClick(f.window.get(), Qt::Key_I, Qt::ControlModifier);
  QVERIFY(!f.ui().newPlacementSwitchAction->isChecked());
  QVERIFY(f.ui().newPlacementButton->isHidden());
  QVERIFY(f.ui().pageBox->isVisible());
}

void UpdateCommandTest::longPiecesComeBackWhole_data() {
  QTest::addColumn<int>("piece");  // the comma piece of the worked example made long
  QTest::addColumn<int>("box");    // the Text1 element that shows it
  QTest::newRow("X, typing limit 3") << 1 << 0;
  QTest::newRow("Y range, inside the monster part") << 4 << 3;
  QTest::newRow("count, typing limit 3") << 5 << 4;
  QTest::newRow("interval, typing limit 7") << 6 << 5;
  QTest::newRow("kind, no typing limit") << 8 << 7;
}

// A stored line with a piece of 40,000 characters, longer than QLineEdit's default maximum
// length: shown, updated and saved, it comes back whole.
void UpdateCommandTest::longPiecesComeBackWhole() {
  QFETCH(int, piece);
  QFETCH(int, box);
  const QString longText(40000, QLatin1Char('7'));
  QStringList pieces = EditorFixture::WorkedExample().split(QLatin1Char(','));
  pieces[piece] =
      piece == 4 ? longText + QString::fromUtf8("\tmonster\t\"スライム\" 1001") : longText;
  const QString line = pieces.join(QLatin1Char(','));
  EditorFixture f;
  QVERIFY(f.Start());
  QVERIFY(f.OpenScript({line}));

  // The label draws the start; the box keeps its piece whole.
  QCOMPARE(f.ui().storedLineLabel->text(), CutText(line, kDrawnTextLimit));
  QCOMPARE(f.FieldBox(box)->text(), longText);
  QVERIFY(dynamic_cast<TypingLimitEdit*>(f.FieldBox(box))->DrawnCut());
  f.ui().updateAction->trigger();
  QCOMPARE(f.window->Document().Store().GetLine(0), line);
  f.ui().saveAction->trigger();

  QCOMPARE(ReadBytes(f.window->Document().Store().CurrentPath()), Cp932(line) + QByteArray("\r\n"));
  QVERIFY(f.dialogs.messages.isEmpty());
}

}  // namespace mobloc::test

QTEST_MAIN(mobloc::test::UpdateCommandTest)

#include "test_update_command.moc"
