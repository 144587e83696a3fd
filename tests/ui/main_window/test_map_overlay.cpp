// The menu item that shows the spawn areas on the map window, and how the main window feeds the
// overlay while it is on: the boxes, the line shown, the map shown and the store's lines.

#include "support/editor_fixture.h"
#include "support/fixture_world.h"

#include "script/script_document.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/map_overlay.h"
#include "ui/map_window/map_window.h"
#include "ui/map_window/picture_box.h"
#include "ui/map_window/spawn_geometry.h"
#include "ui/map_window/spawn_overlay.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace mobloc::test {
namespace {

// Lines 1, 3 and 5 lie on forest01 (3 spelt in capitals, 5 with a monster the table lacks), 2 on
// port_town; 4 has no place (X is no number) and 6 names a map the table lacks.
QStringList OverlayScript() {
  return {
      QStringLiteral("// placements on two maps"),
      world::WorkedExample(),
      world::PortTownPlacement(),
      QStringLiteral("FOREST01,300,200,0,0\tmonster\t\"Forest Rat\" 1002,7,60000,30000,0"),
      QString::fromUtf8("forest01,abc,20,1,1\tmonster\t\"スライム\" 1001,1,60000,30000,0"),
      QStringLiteral("forest01,30,250,20,40\tmonster\t\"Ghost\" 1099,3,60000,30000,0"),
      QString::fromUtf8("nowhere,5,5,1,1\tmonster\t\"スライム\" 1001,2,60000,30000,0"),
  };
}

// "number x,y,rx,ry id count" for each area the overlay holds.
QStringList Describe(const std::vector<SpawnArea>& areas) {
  QStringList out;
  for (const SpawnArea& a : areas) {
    out << QStringLiteral("%1 %2,%3,%4,%5 %6 %7")
               .arg(a.lineNumber)
               .arg(a.place.x)
               .arg(a.place.y)
               .arg(a.place.rangeX)
               .arg(a.place.rangeY)
               .arg(a.monsterId, a.count);
  }
  return out;
}

QString Describe(const std::optional<SpawnPlace>& place) {
  return place ? QStringLiteral("%1,%2,%3,%4")
                     .arg(place->x)
                     .arg(place->y)
                     .arg(place->rangeX)
                     .arg(place->rangeY)
               : QStringLiteral("none");
}

const QStringList kForestAreas = {QStringLiteral("1 120,85,5,5 1001 10"),
                                  QStringLiteral("3 300,200,0,0 1002 7"),
                                  QStringLiteral("5 30,250,20,40 1099 3")};

// A window over the two maps' pictures that has opened OverlayScript(), shown and active.
struct OverlayEditor : EditorFixture {
  bool ready = false;

  OverlayEditor() {
    ready =
        Start() && folder.WritePicture(QStringLiteral("forest01.png")) &&
        folder.WritePicture(QStringLiteral("port_town.bmp"), QSize(30, 30), QColor(30, 60, 160)) &&
        folder.WriteLines(QStringLiteral("other.txt"), {OverlayScript()[3]});
  }
  bool OpenOverlayScript() { return OpenScript(OverlayScript()) && Activate(); }

  QAction* Switch() const { return ui().spawnAreasSwitchAction; }
  MapWindow& Map() const { return window->Map(); }
  const SpawnOverlay& Overlay() const { return *Map().Overlay(); }
  int Gatherings() const { return window->findChild<MapOverlay*>()->Gatherings(); }

  QPushButton* MapButton(const char* name) const {
    return Map().findChild<QPushButton*>(QString::fromLatin1(name));
  }

