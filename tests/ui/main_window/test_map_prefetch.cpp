#include "support/editor_fixture.h"
#include "support/held_decode.h"
#include "support/script_fixture.h"

#include "ui/main_window/form/controls.h"
#include "ui/main_window/line_pictures.h"
#include "ui/map_window/map_picture_cache.h"
#include "ui/map_window/map_window.h"
#include "ui/map_window/picture_box.h"
#include "ui/widgets/list_box.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mobloc;
using namespace mobloc::test;

namespace {

const QRgb kGreen = qRgb(40, 160, 60);
const QRgb kBlue = qRgb(30, 60, 160);

// A full data line on `map` at X `x`.
QString Line(const QString& map, int x) {
  return QStringLiteral("%1,%2,85,5,5\tmonster\t\"Sample\" 1001,10,60000,30000,0").arg(map).arg(x);
}

// The editor with forest01's picture green and port_town's blue, both written long ago (a picture
// written just before it is read is not kept), and `lines` open.
struct PicturedEditor : EditorFixture {
  bool ready = false;

  explicit PicturedEditor(const QStringList& lines) {
    ready = Start() && folder.WritePicture(QStringLiteral("forest01.png"), QSize(40, 30), kGreen) &&
            folder.WritePicture(QStringLiteral("port_town.bmp"), QSize(30, 30), kBlue) &&
            folder.Backdate(QStringLiteral("MAPDATA/forest01.png")) &&
            folder.Backdate(QStringLiteral("MAPDATA/port_town.bmp")) && OpenScript(lines);
  }

  MapPictureCache& Pictures() const { return window->Map().Pictures(); }

  // Lets the window go idle, and the decodes that asks for end.
  void Settle() const {
    QCoreApplication::processEvents();
    Pictures().WaitForPrefetches();
    QCoreApplication::processEvents();
  }

  // The colour in the middle of the map window's picture, as it is painted.
  QRgb Shown() const {
    const QImage painted = window->Map().Picture()->grab().toImage();
    return painted.pixel(painted.width() / 2, painted.height() / 2);
  }

  void Step(QPushButton* button) const {
    button->click();
    QCoreApplication::processEvents();
  }
};

}  // namespace

