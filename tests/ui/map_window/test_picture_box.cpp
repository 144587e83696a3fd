/*
 * Checks a picture box's scale, its drawing surface and the placeholder pattern drawn on it, then
 * the texts made from numbers and from press positions. The drawing tests each build their own
 * hidden box and read pixels back from its surface, so they share no state. The text tests are
 * table-driven: Qt Test runs the function once for each row its _data partner adds.
 */
#include "core/runtime_error.h"
#include "support/error_of.h"
#include "ui/map_window/picture_box.h"
#include "ui/map_window/placeholder_pattern.h"
#include "ui/map_window/placement_press.h"

#include <QTest>

#include <functional>

using namespace mobloc;
using mobloc::test::ErrorOf;

namespace {}  // namespace

class TestPictureBox : public QObject {
  Q_OBJECT

 private slots:
  void zeroScaleRefused() {
    PictureBox picture;
    QCOMPARE(ErrorOf([&] { picture.SetScaleWidth(0.0f); }), 380);
    // Negative zero equals zero, so it is refused like 0, although other negative heights are
    // accepted below.
    QCOMPARE(ErrorOf([&] { picture.SetScaleHeight(-0.0f); }), 380);
    // A refused value must leave the earlier scale in place.
    QCOMPARE(picture.ScaleWidth(), kInitialPictureScale);
    QCOMPARE(picture.ScaleHeight(), kInitialPictureScale);
    picture.SetScaleHeight(-5.0f);
    QCOMPARE(picture.ScaleHeight(), -5.0f);
  }

  void surfaceFollowsHiddenResize() {
    PictureBox picture;
    picture.resize(104, 54);  // hidden: no resize event yet
    // The size must come from the widget's current geometry: 104 x 54 less 2 pixels of border on
    // each side gives 100 x 50.
    QCOMPARE(picture.DrawingSize(), QSize(100, 50));
    picture.Line(0.0, 0.0, 0.0, 100.0, QColor(0, 0, 0));
    QCOMPARE(picture.Surface().size(), QSize(100, 50));
    picture.resize(204, 104);  // what was drawn stays at the top-left
    QCOMPARE(picture.Surface().size(), QSize(200, 100));
    QCOMPARE(picture.Surface().pixel(0, 0), qRgb(0, 0, 0));
    // Row 99 lies below the old 50-row surface, so it must hold the window colour, not a stretched
    // copy of the line.
    QCOMPARE(picture.Surface().pixel(0, 99), picture.palette().color(QPalette::Window).rgb());
  }

  void patternDrawsOver() {
    PictureBox picture;
    picture.resize(275, 275);
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(qRgb(0, 160, 0));
    picture.PaintPicture(green);
    DrawPlaceholderPattern(picture);
    const QImage& surface = picture.Surface();
    QCOMPARE(surface.pixel(0, 0), qRgb(0, 0, 0));
    // The area is 271 x 271, so this is its last pixel: the 8 x 8 picture was stretched over all
    // of it, and the pattern leaves it showing.
    QCOMPARE(surface.pixel(270, 270), qRgb(0, 160, 0));
    // Huge pixel coordinates are cut off without harm.
    picture.SetScaleWidth(1e-30f);
    // With this scale, x = 800 maps to a pixel column of about 2e35, far beyond the range of an
    // int.
    picture.Line(0.0, 100.0, 800.0, 100.0, QColor(0, 0, 255));
    QCOMPARE(picture.Surface().pixel(270, 270), qRgb(0, 160, 0));
  }

  void formatPlainDecimal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 300.0 << QStringLiteral("300");
    QTest::newRow("fraction") << 300.5 << QStringLiteral("300.5");
    QTest::newRow("inexact fraction") << 295.3 << QStringLiteral("295.3");
    QTest::newRow("negative") << -12.0 << QStringLiteral("-12");
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("large") << 1e20 << QStringLiteral("100000000000000000000");
    QTest::newRow("small") << 1e-7 << QStringLiteral("0.0000001");
    // Digits stop at fifteen, which also keeps 295.3 from showing its binary rounding error.
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << QStringLiteral("0.333333333333333");
  }
  void formatPlainDecimal() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatPlainDecimal(value), text);
  }

  void pressTexts_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("maxY");
    QTest::addColumn<QString>("xText");
    QTest::addColumn<QString>("yText");  // null: Text1(1) is left alone
    QTest::newRow("top row") << 123.9 << 0.2 << QStringLiteral("300") << QStringLiteral("123")
                             << QStringLiteral("300");
    // Y counts up from the bottom in whole rows: 299.5 falls in row 299, and 300 - 299 = 1.
    QTest::newRow("bottom row") << 123.9 << 299.5 << QStringLiteral("300") << QStringLiteral("123")
                                << QStringLiteral("1");
    QTest::newRow("four digits") << 1234.5 << 0.1 << QStringLiteral("2000")
                                 << QStringLiteral("1234") << QStringLiteral("2000");
    QTest::newRow("fractional MaxY")
        << 5.5 << 10.2 << QStringLiteral("300.5") << QStringLiteral("5") << QStringLiteral("290.5");
    QTest::newRow("MaxY with spaces and exponent")
        << 1.0 << 0.0 << QStringLiteral(" 3e2 ") << QStringLiteral("1") << QStringLiteral("300");
    QTest::newRow("MaxY empty") << 7.9 << 1.0 << QString() << QStringLiteral("7") << QString();
    QTest::newRow("MaxY letters") << 7.9 << 1.0 << QStringLiteral("abc") << QStringLiteral("7")
                                  << QString();
    QTest::newRow("MaxY beyond the double range")
        << 7.9 << 1.0 << QStringLiteral("1e400") << QStringLiteral("7") << QString();
    QTest::newRow("Y at MaxY") << 1.0 << 300.0 << QStringLiteral("300") << QStringLiteral("1")
                               << QStringLiteral("1");
    QTest::newRow("Y beyond MaxY")
        << 1.0 << 350.7 << QStringLiteral("300") << QStringLiteral("1") << QStringLiteral("1");
    // The row is held to the last one that still gives a value above 0: row 300 here, so 300.5 -
    // 300 = 0.5, while a MaxY of 300 stops at row 299 and gives 1.
    QTest::newRow("Y beyond fractional MaxY")
        << 1.0 << 350.7 << QStringLiteral("300.5") << QStringLiteral("1") << QStringLiteral("0.5");
    // X is rounded down, not towards zero, so -0.5 gives -1.
    QTest::newRow("negative X") << -0.5 << 0.0 << QStringLiteral("10") << QStringLiteral("-1")
                                << QStringLiteral("10");
  }
  void pressTexts() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, maxY);
    QFETCH(QString, xText);
    QFETCH(QString, yText);
    QCOMPARE(PressXText(x), xText);
    const std::optional<QString> written = PressYText(y, maxY);
    // A null yText stands for no value at all, which is why the rows use QString() and not an
    // empty literal.
    QCOMPARE(written.has_value(), !yText.isNull());
    if (written) {
      QCOMPARE(*written, yText);
    }
  }
};

// The boxes are widgets, so they need the application object this main creates before the tests
// run.
QTEST_MAIN(TestPictureBox)
#include "test_picture_box.moc"
