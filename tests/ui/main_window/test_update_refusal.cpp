// The update's refusals, through the real window. A line that lacks a comma piece fills the
// form only up to it, and the boxes after it keep the previous line's values: an update (the
// button and Ctrl+S alike) stores nothing while a field holds such a value that the user has not
// set since the line was shown, and says which. A monster whose table name holds a comma makes
// no line, neither by an update nor by a new placement.

#include "support/bytes.h"
#include "support/editor_fixture.h"
#include "support/expected_texts.h"
#include "support/fixture_world.h"

#include "script/script_document.h"
#include "ui/map_window/map_window.h"
#include "ui/map_window/picture_box.h"
#include "ui/widgets/list_box.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace mobloc::test {
namespace {

// The fields an update composes, in the order a refusal names them.
enum Field { Map, X, Y, RangeX, RangeY, Monster, Count, Interval1, Interval2, Kind };

// Their labels' captions, in that order.
const QStringList kCaptions = {
    QString::fromUtf8("配置場所"),         QString::fromUtf8("出現位置(Ｘ座標)"),
    QString::fromUtf8("出現位置(Ｙ座標)"), QString::fromUtf8("Ｘからの出現範囲"),
    QString::fromUtf8("Ｙからの出現範囲"), QString::fromUtf8("配置モンスター名"),
    QString::fromUtf8("配置数(MAX200)"),   QString::fromUtf8("出現間隔(ﾐﾘ秒)"),
    QString::fromUtf8("出現間隔2"),        QString::fromUtf8("種類？(0/1)"),
};

// The field box of each field after the map (X to the kind flag), by its index in the form's
// control array; -1 for the map and the monster.
int BoxIndex(Field field) {
  constexpr int kIndex[] = {-1, 0, 1, 2, 3, -1, 4, 5, 6, 7};
  return kIndex[field];
}

// The world's port_town placement cut after its first `pieces` comma pieces; shown after the
// worked example, whose values its missing pieces leave in the form.
QString ShortLine(int pieces) {
  return world::PortTownPlacement().split(QLatin1Char(',')).mid(0, pieces).join(QLatin1Char(','));
}

// The fields that such a line does not fill: all of them below five pieces (no monster part),
// else those after its last piece, and the Y range and the monster, which the parse reads last.
QList<Field> Unfilled(int pieces) {
  if (pieces < 5) {
    return {Map, X, Y, RangeX, RangeY, Monster, Count, Interval1, Interval2, Kind};
  }
  QList<Field> unfilled{RangeY, Monster};
  const Field afterPart[] = {Count, Interval1, Interval2, Kind};
  for (int piece = 5; piece <= 8; ++piece) {
    if (piece >= pieces) {
      unfilled.append(afterPart[piece - 5]);
    }
  }
  return unfilled;
}

QStringList CaptionsOf(const QList<Field>& fields) {
  QStringList captions;
  for (const Field field : fields) {
    captions.append(kCaptions[field]);
  }
  return captions;
}

// The ways of setting a field.
enum class Way {
  Typing,             // into its box: the map name, the monster ID, a field box
  MapDropDown,        // the map picked from Combo1A
  MonsterByName,      // the monster picked from Combo1B1
  MonsterById,        // the monster picked from Combo1B2
  PressOnMap,         // X and Y
  ClearButton,        // the map window's "配置指定を解除": X, Y and both ranges
  Preset,             // "１０分": both intervals
  LeaveAfterFocusing  // a click into the box and one out of it
};

// The fields that `way` sets, `field` being the one it is used on where it sets one.
QList<Field> SetBy(Way way, Field field) {
  switch (way) {
    case Way::PressOnMap:
      return {X, Y};
    case Way::ClearButton:
      return {X, Y, RangeX, RangeY};
    case Way::Preset:
      return {Interval1, Interval2};
    default:
      return {field};
  }
}

// Replaces the text of `box` by typing, as a user does: a click into it, Ctrl+A and the text.
void TypeInto(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
}

// Picks entry `row` of a drop-down: its list opened by a click, the arrow keys, Return.
void Pick(QComboBox* combo, int row) {
  QTest::mouseClick(combo, Qt::LeftButton);
  QVERIFY(combo->view()->isVisible());
  while (combo->view()->currentIndex().row() != row) {
    QTest::keyClick(combo->view(),
                    combo->view()->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
  }
  QTest::keyClick(combo->view(), Qt::Key_Return);
  QCOMPARE(combo->currentIndex(), row);
}

// A window that has opened the worked example (line 0), the short line of `pieces` (line 1)
// and the worked example again (line 2), shown line 0 with the focus in X and then line 1.
struct ShortLineEditor : EditorFixture {
  bool ready = false;

  explicit ShortLineEditor(int pieces) {
    ready = Start() &&
            OpenScript({QStringLiteral("// a complete line, a short one, a complete one"),
                        WorkedExample(), ShortLine(pieces), WorkedExample()}) &&
            Activate();
    if (ready) {
      FocusField(0);  // before the short line is shown: leaving it later sets nothing
      ui().pageBox->setText(QStringLiteral("1"));
      ready = ui().storedLineLabel->text() == ShortLine(pieces);
    }
  }

  // Sets `field` by `way`.
  void Set(Way way, Field field) {
    switch (way) {
      case Way::Typing:
        if (field == Map) {
          TypeInto(ui().mapNameBox, QStringLiteral("port_town"));
        } else if (field == Monster) {
          ui().debugSwitchAction->trigger();  // the ID box is in the debug panel
          TypeInto(ui().monsterIdBox, QStringLiteral("1002"));
        } else {
          TypeInto(FieldBox(BoxIndex(field)), QStringLiteral("1"));
        }
        break;
      case Way::MapDropDown:
        Pick(ui().mapCombo, 1);  // 港町, port_town
        break;
      case Way::MonsterByName:
        Pick(ui().monsterNameCombo, 1);  // Forest Rat
        break;
      case Way::MonsterById:
        Pick(ui().monsterIdCombo, 1);  // 1002
        break;
      case Way::PressOnMap: {
        PictureBox* picture = window->Map().Picture();
        const QPoint at = picture->contentsRect().topLeft() + QPoint(20, 20);
        QTest::mousePress(picture, Qt::LeftButton, {}, at);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, at);
        break;
      }
      case Way::ClearButton:
        QTest::mouseClick(window->Map().findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        break;
      case Way::Preset:
        QTest::mouseClick(ui().tenMinutesButton, Qt::LeftButton);
        break;
      case Way::LeaveAfterFocusing:
        // From outside the box: X has had the focus since before the line was shown.
        QTest::mouseClick(ui().pageBox, Qt::LeftButton);
        QTest::mouseClick(FieldBox(BoxIndex(field)), Qt::LeftButton);
        QTest::mouseClick(ui().pageBox, Qt::LeftButton);
        break;
    }
  }

  // Ctrl+S, from the menu item: true when it stored a line, false when it was refused (and
  // said so with `captions`, having changed nothing); the test fails otherwise.
  bool Update(const QStringList& captions) {
    const QString stored = window->Document().Store().GetLine(1);
    dialogs.messages.clear();
    ui().updateAction->trigger();
    if (captions.isEmpty()) {
      [&] {
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.LastText()));
        QVERIFY(window->Document().Store().GetLine(1) != stored);
      }();
      return true;
    }
    [&] {
      QCOMPARE(dialogs.messages.size(), 1);
      QCOMPARE(dialogs.messages.first().title, kCannotUpdateTitle);
      QCOMPARE(dialogs.messages.first().text, UpdateRefusedText(captions));
      QCOMPARE(window->Document().Store().GetLine(1), stored);
    }();
    return false;
  }

