#include "support/error_of.h"
#include "support/working_folder.h"

#include "core/number_text.h"
#include "script/spawn_areas.h"
#include "ui/map_window/map_picture_cache.h"
#include "ui/map_window/map_window.h"
#include "ui/map_window/picture_box.h"
#include "ui/map_window/placement_press.h"
#include "ui/map_window/spawn_geometry.h"
#include "ui/map_window/spawn_overlay.h"
#include "ui/map_window/test_map_window_parts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>

using namespace mobloc;
using mobloc::test::ErrorOf;
using mobloc::test::WorkingFolder;

Q_DECLARE_METATYPE(mobloc::SpawnPlace)

namespace {

QStringList Strings(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* text : texts) {
    out << QString::fromUtf8(text);
  }
  return out;
}

QSet<QString> SetOf(std::initializer_list<const char*> texts) {
  const QStringList list = Strings(texts);
  return {list.begin(), list.end()};
}

const QSize kArea(271, 271);  // Picture1's drawing area
const QPoint kBorder(2, 2);
const QRgb kGrey = qRgb(90, 90, 90);

SpawnArea Area(int number, SpawnPlace place, const QString& count = QStringLiteral("1")) {
  return SpawnArea{number, place, QStringLiteral("%1").arg(1000 + number), count};
}

// What the drawing area shows on the screen, overlay included.
QImage Shown(const MapWindow& window) {
  PictureBox& picture = *window.Picture();
  return picture.grab()
      .toImage()
      .convertToFormat(QImage::Format_RGB32)
      .copy(picture.contentsRect());
}

QImage WindowGrab(MapWindow& window) {
  return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A colour over kGrey at the current placement's fill opacity.
QRgb FillOverGrey() {
  const double a = kCurrentAreaFillAlpha / 255.0;
  const auto mix = [a](int top, int below) {
    return static_cast<int>(std::lround(top * a + below * (1.0 - a)));
  };
  return qRgb(mix(qRed(kCurrentAreaColour), qRed(kGrey)),
              mix(qGreen(kCurrentAreaColour), qGreen(kGrey)),
              mix(qBlue(kCurrentAreaColour), qBlue(kGrey)));
}

bool Near(QRgb a, QRgb b) {
  return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 &&
         qAbs(qBlue(a) - qBlue(b)) <= 2;
}

QString Name(QRgb colour) {
  if (colour == kCurrentAreaColour) {
    return QStringLiteral("current");
  }
  if (colour == kOtherAreaColour) {
    return QStringLiteral("other");
  }
  if (colour == kAreaCasingColour) {
    return QStringLiteral("casing");
  }
  if (colour == kGrey) {
    return QStringLiteral("picture");
  }
  if (Near(colour, FillOverGrey())) {
    return QStringLiteral("fill");
  }
  return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
}

// "x,y=kind" for each pixel asked, kinds as Name gives them.
QStringList Kinds(const QImage& shown, const QList<QPoint>& pixels) {
  QStringList out;
  for (const QPoint& p : pixels) {
    out << QStringLiteral("%1,%2=").arg(p.x()).arg(p.y()) + Name(shown.pixel(p));
  }
  return out;
}

// WCAG 2 relative luminance and contrast ratio.
double Luminance(QRgb colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
         0.0722 * linear(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour of a picture, channel by channel.
QRgb MeanColour(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  double sums[3] = {0.0, 0.0, 0.0};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      sums[0] += qRed(p);
      sums[1] += qGreen(p);
      sums[2] += qBlue(p);
    }
  }
  const double n = double(image.width()) * image.height();
  return qRgb(static_cast<int>(std::lround(sums[0] / n)),
              static_cast<int>(std::lround(sums[1] / n)),
              static_cast<int>(std::lround(sums[2] / n)));
}

QDir ExamplePictures() {
  return QDir(qEnvironmentVariable("MOBLOC_SOURCE_DIR") + QStringLiteral("/examples/MAPDATA"));
}

}  // namespace