  // The drawing-area pixel in the middle of a place, as the overlay lays it out now.
  QPoint MiddleOf(const SpawnPlace& place) const {
    const PictureBox& picture = *Map().Picture();
    const std::optional<MapFrame> frame = MapFrameOf(picture.DrawingSize(), picture.ScaleWidth(),
                                                     picture.ScaleHeight(), ui().maxYBox->text());
    const std::optional<QRect> pixels = frame ? PlacePixels(place, *frame) : std::nullopt;
    return pixels ? pixels->center() : QPoint(-100, -100);
  }
};

QImage Grab(QWidget& window) {
  return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

enum class FormStep { Typing, PressOnTheMap, NextLine, ClearButton, NoNumber };
enum class StoreCommand {
  UpdateButton,
  UpdateShortcut,
  Save,
  NewPlacement,
  Open,
  Drop,
  FailedOpen,
  FailedDrop
};

}  // namespace

}  // namespace mobloc::test

Q_DECLARE_METATYPE(mobloc::test::FormStep)
Q_DECLARE_METATYPE(mobloc::test::StoreCommand)

namespace mobloc::test {

class MapOverlayTest : public QObject {
  Q_OBJECT

 private slots:
  void switchWorksFromStart();
  void followsTheForm_data();
  void followsTheForm();
  void areasOfTheMapShown();
  void storeChangesGatherOnce_data();
  void storeChangesGatherOnce();
  void toolTipNamesTheLines();
  void nothingOfALineOnAnotherMap();
  void menuOfTheLinesUnderThePointer();
  void uncheckedLooksAsNeverChecked();
};

// Usable before any script: it changes nothing then and makes no map window; the map window
// made later takes it up. Off, the overlay is given nothing.
void MapOverlayTest::switchWorksFromStart() {
  OverlayEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.Switch()->isEnabled());
  QVERIFY(!f.Switch()->isChecked());
  f.Switch()->trigger();
  QVERIFY(f.Switch()->isChecked());
  QVERIFY(!f.window->HasMap());
  QCOMPARE(f.Gatherings(), 0);

  QVERIFY(f.OpenOverlayScript());
  QVERIFY(f.Map().OverlayEnabled());
  QCOMPARE(Describe(f.Overlay().OtherAreas()), kForestAreas);
  QCOMPARE(f.Overlay().ShownLine(), 1);
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("120,85,5,5"));
  QCOMPARE(f.Gatherings(), 1);

  f.Switch()->trigger();
  QVERIFY(!f.Map().OverlayEnabled());
  f.ui().nextLineButton->click();
  f.FieldBox(0)->setText(QStringLiteral("11"));
  f.ui().updateAction->trigger();
  QCOMPARE(f.Overlay().ShownLine(), 1);
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("120,85,5,5"));
  QCOMPARE(Describe(f.Overlay().OtherAreas()), kForestAreas);
  QCOMPARE(f.Gatherings(), 1);

  // On again: brought up to date at once, gathered again since the update changed line 2.
  f.Switch()->trigger();
  QVERIFY(f.Map().OverlayEnabled());
  QCOMPARE(f.Overlay().ShownLine(), 2);
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("11,20,1,2"));
  QCOMPARE(Describe(f.Overlay().OtherAreas()), QStringList{QStringLiteral("2 11,20,1,2 1002 5")});
  QCOMPARE(f.Gatherings(), 2);
}

void MapOverlayTest::followsTheForm_data() {
  QTest::addColumn<FormStep>("step");
  QTest::addColumn<QString>("place");  // X, Y, X range, Y range; "none" for no place
  QTest::addColumn<int>("shownLine");
  QTest::newRow("typing into X") << FormStep::Typing << QStringLiteral("77,85,5,5") << 1;
  // Pixel 135, 135 of 271 by 271 on a map of 400 by 300.
  QTest::newRow("a press on the map")
      << FormStep::PressOnTheMap << QStringLiteral("200,150,5,5") << 1;
  QTest::newRow(">> shows line 2") << FormStep::NextLine << QStringLiteral("10,20,1,2") << 2;
  QTest::newRow("the clear button") << FormStep::ClearButton << QStringLiteral("0,0,0,0") << 1;
  QTest::newRow("a range that is no number") << FormStep::NoNumber << QStringLiteral("none") << 1;
}

