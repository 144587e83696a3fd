// The shell's behaviour: start-up fill and failure, inert menus before a load, the
// window-state rule, the map and debug switches, shutdown and the map display trap.

#include "support/expected_texts.h"
#include "support/shell_fixture.h"
#include "support/window_test_main.h"

#include "core/runtime_error.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/startup_failure.h"
#include "ui/main_window/form/form_layout.h"
#include "ui/main_window/form/spawn_binding.h"
#include "ui/map_window/map_window.h"
#include "ui/map_window/picture_box.h"
#include "ui/widgets/list_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <array>
#include <memory>

namespace {

// A step on the map switch, and the check mark and map window it leaves.
struct MapSwitchStep {
  // Menu triggers the map action, while MinimiseRestore runs MinimiseAndRestore on the main
  // window. The two fields after it are the state expected once the step is done, not an input to
  // it.
  enum Kind { Menu, MinimiseRestore };
  Kind kind;
  bool checked;
  bool visible;
};
using MapSwitchSteps = QList<MapSwitchStep>;

}  // namespace

// The macro specialises a Qt template and so has to stand at global scope, which is also where the
// step type is declared. It lets a whole list of steps travel as one column of a data row.
Q_DECLARE_METATYPE(MapSwitchSteps)

namespace mobloc::test {

namespace {

// Minimises and restores the window the way the window system reports it: a state change
// each time.
void MinimiseAndRestore(QWidget& window) {
  // The order matters: the window ends in its normal state, so the next step of a sequence starts
  // from there.
  window.showMinimized();
  window.showNormal();
}

// HasMap is asked first, so Map() is not called when there is no map window. A map window that
// does not exist counts as not visible.
bool MapVisible(MainWindow& window) {
  return window.HasMap() && window.Map().isVisible();
}

}  // namespace

// Qt Test calls the private slots one by one, and runs a test once for each row of the function
// with the same name plus _data. The class has no fields: each test builds its own fixture or
// dialogs as locals, so nothing carries over from one row to the next.
class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpFill();
  void startUpFailure_data();
  void startUpFailure();
  void inertShortcutsBeforeLoad_data();
  void inertShortcutsBeforeLoad();
  void minimiseRestoreBeforeLoad();
  void minimiseHidesRestoreShows();
  void mapSwitch_data();
  void mapSwitch();
  void debugSwitch();
  void shutdown_data();
  void shutdown();
  void unknownError();
  void displaySelectedMap_data();
  void displaySelectedMap();
  void mapHost();
  void dragAcceptsAnyData();
};

