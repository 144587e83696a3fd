// The style that draws text box panels and group boxes from kept pictures: what it draws must
// look as the application style draws it, also after whatever changes the look.

#include "ui/widgets/panel_cache_style.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace mobloc::test {
namespace {

using Change = std::function<void(QWidget&)>;

// The largest difference of one colour channel between two pictures of one size. Drawing on a
// transparent picture first, then onto the window, may round an edge pixel one step apart.
int LargestDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  int largest = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int column = 0; column < x.width(); ++column) {
      largest = std::max({largest, std::abs(qRed(p[column]) - qRed(q[column])),
                          std::abs(qGreen(p[column]) - qGreen(q[column])),
                          std::abs(qBlue(p[column]) - qBlue(q[column]))});
    }
  }
  return largest;
}

std::unique_ptr<QWidget> Make(const QString& kind) {
  std::unique_ptr<QWidget> widget;
  if (kind == QLatin1String("edit")) {
    auto* edit = new QLineEdit(QStringLiteral("1234"));
    widget.reset(edit);
  } else {
    auto* box = new QGroupBox(QStringLiteral("モンスター配置"));
    widget.reset(box);
  }
  widget->resize(kind == QLatin1String("edit") ? QSize(63, 21) : QSize(160, 90));
  return widget;
}

}  // namespace
}  // namespace mobloc::test

Q_DECLARE_METATYPE(mobloc::test::Change)

namespace mobloc::test {

class PanelCacheStyleTest : public QObject {
  Q_OBJECT

 private slots:
  void looksAsTheApplicationStyle_data();
  void looksAsTheApplicationStyle();
};

void PanelCacheStyleTest::looksAsTheApplicationStyle_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<Change>("change");  // made after a first painting

  const Change none = [](QWidget&) {};
  const Change disable = [](QWidget& w) { w.setEnabled(false); };
  const Change colour = [](QWidget& w) {
    QPalette palette = w.palette();
    palette.setColor(QPalette::Base, Qt::yellow);
    palette.setColor(QPalette::Window, QColor(0x80, 0xFF, 0xFF));
    palette.setColor(QPalette::WindowText, Qt::red);
    w.setPalette(palette);
  };
  const Change grow = [](QWidget& w) { w.resize(w.size() + QSize(17, 9)); };
  const Change font = [](QWidget& w) {
    QFont bigger = w.font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.5);
    w.setFont(bigger);
  };
  for (const char* kind : {"edit", "box"}) {
    const QByteArray k(kind);
    QTest::newRow(k + ", as it is") << QString::fromLatin1(kind) << none;
    QTest::newRow(k + ", disabled") << QString::fromLatin1(kind) << disable;
    QTest::newRow(k + ", other colours") << QString::fromLatin1(kind) << colour;
    QTest::newRow(k + ", larger") << QString::fromLatin1(kind) << grow;
    QTest::newRow(k + ", larger font") << QString::fromLatin1(kind) << font;
  }
  QTest::newRow("edit, read-only")
      << QStringLiteral("edit")
      << Change([](QWidget& w) { static_cast<QLineEdit&>(w).setReadOnly(true); });
  QTest::newRow("edit, without frame")
      << QStringLiteral("edit")
      << Change([](QWidget& w) { static_cast<QLineEdit&>(w).setFrame(false); });
  QTest::newRow("box, other title")
      << QStringLiteral("box")
      << Change([](QWidget& w) { static_cast<QGroupBox&>(w).setTitle(QStringLiteral("Frame1A")); });
  QTest::newRow("box, flat") << QStringLiteral("box") << Change([](QWidget& w) {
    static_cast<QGroupBox&>(w).setFlat(true);
  });
}

// The widget drawn through the kept pictures looks as one drawn by the application style
// after the same change, and a picture kept from before the change is not used after it.
void PanelCacheStyleTest::looksAsTheApplicationStyle() {
  QFETCH(QString, kind);
  QFETCH(Change, change);

  const std::unique_ptr<QWidget> plain = Make(kind);
  const std::unique_ptr<QWidget> kept = Make(kind);
  kept->setStyle(SharedPanelCacheStyle());
  QCOMPARE(LargestDifference(kept->grab().toImage(), plain->grab().toImage()) <= 1, true);

  change(*plain);
  change(*kept);
  const QImage expected = plain->grab().toImage();
  const QImage drawn = kept->grab().toImage();
  QCOMPARE(drawn.size(), expected.size());
  QVERIFY2(
      LargestDifference(drawn, expected) <= 1,
      qPrintable(QStringLiteral("largest difference %1").arg(LargestDifference(drawn, expected))));
  // Drawn again from what is kept now.
  QCOMPARE(kept->grab().toImage(), drawn);
}

}  // namespace mobloc::test

QTEST_MAIN(mobloc::test::PanelCacheStyleTest)
#include "test_panel_cache_style.moc"