  // The texts of every box a line fills and the monster part, and the selected rows of the
  // map and monster lists.
  QStringList FormState() const {
    QStringList state;
    for (const QLineEdit* box :
         {ui().mapNameBox, ui().spawnXBox, ui().spawnYBox, ui().rangeXBox, ui().rangeYBox,
          ui().countBox, ui().interval1Box, ui().interval2Box, ui().kindFlagBox,
          ui().monsterPartBox, ui().monsterIdBox, ui().typeWordBox}) {
      state.append(box->text());
    }
    for (const ListBox* list : {ui().mapList, ui().monsterNameList, ui().monsterIdList}) {
      state.append(QString::number(list->CurrentRow()));
    }
    return state;
  }
};

}  // namespace

class UpdateRefusalTest : public QObject {
  Q_OBJECT

 private slots:
  void refusedUpdateChangesNothing_data();
  void refusedUpdateChangesNothing();
  void eachWaySetsItsField_data();
  void eachWaySetsItsField();
  void allFieldsSetStoresTheLine_data();
  void allFieldsSetStoresTheLine();
  void onlyTheUserSetsAField();
  void commaInMonsterName_data();
  void commaInMonsterName();
};

void UpdateRefusalTest::refusedUpdateChangesNothing_data() {
  QTest::addColumn<int>("pieces");
  QTest::addColumn<bool>("byButton");
  for (const int pieces : {4, 5, 7, 8}) {
    QTest::addRow("%d pieces, Ctrl+S", pieces) << pieces << false;
    QTest::addRow("%d pieces, the update button", pieces) << pieces << true;
  }
}