void ShellTest::startUpFill() {
  ShellFixture f;
  const Controls& ui = f.ui();
  // The spies must exist before LoadTables, because a spy records only signals sent after it is
  // connected. They are held by pointer since a QSignalSpy is a QObject, which can be neither
  // copied nor moved into a vector.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (QComboBox* combo : {ui.mapCombo, ui.monsterNameCombo, ui.monsterIdCombo}) {
    spies.push_back(std::make_unique<QSignalSpy>(combo, &QComboBox::currentIndexChanged));
  }
  for (ListBox* list : {ui.mapList, ui.pictureList, ui.monsterNameList, ui.monsterIdList}) {
    spies.push_back(std::make_unique<QSignalSpy>(list, &ListBox::currentRowChanged));
  }
  f.LoadTables();

  auto items = [](const ListBox* list) {
    QStringList texts;
    for (int i = 0; i < list->Count(); ++i) {
      texts.append(list->ItemText(i));
    }
    return texts;
  };
  auto comboItems = [](const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
      texts.append(combo->itemText(i));
    }
    return texts;
  };
  // The three map controls share one index per record: index 0 is forest01 here, its display name
  // in the combo box and forest01.png in the picture list. Comparing whole lists checks the count
  // and the order as well as the texts.
  QCOMPARE(items(ui.mapList), QStringList({QStringLiteral("forest01"), QStringLiteral("port_town"),
                                           QStringLiteral("cave_b1")}));
  QCOMPARE(comboItems(ui.mapCombo),
           QStringList({QString::fromUtf8("迷いの森"), QString::fromUtf8("港町"),
                        QString::fromUtf8("地下洞窟")}));
  QCOMPARE(items(ui.pictureList),
           QStringList({QStringLiteral("forest01.png"), QStringLiteral("port_town.bmp"),
                        QStringLiteral("cave_b1.png")}));
  // The same two lists are compared with the list boxes and the combo boxes, so all four monster
  // controls have to agree index by index: 1002 stands beside Forest Rat in each pair.
  const QStringList ids = {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};
  const QStringList names = {QString::fromUtf8("スライム"), QStringLiteral("Forest Rat"),
                             QString::fromUtf8("洞窟コウモリ")};
  QCOMPARE(items(ui.monsterNameList), names);
  QCOMPARE(items(ui.monsterIdList), ids);
  QCOMPARE(comboItems(ui.monsterNameCombo), names);
  QCOMPARE(comboItems(ui.monsterIdCombo), ids);

  // Nothing selected and no selection handling run.
  for (QComboBox* combo : {ui.mapCombo, ui.monsterNameCombo, ui.monsterIdCombo}) {
    QCOMPARE(combo->currentIndex(), -1);
  }
  for (ListBox* list :
       {ui.lineList, ui.mapList, ui.pictureList, ui.monsterNameList, ui.monsterIdList}) {
    QCOMPARE(list->CurrentRow(), -1);
  }
  // An index of -1 at the end could also be reached by selecting an item and resetting it, as a Qt
  // combo box selects its first item when filled from empty. A count of zero rules out such a
  // change on the way.
  for (const auto& spy : spies) {
    QCOMPARE(spy->count(), 0);
  }
  QVERIFY(ui.mapSearchLabel->text().isEmpty());
  QVERIFY(ui.maxXBox->text().isEmpty());
  QVERIFY(!f.window->HasMap());

  // Tabbing into a list leaves it without a current item.
  f.SimulateScriptLoaded();
  f.window->show();
  // Keyboard focus takes effect only in an active window, so the wait comes before setFocus. Qt's
  // own item views make an item current when they gain focus without one, and the check below
  // excludes that here.
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  ui.mapList->setFocus(Qt::TabFocusReason);
  QCOMPARE(ui.mapList->CurrentRow(), -1);
}

void ShellTest::startUpFailure_data() {
  QTest::addColumn<bool>("mapBroken");     // else the monster table is
  QTest::addColumn<QByteArray>("bytes");   // the broken table's content; empty: no file
  QTest::addColumn<bool>("otherMissing");  // the other table is missing as well
  QTest::addColumn<QString>("message");

  const QString missing = QStringLiteral("Run-time error '53':\n\nFile not found");
  const QString cutShort = QStringLiteral("Run-time error '62':\n\nInput past end of file");
  // This record stops after three of the five fields that a full map record has, as in the row
  // with the empty line below. The reader therefore runs out of input inside the record.
  const QByteArray shortMap("forest01,Forest,f.png\r\n");
  const QByteArray shortMonster("1001,SLIME,Slime,1,2,3\r\n");
  QTest::newRow("map table missing") << true << QByteArray() << false << missing;
  QTest::newRow("map table cut short") << true << shortMap << false << cutShort;
  // The first record is complete with five fields. The empty line then counts as the start of a
  // second record, which finds no further fields, so the load fails with 62 instead of skipping
  // the line.
  QTest::newRow("empty line after the last map")
      << true << QByteArray("forest01,Forest,f.png,400,300\r\n\r\n") << false << cutShort;
  QTest::newRow("monster table missing") << false << QByteArray() << false << missing;
  QTest::newRow("monster table cut short") << false << shortMonster << false << cutShort;
  // Both tables are read at once; the map table's error is the one reported.
  QTest::newRow("both broken, map table cut short") << true << shortMap << true << cutShort;
  // With mapBroken false, the monster table is the one cut short and the map table is the missing
  // other one. Errors 62 and 53 compete and 53 is expected, while the row above expects 62 against
  // a missing monster table. So the table decides, not the number or the kind of failure.
  QTest::newRow("both broken, map table missing") << false << shortMonster << true << missing;
}

