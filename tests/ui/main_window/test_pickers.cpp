// The list search on its own, and the map and monster pickers of the main window driven by
// shown lines, the drop-downs, typing and the panel lists.

#include "support/editor_fixture.h"
#include "support/fixture_world.h"

#include "script/spawn_compose.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/find_list_item.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/text_list_model.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace mobloc::test {
namespace {

using ListChange = std::function<void(ListBox&)>;
enum class DropDown { Map, MonsterId, MonsterName };

}  // namespace
}  // namespace mobloc::test

Q_DECLARE_METATYPE(mobloc::test::ListChange)
Q_DECLARE_METATYPE(mobloc::test::DropDown)

namespace mobloc::test {
namespace {

// A spawn line on `map` placing monster `id`, X `x`.
QString Line(const QString& map, const QString& id, int x = 120) {
  return map + QStringLiteral(",%1,85,5,5\tmonster\t\"x\" ").arg(x) + id +
         QStringLiteral(",10,60000,30000,0");
}

QString MapRecord(const QString& scriptName, const char* displayName, const char* maxX,
                  const char* maxY) {
  return WorkingFolder::MapRecord(scriptName, QString::fromUtf8(displayName),
                                  scriptName + QStringLiteral(".png"), QString::fromLatin1(maxX),
                                  QString::fromLatin1(maxY));
}

// The world's maps at positions 0 to 2 (forest01 400 x 300, port_town 200 x 200, cave_b1),
// then at position 3 a later entry naming port_town again, spelt as `third` says (640 x 480),
// and at position 4 a map written in full-width capitals (100 x 90).
QStringList Maps(const QString& third = QStringLiteral("Port_Town")) {
  return world::MapRecords() << MapRecord(third, "港町（複製）", "640", "480")
                             << MapRecord(QString::fromUtf8("ＲＵＩＮＳ"), "遺跡", "100", "90");
}

// The world's monsters (1001 スライム, 1002 Forest Rat, 1003 洞窟コウモリ), then at position
// 3 one that repeats the ID of position 1.
QStringList Monsters() {
  return world::MonsterRecords() << WorkingFolder::MonsterRecord(QStringLiteral("1002"),
                                                                 QStringLiteral("Second Rat"));
}

QString Caption(const char* maxX, const char* maxY) {
  return QStringLiteral("現在選択中のマップ最大幅(X ") + QString::fromLatin1(maxX) +
         QStringLiteral(" Y ") + QString::fromLatin1(maxY) + QStringLiteral(")");
}

// Opens the drop-down with a click, walks its list with the arrow keys to `index` and takes
// that item with Return.
void PickInDropDown(QComboBox* combo, int index) {
  QTest::mouseClick(combo, Qt::LeftButton);
  QAbstractItemView* view = combo->view();
  QVERIFY(view->isVisible());
  for (int steps = 0; view->currentIndex().row() != index && steps < combo->count(); ++steps) {
    QTest::keyClick(view, view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
  }
  QCOMPARE(view->currentIndex().row(), index);
  QTest::keyClick(view, Qt::Key_Return);
  QVERIFY(!view->isVisible());
}

struct PickerEditor : EditorFixture {
  bool ready = false;

  explicit PickerEditor(const QStringList& lines, const QStringList& maps = Maps(),
                        const QStringList& monsters = Monsters()) {
    ready = Start(maps, monsters) && OpenScript(lines) && Activate();
  }

  // The four monster positions: Combo1B1, Combo1B2, List1B1, List1B2.
  QList<int> MonsterPositions() const {
    return {ui().monsterNameCombo->currentIndex(), ui().monsterIdCombo->currentIndex(),
            ui().monsterNameList->CurrentRow(), ui().monsterIdList->CurrentRow()};
  }
  // The three map positions: List1A, Combo1A, List1P.
  QList<int> MapPositions() const {
    return {ui().mapList->CurrentRow(), ui().mapCombo->currentIndex(),
            ui().pictureList->CurrentRow()};
  }
  QString MapCaption() { return window->Map().windowTitle(); }
  void NextLine() const { QTest::mouseClick(ui().nextLineButton, Qt::LeftButton); }
};

}  // namespace

class PickersTest : public QObject {
  Q_OBJECT