// The current placement follows the four boxes however they change, and the line shown
// follows the page.
void MapOverlayTest::followsTheForm() {
  QFETCH(FormStep, step);
  QFETCH(QString, place);
  QFETCH(int, shownLine);
  OverlayEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.OpenOverlayScript());
  f.Switch()->trigger();
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("120,85,5,5"));

  switch (step) {
    case FormStep::Typing:
      f.FocusField(0);
      QTest::keyClick(f.FieldBox(0), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(f.FieldBox(0), QStringLiteral("77"));
      break;
    case FormStep::PressOnTheMap:
      QTest::mousePress(f.Map().Picture(), Qt::LeftButton, {},
                        f.Map().Picture()->contentsRect().topLeft() + QPoint(135, 135));
      break;
    case FormStep::NextLine:
      f.ui().nextLineButton->click();
      break;
    case FormStep::ClearButton:
      f.MapButton("Command1")->click();
      break;
    case FormStep::NoNumber:
      f.FieldBox(2)->setFocus();
      QTest::keyClick(f.FieldBox(2), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(f.FieldBox(2), QStringLiteral("x"));
      break;
  }
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), place);
  QCOMPARE(f.Overlay().ShownLine(), shownLine);
  QCOMPARE(f.Gatherings(), 1);
}

// The areas handed over are those of the map shown: the map search's rule (letter case
// ignored); a line whose map the table lacks shows none, and the map window keeps the map it
// showed, with its areas.
void MapOverlayTest::areasOfTheMapShown() {
  OverlayEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.OpenOverlayScript());
  f.Switch()->trigger();
  const QStringList portTown = {QStringLiteral("2 10,20,1,2 1002 5")};
  const struct {
    int page;
    QStringList areas;
  } steps[] = {{1, portTown}, {2, kForestAreas}, {1, portTown}, {5, portTown}, {0, kForestAreas}};
  for (const auto& [page, areas] : steps) {
    f.ui().pageBox->setText(QString::number(page));
    QCOMPARE(f.Overlay().ShownLine(), page + 1);
    QCOMPARE(Describe(f.Overlay().OtherAreas()), areas);
  }
  // Picking the map from the drop-down shows its areas too.
  f.ui().mapCombo->setCurrentIndex(1);
  QCOMPARE(Describe(f.Overlay().OtherAreas()), portTown);
  QCOMPARE(f.Gatherings(), 1);
}

void MapOverlayTest::storeChangesGatherOnce_data() {
  QTest::addColumn<StoreCommand>("command");
  QTest::addColumn<QStringList>("areas");  // on forest01 afterwards
  QTest::addColumn<int>("gatherings");     // how many more
  const QStringList updated = {QStringLiteral("1 150,85,5,5 1001 10"), kForestAreas[1],
                               kForestAreas[2]};
  QTest::newRow("update by its button") << StoreCommand::UpdateButton << updated << 1;
  QTest::newRow("update by Ctrl+S") << StoreCommand::UpdateShortcut << updated << 1;
  QTest::newRow("save: no line changes") << StoreCommand::Save << kForestAreas << 0;
  QTest::newRow("new placement, appended and read again")
      << StoreCommand::NewPlacement
      << (QStringList(kForestAreas) << QStringLiteral("7 150,85,5,5 1001 10")) << 1;
  QTest::newRow("open of another script")
      << StoreCommand::Open << QStringList{QStringLiteral("1 300,200,0,0 1002 7")} << 1;
  QTest::newRow("drop of another script")
      << StoreCommand::Drop << QStringList{QStringLiteral("1 300,200,0,0 1002 7")} << 1;
  QTest::newRow("open that fails: no lines") << StoreCommand::FailedOpen << QStringList() << 1;
  QTest::newRow("drop that fails: no lines") << StoreCommand::FailedDrop << QStringList() << 1;
}