void ShellTest::startUpFailure() {
  QFETCH(bool, mapBroken);
  QFETCH(QByteArray, bytes);
  QFETCH(bool, otherMissing);
  QFETCH(QString, message);

  ShellFixture f;
  const QString maps = QStringLiteral("mapnametable.dat");
  const QString monsters = QStringLiteral("mob_stat_db.txt");
  const QString broken = mapBroken ? maps : monsters;
  // The fixture has already put both tables in its folder, so the damage is done between its
  // construction and LoadTables. QFile::remove returns false for a file that is not there, so the
  // check also proves that the table existed.
  if (bytes.isEmpty()) {
    QVERIFY(QFile::remove(f.folder.FilePath(broken)));
  } else {
    QVERIFY(f.folder.WriteBytes(broken, bytes));
  }
  if (otherMissing) {
    QVERIFY(QFile::remove(f.folder.FilePath(mapBroken ? monsters : maps)));
  }
  // LoadTables lets the error out as an exception, and reporting it is a separate step that the
  // test takes in the handler. The single message counted below is thus the result of both steps
  // together.
  try {
    f.LoadTables();
    QFAIL("the load step did not fail");
  } catch (const RuntimeError& error) {
    ReportStartupFailure(f.dialogs, error);
  }
  // The size is checked first because first() must not be called on an empty list. A failed
  // QCOMPARE leaves the test before that happens.
  QCOMPARE(f.dialogs.messages.size(), 1);
  const ScriptedDialogs::Shown& shown = f.dialogs.messages.first();
  QCOMPARE(shown.text, message);
  QVERIFY(shown.title.isEmpty());  // the application's name
  QVERIFY(shown.parent == nullptr);
  QCOMPARE(shown.icon, Dialogs::Icon::Exclamation);
  QCOMPARE(shown.buttons, Dialogs::Buttons::Ok);
  // Nothing of a failed load reaches the lists, not even the map table read before.
  QCOMPARE(f.ui().mapList->Count(), 0);
  QCOMPARE(f.ui().mapCombo->count(), 0);
  QCOMPARE(f.ui().monsterIdList->Count(), 0);
}

void ShellTest::inertShortcutsBeforeLoad_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("loaded");  // after SimulateScriptLoaded
  QTest::addColumn<int>("triggers");

  QTest::newRow("Ctrl+M") << "mnuMap" << int(Qt::Key_M) << false << 0;
  QTest::newRow("Ctrl+S") << "mnuRenw" << int(Qt::Key_S) << false << 0;
  QTest::newRow("Ctrl+F") << "mnuUp" << int(Qt::Key_F) << false << 0;
  QTest::newRow("Ctrl+D") << "mnuDown" << int(Qt::Key_D) << false << 0;
  QTest::newRow("Ctrl+W") << "MunFileSave" << int(Qt::Key_W) << false << 0;
  QTest::newRow("Ctrl+I") << "mnuMobIns" << int(Qt::Key_I) << false << 0;
  // The same keys work once the menus are enabled: the test can see a shortcut fire.
  QTest::newRow("Ctrl+M loaded") << "mnuMap" << int(Qt::Key_M) << true << 1;
  QTest::newRow("Ctrl+I loaded") << "mnuMobIns" << int(Qt::Key_I) << true << 1;
}

void ShellTest::inertShortcutsBeforeLoad() {
  QFETCH(QString, action);
  QFETCH(int, key);
  QFETCH(bool, loaded);
  QFETCH(int, triggers);

  ShellFixture f;
  f.LoadTables();
  if (loaded) {
    f.SimulateScriptLoaded();
  }
  MainWindow& w = *f.window;
  w.show();
  // Shortcuts are delivered only to an active window, so being exposed is not enough. Without this
  // wait, the rows that expect no trigger could pass for the wrong reason.
  QVERIFY(QTest::qWaitForWindowActive(&w));
  auto* item = w.findChild<QAction*>(action);
  QVERIFY(item != nullptr);
  const bool checkedBefore = item->isChecked();
  QSignalSpy spy(item, &QAction::triggered);
  QTest::keyClick(&w, Qt::Key(key), Qt::ControlModifier);
  QCOMPARE(spy.count(), triggers);
  // The check mark has to change exactly when the action fired and is checkable. For Ctrl+M before
  // a load both sides are false; an action that is not checkable keeps its state even when it
  // fires.
  QCOMPARE(item->isChecked() != checkedBefore, triggers > 0 && item->isCheckable());
}

// ShowMap is never called here, so a map window could come only from the state changes. The check
// uses HasMap and not MapVisible, which would also pass with a map window that was created but
// hidden.
void ShellTest::minimiseRestoreBeforeLoad() {
  ShellFixture f;
  f.LoadTables();
  MainWindow& w = *f.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  MinimiseAndRestore(w);
  QVERIFY(!w.HasMap());  // the map window does not appear, not even created
}