// The message names the fields the line did not fill, in the form's order: X among them for
// a line without a monster part, though the button's click takes the focus out of X, which had
// it before the line was shown. Nothing changes: not the store, not a box, not the pickers, and
// saving does not become possible.
void UpdateRefusalTest::refusedUpdateChangesNothing() {
  QFETCH(int, pieces);
  QFETCH(bool, byButton);
  ShortLineEditor f(pieces);
  QVERIFY(f.ready);
  const QStringList form = f.FormState();
  const quint64 revision = f.window->Document().Revision();
  f.dialogs.messages.clear();

  if (byButton) {
    QTest::mouseClick(f.ui().updateButton, Qt::LeftButton);
  } else {
    QTest::keyClick(f.FieldBox(0), Qt::Key_S, Qt::ControlModifier);
  }

  QCOMPARE(f.dialogs.messages.size(), 1);
  const ScriptedDialogs::Shown& shown = f.dialogs.messages.first();
  QCOMPARE(shown.title, kCannotUpdateTitle);
  QCOMPARE(shown.text, UpdateRefusedText(CaptionsOf(Unfilled(pieces))));
  QCOMPARE(shown.icon, Dialogs::Icon::Exclamation);
  QCOMPARE(shown.buttons, Dialogs::Buttons::Ok);
  QCOMPARE(shown.parent, f.window.get());
  QCOMPARE(f.window->Document().Revision(), revision);
  QCOMPARE(f.window->Document().Store().GetLine(1), ShortLine(pieces));
  QCOMPARE(f.FormState(), form);
  QCOMPARE(f.ui().storedLineLabel->text(), ShortLine(pieces));
  QVERIFY(!f.ui().saveAction->isEnabled());
}

void UpdateRefusalTest::eachWaySetsItsField_data() {
  QTest::addColumn<int>("pieces");
  QTest::addColumn<Way>("way");
  QTest::addColumn<int>("field");

  const auto add = [](int pieces, Way way, Field field, const char* how) {
    QTest::addRow("%d pieces: %s %s", pieces, how, kCaptions[field].toUtf8().constData())
        << pieces << way << static_cast<int>(field);
  };
  for (const int pieces : {4, 5, 7, 8}) {
    const QList<Field> unfilled = Unfilled(pieces);
    for (const Field field : unfilled) {
      add(pieces, Way::Typing, field, "typing into");
      if (BoxIndex(field) >= 0) {
        add(pieces, Way::LeaveAfterFocusing, field, "leaving after focusing");
      }
    }
    if (unfilled.contains(Map)) {
      add(pieces, Way::MapDropDown, Map, "the drop-down of");
    }
    add(pieces, Way::MonsterByName, Monster, "the name drop-down of");
    add(pieces, Way::MonsterById, Monster, "the ID drop-down of");
    if (unfilled.contains(X)) {
      add(pieces, Way::PressOnMap, X, "a press on the map for");
    }
    add(pieces, Way::ClearButton, RangeY, "the map window's clear button for");
    if (unfilled.contains(Interval2)) {
      add(pieces, Way::Preset, Interval2, "a preset for");
    }
  }
}