 private slots:
  void findListItem_data();
  void findListItem();
  void searchMovesTheSelectionOnlyOnAChange();
  void exactSearchFollowsChangesOfTheItems_data();
  void exactSearchFollowsChangesOfTheItems();
  void indexFromTheFilledTexts_data();
  void indexFromTheFilledTexts();
  void indexFromTheFilledTextsFollowsChanges_data();
  void indexFromTheFilledTextsFollowsChanges();
  void shownLineSelectsItsMap_data();
  void shownLineSelectsItsMap();
  void missingMapClearsOnlyTheMapList();
  void missingMonsterClearsOnlyTheIdList();
  void choosingTheShownItemAgain_data();
  void choosingTheShownItemAgain();
  void pickingInTheMapDropDown_data();
  void pickingInTheMapDropDown();
  void typingAMapName();
  void monsterDropDownsKeepAllFourInStep_data();
  void monsterDropDownsKeepAllFourInStep();
  void panelNameListMovesAlone();
  void emptyTablesSelectNothing();
};

void PickersTest::findListItem_data() {
  QTest::addColumn<QStringList>("items");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("expected");

  const QStringList maps{QStringLiteral("prt_fild01"),
                         QStringLiteral("Prt_Fild"),
                         QStringLiteral("PRT_FILD01"),
                         QString::fromUtf8("ｍｏｃ森"),
                         QString(),
                         QStringLiteral("prt")};
  QTest::newRow("exact, same case") << maps << "prt_fild01" << 1 << 0;
  QTest::newRow("exact, other case, first wins") << maps << "PRT_fild01" << 1 << 0;
  QTest::newRow("exact, not a prefix") << maps << "prt_fild" << 1 << 1;
  QTest::newRow("exact, full-width other case") << maps << "ＭＯＣ森" << 1 << 3;
  QTest::newRow("exact, full-width is not half-width") << maps << "moc森" << 1 << -1;
  QTest::newRow("exact, empty text finds the empty item") << maps << "" << 1 << 4;
  QTest::newRow("exact, trailing space") << maps << "prt " << 1 << -1;
  QTest::newRow("exact, none") << maps << "geffen" << 1 << -1;
  QTest::newRow("exact, empty list") << QStringList() << "prt" << 1 << -1;
  QTest::newRow("prefix, first wins") << maps << "PRT" << 0 << 0;
  QTest::newRow("prefix, longer") << maps << "prt_fild0" << 0 << 0;
  QTest::newRow("prefix, full-width") << maps << "ＭＯＣ" << 0 << 3;
  QTest::newRow("prefix, any other mode") << maps << "Prt_F" << 7 << 0;
  QTest::newRow("prefix, empty text") << maps << "" << 0 << 0;
  QTest::newRow("prefix, none") << maps << "x" << 0 << -1;
}

void PickersTest::findListItem() {
  QFETCH(QStringList, items);
  QFETCH(QString, text);
  QFETCH(int, mode);
  QFETCH(int, expected);
  ListBox list;
  list.SetTexts(items);
  list.SetCurrentRow(static_cast<int>(items.size()) - 1);

  QCOMPARE(int(FindListItem(list, text, static_cast<FindMode>(mode))), expected);
  QCOMPARE(list.CurrentRow(), expected);
  QCOMPARE(SelectedListText(list), expected < 0 ? QString() : items.at(expected));
}

void PickersTest::searchMovesTheSelectionOnlyOnAChange() {
  ListBox list;
  list.SetTexts({QStringLiteral("a"), QStringLiteral("b")});
  QSignalSpy clicks(&list, &ListBox::currentRowChanged);

  QCOMPARE(FindListItem(list, QStringLiteral("B"), FindMode::Exact), qint16(1));
  QCOMPARE(FindListItem(list, QStringLiteral("b"), FindMode::Exact), qint16(1));
  QCOMPARE(FindListItem(list, QStringLiteral("c"), FindMode::Exact), qint16(-1));
  QCOMPARE(FindListItem(list, QStringLiteral("z"), FindMode::Exact), qint16(-1));

  QCOMPARE(clicks.size(), 2);
  QCOMPARE(clicks.at(0).at(0).toInt(), 1);
  QCOMPARE(clicks.at(1).at(0).toInt(), -1);
  QVERIFY(list.selectionModel()->selectedIndexes().isEmpty());
}

void PickersTest::exactSearchFollowsChangesOfTheItems_data() {
  QTest::addColumn<ListChange>("change");
  QTest::addColumn<int>("expected");  // position of "b" afterwards

  const QString a = QStringLiteral("a");
  const QString b = QStringLiteral("b");
  QTest::newRow("item added before") << ListChange([=](ListBox& l) {
    l.SetTexts({QStringLiteral("B"), a, b});
  }) << 0;
  QTest::newRow("item removed") << ListChange([=](ListBox& l) { l.SetTexts({b}); }) << 0;
  QTest::newRow("item renamed") << ListChange([=](ListBox& l) { l.SetTexts({b, b}); }) << 0;
  QTest::newRow("text gone") << ListChange([=](ListBox& l) {
    l.SetTexts({a, QStringLiteral("c")});
  }) << -1;
  QTest::newRow("cleared") << ListChange([](ListBox& l) { l.Clear(); }) << -1;
  QTest::newRow("cleared and refilled") << ListChange([=](ListBox& l) {
    l.Clear();
    l.SetTexts({QStringLiteral("x"), QStringLiteral("y"), b});
  }) << 2;
  // The index is the contents', not the list's.
  QTest::newRow("other contents shown") << ListChange([=](ListBox& l) {
    auto* other = new TextListModel(&l);
    other->SetTexts({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), b});
    l.SetContents(*other);
  }) << 3;
}

// The index is built by the first search; whatever changes the items afterwards, the next
// search answers as a walk over the items would.
void PickersTest::exactSearchFollowsChangesOfTheItems() {
  QFETCH(ListChange, change);
  QFETCH(int, expected);
  ListBox list;
  list.SetTexts({QStringLiteral("a"), QStringLiteral("b")});
  QCOMPARE(FindListItem(list, QStringLiteral("b"), FindMode::Exact), qint16(1));

  change(list);

  QCOMPARE(int(FindListItem(list, QStringLiteral("b"), FindMode::Exact)), expected);
}

// An index built on a worker thread as soon as the texts are given answers as one built by
// the first search.
void PickersTest::indexFromTheFilledTexts_data() {
  findListItem_data();
}

void PickersTest::indexFromTheFilledTexts() {
  QFETCH(QStringList, items);
  QFETCH(QString, text);
  QFETCH(int, mode);
  QFETCH(int, expected);
  ListBox list;
  list.SetTexts(items).BuildIndexInBackground();

  QCOMPARE(int(FindListItem(list, text, static_cast<FindMode>(mode))), expected);
  QCOMPARE(list.CurrentRow(), expected);
}

void PickersTest::indexFromTheFilledTextsFollowsChanges_data() {
  exactSearchFollowsChangesOfTheItems_data();
  // Started again for texts it has: the index of those texts still answers.
  QTest::newRow("built in the background again") << ListChange([](ListBox& l) {
    static_cast<TextListModel&>(l.Contents()).BuildIndexInBackground();
  }) << 1;
  QTest::newRow("new texts built in the background") << ListChange([](ListBox& l) {
    l.SetTexts({QStringLiteral("x"), QStringLiteral("B")}).BuildIndexInBackground();
  }) << 1;
}

void PickersTest::indexFromTheFilledTextsFollowsChanges() {
  QFETCH(ListChange, change);
  QFETCH(int, expected);
  ListBox list;
  list.SetTexts({QStringLiteral("a"), QStringLiteral("b")}).BuildIndexInBackground();

  change(list);

  QCOMPARE(int(FindListItem(list, QStringLiteral("b"), FindMode::Exact)), expected);
}

void PickersTest::shownLineSelectsItsMap_data() {
  QTest::addColumn<QString>("before");  // map of the first line
  QTest::addColumn<QString>("shown");   // map of the second line, shown by ">>"
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("text1M");
  QTest::addColumn<QString>("picture");  // the picture list's entry
  QTest::addColumn<QString>("caption");

  const QString port = Caption("200", "200");
  QTest::newRow("table spelling") << "forest01"
                                  << "port_town" << 1 << "port_town"
                                  << "port_town.bmp" << port;
  QTest::newRow("other case, drop-down moves") << "forest01"
                                               << "PORT_TOWN" << 1 << "port_town"
                                               << "port_town.bmp" << port;
  QTest::newRow("other case, drop-down stays") << "port_town"
                                               << "Port_TOWN" << 1 << "Port_TOWN"
                                               << "port_town.bmp" << port;
  QTest::newRow("full-width other case") << "forest01"
                                         << "ｒｕｉｎｓ" << 4 << "ＲＵＩＮＳ"
                                         << "ＲＵＩＮＳ.png" << Caption("100", "90");
}

// The line's map name finds the first entry regardless of letter case; the whole map side
// follows and the map window shows the map. Text1M takes the table's spelling only when the
// drop-down moved.
void PickersTest::shownLineSelectsItsMap() {
  QFETCH(QString, before);
  QFETCH(QString, shown);
  QFETCH(int, position);
  QFETCH(QString, text1M);
  QFETCH(QString, picture);
  QFETCH(QString, caption);
  PickerEditor f({Line(before, QStringLiteral("1001")), Line(shown, QStringLiteral("1001"))});
  QVERIFY(f.ready);

  f.NextLine();

  QCOMPARE(f.MapPositions(), QList<int>({position, position, position}));
  QCOMPARE(f.ui().mapNameBox->text(), text1M);
  QCOMPARE(f.ui().mapSearchLabel->text(), f.ui().mapList->ItemText(position));
  QCOMPARE(SelectedListText(*f.ui().pictureList), picture);
  QCOMPARE(f.MapCaption(), caption);
  QVERIFY(f.dialogs.messages.isEmpty());
}

// A map the table lacks clears the map list and its label only: the drop-down, the picture
// list, the extent and the map window keep the previous map; an update then writes an empty
// map name.
void PickersTest::missingMapClearsOnlyTheMapList() {
  PickerEditor f({Line(QStringLiteral("port_town"), QStringLiteral("1001")),
                  Line(QStringLiteral("nowhere"), QStringLiteral("1001"))});
  QVERIFY(f.ready);

  f.NextLine();

  QCOMPARE(f.MapPositions(), QList<int>({-1, 1, 1}));
  QCOMPARE(f.ui().mapNameBox->text(), QStringLiteral("nowhere"));
  QCOMPARE(f.ui().mapSearchLabel->text(), QString());
  QCOMPARE(f.ui().maxXBox->text(), QStringLiteral("200"));
  QCOMPARE(f.MapCaption(), Caption("200", "200"));

  QTest::mouseClick(f.ui().updateButton, Qt::LeftButton);
  QVERIFY(f.window->Document().Store().GetLine(1).startsWith(QStringLiteral(",120,85,5,5\t")));
  QVERIFY(f.dialogs.messages.isEmpty());
}

void PickersTest::choosingTheShownItemAgain_data() {
  QTest::addColumn<DropDown>("dropDown");
  QTest::newRow("Combo1A") << DropDown::Map;
  QTest::newRow("Combo1B2") << DropDown::MonsterId;
  QTest::newRow("Combo1B1") << DropDown::MonsterName;
}

// After a line whose map (or monster) the table lacks, the drop-down still shows the previous
// choice while its list has none. Setting the shown position again from code runs nothing; the
// user's choice of that item runs the drop-down's Click handling as a choice of another item
// does, so the lists follow and an update writes the name and the ID it shows.
void PickersTest::choosingTheShownItemAgain() {
  QFETCH(DropDown, dropDown);
  const bool map = dropDown == DropDown::Map;
  PickerEditor f({Line(QStringLiteral("port_town"), QStringLiteral("1002")),
                  map ? Line(QStringLiteral("nowhere"), QStringLiteral("1002"))
                      : Line(QStringLiteral("port_town"), QStringLiteral("9999"))});
  QVERIFY(f.ready);
  f.NextLine();
  QComboBox* combo = map                               ? f.ui().mapCombo
                     : dropDown == DropDown::MonsterId ? f.ui().monsterIdCombo
                                                       : f.ui().monsterNameCombo;
  const QList<int> before = map ? QList<int>({-1, 1, 1}) : QList<int>({1, 1, 1, -1});
  const auto positions = [&] { return map ? f.MapPositions() : f.MonsterPositions(); };
  QCOMPARE(positions(), before);
  combo->setCurrentIndex(1);
  QCOMPARE(positions(), before);

  PickInDropDown(combo, 1);
  QCOMPARE(positions(), map ? QList<int>({1, 1, 1}) : QList<int>({1, 1, 1, 1}));
  if (map) {
    QCOMPARE(f.ui().mapNameBox->text(), QStringLiteral("port_town"));
    QCOMPARE(f.ui().mapSearchLabel->text(), QStringLiteral("port_town"));
  }
  QTest::mouseClick(f.ui().updateButton, Qt::LeftButton);
  const QString stored = f.window->Document().Store().GetLine(1);
  QVERIFY2(stored.startsWith(QStringLiteral("port_town,120,85,5,5\tmonster\t\"Forest Rat\" 1002,")),
           qPrintable(stored));
  // A choice of another item runs the handling of the change alone.
  PickInDropDown(combo, 0);
  QCOMPARE(positions(), map ? QList<int>({0, 0, 0}) : QList<int>({0, 0, 0, 0}));
  QVERIFY(f.dialogs.messages.isEmpty());
}

// An ID the table lacks clears the ID list and its label only; the name list and both
// drop-downs keep the previous monster, whose name an update then writes without an ID.
// A repeated ID finds its first entry.
void PickersTest::missingMonsterClearsOnlyTheIdList() {
  PickerEditor f({Line(QStringLiteral("port_town"), QStringLiteral("1002")),
                  Line(QStringLiteral("port_town"), QStringLiteral("9999"))});
  QVERIFY(f.ready);
  QCOMPARE(f.MonsterPositions(), QList<int>({1, 1, 1, 1}));
  QCOMPARE(f.ui().monsterSearchLabel->text(), QStringLiteral("1002"));

  f.NextLine();

  QCOMPARE(f.MonsterPositions(), QList<int>({1, 1, 1, -1}));
  QCOMPARE(f.ui().monsterIdBox->text(), QStringLiteral("9999"));
  QCOMPARE(f.ui().monsterSearchLabel->text(), QString());

  QTest::mouseClick(f.ui().updateButton, Qt::LeftButton);
  QCOMPARE(f.ui().monsterPartBox->text(),
           ComposeMonsterPart(QStringLiteral("5"), QStringLiteral("monster"),
                              QStringLiteral("Forest Rat"), QString()));
}

void PickersTest::pickingInTheMapDropDown_data() {
  QTest::addColumn<QString>("third");  // script name of position 2
  QTest::addColumn<int>("pick");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("text1M");
  QTest::addColumn<QString>("label1A");
  QTest::addColumn<QString>("caption");

  QTest::newRow("another map") << "Port_Town" << 0 << 0 << "forest01"
                               << "forest01" << Caption("400", "300");
  // Writing the later entry's spelling into Text1M searches again and finds the first.
  QTest::newRow("later duplicate, other spelling") << "Port_Town" << 3 << 1 << "port_town"
                                                   << "port_town" << Caption("200", "200");
  // Text1M already holds that text: nothing searches, the later entry stays chosen.
  QTest::newRow("later duplicate, same spelling") << "port_town" << 3 << 3 << "port_town"
                                                  << "port_town" << Caption("640", "480");
}

void PickersTest::pickingInTheMapDropDown() {
  QFETCH(QString, third);
  QFETCH(int, pick);
  QFETCH(int, position);
  QFETCH(QString, text1M);
  QFETCH(QString, label1A);
  QFETCH(QString, caption);
  PickerEditor f({Line(QStringLiteral("port_town"), QStringLiteral("1001"))}, Maps(third));
  QVERIFY(f.ready);
  QCOMPARE(f.MapPositions(), QList<int>({1, 1, 1}));

  PickInDropDown(f.ui().mapCombo, pick);

  QCOMPARE(f.MapPositions(), QList<int>({position, position, position}));
  QCOMPARE(f.ui().mapNameBox->text(), text1M);
  QCOMPARE(f.ui().mapSearchLabel->text(), label1A);
  QCOMPARE(f.MapCaption(), caption);
  QVERIFY(f.dialogs.messages.isEmpty());
}

// Every edit searches; a prefix selects nothing, the whole name (in any case) runs the
// chain of a shown line.
void PickersTest::typingAMapName() {
  PickerEditor f({Line(QStringLiteral("port_town"), QStringLiteral("1001"))});
  QVERIFY(f.ready);
  QTest::mouseClick(f.ui().mapNameBox, Qt::LeftButton);
  f.ui().mapNameBox->selectAll();

  QTest::keyClicks(f.ui().mapNameBox, QStringLiteral("FOREST0"));
  QCOMPARE(f.MapPositions(), QList<int>({-1, 1, 1}));
  QCOMPARE(f.ui().mapSearchLabel->text(), QString());

  QTest::keyClicks(f.ui().mapNameBox, QStringLiteral("1"));
  QCOMPARE(f.MapPositions(), QList<int>({0, 0, 0}));
  QCOMPARE(f.ui().mapNameBox->text(), QStringLiteral("forest01"));
  QCOMPARE(f.ui().mapSearchLabel->text(), QStringLiteral("forest01"));
  QCOMPARE(f.MapCaption(), Caption("400", "300"));
}

void PickersTest::monsterDropDownsKeepAllFourInStep_data() {
  QTest::addColumn<bool>("byName");
  QTest::newRow("by name") << true;
  QTest::newRow("by ID") << false;
}

// A pick moves all four monster lists, never Text1A or Label1B; a next line with the same ID
// keeps the pick, one with another ID moves the lists to it.
void PickersTest::monsterDropDownsKeepAllFourInStep() {
  QFETCH(bool, byName);
  PickerEditor f({Line(QStringLiteral("port_town"), QStringLiteral("1001"), 1),
                  Line(QStringLiteral("port_town"), QStringLiteral("1001"), 2),
                  Line(QStringLiteral("port_town"), QStringLiteral("1002"), 3)});
  QVERIFY(f.ready);
  QCOMPARE(f.MonsterPositions(), QList<int>({0, 0, 0, 0}));

  PickInDropDown(byName ? f.ui().monsterNameCombo : f.ui().monsterIdCombo, 2);

  QCOMPARE(f.MonsterPositions(), QList<int>({2, 2, 2, 2}));
  QCOMPARE(f.ui().monsterIdBox->text(), QStringLiteral("1001"));
  QCOMPARE(f.ui().monsterSearchLabel->text(), QStringLiteral("1001"));
  QTest::mouseClick(f.ui().updateButton, Qt::LeftButton);
  QCOMPARE(
      f.window->Document().Store().GetLine(0),
      QString::fromUtf8("port_town,1,85,5,5\tmonster\t\"洞窟コウモリ\" 1003,10,60000,30000,0"));

  f.NextLine();
  QCOMPARE(f.FieldBox(0)->text(), QStringLiteral("2"));
  QCOMPARE(f.MonsterPositions(), QList<int>({2, 2, 2, 2}));

  f.NextLine();
  QCOMPARE(f.MonsterPositions(), QList<int>({1, 1, 1, 1}));
  QCOMPARE(f.ui().monsterSearchLabel->text(), QStringLiteral("1002"));
}

// The name list has no Click handling: a click on it moves nothing else.
void PickersTest::panelNameListMovesAlone() {
  PickerEditor f({Line(QStringLiteral("port_town"), QStringLiteral("1001"))});
  QVERIFY(f.ready);
  ListBox* names = f.ui().monsterNameList;

  QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                    names->visualRect(names->model()->index(2, 0)).center());

  QCOMPARE(f.MonsterPositions(), QList<int>({0, 0, 2, 0}));
}

// No records: every search fails quietly and nothing is selected anywhere.
void PickersTest::emptyTablesSelectNothing() {
  PickerEditor f({Line(QStringLiteral("port_town"), QStringLiteral("1001"))}, {}, {});
  QVERIFY(f.ready);

  QCOMPARE(f.ui().mapCombo->count(), 0);
  QCOMPARE(f.MapPositions(), QList<int>({-1, -1, -1}));
  QCOMPARE(f.MonsterPositions(), QList<int>({-1, -1, -1, -1}));
  QCOMPARE(f.ui().mapNameBox->text(), QStringLiteral("port_town"));
  QCOMPARE(f.ui().maxXBox->text(), QString());
  QVERIFY(f.dialogs.messages.isEmpty());
}

}  // namespace mobloc::test

QTEST_MAIN(mobloc::test::PickersTest)

#include "test_pickers.moc"