void ShellTest::minimiseHidesRestoreShows() {
  ShellFixture f;
  f.LoadTables();
  MainWindow& w = *f.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  f.SimulateScriptLoaded();
  w.ShowMap();
  // The two state changes are made separately here, not through MinimiseAndRestore, because the
  // map window has to be looked at between them. Minimising must hide it and keep it: HasMap stays
  // true.
  w.showMinimized();
  QVERIFY(w.HasMap());
  QVERIFY(!w.Map().isVisible());
  w.showNormal();
  QVERIFY(w.Map().isVisible());
}

// All steps follow two rules. The menu flips the check mark and leaves the map window visible
// exactly when the new mark is set. Minimising and restoring leaves the mark alone and ends with
// the map window visible, so mark and window can disagree until the next menu step.
void ShellTest::mapSwitch_data() {
  QTest::addColumn<bool>("shownByLoad");
  QTest::addColumn<MapSwitchSteps>("steps");
  using Step = MapSwitchStep;
  QTest::newRow("after an open: the open command shows the map window")
      << true
      << MapSwitchSteps{{Step::Menu, false, false},
                        // Restoring ignores the check mark.
                        {Step::MinimiseRestore, false, true},
                        // Checks it; the window stays.
                        {Step::Menu, true, true},
                        {Step::Menu, false, false}};
  QTest::newRow("after a drop: a drop does not show the map window")
      << false
      << MapSwitchSteps{// Unchecks; nothing visible happens.
                        {Step::Menu, false, false},
                        {Step::Menu, true, true},
                        {Step::Menu, false, false},
                        {Step::MinimiseRestore, false, true}};
}

// The map switch once a script is loaded: its check mark and the map window after each step,
// starting from the window the load left (the map window shown by an open, not by a drop).
void ShellTest::mapSwitch() {
  QFETCH(bool, shownByLoad);
  QFETCH(MapSwitchSteps, steps);
  ShellFixture f;
  f.LoadTables();
  MainWindow& w = *f.window;
  QAction* mnuMap = w.Ui().mapSwitchAction;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  f.SimulateScriptLoaded();
  if (shownByLoad) {
    w.ShowMap();
  }
  // The mark is set after a load in both rows, even after a drop, where no map window is visible.
  // That is why the first menu step of either row unchecks it.
  QVERIFY(mnuMap->isChecked());
  QCOMPARE(MapVisible(w), shownByLoad);

  for (qsizetype i = 0; i < steps.size(); ++i) {
    const MapSwitchStep& step = steps.at(i);
    if (step.kind == MapSwitchStep::Menu) {
      mnuMap->trigger();
    } else {
      MinimiseAndRestore(w);
    }
    // All steps of a row run in one test call, so the failure text carries the step's number,
    // counted from 1, to tell them apart.
    const QByteArray where = "after step " + QByteArray::number(i + 1);
    QVERIFY2(mnuMap->isChecked() == step.checked, where.constData());
    QVERIFY2(MapVisible(w) == step.visible, where.constData());
  }
}

void ShellTest::debugSwitch() {
  ShellFixture f;
  f.LoadTables();
  MainWindow& w = *f.window;
  QAction* mnuDebug = w.Ui().debugSwitchAction;
  QWidget* client = w.centralWidget();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const int width = w.width();
  const int closedHeight = w.height();
  // This rectangle is taken once, with the panel closed, and compared with the client area in each
  // state. Opening is expected to extend the client area over that place, and closing to leave the
  // place outside again.
  const QRect panel = w.Ui().debugPanel->geometry();
  QVERIFY(!client->rect().intersects(panel));

  // Nothing in the program shows or enables it; the test does.
  mnuDebug->setVisible(true);
  // Triggering a disabled action does nothing, so enabling must come before the first trigger.
  mnuDebug->setEnabled(true);
  mnuDebug->trigger();
  QVERIFY(mnuDebug->isChecked());
  QCOMPARE(client->height(), TwipsToPixels(kClientHeightWithPanelTwips));
  QVERIFY(client->rect().contains(panel));
  QCOMPARE(w.width(), width);
  // The frame keeps its size, so the whole window grows by as much as the client area. At 96
  // pixels per inch, 1500 twips of 1/1440 inch make 100 pixels.
  QCOMPARE(w.height(), closedHeight + TwipsToPixels(1500));
  QVERIFY(!w.HasMap());  // before a load the height change shows nothing

  mnuDebug->trigger();
  QVERIFY(!mnuDebug->isChecked());
  QCOMPARE(client->height(), TwipsToPixels(kClientHeightTwips));
  QVERIFY(!client->rect().intersects(panel));
  QCOMPARE(w.height(), closedHeight);

  // Once a script is loaded, the height change runs the window-state rule.
  f.SimulateScriptLoaded();
  // This third trigger opens the panel again. ShowMap is not called anywhere in this test, so a
  // visible map window can only be the result of the height change.
  mnuDebug->trigger();
  QVERIFY(MapVisible(w));
}