// After each command that changes the store's lines the areas are gathered once again and the
// overlay shows where the lines lie now; a command that changes no line gathers nothing.
void MapOverlayTest::storeChangesGatherOnce() {
  QFETCH(StoreCommand, command);
  QFETCH(QStringList, areas);
  QFETCH(int, gatherings);
  OverlayEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.OpenOverlayScript());
  f.Switch()->trigger();
  f.ui().saveAction->setEnabled(true);
  const int before = f.Gatherings();
  QCOMPARE(Describe(f.Overlay().OtherAreas()), kForestAreas);
  // Edited but not updated: the stored places stay as they were.
  f.FieldBox(0)->setText(QStringLiteral("150"));
  QCOMPARE(Describe(f.Overlay().OtherAreas()), kForestAreas);
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("150,85,5,5"));

  switch (command) {
    case StoreCommand::UpdateButton:
      f.ui().updateButton->click();
      break;
    case StoreCommand::UpdateShortcut:
      f.FocusField(0);
      QTest::keyClick(f.FieldBox(0), Qt::Key_S, Qt::ControlModifier);
      break;
    case StoreCommand::Save:
      f.ui().saveAction->trigger();
      break;
    case StoreCommand::NewPlacement:
      f.ui().newPlacementSwitchAction->trigger();
      f.dialogs.answers.append(Dialogs::Answer::Yes);
      f.ui().newPlacementButton->click();
      break;
    case StoreCommand::Open:
      f.dialogs.fileNames.append(f.folder.FilePath(QStringLiteral("other.txt")));
      f.ui().openAction->trigger();
      break;
    case StoreCommand::Drop:
      f.DropFiles({f.folder.FilePath(QStringLiteral("other.txt"))});
      break;
    case StoreCommand::FailedOpen:
      f.dialogs.fileNames.append(f.folder.FilePath(QStringLiteral("missing.txt")));
      f.ui().openAction->trigger();
      break;
    case StoreCommand::FailedDrop:
      f.DropFiles({f.folder.FilePath(QStringLiteral("missing.txt"))});
      break;
  }
  QCOMPARE(Describe(f.Overlay().OtherAreas()), areas);
  QCOMPARE(f.Gatherings(), before + gatherings);
}

// The pointer resting over a place brings up the tooltip, though the main window is the active
// one (as after a press on the map): it names the line, its monster as the table names it (the
// ID when the table lacks it), its count, its position and its ranges.
void MapOverlayTest::toolTipNamesTheLines() {
  OverlayEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.OpenOverlayScript());
  f.Switch()->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(&f.Map()));
  QVERIFY(f.window->isActiveWindow());
  QVERIFY(!f.Map().isActiveWindow());
  PictureBox* picture = f.Map().Picture();
  const auto hover = [&](const SpawnPlace& place) {
    const QPoint pixel = f.MiddleOf(place) + picture->contentsRect().topLeft();
    QTest::mouseMove(f.Map().windowHandle(), picture->mapTo(&f.Map(), pixel));
  };
  hover({300, 200, 0, 0});
  QTRY_COMPARE(QToolTip::text(),
               QString::fromUtf8("Ｎｏ．3　Forest Rat　7体　X 300 ± 0, Y 200 ± 0"));
  hover({30, 250, 0, 0});
  QTRY_COMPARE(QToolTip::text(), QString::fromUtf8("Ｎｏ．5　1099　3体　X 30 ± 20, Y 250 ± 40"));
  QToolTip::hideText();
  QTRY_VERIFY(!QToolTip::isVisible());
}