class TestSpawnOverlay : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(m_folder.emplace().IsValid());
    QVERIFY(m_folder->WritePicture(QStringLiteral("grey.png"), QSize(60, 40), QColor(kGrey)));
    QVERIFY(QFile::copy(ExamplePictures().filePath(QStringLiteral("east_plain.png")),
                        m_folder->FilePath(QStringLiteral("MAPDATA/east_plain.png"))));
    m_map.Make();
  }

  void cleanup() {
    m_map.Reset();
    m_folder.reset();
  }

  // The pixels of a place, in the drawing area of Picture1 (271 x 271).
  void placePixels_data() {
    QTest::addColumn<float>("scaleWidth");
    QTest::addColumn<float>("scaleHeight");
    QTest::addColumn<QString>("maxY");
    QTest::addColumn<QStringList>("place");  // X, Y, X range, Y range
    QTest::addColumn<QRect>("pixels");       // a null rectangle: nothing
    const auto place = [](const char* x, const char* y, const char* rx, const char* ry) {
      return QStringList{QString::fromLatin1(x), QString::fromLatin1(y), QString::fromLatin1(rx),
                         QString::fromLatin1(ry)};
    };
    const QString y600 = QStringLiteral("600");
    const QString y50 = QStringLiteral("50");
    QTest::newRow("map larger than the area")
        << 1200.0f << 600.0f << y600 << place("600", "300", "100", "50")
        << QRect(QPoint(113, 113), QPoint(157, 158));
    QTest::newRow("a range below 0: the pixel of its point")
        << 1200.0f << 600.0f << y600 << place("601", "300", "100", "-50") << QRect(135, 135, 1, 1);
    QTest::newRow("map smaller than the area, range 0: the cell")
        << 100.0f << 50.0f << y50 << place("10", "40", "0", "0")
        << QRect(QPoint(27, 54), QPoint(29, 59));
    QTest::newRow("range 0 narrower than a pixel: the pixel of its middle")
        << 1200.0f << 600.0f << y600 << place("601", "300", "0", "0") << QRect(135, 135, 1, 1);
    QTest::newRow("partly outside: one pixel beyond the left and bottom edges")
        << 100.0f << 50.0f << y50 << place("10", "5", "50", "20")
        << QRect(QPoint(-1, 135), QPoint(164, 271));
    QTest::newRow("top-left corner") << 271.0f << 271.0f << QStringLiteral("271")
                                     << place("0", "271", "0", "0") << QRect(0, 0, 1, 1);
    // After a display that failed between the scale and the MaxY text: the rows below
    // MaxY write the bottom row's value, as a press there does.
    QTest::newRow("scale and MaxY disagree")
        << 100.0f << 50.0f << QStringLiteral("40") << place("10", "1", "0", "0")
        << QRect(QPoint(27, 211), QPoint(29, 271));
    QTest::newRow("Y 0 lies below the bottom edge")
        << 100.0f << 50.0f << y50 << place("10", "0", "0", "0") << QRect();
    QTest::newRow("values near the double range's end")
        << 1200.0f << 600.0f << y600 << place("1e308", "300", "1e308", "50")
        << QRect(QPoint(0, 113), QPoint(271, 158));
    QTest::newRow("wholly outside")
        << 1200.0f << 600.0f << y600 << place("5000", "300", "100", "50") << QRect();
    QTest::newRow("MaxY no number")
        << 1200.0f << 600.0f << QString() << place("600", "300", "100", "50") << QRect();
    QTest::newRow("MaxY beyond the double range") << 1200.0f << 600.0f << QStringLiteral("1e400")
                                                  << place("600", "300", "100", "50") << QRect();
    QTest::newRow("X no number") << 1200.0f << 600.0f << y600 << place("6OO", "300", "100", "50")
                                 << QRect();
    QTest::newRow("Y range empty")
        << 1200.0f << 600.0f << y600 << place("600", "300", "100", "") << QRect();
  }
  void placePixels() {
    QFETCH(float, scaleWidth);
    QFETCH(float, scaleHeight);
    QFETCH(QString, maxY);
    QFETCH(QStringList, place);
    QFETCH(QRect, pixels);
    const std::optional<MapFrame> frame = MapFrameOf(kArea, scaleWidth, scaleHeight, maxY);
    const std::optional<SpawnPlace> spawn = SpawnPlaceOf(place[0], place[1], place[2], place[3]);
    const std::optional<QRect> found =
        frame && spawn ? PlacePixels(*spawn, *frame) : std::optional<QRect>();
    QCOMPARE(found.value_or(QRect()), pixels);
  }

  // A press on a pixel of the place writes values within its ranges; a press on any other
  // pixel does not.
  void pressesInsideOnly_data() {
    QTest::addColumn<float>("scaleWidth");
    QTest::addColumn<float>("scaleHeight");
    QTest::addColumn<QString>("maxY");
    QTest::addColumn<SpawnPlace>("place");
    QTest::newRow("map larger than the area")
        << 1200.0f << 600.0f << QStringLiteral("600") << SpawnPlace{600, 300, 100, 50};
    QTest::newRow("map smaller than the area")
        << 100.0f << 50.0f << QStringLiteral("50") << SpawnPlace{10, 40, 3, 2};
    QTest::newRow("partly outside")
        << 100.0f << 50.0f << QStringLiteral("50") << SpawnPlace{10, 5, 50, 20};
    QTest::newRow("one pixel a unit")
        << 271.0f << 271.0f << QStringLiteral("271") << SpawnPlace{135, 135, 10, 0};
    QTest::newRow("fractional MaxY")
        << 400.0f << 300.5f << QStringLiteral("300.5") << SpawnPlace{100, 150.5, 10, 10};
    QTest::newRow("scale and MaxY disagree")
        << 100.0f << 50.0f << QStringLiteral("40") << SpawnPlace{10, 3, 2, 2};
  }
  void pressesInsideOnly() {
    QFETCH(float, scaleWidth);
    QFETCH(float, scaleHeight);
    QFETCH(QString, maxY);
    QFETCH(SpawnPlace, place);
    PictureBox picture;
    picture.resize(kArea + QSize(4, 4));
    picture.SetScaleWidth(scaleWidth);
    picture.SetScaleHeight(scaleHeight);
    const std::optional<MapFrame> frame =
        MapFrameOf(picture.DrawingSize(), scaleWidth, scaleHeight, maxY);
    QVERIFY(frame);
    const std::optional<QRect> pixels = PlacePixels(place, *frame);
    QVERIFY(pixels);
    // What a press writes depends on the column for X and on the row for Y.
    QList<bool> columnInside;
    QList<bool> rowInside;
    for (int p = 0; p < kArea.width(); ++p) {
      const double x = *ParseNumber(PressXText(picture.ToScale(QPoint(p, 0)).x()));
      const double y = *ParseNumber(*PressYText(picture.ToScale(QPoint(0, p)).y(), maxY));
      columnInside << (x >= place.x - place.rangeX && x <= place.x + place.rangeX);
      rowInside << (y >= place.y - place.rangeY && y <= place.y + place.rangeY);
    }
    for (int row = 0; row < kArea.height(); ++row) {
      for (int column = 0; column < kArea.width(); ++column) {
        const bool pressedInside = columnInside[column] && rowInside[row];
        if (pixels->contains(column, row) != pressedInside) {
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2: pressed inside %3, drawn inside %4")
                               .arg(column)
                               .arg(row)
                               .arg(pressedInside)
                               .arg(!pressedInside)));
        }
      }
    }
  }

  // The current placement drawn over maps larger and smaller than the drawing area: a press
  // on each corner of what is drawn writes the place's values at that corner, and a press one
  // pixel beyond the corner, across or up or down, writes a value outside the place.
  void pressOnDrawnCornersLandsInThePlace_data() {
    QTest::addColumn<QStringList>("map");      // MaxX and MaxY as the map is displayed
    QTest::addColumn<QString>("maxY");         // the MaxY text a press counts from
    QTest::addColumn<QStringList>("place");    // X, Y, X range, Y range
    QTest::addColumn<QStringList>("corners");  // X at the left and right, Y at the top and bottom
    const auto texts = [](const char* a, const char* b, const char* c, const char* d) {
      return QStringList{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c),
                         QString::fromLatin1(d)};
    };
    const QStringList large{QStringLiteral("1200"), QStringLiteral("600")};
    const QStringList small{QStringLiteral("100"), QStringLiteral("50")};
    QTest::newRow("map larger than the area: the nearest values a pixel holds")
        << large << QStringLiteral("600") << texts("600", "300", "100", "50")
        << texts("502", "697", "349", "250");
    QTest::newRow("Y range 0 on a larger map: one row")
        << large << QStringLiteral("600") << texts("600", "300", "100", "0")
        << texts("502", "697", "300", "300");
    QTest::newRow("map smaller than the area: the place's edges")
        << small << QStringLiteral("50") << texts("10", "40", "3", "2")
        << texts("7", "13", "42", "38");
    QTest::newRow("X range 0 on a smaller map: the cell")
        << small << QStringLiteral("50") << texts("10", "40", "0", "2")
        << texts("10", "10", "42", "38");
    QTest::newRow("one unit a pixel")
        << QStringList{QStringLiteral("271"), QStringLiteral("271")} << QStringLiteral("271")
        << texts("135", "135", "10", "5") << texts("125", "145", "140", "130");
    QTest::newRow("fractional MaxY")
        << QStringList{QStringLiteral("400"), QStringLiteral("300.5")} << QStringLiteral("300.5")
        << texts("100", "150.5", "10", "10") << texts("90", "109", "160.5", "140.5");
    // The rows below MaxY write the bottom row's value, down to the area's bottom edge.
    QTest::newRow("scale and MaxY disagree")
        << small << QStringLiteral("40") << texts("10", "3", "2", "2")
        << texts("8", "12", "5", "1");
  }
  void pressOnDrawnCornersLandsInThePlace() {
    QFETCH(QStringList, map);
    QFETCH(QString, maxY);
    QFETCH(QStringList, place);
    QFETCH(QStringList, corners);
    MapWindow& window = *m_map.window;
    m_map.host->m_maxYText = maxY;
    window.DisplayMap(map[0], map[1], QStringLiteral("grey.png"));
    window.SetOverlayEnabled(true);
    window.SetCurrentPlacement(place[0], place[1], place[2], place[3]);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // What is drawn: the pixels of the placement's outline, clipped to the area.
    const QImage shown = Shown(window);
    QRect drawn;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixel(x, y) == kCurrentAreaColour) {
          drawn |= QRect(x, y, 1, 1);
        }
      }
    }
    QVERIFY(!drawn.isEmpty());

    // Through the window system, as a user presses; X is written first, then Y.
    const auto press = [&](QPoint pixel) {
      m_map.host->m_writes.clear();
      QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                        window.Picture()->mapTo(&window, pixel + kBorder));
      return m_map.host->m_writes;
    };
    const auto value = [](const QStringList& writes, int index) {
      return *ParseNumber(writes.at(index).section(QLatin1Char('='), 1));
    };
    const double x = *ParseNumber(place[0]);
    const double y = *ParseNumber(place[1]);
    const double rangeX = *ParseNumber(place[2]);
    const double rangeY = *ParseNumber(place[3]);
    const QRect area(QPoint(0, 0), kArea);
    for (const QPoint corner :
         {drawn.topLeft(), drawn.topRight(), drawn.bottomLeft(), drawn.bottomRight()}) {
      const bool left = corner.x() == drawn.left();
      const bool top = corner.y() == drawn.top();
      QCOMPARE(press(corner), (QStringList{QStringLiteral("0=") + corners[left ? 0 : 1],
                                           QStringLiteral("1=") + corners[top ? 2 : 3]}));
      const QPoint across = corner + QPoint(left ? -1 : 1, 0);
      if (area.contains(across)) {
        const double written = value(press(across), 0);
        QVERIFY2(written < x - rangeX || written > x + rangeX,
                 qPrintable(QStringLiteral("X %1 beyond the corner").arg(written)));
      }
      const QPoint upOrDown = corner + QPoint(0, top ? -1 : 1);
      if (area.contains(upOrDown)) {
        const double written = value(press(upOrDown), 1);
        QVERIFY2(written < y - rangeY || written > y + rangeY,
                 qPrintable(QStringLiteral("Y %1 beyond the corner").arg(written)));
      }
    }
  }

  // Off, the window shows exactly what it shows without the overlay: the same pixels as a
  // window whose overlay was never touched, and inside Picture1 nothing but its surface.
  void offLooksAsWithout_data() {
    QTest::addColumn<QString>("picture");  // empty: the pattern drawn when the window was made
    QTest::addColumn<bool>("release");     // Command2 after the picture
    QTest::addColumn<QStringList>("map");  // MaxX, MaxY
    QTest::newRow("example picture") << QStringLiteral("east_plain.png") << false
                                     << QStringList{QStringLiteral("1200"), QStringLiteral("600")};
    QTest::newRow("pattern after release")
        << QStringLiteral("east_plain.png") << true
        << QStringList{QStringLiteral("1200"), QStringLiteral("600")};
    QTest::newRow("pattern of a new window")
        << QString() << false << QStringList{QStringLiteral("10"), QStringLiteral("10")};
  }
  void offLooksAsWithout() {
    QFETCH(QString, picture);
    QFETCH(bool, release);
    QFETCH(QStringList, map);
    const auto prepare = [&](MapWindow& window, FakeMapHost& host) {
      host.m_maxYText = map[1];
      if (!picture.isEmpty()) {
        window.DisplayMap(map[0], map[1], picture);
      }
      if (release) {
        window.ShowPlaceholder();
      }
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
    };
    FakeMapHost plainHost;
    MapPictureCache plainPictures;
    MapWindow plain(plainHost, plainPictures);
    prepare(plain, plainHost);
    const QImage without = WindowGrab(plain);
    QCOMPARE(Shown(plain), plain.Picture()->Surface().convertToFormat(QImage::Format_RGB32));
    QVERIFY(!plain.OverlayEnabled());

    MapWindow& window = *m_map.window;
    window.SetOverlayEnabled(true);
    window.SetOtherAreas({Area(1, {3, 5, 2, 2}), Area(2, {6, 5, 0, 0})});
    window.SetShownLine(1);
    window.SetCurrentPlacement(QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("1"),
                               QStringLiteral("1"));
    prepare(window, *m_map.host);
    QVERIFY(window.OverlayEnabled());
    QVERIFY(WindowGrab(window) != without);  // it was drawn
    window.SetOverlayEnabled(false);
    QVERIFY(!window.OverlayEnabled());
    QCOMPARE(WindowGrab(window), without);
    QCOMPARE(window.windowTitle(), plain.windowTitle());
    QCOMPARE(window.Picture()->Surface(), plain.Picture()->Surface());
  }

  // A map display that fails before its picture is drawn leaves the last map's picture on the
  // box, in the new map's frame: nothing is drawn over it, nothing named under the pointer, until
  // a picture or the placeholder pattern comes.
  void nothingOverThePictureOfAnotherMap_data() {
    QTest::addColumn<QString>("maxX");
    QTest::addColumn<QString>("pictureFile");
    QTest::addColumn<int>("error");
    QTest::newRow("no such picture") << QStringLiteral("1200") << QStringLiteral("gone.png") << 53;
    QTest::newRow("not a picture") << QStringLiteral("1200") << QStringLiteral("bad.png") << 481;
    QTest::newRow("an extent that is no number")
        << QStringLiteral("abc") << QStringLiteral("grey.png") << 13;
  }
  void nothingOverThePictureOfAnotherMap() {
    QFETCH(QString, maxX);
    QFETCH(QString, pictureFile);
    QFETCH(int, error);
    QVERIFY(m_folder->WriteBytes(QStringLiteral("MAPDATA/bad.png"), "no picture"));
    MapWindow& window = *m_map.window;
    window.SetOverlayEnabled(true);
    window.SetOtherAreas({Area(1, {600, 300, 100, 50})});
    window.SetCurrentPlacement(QStringLiteral("600"), QStringLiteral("300"), QStringLiteral("10"),
                               QStringLiteral("10"));
    DisplayGreyMap();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage drawn = WindowGrab(window);
    const QPoint onArea(135, 135);
    QCOMPARE(window.Overlay()->AreasAt(onArea).size(), std::size_t{1});

    QCOMPARE(ErrorOf([&] { window.DisplayMap(maxX, QStringLiteral("600"), pictureFile); }), error);
    window.SetOverlayEnabled(false);
    const QImage without = WindowGrab(window);
    window.SetOverlayEnabled(true);
    QVERIFY(without != drawn);
    QCOMPARE(WindowGrab(window), without);
    QVERIFY(window.Overlay()->AreasAt(onArea).empty());
    QVERIFY(window.Overlay()->ToolTipAt(onArea).isEmpty());

    // The pattern belongs to no map: the places are drawn over it again.
    window.ShowPlaceholder();
    QCOMPARE(window.Overlay()->AreasAt(onArea).size(), std::size_t{1});
    DisplayGreyMap();
    QCOMPARE(WindowGrab(window), drawn);
  }

  // The current placement follows its texts: filled and outlined where a press would write
  // values within it, a cross for ranges 0, nothing for a text that is no number.
  void currentPlacementFollowsTexts() {
    MapWindow& window = *m_map.window;
    DisplayGreyMap();
    window.SetOverlayEnabled(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage surface = window.Picture()->Surface().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(Shown(window), surface);  // nothing to draw yet

    const auto set = [&](const char* x, const char* y, const char* rx, const char* ry) {
      window.SetCurrentPlacement(QString::fromLatin1(x), QString::fromLatin1(y),
                                 QString::fromLatin1(rx), QString::fromLatin1(ry));
      return Shown(window);
    };
    // Pixels 113 .. 157 across, 113 .. 158 down.
    QCOMPARE(Kinds(set("600", "300", "100", "50"), {{111, 135},
                                                    {112, 135},
                                                    {113, 135},
                                                    {114, 135},
                                                    {115, 135},
                                                    {135, 135},
                                                    {157, 135},
                                                    {158, 135},
                                                    {159, 135},
                                                    {135, 112},
                                                    {135, 113},
                                                    {135, 158},
                                                    {135, 159},
                                                    {135, 160}}),
             Strings({"111,135=picture", "112,135=casing", "113,135=current", "114,135=casing",
                      "115,135=fill", "135,135=fill", "157,135=current", "158,135=casing",
                      "159,135=picture", "135,112=casing", "135,113=current", "135,158=current",
                      "135,159=casing", "135,160=picture"}));
    // Typing a new X moves it: 45 .. 90 across.
    QCOMPARE(Kinds(set("300", "300", "100", "50"),
                   {{44, 135}, {45, 135}, {60, 135}, {90, 135}, {91, 135}, {135, 135}}),
             Strings({"44,135=casing", "45,135=current", "60,135=fill", "90,135=current",
                      "91,135=casing", "135,135=picture"}));
    // Both ranges 0: a cross on pixel 135, 135.
    QCOMPARE(Kinds(set("600", "300", "0", "0"), {{135, 135},
                                                 {139, 135},
                                                 {140, 135},
                                                 {141, 135},
                                                 {135, 131},
                                                 {135, 130},
                                                 {136, 136},
                                                 {137, 137},
                                                 {60, 135}}),
             Strings({"135,135=current", "139,135=current", "140,135=casing", "141,135=picture",
                      "135,131=current", "135,130=casing", "136,136=casing", "137,137=picture",
                      "60,135=picture"}));
    QCOMPARE(set("600", "", "0", "0"), surface);
    QCOMPARE(set("600", "300", "1OO", "50"), surface);
    // The MaxY the press counts from is no number: nothing to count Y from.
    set("600", "300", "100", "50");
    m_map.host->m_maxYText.clear();
    window.update();
    QCOMPARE(Shown(window), surface);
  }

  // The store's other lines are outlined in the quieter colour; the line shown is dashed in
  // the current colour over its stored place, wherever the form has moved it to.
  void otherAreasAndShownLine() {
    MapWindow& window = *m_map.window;
    DisplayGreyMap();
    window.SetOverlayEnabled(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Line 1: pixels 56 .. 78 by 124 .. 146; line 2: 192 .. 214 by 124 .. 146; line 3 a
    // point on pixel 135, 45.
    window.SetOtherAreas(
        {Area(2, {900, 300, 50, 25}), Area(1, {300, 300, 50, 25}), Area(3, {600, 500, 0, 0})});
    window.SetShownLine(2);
    // The form has moved line 2 up (pixels 169 .. 191 down) without updating it.
    window.SetCurrentPlacement(QStringLiteral("900"), QStringLiteral("200"), QStringLiteral("50"),
                               QStringLiteral("25"));
    const auto topEdgeOfLine2 = [&] {
      const QImage shown = Shown(window);
      QSet<QString> kinds;
      for (int x = 195; x <= 211; ++x) {
        kinds << Name(shown.pixel(x, 124));
      }
      return kinds;
    };
    QCOMPARE(topEdgeOfLine2(), SetOf({"current", "casing"}));
    QCOMPARE(Kinds(Shown(window), {{54, 135},
                                   {55, 135},
                                   {56, 135},
                                   {57, 135},
                                   {203, 135},
                                   {203, 180},
                                   {135, 45},
                                   {139, 45},
                                   {140, 45},
                                   {129, 45}}),
             Strings({"54,135=picture", "55,135=casing", "56,135=other", "57,135=casing",
                      "203,135=picture", "203,180=fill", "135,45=other", "139,45=other",
                      "140,45=casing", "129,45=picture"}));

    window.SetShownLine(0);
    QCOMPARE(topEdgeOfLine2(), SetOf({"other"}));
    // A point shown: a ring round its cross.
    window.SetShownLine(3);
    QCOMPARE(Kinds(Shown(window), {{128, 45}, {129, 45}, {130, 45}, {135, 45}, {135, 39}}),
             Strings({"128,45=casing", "129,45=current", "130,45=casing", "135,45=other",
                      "135,39=current"}));
    // An update moves the line's stored place; the overlay is told its new areas.
    window.SetOtherAreas({Area(1, {300, 300, 50, 25}), Area(2, {900, 200, 50, 25})});
    window.SetShownLine(2);
    QCOMPARE(Kinds(Shown(window), {{192, 135}, {135, 45}}),
             Strings({"192,135=picture", "135,45=picture"}));
    QCOMPARE(topEdgeOfLine2(), SetOf({"picture"}));
  }

  void toolTipNamesTheLinesUnderThePointer() {
    MapWindow& window = *m_map.window;
    DisplayGreyMap();
    // Lines 3 and 7 overlap round pixel 70, 135 (7 has no name); 9 lies apart; 20 is a point
    // on pixel 135, 45.
    window.SetOtherAreas(
        {Area(7, {320, 310, 50, 25}, QStringLiteral("5")), Area(9, {900, 300, 50, 25}),
         Area(3, {300, 300, 50, 25}, QStringLiteral("12")), Area(20, {600, 500, 0, 0})});
    m_map.host->m_monsterNames = {{QStringLiteral("1009"), QStringLiteral("大鷹")},
                                  {QStringLiteral("1003"), QStringLiteral("ゴブリン")},
                                  {QStringLiteral("1020"), QStringLiteral("キングスライム")}};
    SpawnOverlay& overlay = *window.Overlay();
    const QString both = QStringLiteral(
        "Ｎｏ．3　ゴブリン　12体　X 300 ± 50, Y 300 ± 25\nＮｏ．7　1007　5体　X 320 ± 50, Y 310 ± "
        "25");
    QCOMPARE(overlay.ToolTipAt({70, 135}), both);
    QCOMPARE(overlay.ToolTipAt({58, 126}),
             QStringLiteral("Ｎｏ．3　ゴブリン　12体　X 300 ± 50, Y 300 ± 25"));
    QCOMPARE(overlay.ToolTipAt({138, 48}),
             QStringLiteral("Ｎｏ．20　キングスライム　1体　X 600 ± 0, Y 500 ± 0"));
    QCOMPARE(overlay.ToolTipAt({30, 30}), QString());

    // Asked by the application over Picture1: only while the overlay is on.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PictureBox* picture = window.Picture();
    const auto ask = [picture] {
      const QPoint at = QPoint(70, 135) + kBorder;
      QHelpEvent help(QEvent::ToolTip, at, picture->mapToGlobal(at));
      QApplication::sendEvent(picture, &help);
    };
    ask();
    QVERIFY(!QToolTip::isVisible());
    window.SetOverlayEnabled(true);
    ask();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), both);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    // Many lines on one spot: the first ones by number, then how many more.
    std::vector<SpawnArea> pile;
    for (int number = 14; number >= 1; --number) {
      pile.push_back(Area(number, {300, 300, 50, 25}));
      m_map.host->m_monsterNames.insert(pile.back().monsterId, QStringLiteral("スライム"));
    }
    window.SetOtherAreas(pile);
    const QStringList lines = overlay.ToolTipAt({70, 135}).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), kToolTipLines + 1);
    QCOMPARE(lines.first(), QStringLiteral("Ｎｏ．1　スライム　1体　X 300 ± 50, Y 300 ± 25"));
    QCOMPARE(lines[kToolTipLines - 1],
             QStringLiteral("Ｎｏ．12　スライム　1体　X 300 ± 50, Y 300 ± 25"));
    QCOMPARE(lines.last(), QStringLiteral("ほか 2 件"));
  }

  // The overlay takes no press of the left button: the press rule and the click work as
  // without it; off, the right button writes too.
  void pressesGoToThePicture() {
    MapWindow& window = *m_map.window;
    m_map.host->m_maxYText = QStringLiteral("300");
    window.DisplayMap(QStringLiteral("400"), QStringLiteral("300"), QStringLiteral("grey.png"));
    window.SetOverlayEnabled(true);
    window.SetOtherAreas({Area(1, {123, 300, 20, 20})});
    window.SetCurrentPlacement(QStringLiteral("123"), QStringLiteral("300"), QStringLiteral("20"),
                               QStringLiteral("20"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Through the window system, so that the widget under the pointer takes it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      window.Picture()->mapTo(&window, QPoint(83, 0) + kBorder));
    QCOMPARE(m_map.host->m_writes, Strings({"0=123", "1=300"}));
    QCOMPARE(m_map.host->m_focusRequests, 1);
    window.SetOverlayEnabled(false);
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                      window.Picture()->mapTo(&window, QPoint(83, 0) + kBorder));
    QCOMPARE(m_map.host->m_writes, Strings({"0=123", "1=300", "0=123", "1=300"}));
  }

  // With the overlay on, the right button opens the menu of the lines under the pointer and
  // writes nothing; an item chosen reports its line.
  void rightButtonMenuOfTheLines() {
    MapWindow& window = *m_map.window;
    DisplayGreyMap();
    window.SetOverlayEnabled(true);
    window.SetOtherAreas({Area(7, {320, 310, 50, 25}, QStringLiteral("5")),
                          Area(3, {300, 300, 50, 25}, QStringLiteral("12&1"))});
    m_map.host->m_monsterNames = {{QStringLiteral("1003"), QStringLiteral("ゴブリン")}};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<int> chosen;
    connect(&window, &MapWindow::lineChosen, this, [&](int line) { chosen << line; });
    const auto menuAt = [&](QPoint pixel) {
      QTest::mousePress(window.windowHandle(), Qt::RightButton, {},
                        window.Picture()->mapTo(&window, pixel + kBorder));
      auto* menu = window.findChild<QMenu*>(QStringLiteral("MenuSpawnLines"));
      QStringList items;
      if (menu != nullptr) {
        for (const QAction* action : menu->actions()) {
          items << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        }
      }
      return std::pair(menu, items);
    };
    auto [menu, items] = menuAt({70, 135});
    QVERIFY(menu != nullptr);
    QCOMPARE(items, (QStringList{QStringLiteral("No.3 ゴブリン 12&&1体 (300, 300)"),
                                 QStringLiteral("No.7 1007 5体 (320, 310)")}));
    QCOMPARE(m_map.host->m_writes, Strings({}));
    menu->actions().at(1)->trigger();
    QCOMPARE(chosen, QList<int>{7});
    menu->close();
    QTRY_VERIFY(window.findChild<QMenu*>(QStringLiteral("MenuSpawnLines")) == nullptr);
    std::tie(menu, items) = menuAt({30, 30});
    QCOMPARE(items, QStringList{QStringLiteral("ここに配置はありません (off)")});
    menu->close();
    QCOMPARE(m_map.host->m_writes, Strings({}));
    QCOMPARE(chosen, QList<int>{7});
  }

  // A range below 0 spans no rectangle: the line's point is marked with a diagonal cross, in
  // the overlay's colours, and nothing is drawn where the rectangle of its ranges without their
  // sign would lie.
  void negativeRangeIsAMarkedPoint() {
    MapWindow& window = *m_map.window;
    DisplayGreyMap();
    window.SetOverlayEnabled(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The point 300, 300 lies on pixel 67, 135; with its ranges unsigned it would span 56 .. 78.
    window.SetOtherAreas({Area(1, {300, 300, -50, 25})});
    QCOMPARE(Kinds(Shown(window), {{67, 135},
                                   {69, 137},
                                   {65, 137},
                                   {71, 131},
                                   {67, 139},
                                   {56, 135},
                                   {78, 135},
                                   {67, 124}}),
             Strings({"67,135=other", "69,137=other", "65,137=other", "71,131=other",
                      "67,139=picture", "56,135=picture", "78,135=picture", "67,124=picture"}));
    QCOMPARE(window.Overlay()->ToolTipAt({67, 135}),
             QStringLiteral("Ｎｏ．1　1001　1体　X 300 ± -50, Y 300 ± 25"));
    // The form's placement the same way.
    window.SetOtherAreas({});
    window.SetCurrentPlacement(QStringLiteral("300"), QStringLiteral("300"), QStringLiteral("50"),
                               QStringLiteral("-25"));
    QCOMPARE(Kinds(Shown(window), {{67, 135}, {69, 133}, {60, 135}, {56, 135}}),
             Strings({"67,135=current", "69,133=current", "60,135=picture", "56,135=picture"}));
  }

  // The other areas are laid out and drawn into their image once per change of the areas or
  // of the frame; a paint, the current placement and the line shown only draw over it.
  void outlinesDrawnOncePerChange() {
    MapWindow& window = *m_map.window;
    SpawnOverlay& overlay = *window.Overlay();
    DisplayGreyMap();
    window.SetOtherAreas({Area(1, {300, 300, 50, 25}), Area(2, {900, 300, 50, 25})});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(overlay.OutlineDrawings(), 0);  // off: nothing drawn at all
    window.SetOverlayEnabled(true);
    window.repaint();
    QCOMPARE(overlay.OutlineDrawings(), 1);
    for (int i = 0; i < 3; ++i) {
      window.SetCurrentPlacement(QString::number(100 * i), QStringLiteral("300"),
                                 QStringLiteral("10"), QStringLiteral("10"));
      window.SetShownLine(i);
      window.repaint();
      overlay.ToolTipAt({70, 135});
    }
    QCOMPARE(overlay.OutlineDrawings(), 1);
    window.SetOtherAreas({Area(1, {300, 300, 50, 25})});
    window.repaint();
    QCOMPARE(overlay.OutlineDrawings(), 2);
    window.DisplayMap(QStringLiteral("400"), QStringLiteral("300"), QStringLiteral("grey.png"));
    window.repaint();
    QCOMPARE(overlay.OutlineDrawings(), 3);
    m_map.host->m_maxYText = QStringLiteral("300");
    window.repaint();
    QCOMPARE(overlay.OutlineDrawings(), 4);
    window.repaint();
    QCOMPARE(overlay.OutlineDrawings(), 4);
  }

  // Each stroke is its colour between two lines of the casing: on every background one of
  // the two tones keeps a contrast of at least 3:1, and the two tones keep it to each other.
  void coloursRead_data() {
    QTest::addColumn<QRgb>("background");
    QTest::newRow("white") << qRgb(255, 255, 255);
    QTest::newRow("black") << qRgb(0, 0, 0);
    const QDir pictures = ExamplePictures();
    const QStringList files = pictures.entryList(QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 10);
    for (const QString& file : files) {
      const QImage picture(pictures.filePath(file));
      QVERIFY2(!picture.isNull(), qPrintable(file));
      QTest::newRow(qPrintable(QStringLiteral("mean of ") + file)) << MeanColour(picture);
    }
    for (int grey = 0; grey <= 255; grey += 15) {
      QTest::newRow(qPrintable(QStringLiteral("grey %1").arg(grey))) << qRgb(grey, grey, grey);
    }
  }
  void coloursRead() {
    QFETCH(QRgb, background);
    for (const QRgb colour : {kCurrentAreaColour, kOtherAreaColour}) {
      QVERIFY(Contrast(colour, kAreaCasingColour) >= 3.0);
      const double best =
          std::max(Contrast(colour, background), Contrast(kAreaCasingColour, background));
      QVERIFY2(
          best >= 3.0,
          qPrintable(
              QStringLiteral("%1 on %2: %3").arg(colour, 0, 16).arg(background, 0, 16).arg(best)));
    }
  }

 private:
  // The grey picture as a map of 1200 by 600.
  void DisplayGreyMap() {
    m_map.host->m_maxYText = QStringLiteral("600");
    m_map.window->DisplayMap(QStringLiteral("1200"), QStringLiteral("600"),
                             QStringLiteral("grey.png"));
  }

  std::optional<WorkingFolder> m_folder;
  TestMapWindowParts m_map;
};

QTEST_MAIN(TestSpawnOverlay)
#include "test_spawn_overlay.moc"