void ShellTest::shutdown_data() {
  QTest::addColumn<bool>("byQuit");  // MunFileQuit, else the close button
  QTest::newRow("quit command") << true;
  QTest::newRow("close button") << false;
}

void ShellTest::shutdown() {
  QFETCH(bool, byQuit);

  ShellFixture f;
  f.LoadTables();
  MainWindow& w = *f.window;
  w.show();
  f.SimulateScriptLoaded();
  w.ShowMap();
  // This window has no parent and stays open by itself, so Qt's rule of quitting after the last
  // window closes would not end the loop. Shutdown has to take it down too.
  QWidget other;  // any further window of the program
  other.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));

  // The zero timer fires only once exec() is running. Shutting down before that would have no
  // effect, since there would be no event loop to leave.
  QTimer::singleShot(0, &w, [&] {
    if (byQuit) {
      w.Ui().quitAction->trigger();
    } else {
      w.close();
    }
  });
  // If shutdown did not end the event loop, this guard would, with another status.
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(60000);
  QCOMPARE(QCoreApplication::exec(), 0);
  QVERIFY(!w.isVisible());
  // Shutdown hides the windows but must not destroy them: the fixture still owns the main window,
  // and the test goes on using it and its map window.
  QVERIFY(!w.Map().isVisible());
  QVERIFY(!other.isVisible());
  QVERIFY(f.dialogs.messages.isEmpty());  // no question asked
}

void ShellTest::unknownError() {
  ScriptedDialogs dialogs;
  QWidget parent;
  // Unlike the start-up report, this message has a title of its own and the given window as its
  // parent. Both are compared below, along with the text built from the same number.
  ShowUnknownError(dialogs, &parent, 380);
  QCOMPARE(dialogs.messages.size(), 1);
  const ScriptedDialogs::Shown& shown = dialogs.messages.first();
  QCOMPARE(shown.text, UnknownErrorText(380));
  QCOMPARE(shown.title, kUnknownErrorTitle);
  QCOMPARE(shown.icon, Dialogs::Icon::Exclamation);
  QCOMPARE(shown.buttons, Dialogs::Buttons::Ok);
  QCOMPARE(shown.parent, &parent);
}

void ShellTest::displaySelectedMap_data() {
  QTest::addColumn<bool>("pictureFolder");
  QTest::addColumn<bool>("picture");
  QTest::addColumn<int>("readSizesRaises");  // 0 for none
  QTest::addColumn<int>("shownNumber");      // the unknown-error number, 0 for no message
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("surface");  // "picture", "placeholder" or "unchanged"

  const QString forest = QString::fromUtf8("現在選択中のマップ最大幅(X 400 Y 300)");
  QTest::newRow("picture shown") << true << true << 0 << 0 << forest << "picture";
  QTest::newRow("no MAPDATA: placeholder, no message")
      << false << false << 0 << 0 << forest << "placeholder";
  // The sizes are read before the picture is loaded, so the caption is already set when error 53
  // is reported. In the next row the size read itself fails, and the caption stays empty.
  QTest::newRow("picture file missing") << true << false << 0 << 53 << forest << "unchanged";
  QTest::newRow("slot read fails") << true << true << 9 << 9 << QString() << "unchanged";
}