// One way of setting one field: the next update names every unfilled field but those set.
void UpdateRefusalTest::eachWaySetsItsField() {
  QFETCH(int, pieces);
  QFETCH(Way, way);
  QFETCH(int, field);
  ShortLineEditor f(pieces);
  QVERIFY(f.ready);

  f.Set(way, static_cast<Field>(field));
  if (QTest::currentTestFailed()) {
    return;
  }

  QList<Field> expected = Unfilled(pieces);
  for (const Field set : SetBy(way, static_cast<Field>(field))) {
    expected.removeAll(set);
  }
  QVERIFY(!expected.isEmpty());  // no single way sets every field a short line leaves
  QVERIFY(!f.Update(CaptionsOf(expected)));
}

void UpdateRefusalTest::allFieldsSetStoresTheLine_data() {
  QTest::addColumn<int>("pieces");
  for (const int pieces : {4, 5, 7, 8}) {
    QTest::addRow("%d pieces", pieces) << pieces;
  }
}

// Once every field the line did not fill is set (typed, the monster picked), the update stores
// the line as usual: this line's own values where it had them, the typed ones elsewhere.
void UpdateRefusalTest::allFieldsSetStoresTheLine() {
  QFETCH(int, pieces);
  ShortLineEditor f(pieces);
  QVERIFY(f.ready);
  QStringList expected = world::PortTownPlacement().split(QLatin1Char(','));
  expected[4] = QStringLiteral("2\tmonster\t\"Forest Rat\" 1002");
  for (const Field field : Unfilled(pieces)) {
    if (field == Monster) {
      f.Set(Way::MonsterByName, field);
    } else {
      f.Set(Way::Typing, field);
      constexpr int kPieceOf[] = {0, 1, 2, 3, -1, -1, 5, 6, 7, 8};
      if (field == RangeY) {
        expected[4].replace(0, 1, QStringLiteral("1"));
      } else if (field != Map) {
        expected[kPieceOf[field]] = QStringLiteral("1");
      }
    }
    QVERIFY(!QTest::currentTestFailed());
  }

  QVERIFY(f.Update({}));
  QCOMPARE(f.window->Document().Store().GetLine(1), expected.join(QLatin1Char(',')));
  QVERIFY(f.ui().saveAction->isEnabled());
  // Another update of the same line asks for nothing again.
  QVERIFY(f.dialogs.messages.isEmpty());
  f.ui().updateAction->trigger();
  QVERIFY(f.dialogs.messages.isEmpty());
}

// What is not the user's setting counts for nothing: a box focused and not left yet, a box
// focused before the line was shown and left after it, a value set for the line shown before.
// Showing the line again starts afresh; a complete line is stored without a question.
void UpdateRefusalTest::onlyTheUserSetsAField() {
  ShortLineEditor f(8);
  QVERIFY(f.ready);
  const QStringList unfilled = CaptionsOf(Unfilled(8));  // Y range, monster, kind

  QTest::mouseClick(f.FieldBox(BoxIndex(Kind)), Qt::LeftButton);
  QVERIFY(!f.Update(unfilled));  // the kind's box has the focus, but was not left
  QTest::keyClick(f.FieldBox(BoxIndex(Kind)), Qt::Key_Tab);
  QVERIFY(!f.Update(CaptionsOf({RangeY, Monster})));

  // The line shown again: what was set is set no more.
  QTest::mouseClick(f.ui().previousLineButton, Qt::LeftButton);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0"));
  TypeInto(f.FieldBox(BoxIndex(RangeY)), QStringLiteral("3"));  // on the complete line 0
  QTest::mouseClick(f.ui().nextLineButton, Qt::LeftButton);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("1"));
  QVERIFY(!f.Update(unfilled));

  // ">>" from inside a box: that box was focused before line 2 was shown, which fills every
  // field; then back to line 1 with the focus still there, and out of it.
  f.FocusField(BoxIndex(Kind));
  f.ui().nextLineAction->trigger();
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("2"));
  const QString complete = f.window->Document().Store().GetLine(2);
  f.dialogs.messages.clear();
  QTest::keyClick(f.FieldBox(BoxIndex(Kind)), Qt::Key_S, Qt::ControlModifier);
  QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
  QCOMPARE(f.window->Document().Store().GetLine(2), complete);
  f.ui().previousLineAction->trigger();
  QTest::keyClick(f.FieldBox(BoxIndex(Kind)), Qt::Key_Tab);
  QVERIFY(!f.Update(unfilled));
}

