/*
 * Exercises MapWindow against a fake host that records placement writes and focus requests. Before
 * each test row, a new working folder is filled with good and damaged pictures and a new window is
 * made; the folder has to come first because the picture paths are relative to it. The tests then
 * call the window or send it mouse events, and read the outcome from its title, the scale and
 * surface of its picture box, and the host's records. The expected colours come from a picture of
 * four quadrants, so a few sampled pixels show whether it was stretched and placed correctly.
 */
#include "core/runtime_error.h"
#include "support/bytes.h"
#include "support/error_of.h"
#include "support/working_folder.h"
#include "ui/map_window/map_picture_cache.h"
#include "ui/map_window/map_window.h"
#include "ui/map_window/picture_box.h"
#include "ui/map_window/placeholder_pattern.h"
#include "ui/map_window/test_map_window_parts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace mobloc;
using mobloc::test::ErrorOf;
using mobloc::test::WorkingFolder;
using mobloc::test::WriteBytes;

namespace {

const QString kCaptionStart = QStringLiteral("現在選択中のマップ最大幅(X ");

// Joins the two texts unparsed, so " 300 " keeps its blanks and an empty maxY leaves nothing
// before the bracket.
QString Caption(const QString& maxX, const QString& maxY) {
  return kCaptionStart + maxX + QStringLiteral(" Y ") + maxY + QStringLiteral(")");
}

// Four quadrants: red, blue on top; green, yellow below.
QImage Quadrants(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // For 40 x 30 the right half starts at x = 20 and the lower half at y = 15. Stretched to 271
      // x 271, both borders fall near pixel 135, well away from the pixels the tests sample.
      const bool right = x >= width / 2;
      const bool bottom = y >= height / 2;
      image.setPixel(x, y,
                     bottom ? (right ? qRgb(255, 255, 0) : qRgb(0, 160, 0))
                            : (right ? qRgb(0, 0, 255) : qRgb(255, 0, 0)));
    }
  }
  return image;
}

// The margin of 39 per channel allows for JPEG loss and blending while scaling. Any two quadrant
// colours differ by 255 in at least one channel, so one cannot pass for another.
bool Near(QRgb a, QRgb b) {
  return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 &&
         qAbs(qBlue(a) - qBlue(b)) < 40;
}

// Searches the 3 x 3 pixels around the centre for pure black, so a line that rounding moves by one
// pixel is still found. The centre must lie at least one pixel inside the image.
bool BlackNear(const QImage& image, QPoint centre) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (image.pixel(centre + QPoint(dx, dy)) == qRgb(0, 0, 0)) {
        return true;
      }
    }
  }
  return false;
}

// The surface a fresh picture box of Picture1's size shows after clearing and the pattern in
// the given scale.
QImage PatternInScale(float width, float height) {
  PictureBox reference;
  // The 2-pixel border on each side leaves a drawing area of 271 x 271, as in the window. Another
  // size would make the exact comparison of surfaces fail.
  reference.resize(275, 275);
  // The scale has to be set before the pattern is drawn, since it decides where the pattern's
  // coordinates land on the surface.
  reference.SetScaleWidth(width);
  reference.SetScaleHeight(height);
  reference.Cls();
  DrawPlaceholderPattern(reference);
  return reference.Surface();
}

}  // namespace

class TestMapWindow : public QObject {
  Q_OBJECT

 private slots:
  // Runs once for the whole class: encoding 2048 x 2048 pixels for every row would be slow, so
  // init() only writes the finished bytes to a file.
  void initTestCase() {
    QBuffer buffer(&m_largeJpeg);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(Quadrants(2048, 2048).save(&buffer, "JPEG", 90));
  }