void ShellTest::displaySelectedMap() {
  QFETCH(bool, pictureFolder);
  QFETCH(bool, picture);
  QFETCH(int, readSizesRaises);
  QFETCH(int, shownNumber);
  QFETCH(QString, caption);
  QFETCH(QString, surface);

  ShellFixture f;
  f.LoadTables();
  const QColor green(40, 160, 60);
  // The picture column is looked at first; pictureFolder matters only when no picture is written.
  // With both false, no MAPDATA folder is made and the placeholder is expected.
  if (picture) {
    QVERIFY(f.folder.WritePicture(QStringLiteral("forest01.png"), QSize(40, 30), green));
  } else if (pictureFolder) {
    QVERIFY(f.folder.MakeFolder(QStringLiteral("MAPDATA")));
  }
  const Controls& ui = f.ui();
  // The explicit copy() gives this image its own pixels, so later painting on the surface cannot
  // change the reference.
  const QImage before = f.window->Map().Picture()->Surface().copy();
  ui.pictureList->SetCurrentRow(0);
  // The callback supplies the sizes or throws in their place. Nothing here catches the error, so
  // DisplaySelectedMap has to handle it and turn it into the message checked below.
  f.window->DisplaySelectedMap([&] {
    if (readSizesRaises != 0) {
      throw RuntimeError(readSizesRaises);
    }
    ui.maxXBox->setText(QStringLiteral("400"));
    ui.maxYBox->setText(QStringLiteral("300"));
  });

  if (shownNumber == 0) {
    QVERIFY(f.dialogs.messages.isEmpty());
  } else {
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages.first().title, kUnknownErrorTitle);
    // The label is part of the match, because looking for a final 9 alone would also accept a
    // number such as 59.
    QVERIFY(f.dialogs.LastText().endsWith(QString::fromUtf8("エラー番号 ") +
                                          QString::number(shownNumber)));
  }
  MapWindow& map = f.window->Map();
  QCOMPARE(map.windowTitle(), caption);
  QVERIFY(!map.isVisible());  // displaying does not show the window

  const QImage after = map.Picture()->Surface();
  QVERIFY(!after.isNull());
  const QPoint corner(after.width() - 1, after.height() - 1);
  if (surface == QLatin1String("picture")) {
    // The picture has one colour throughout, so its centre is green however it is scaled to the
    // surface.
    QCOMPARE(after.pixelColor(after.width() / 2, after.height() / 2), green);
  } else if (surface == QLatin1String("placeholder")) {
    // Cleared, then the pattern in the 400 x 300 scale, which leaves the far corner bare.
    QVERIFY(after != before);
    // Two neighbouring pixels of the same colour that is not black show bare background at the far
    // end, while the pixel at the origin must be black from the pattern.
    QCOMPARE(after.pixelColor(corner), after.pixelColor(after.width() - 2, after.height() - 2));
    QVERIFY(after.pixelColor(corner) != QColor(Qt::black));
    QCOMPARE(after.pixelColor(0, 0), QColor(Qt::black));
  } else {
    QCOMPARE(after, before);
  }
}

void ShellTest::mapHost() {
  ShellFixture f;
  MainWindow& w = *f.window;
  MapHost& host = w;
  // The order must be that of FieldBoxes(), since one index serves both. The texts run from 1000
  // to 1003 and differ, so a text that lands in the wrong box is noticed.
  const std::array boxes = {PlacementBox::SpawnX, PlacementBox::SpawnY, PlacementBox::RangeX,
                            PlacementBox::RangeY};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    host.SetPlacementText(boxes[i], QString::number(1000 + i));  // no typing limit from code
    QCOMPARE(SpawnFormOf(w.Ui()).FieldBoxes().at(i)->text(), QString::number(1000 + i));
  }
  w.Ui().maxYBox->setText(QStringLiteral("300"));
  QCOMPARE(host.MaxYText(), QStringLiteral("300"));

  f.SimulateScriptLoaded();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  w.ShowMap();
  // The map window is made active first, so FocusSpawnX has to bring the main window back to the
  // front and not merely move the focus inside it.
  w.Map().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.Map()));
  host.FocusSpawnX();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QCOMPARE(QApplication::focusWidget(), w.Ui().spawnXBox);
}

void ShellTest::dragAcceptsAnyData() {
  ShellFixture f;
  MainWindow& w = *f.window;
  for (bool files : {true, false}) {
    QMimeData data;
    if (files) {
      // Only the URL is needed; a.txt is not created. Together with the plain text of the second
      // pass, this shows that acceptance does not depend on what is dragged.
      data.setUrls({QUrl::fromLocalFile(f.folder.FilePath(QStringLiteral("a.txt")))});
    } else {
      data.setText(QStringLiteral("not a file"));
    }
    // A new drag event starts out not accepted, so isAccepted() proves that the window took it.
    // The enter event has to go first, because Qt passes move events on to the widget that
    // accepted the enter.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    QVERIFY(move.isAccepted());
  }
}

}  // namespace mobloc::test

MOBLOC_WINDOW_TEST_MAIN(mobloc::test::ShellTest)

#include "test_shell.moc"