// A line whose map the table lacks leaves the map window on the map before: nothing of the
// form's placement is drawn on it, however the boxes change, until a line of a map shown.
void MapOverlayTest::nothingOfALineOnAnotherMap() {
  OverlayEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.OpenOverlayScript());
  f.Switch()->trigger();
  f.ui().pageBox->setText(QStringLiteral("1"));
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("10,20,1,2"));
  f.ui().pageBox->setText(QStringLiteral("5"));
  QCOMPARE(f.ui().mapList->CurrentRow(), -1);
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("none"));
  f.FieldBox(0)->setText(QStringLiteral("12"));
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("none"));
  const QImage shown = Grab(f.Map());
  f.FieldBox(0)->setText(QStringLiteral("13"));
  QCOMPARE(Grab(f.Map()), shown);
  // A map chosen in the drop-down is the map shown again.
  f.ui().mapCombo->setCurrentIndex(0);
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("13,5,1,1"));
  f.ui().pageBox->setText(QStringLiteral("0"));
  QCOMPARE(Describe(f.Overlay().CurrentPlace()), QStringLiteral("120,85,5,5"));
}

// With the overlay on, a press of the right button on the map opens a menu of the lines under
// the pointer, and writes no X or Y; choosing one shows it through the line list.
void MapOverlayTest::menuOfTheLinesUnderThePointer() {
  OverlayEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.OpenOverlayScript());
  f.Switch()->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(&f.Map()));
  PictureBox* picture = f.Map().Picture();
  const QPoint at = f.MiddleOf({300, 200, 0, 0}) + picture->contentsRect().topLeft();
  QTest::mousePress(f.Map().windowHandle(), Qt::RightButton, {}, picture->mapTo(&f.Map(), at));
  QTRY_VERIFY(f.Map().findChild<QMenu*>(QStringLiteral("MenuSpawnLines")) != nullptr);
  auto* menu = f.Map().findChild<QMenu*>(QStringLiteral("MenuSpawnLines"));
  QCOMPARE(menu->actions().size(), 1);
  QCOMPARE(menu->actions().front()->text(), QStringLiteral("No.3 Forest Rat 7体 (300, 200)"));
  QCOMPARE(f.FieldBox(0)->text(), QStringLiteral("120"));
  menu->actions().front()->trigger();
  menu->close();
  QCOMPARE(f.ui().lineList->CurrentRow(), 2);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("2"));
  QCOMPARE(f.FieldBox(0)->text(), QStringLiteral("300"));
  QCOMPARE(f.Overlay().ShownLine(), 3);
}

// Unchecked, the map window shows every pixel as a window whose overlay was never switched on,
// in the same state; checked, it does not.
void MapOverlayTest::uncheckedLooksAsNeverChecked() {
  OverlayEditor f;
  QVERIFY(f.ready);
  QVERIFY(f.OpenOverlayScript());
  MainWindow plain(f.dialogs);
  plain.Load();
  f.dialogs.fileNames.append(f.window->Document().CurrentPath());
  plain.Ui().openAction->trigger();
  QVERIFY(plain.HasMap());
  QVERIFY(QTest::qWaitForWindowExposed(&plain.Map()));
  QVERIFY(QTest::qWaitForWindowExposed(&f.Map()));

  const auto sameSteps = [](const Controls& ui) {
    ui.nextLineButton->click();
    ui.previousLineButton->click();
    ui.spawnXBox->setText(QStringLiteral("250"));
  };
  f.Switch()->trigger();
  sameSteps(f.ui());
  sameSteps(plain.Ui());
  QVERIFY(Grab(f.Map()) != Grab(plain.Map()));
  f.Switch()->trigger();
  QCOMPARE(f.Map().windowTitle(), plain.Map().windowTitle());
  QCOMPARE(Grab(f.Map()), Grab(plain.Map()));
  // And the same after a paint of the window as it comes back from being hidden.
  f.Map().hide();
  f.Map().show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.Map()));
  QCOMPARE(Grab(f.Map()), Grab(plain.Map()));
}

}  // namespace mobloc::test

QTEST_MAIN(mobloc::test::MapOverlayTest)
#include "test_map_overlay.moc"