void UpdateRefusalTest::commaInMonsterName_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("name");
  const QString comma = QString::fromUtf8("王冠の騎士, 第二形態");
  const QString lineBreak = QString::fromUtf8("王冠の騎士\r\n第二形態");
  for (const auto& [what, name] :
       {std::pair{"a comma", comma}, std::pair{"a line break", lineBreak}}) {
    QTest::addRow("Ctrl+S, %s", what) << QStringLiteral("Ctrl+S") << name;
    QTest::addRow("the update button, %s", what) << QStringLiteral("button") << name;
    QTest::addRow("a new placement, %s", what) << QStringLiteral("new placement") << name;
  }
}

// The table's name of monster 1078 holds a comma or a line break (both legal in its quotes): no
// line is made for it, and the message says which.
void UpdateRefusalTest::commaInMonsterName() {
  QFETCH(QString, command);
  QFETCH(QString, name);
  EditorFixture f;
  QStringList monsters = world::MonsterRecords();
  monsters.append(WorkingFolder::MonsterRecord(QStringLiteral("1078"), u'"' + name + u'"'));
  QVERIFY(f.Start(world::MapRecords(), monsters));
  const QString line =
      QString::fromUtf8("forest01,120,85,5,5\tmonster\t\"王冠の騎士\" 1078,10,60000,30000,0");
  QVERIFY(f.OpenScript({line}));
  QVERIFY(f.Activate());
  QCOMPARE(f.ui().monsterNameCombo->currentText(), name);
  const QString path = f.window->Document().CurrentPath();
  const QByteArray file = ReadBytes(path);
  const QString part = f.ui().monsterPartBox->text();
  f.dialogs.messages.clear();

  if (command == QStringLiteral("Ctrl+S")) {
    f.ui().updateAction->trigger();
  } else if (command == QStringLiteral("button")) {
    QTest::mouseClick(f.ui().updateButton, Qt::LeftButton);
  } else {
    f.ui().newPlacementSwitchAction->trigger();
    QTest::mouseClick(f.ui().newPlacementButton, Qt::LeftButton);
  }

  const bool update = command != QStringLiteral("new placement");
  QCOMPARE(f.dialogs.messages.size(), 1);  // no question before a new placement either
  QCOMPARE(f.dialogs.messages.first().title, update ? kCannotUpdateTitle : kCannotAddTitle);
  QCOMPARE(f.dialogs.messages.first().text,
           MonsterNameRefusalText(name, QStringLiteral("1078"), update));
  QCOMPARE(f.dialogs.messages.first().icon, Dialogs::Icon::Exclamation);
  QCOMPARE(f.window->Document().Store().GetLine(0), line);
  QCOMPARE(f.ui().monsterPartBox->text(), part);
  QCOMPARE(ReadBytes(path), file);
  QCOMPARE(f.window->Document().Count(), 1);

  // Another monster picked, the same command goes through.
  Pick(f.ui().monsterNameCombo, 0);
  f.dialogs.messages.clear();
  f.dialogs.answers = {Dialogs::Answer::Yes};
  if (update) {
    f.ui().updateAction->trigger();
    QCOMPARE(f.window->Document().Store().GetLine(0),
             QString::fromUtf8("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,10,60000,30000,0"));
  } else {
    QTest::mouseClick(f.ui().newPlacementButton, Qt::LeftButton);
    QCOMPARE(f.window->Document().Count(), 2);
  }
}

}  // namespace mobloc::test

QTEST_MAIN(mobloc::test::UpdateRefusalTest)

#include "test_update_refusal.moc"