  void init() {
    QVERIFY(m_folder.emplace().IsValid());
    QDir here;
    QVERIFY(here.mkpath(QStringLiteral("MAPDATA/sub")));
    // A folder with a picture's name, for the row that expects 481 although something exists at
    // the path.
    QVERIFY(here.mkpath(QStringLiteral("MAPDATA/folder.png")));
    QVERIFY(QImage(50, 50, QImage::Format_RGB32).save(QStringLiteral("MAPDATA/first.png")));
    QVERIFY(Quadrants(40, 30).save(QStringLiteral("MAPDATA/map.png")));
    QVERIFY(Quadrants(40, 30).save(QStringLiteral("MAPDATA/map.bmp")));
    QVERIFY(Quadrants(40, 30).save(QStringLiteral("MAPDATA/sub/map.png")));
    QVERIFY(WriteBytes(QStringLiteral("MAPDATA/large.jpg"), m_largeJpeg));
    QVERIFY(WriteBytes(QStringLiteral("MAPDATA/bad.png"), "no picture here\r\n"));
    // A 300 x 300 BMP cut after its headers and 1,000 bytes of pixels.
    QByteArray bmp;
    QBuffer buffer(&bmp);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && Quadrants(300, 300).save(&buffer, "BMP"));
    // The headers take 54 bytes and a row of 300 pixels takes 900, so the file ends 100 bytes into
    // its second row of pixels.
    QVERIFY(WriteBytes(QStringLiteral("MAPDATA/cut.bmp"), bmp.left(54 + 1000)));