class TestMapPrefetch : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { testing::SetBeforePrefetchDecode({}); }

  // The picture a line would show: its map's, found as the map search finds it; nothing for a
  // line without a map name, a map the table lacks, or a line that does not exist.
  void pictureOfLine_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("picture");
    QTest::newRow("a map of the table") << 0 << QStringLiteral("forest01.png");
    QTest::newRow("another") << 1 << QStringLiteral("port_town.bmp");
    QTest::newRow("the name in other letter case") << 2 << QStringLiteral("forest01.png");
    QTest::newRow("a map the table lacks") << 3 << QString();
    QTest::newRow("a line without its pieces") << 4 << QString();
    QTest::newRow("before the first line") << -1 << QString();
    QTest::newRow("after the last line") << 6 << QString();
  }
  void pictureOfLine() {
    QFETCH(int, line);
    QFETCH(QString, picture);
    PicturedEditor f(Lines());
    QVERIFY(f.ready);
    QCOMPARE(
        PictureOfLine(f.window->Document().Store(), line, *f.ui().mapList, *f.ui().pictureList),
        picture);
    QCOMPARE(f.ui().mapList->CurrentRow(), 0);  // nothing was selected
  }

  // What a step either way from the line shown would show, the next line's first, without the
  // picture shown and without repeats.
  void neighbourPictures_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("pictures");
    QTest::newRow("first line") << 0 << QStringList{QStringLiteral("port_town.bmp")};
    QTest::newRow("the same picture on both sides")
        << 1 << QStringList{QStringLiteral("forest01.png")};
    QTest::newRow("no map after") << 2 << QStringList{QStringLiteral("port_town.bmp")};
    QTest::newRow("nothing on either side") << 5 << QStringList{};
  }
  void neighbourPictures() {
    QFETCH(int, shown);
    QFETCH(QStringList, pictures);
    PicturedEditor f(Lines());
    QVERIFY(f.ready);
    f.ui().pageBox->setText(QString::number(shown));
    QCOMPARE(NeighbourPictures(f.window->Document().Store(), shown, *f.ui().mapList,
                               *f.ui().pictureList),
             pictures);
  }

  // Once the editor is idle the next line's picture is decoded, yet the map window goes on
  // showing the line selected; the step then draws the picture decoded, and the step back
  // the one kept.
  void decodedAheadButShownOnlyWhenSelected() {
    PicturedEditor f(
        {Line(QStringLiteral("forest01"), 120), Line(QStringLiteral("port_town"), 10)});
    QVERIFY(f.ready);
    MapWindow& map = f.window->Map();
    const QString caption = map.windowTitle();
    f.Settle();
    QCOMPARE(f.Pictures().Counts().prefetchDecodes + f.Pictures().Counts().decodes, 2);
    QCOMPARE(f.Pictures().Counts().kept, 2);
    QCOMPARE(map.windowTitle(), caption);
    QCOMPARE(f.Shown(), kGreen);
    QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0"));

    const int decodes = f.Pictures().Counts().decodes;
    f.Step(f.ui().nextLineButton);
    QCOMPARE(map.windowTitle(), QString::fromUtf8("現在選択中のマップ最大幅(X 200 Y 200)"));
    QCOMPARE(f.Shown(), kBlue);
    f.Step(f.ui().previousLineButton);
    QCOMPARE(f.Shown(), kGreen);
    QCOMPARE(f.Pictures().Counts().decodes, decodes);
  }

  // While the worker is held in the decode of the next map's picture, steps between two lines
  // of the map shown go on as ever: they neither wait for it nor show it.
  void aBusyWorkerDelaysNoSameMapStep() {
    PicturedEditor f({Line(QStringLiteral("forest01"), 120), Line(QStringLiteral("forest01"), 121),
                      Line(QStringLiteral("port_town"), 10)});
    QVERIFY(f.ready);
    f.Settle();
    HeldDecode held(f.Pictures(), QStringLiteral("port_town.bmp"));
    f.Step(f.ui().nextLineButton);
    QVERIFY(held.WaitUntilStarted());
    for (const int x : {120, 121, 120, 121}) {
      f.Step(x == 120 ? f.ui().previousLineButton : f.ui().nextLineButton);
      QCOMPARE(f.ui().spawnXBox->text(), QString::number(x));
      QCOMPARE(f.Shown(), kGreen);
    }
    QVERIFY(!held.Finished());
    held.Release();
    f.Pictures().WaitForPrefetches();
    QVERIFY(!held.TimedOut());
    const int decodes = f.Pictures().Counts().decodes;
    f.Step(f.ui().nextLineButton);
    QCOMPARE(f.Shown(), kBlue);
    QCOMPARE(f.Pictures().Counts().decodes, decodes);
  }

  // An open or a drop asks for line 0's picture while it is still storing the script, and the
  // picture is decoded once, by the worker or, when the open gets there first, by the open.
  void loadsAskForLineZeroAhead_data() {
    QTest::addColumn<bool>("drop");
    QTest::newRow("open") << false;
    QTest::newRow("drop") << true;
  }
  void loadsAskForLineZeroAhead() {
    QFETCH(bool, drop);
    ScriptFixture f;
    QVERIFY(f.folder.WritePicture(QStringLiteral("forest01.png")));
    QVERIFY(f.folder.Backdate(QStringLiteral("MAPDATA/forest01.png")));
    const QString script = f.WriteScript(QStringLiteral("lines.txt"), 3);
    const MapPictureCache& pictures = f.window->Map().Pictures();
    if (drop) {
      f.DropFiles({script});
    } else {
      f.Open(script);
    }
    QCOMPARE(f.window->Document().Store().Count(), 3);
    QCOMPARE(pictures.Counts().asked, 1);
    f.window->Map().Pictures().WaitForPrefetches();
    QCOMPARE(pictures.Counts().decodes + pictures.Counts().prefetchDecodes, 1);
    QCOMPARE(f.window->Map().Picture()->Surface().pixel(135, 135), qRgb(40, 160, 60));
  }

 private:
  // 0 forest01, 1 port_town, 2 FOREST01, 3 a map the table lacks, 4 no pieces, 5 port_town.
  static QStringList Lines() {
    return {Line(QStringLiteral("forest01"), 120), Line(QStringLiteral("port_town"), 10),
            Line(QStringLiteral("FOREST01"), 7),   Line(QStringLiteral("nowhere"), 8),
            QStringLiteral("forest01,1,2"),        Line(QStringLiteral("port_town"), 11)};
  }
};

QTEST_MAIN(TestMapPrefetch)
#include "test_map_prefetch.moc"