    m_map.Make();
  }

  // Runs after every row, even one that failed, and undoes init() in reverse: the window goes
  // before the folder it read its pictures from.
  void cleanup() {
    m_map.Reset();
    m_folder.reset();
  }

  void creation() {
    MapWindow& window = *m_map.window;
    QCOMPARE(window.objectName(), QStringLiteral("MAP"));
    QVERIFY(window.isWindow());
    QVERIFY(window.parentWidget() == nullptr);
    QVERIFY(window.isHidden());
    QVERIFY(window.windowTitle().isEmpty());
    const Qt::WindowFlags flags = window.windowFlags();
    // The window types share bits, Qt::Tool including those of Qt::Dialog and Qt::Popup, so the
    // whole masked value is compared instead of testing one flag.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.size(), QSize(275, 311));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());

    PictureBox* picture = window.Picture();
    QCOMPARE(picture->ScaleWidth(), 10.18797f);
    QCOMPARE(picture->ScaleHeight(), 10.18797f);
    QCOMPARE(picture->frameStyle(), int(QFrame::Panel | QFrame::Sunken));
    QCOMPARE(picture->DrawingSize(), QSize(271, 271));
    // The static size can be asked for without a window, so it must agree with what the real box
    // reports: 275 less two borders of 2 pixels.
    QCOMPARE(MapWindow::PictureDrawingSize(), picture->DrawingSize());

    // Only the corner of the pattern falls inside the area.
    const QImage& surface = picture->Surface();
    const QRgb background = picture->palette().color(QPalette::Window).rgb();
    QCOMPARE(surface.pixel(0, 0), qRgb(0, 0, 0));
    // The scale height is 10.18797, so a line down to 20 leaves the area at the bottom and covers
    // the left column to its last pixel.
    QCOMPARE(surface.pixel(0, 270), qRgb(0, 0, 0));  // from (0, 0) to (0, 20)
    QCOMPARE(surface.pixel(270, 270), background);
    QCOMPARE(surface.pixel(135, 135), background);
  }

  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // The three rows form a ring, from Picture1 through both buttons and back.
    QTest::addColumn<QString>("next");  // the next control in the tab order
    QTest::newRow("Picture1") << QStringLiteral("Picture1") << QRect(0, 0, 275, 275) << QString()
                              << QStringLiteral("Command1");
    QTest::newRow("Command1") << QStringLiteral("Command1") << QRect(8, 280, 125, 27)
                              << QStringLiteral("配置指定を解除") << QStringLiteral("Command2");
    QTest::newRow("Command2") << QStringLiteral("Command2") << QRect(144, 280, 125, 27)
                              << QStringLiteral("MAP画像を開放") << QStringLiteral("Picture1");
  }
  void layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, next);
    auto* control = m_map.window->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    // Only buttons have a caption to compare; the empty one given for Picture1 is not looked at.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      QCOMPARE(button->text(), caption);
      QCOMPARE(button->font(), QFont());
    }
    QWidget* following = control->nextInFocusChain();
    // The focus chain is a ring that also holds widgets which take no focus, such as the window
    // itself, so these are skipped to find where Tab would really go.
    while (following->focusPolicy() == Qt::NoFocus) {
      following = following->nextInFocusChain();
    }
    QCOMPARE(following->objectName(), next);
  }

  // The expected scales show how far a failing call got. The map shown before leaves 200 x 200;
  // the width is applied before MaxY is read, and both are applied before the picture is looked
  // for. A bad MaxX thus leaves 200 x 200, a bad MaxY 400 x 200, and a bad picture 400 x 300.
  void displayMap_data() {
    QTest::addColumn<QString>("maxX");
    QTest::addColumn<QString>("maxY");
    QTest::addColumn<QString>("pictureFile");
    QTest::addColumn<bool>("removeFolder");
    QTest::addColumn<int>("error");
    QTest::addColumn<float>("scaleWidth");
    QTest::addColumn<float>("scaleHeight");

    const QString x = QStringLiteral("400");
    const QString y = QStringLiteral("300");
    const QString map = QStringLiteral("map.png");
    QTest::newRow("png") << x << y << map << false << 0 << 400.0f << 300.0f;
    QTest::newRow("bmp") << x << y << QStringLiteral("map.bmp") << false << 0 << 400.0f << 300.0f;
    QTest::newRow("large jpeg") << x << y << QStringLiteral("large.jpg") << false << 0 << 400.0f
                                << 300.0f;
    // The backslash counts as a folder separator, so this finds MAPDATA/sub/map.png.
    QTest::newRow("backslash subfolder")
        << x << y << QStringLiteral("sub\\map.png") << false << 0 << 400.0f << 300.0f;
    // Blanks around a number are accepted, and a fraction is kept in the scale.
    QTest::newRow("fractional extent") << QStringLiteral("400.5") << QStringLiteral(" 300 ") << map
                                       << false << 0 << 400.5f << 300.0f;
    QTest::newRow("no MAPDATA folder") << x << y << map << true << 76 << 400.0f << 300.0f;
    // The missing folder decides before the empty name does: with MAPDATA in place the same name
    // gives 481.
    QTest::newRow("no MAPDATA folder, empty name")
        << x << y << QString() << true << 76 << 400.0f << 300.0f;
    QTest::newRow("missing subfolder")
        << x << y << QStringLiteral("none/map.png") << false << 76 << 400.0f << 300.0f;
    QTest::newRow("missing file") << x << y << QStringLiteral("gone.png") << false << 53 << 400.0f
                                  << 300.0f;
    QTest::newRow("not a picture")
        << x << y << QStringLiteral("bad.png") << false << 481 << 400.0f << 300.0f;
    QTest::newRow("a bmp cut short")
        << x << y << QStringLiteral("cut.bmp") << false << 481 << 400.0f << 300.0f;
    QTest::newRow("a folder") << x << y << QStringLiteral("folder.png") << false << 481 << 400.0f
                              << 300.0f;
    QTest::newRow("empty name") << x << y << QString() << false << 481 << 400.0f << 300.0f;
    QTest::newRow("MaxX not a number")
        << QStringLiteral("abc") << y << map << false << 13 << 200.0f << 200.0f;
    QTest::newRow("MaxY not a number") << x << QString() << map << false << 13 << 400.0f << 200.0f;
    QTest::newRow("MaxX zero") << QStringLiteral("0") << y << map << false << 380 << 200.0f
                               << 200.0f;
    // 1e39 fits a double but exceeds the largest single, about 3.4e38. The next row exceeds the
    // double as well, and both give 6.
    QTest::newRow("MaxY beyond single")
        << x << QStringLiteral("1e39") << map << false << 6 << 400.0f << 200.0f;
    QTest::newRow("MaxX beyond double")
        << QStringLiteral("1e400") << y << map << false << 6 << 200.0f << 200.0f;
  }
  void displayMap() {
    QFETCH(QString, maxX);
    QFETCH(QString, maxY);
    QFETCH(QString, pictureFile);
    QFETCH(bool, removeFolder);
    QFETCH(int, error);
    QFETCH(float, scaleWidth);
    QFETCH(float, scaleHeight);

    MapWindow& window = *m_map.window;
    PictureBox* picture = window.Picture();
    // A previous map, so that a failure can be seen to keep its picture.
    window.DisplayMap(QStringLiteral("200"), QStringLiteral("200"), QStringLiteral("first.png"));
    // This copy keeps its pixels when the box draws again, because QImage separates shared data on
    // writing.
    const QImage before = picture->Surface();
    // Renamed only now, since the first map had to be read from the folder.
    if (removeFolder) {
      QVERIFY(QDir().rename(QStringLiteral("MAPDATA"), QStringLiteral("elsewhere")));
    }

    QCOMPARE(ErrorOf([&] { window.DisplayMap(maxX, maxY, pictureFile); }), error);
    // Checked for failing rows too: the title takes the new texts, even "abc", whatever happens
    // afterwards.
    QCOMPARE(window.windowTitle(), Caption(maxX, maxY));
    QCOMPARE(picture->ScaleWidth(), scaleWidth);
    QCOMPARE(picture->ScaleHeight(), scaleHeight);
    QVERIFY(window.isHidden());
    const QImage& surface = picture->Surface();
    if (error != 0) {
      QCOMPARE(surface, before);
      return;
    }
    // Stretched over the whole area, each axis on its own.
    QVERIFY(Near(surface.pixel(0, 0), qRgb(255, 0, 0)));
    QVERIFY(Near(surface.pixel(270, 0), qRgb(0, 0, 255)));
    // Kept in proportion, the 40 x 30 picture would cover only 203 of the 271 rows and leave this
    // corner without its green.
    QVERIFY(Near(surface.pixel(0, 270), qRgb(0, 160, 0)));
    QVERIFY(Near(surface.pixel(270, 270), qRgb(255, 255, 0)));
    QVERIFY(Near(surface.pixel(100, 200), qRgb(0, 160, 0)));
    QVERIFY(Near(surface.pixel(200, 100), qRgb(0, 0, 255)));
  }

  void placeholderInScale_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("missing folder, then ShowPlaceholder") << false;
    QTest::newRow("Command2 after a map") << true;
  }
  // Both ways must draw the pattern in the last map's scale, not in the one the window was created
  // with. The failed DisplayMap has already set the title and scale that ShowPlaceholder then
  // works with.
  void placeholderInScale() {
    QFETCH(bool, byButton);
    MapWindow& window = *m_map.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (byButton) {
      window.DisplayMap(QStringLiteral("400"), QStringLiteral("300"), QStringLiteral("map.png"));
      QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    } else {
      QVERIFY(QDir().rename(QStringLiteral("MAPDATA"), QStringLiteral("elsewhere")));
      QCOMPARE(ErrorOf([&] {
                 window.DisplayMap(QStringLiteral("400"), QStringLiteral("300"),
                                   QStringLiteral("map.png"));
               }),
               76);
      window.ShowPlaceholder();
    }
    QCOMPARE(window.windowTitle(), Caption(QStringLiteral("400"), QStringLiteral("300")));
    QCOMPARE(window.Picture()->ScaleWidth(), 400.0f);
    QCOMPARE(window.Picture()->ScaleHeight(), 300.0f);
    const QImage& surface = window.Picture()->Surface();
    QCOMPARE(surface, PatternInScale(400.0f, 300.0f));
    // The line from (400, 0) to (0, 300) crosses the middle; the bottom-right corner is empty.
    QVERIFY(BlackNear(surface, QPoint(135, 135)));
    // In the row that showed a map this corner was yellow, so the background here also proves that
    // the picture was cleared away.
    QCOMPARE(surface.pixel(270, 270), window.Picture()->palette().color(QPalette::Window).rgb());
  }

  void surfacePersists() {
    MapWindow& window = *m_map.window;
    window.DisplayMap(QStringLiteral("400"), QStringLiteral("300"), QStringLiteral("map.png"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.hide();
    // Nothing is displayed anew after hiding, so what appears now can only come from the kept
    // surface.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), Caption(QStringLiteral("400"), QStringLiteral("300")));
    QCOMPARE(window.Picture()->ScaleWidth(), 400.0f);
    // What the widget paints is the surface, inside the 2-pixel border.
    const QImage painted = window.Picture()->grab().toImage();
    // Widget pixel (2, 2) is pixel (0, 0) of the drawing area, and (272, 272) is its last, (270,
    // 270).
    QVERIFY(Near(painted.pixel(2, 2), qRgb(255, 0, 0)));
    QVERIFY(Near(painted.pixel(272, 272), qRgb(255, 255, 0)));
  }

  // X is cut to a whole number: pixel 270 is centred on 270.5 * 400 / 271 = 399.26 and gives 399.
  // Y counts from the bottom, so the top row gives 300 and the bottom row 1.
  void pressOnPicture_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("pixel");  // in the drawing area; the border is 2 pixels
    QTest::addColumn<QString>("maxY");
    QTest::addColumn<QStringList>("writes");
    // 400 x 300 over 271 x 271 pixels: pixel 83 is centred on x 123.25.
    QTest::newRow("left, top row") << Qt::LeftButton << QPoint(83, 0) << QStringLiteral("300")
                                   << QStringList{QStringLiteral("0=123"), QStringLiteral("1=300")};
    QTest::newRow("left, bottom row")
        << Qt::LeftButton << QPoint(83, 270) << QStringLiteral("300")
        << QStringList{QStringLiteral("0=123"), QStringLiteral("1=1")};
    QTest::newRow("right button") << Qt::RightButton << QPoint(83, 0) << QStringLiteral("300")
                                  << QStringList{QStringLiteral("0=123"), QStringLiteral("1=300")};
    QTest::newRow("middle button, far corner")
        << Qt::MiddleButton << QPoint(270, 270) << QStringLiteral("300")
        << QStringList{QStringLiteral("0=399"), QStringLiteral("1=1")};
    // X is written before MaxY is read, so it stays written when MaxY turns out to be no number.
    QTest::newRow("MaxY no number")
        << Qt::LeftButton << QPoint(83, 0) << QString() << QStringList{QStringLiteral("0=123")};
    QTest::newRow("on the border")
        << Qt::LeftButton << QPoint(-1, -1) << QStringLiteral("300") << QStringList();
  }
  void pressOnPicture() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, pixel);
    QFETCH(QString, maxY);
    QFETCH(QStringList, writes);
    MapWindow& window = *m_map.window;
    window.DisplayMap(QStringLiteral("400"), QStringLiteral("300"), QStringLiteral("map.png"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    m_map.host->m_maxYText = maxY;
    // The rows give pixels of the drawing area while the mouse event needs widget positions, hence
    // the 2 pixels of border; (-1, -1) becomes (1, 1), on the border.
    QTest::mousePress(window.Picture(), button, {}, pixel + QPoint(2, 2));
    QCOMPARE(m_map.host->m_writes, writes);
    QCOMPARE(m_map.host->m_focusRequests, 0);  // the focus moves on the click, not the press
    // Released only after the focus check, because the release completes the click that asks for
    // the focus.
    QTest::mouseRelease(window.Picture(), button, {}, pixel + QPoint(2, 2));
  }

  void clickOnPicture_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("press");  // widget positions in Picture1
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("focusRequests");
    QTest::newRow("left") << Qt::LeftButton << QPoint(50, 50) << QPoint(50, 50) << 1;
    // The release may be at another place than the press, as long as it is still on the picture.
    QTest::newRow("right") << Qt::RightButton << QPoint(50, 50) << QPoint(60, 40) << 1;
    // The picture ends at y = 275, so 290 is below it and the press does not become a click.
    QTest::newRow("released off the picture")
        << Qt::LeftButton << QPoint(50, 50) << QPoint(50, 290) << 0;
    // A press on the border starts no click, even when the release is inside the drawing area.
    QTest::newRow("pressed on the border") << Qt::LeftButton << QPoint(1, 1) << QPoint(50, 50) << 0;
  }
  void clickOnPicture() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, focusRequests);
    MapWindow& window = *m_map.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Gives the press a valid MaxY to work with, as the host's text is empty at first.
    m_map.host->m_maxYText = QStringLiteral("10");
    QTest::mousePress(window.Picture(), button, {}, press);
    QTest::mouseRelease(window.Picture(), button, {}, release);
    QCOMPARE(m_map.host->m_focusRequests, focusRequests);
  }

  void command1ClearsPlacement() {
    MapWindow& window = *m_map.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = window.Picture()->Surface();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // The boxes are X, Y, X range and Y range, each set to 0 in that order; neither the map's
    // surface nor the focus is touched.
    QCOMPARE(m_map.host->m_writes, (QStringList{QStringLiteral("0=0"), QStringLiteral("1=0"),
                                                QStringLiteral("2=0"), QStringLiteral("3=0")}));
    QCOMPARE(window.Picture()->Surface(), before);
    QCOMPARE(m_map.host->m_focusRequests, 0);
  }

 private:
  QByteArray m_largeJpeg;
  // Optional, so that each row can build a new folder and cleanup() can remove it without waiting
  // for the end of the class.
  std::optional<WorkingFolder> m_folder;
  TestMapWindowParts m_map;
};

QTEST_MAIN(TestMapWindow)
#include "test_map_window.moc"
