#include "ui/map_window/spawn_overlay.h"

#include "ui/map_window/picture_box.h"

#include <QAction>
#include <QColor>
#include <QHelpEvent>
#include <QList>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace mobloc {

namespace {

// How a place is drawn: its outline, a cross on its point when it has no extent, or a
// diagonal cross, the mark of a faulty place, when a range is below 0.
enum class Mark { Area, Point, Faulty };

Mark MarkOf(const SpawnPlace& place) {
  if (place.NegativeRange()) {
    return Mark::Faulty;
  }
  return place.rangeX == 0.0 && place.rangeY == 0.0 ? Mark::Point : Mark::Area;
}

// A number of the map as a tooltip or a menu shows it.
QString MapNumber(double value) {
  return QString::number(value, 'g', 15);
}

// The square of the given half side round the middle of `pixels`.
QRect SquareAround(const QRect& pixels, int half) {
  const QPoint middle = pixels.center();
  return {middle.x() - half, middle.y() - half, 2 * half + 1, 2 * half + 1};
}

// The pixels the pointer may be over to be over an area: its own, widened to the cross's
// size where they are narrower, so that small places can be pointed at.
QRect HitBox(const QRect& pixels) {
  const QRect cross = SquareAround(pixels, kCrossArm);
  QRect box = pixels;
  if (box.width() < cross.width()) {
    box.setLeft(cross.left());
    box.setRight(cross.right());
  }
  if (box.height() < cross.height()) {
    box.setTop(cross.top());
    box.setBottom(cross.bottom());
  }
  return box;
}

// Hands the four one-pixel strips along the inside of `pixels` to `take`.
template <typename Take>
void Outline(const QRect& pixels, Take&& take) {
  take(QRect(pixels.left(), pixels.top(), pixels.width(), 1));
  take(QRect(pixels.left(), pixels.bottom(), pixels.width(), 1));
  take(QRect(pixels.left(), pixels.top() + 1, 1, pixels.height() - 2));
  take(QRect(pixels.right(), pixels.top() + 1, 1, pixels.height() - 2));
}

// Hands the casing of the outline of `pixels` to `take`: a line just outside it and one just
// inside.
template <typename Take>
void Casing(const QRect& pixels, Take&& take) {
  Outline(pixels.adjusted(-1, -1, 1, 1), take);
  const QRect inside = pixels.adjusted(1, 1, -1, -1);
  if (inside.width() >= 3 && inside.height() >= 3) {
    Outline(inside, take);
  } else {
    take(inside);
  }
}

// Hands the pixel rectangles of a solid stroke to `casing` and `core`: a cross on the middle
// of `pixels` for a point, a diagonal one for a faulty place; the place itself where it is too
// thin for an outline with an inside; else its outline between its two casing lines.
template <typename TakeCasing, typename TakeCore>
void Stroke(const QRect& pixels, Mark mark, TakeCasing&& casing, TakeCore&& core) {
  if (mark == Mark::Faulty) {
    const QPoint c = pixels.center();
    for (int k = -kCrossArm; k <= kCrossArm; ++k) {
      casing(QRect(c.x() + k - 1, c.y() + k - 1, 3, 3));
      casing(QRect(c.x() + k - 1, c.y() - k - 1, 3, 3));
    }
    for (int k = -kCrossArm; k <= kCrossArm; ++k) {
      core(QRect(c.x() + k, c.y() + k, 1, 1));
      core(QRect(c.x() + k, c.y() - k, 1, 1));
    }
  } else if (mark == Mark::Point) {
    const QPoint c = pixels.center();
    casing(QRect(c.x() - kCrossArm - 1, c.y() - 1, 2 * kCrossArm + 3, 3));
    casing(QRect(c.x() - 1, c.y() - kCrossArm - 1, 3, 2 * kCrossArm + 3));
    core(QRect(c.x() - kCrossArm, c.y(), 2 * kCrossArm + 1, 1));
    core(QRect(c.x(), c.y() - kCrossArm, 1, 2 * kCrossArm + 1));
  } else if (pixels.width() <= 2 || pixels.height() <= 2) {
    casing(pixels.adjusted(-1, -1, 1, 1));
    core(pixels);
  } else {
    Casing(pixels, casing);
    Outline(pixels, core);
  }
}

// Sets the pixels of each rectangle it is handed that lie in the image, straight into the
// image's scan lines: the strokes of thousands of places cost a few milliseconds this way,
// against tens through QPainter.
class PixelWriter {
 public:
  PixelWriter(QImage& image, QRgb colour)
      : m_bits(reinterpret_cast<QRgb*>(image.bits())),
        m_stride(image.bytesPerLine() / qsizetype(sizeof(QRgb))),
        m_width(image.width()),
        m_height(image.height()),
        m_colour(colour) {}

  void operator()(const QRect& rect) const {
    const int left = std::max(rect.left(), 0);
    const int right = std::min(rect.right(), m_width - 1);
    const int bottom = std::min(rect.bottom(), m_height - 1);
    if (left > right) {
      return;
    }
    for (int y = std::max(rect.top(), 0); y <= bottom; ++y) {
      QRgb* const row = m_bits + y * m_stride;
      std::fill(row + left, row + right + 1, m_colour);
    }
  }

 private:
  QRgb* m_bits;
  qsizetype m_stride;
  int m_width;
  int m_height;
  QRgb m_colour;
};

// Appends each rectangle it is handed to `list`.
auto Into(QList<QRect>& list) {
  return [&list](const QRect& rect) { list << rect; };
}

// A few strokes in one colour drawn with a painter, every casing first.
class Strokes {
 public:
  void Add(const QRect& pixels, Mark mark) { Stroke(pixels, mark, Into(m_casing), Into(m_core)); }

  // A dashed line along the outline of `pixels` (at least 3 by 3): its dashes over a solid
  // band of the casing colour, so that the gaps never show the outline drawn below it.
  void AddDashed(const QRect& pixels) {
    Casing(pixels, Into(m_casing));
    Outline(pixels, Into(m_casing));
    m_dashed << pixels.adjusted(0, 0, -1, -1);  // a one-pixel pen covers one pixel more
  }

  void Draw(QPainter& painter, QRgb core) const {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(kAreaCasingColour));
    painter.drawRects(m_casing);
    painter.setBrush(QColor::fromRgb(core));
    painter.drawRects(m_core);
    if (!m_dashed.isEmpty()) {
      QPen dashes(QColor::fromRgb(core), 1, Qt::CustomDashLine);
      dashes.setDashPattern({3.0, 3.0});
      painter.setPen(dashes);
      painter.setBrush(Qt::NoBrush);
      painter.drawRects(m_dashed);
    }
  }

 private:
  QList<QRect> m_casing;
  QList<QRect> m_core;
  QList<QRect> m_dashed;
};

}  // namespace

SpawnOverlay::SpawnOverlay(PictureBox& picture, std::function<QString()> maxYText,
                           std::function<QString(const QString&)> monsterNameOf)
    : QWidget(&picture),
      m_picture(picture),
      m_maxYText(std::move(maxYText)),
      m_monsterNameOf(std::move(monsterNameOf)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(picture.contentsRect());
  hide();
  picture.installEventFilter(this);
}

void SpawnOverlay::SetCurrentPlacement(const QString& x, const QString& y, const QString& rangeX,
                                       const QString& rangeY) {
  m_current = SpawnPlaceOf(x, y, rangeX, rangeY);
  update();
}

void SpawnOverlay::SetShownLine(int lineNumber) {
  m_shownLine = lineNumber;
  update();
}

void SpawnOverlay::SetOtherAreas(std::vector<SpawnArea> areas) {
  m_areas = std::move(areas);
  const auto byNumber = [](const SpawnArea& a, const SpawnArea& b) {
    return a.lineNumber < b.lineNumber;
  };
  if (!std::is_sorted(m_areas.begin(), m_areas.end(), byNumber)) {
    std::stable_sort(m_areas.begin(), m_areas.end(), byNumber);
  }
  m_areasChanged = true;
  update();
}

const SpawnArea* SpawnOverlay::ShownArea() const {
  const auto found =
      std::lower_bound(m_areas.begin(), m_areas.end(), m_shownLine,
                       [](const SpawnArea& area, int number) { return area.lineNumber < number; });
  return found != m_areas.end() && found->lineNumber == m_shownLine ? &*found : nullptr;
}

void SpawnOverlay::Sync() const {
  const std::optional<MapFrame> frame = MapFrameOf(m_picture.DrawingSize(), m_picture.ScaleWidth(),
                                                   m_picture.ScaleHeight(), m_maxYText());
  const bool frameChanged =
      frame != (m_layout ? std::optional<MapFrame>(m_layout->Frame()) : std::nullopt);
  if (!frameChanged && !m_areasChanged) {
    return;
  }
  if (frameChanged) {
    m_layout.reset();
    if (frame) {
      m_layout.emplace(*frame);
    }
  }
  m_areasChanged = false;
  m_rects.clear();
  m_outlines = QImage();
  if (!m_layout) {
    return;
  }
  m_rects.reserve(m_areas.size());
  for (const SpawnArea& area : m_areas) {
    m_rects.push_back(m_layout->Pixels(area.place));
  }
  DrawOutlines();
}

void SpawnOverlay::DrawOutlines() const {
  m_outlines = QImage(m_layout->Frame().drawingSize, QImage::Format_ARGB32_Premultiplied);
  m_outlines.fill(Qt::transparent);
  // Every casing first, so that no casing covers the line of another place.
  const PixelWriter casing(m_outlines, kAreaCasingColour);
  const PixelWriter core(m_outlines, kOtherAreaColour);
  const auto none = [](const QRect&) {};
  for (std::size_t i = 0; i < m_areas.size(); ++i) {
    if (m_rects[i]) {
      Stroke(*m_rects[i], MarkOf(m_areas[i].place), casing, none);
    }
  }
  for (std::size_t i = 0; i < m_areas.size(); ++i) {
    if (m_rects[i]) {
      Stroke(*m_rects[i], MarkOf(m_areas[i].place), none, core);
    }
  }
  ++m_outlineDrawings;
}

void SpawnOverlay::SetPictureOfAnotherMap(bool another) {
  if (another != m_pictureOfAnotherMap) {
    m_pictureOfAnotherMap = another;
    update();
  }
}

void SpawnOverlay::paintEvent(QPaintEvent*) {
  Sync();
  if (!m_layout || m_pictureOfAnotherMap) {
    return;
  }
  QPainter painter(this);
  painter.drawImage(0, 0, m_outlines);

  if (const SpawnArea* shown = ShownArea()) {
    const std::optional<QRect>& pixels = m_rects[static_cast<std::size_t>(shown - m_areas.data())];
    if (pixels) {
      Strokes stroke;
      if (MarkOf(shown->place) != Mark::Area || pixels->width() <= 2 || pixels->height() <= 2) {
        stroke.Add(SquareAround(*pixels, kCrossArm + 2), Mark::Area);
        stroke.Draw(painter, kCurrentAreaColour);
      } else {
        stroke.AddDashed(*pixels);
        stroke.Draw(painter, kCurrentAreaColour);
      }
    }
  }

  if (m_current) {
    if (const std::optional<QRect> pixels = m_layout->Pixels(*m_current)) {
      const Mark mark = MarkOf(*m_current);
      if (mark == Mark::Area) {
        QColor fill = QColor::fromRgb(kCurrentAreaColour);
        fill.setAlpha(kCurrentAreaFillAlpha);
        painter.fillRect(*pixels, fill);
      }
      Strokes stroke;
      stroke.Add(*pixels, mark);
      stroke.Draw(painter, kCurrentAreaColour);
    }
  }
}

std::vector<const SpawnArea*> SpawnOverlay::AreasAt(QPoint pixel) const {
  Sync();
  std::vector<const SpawnArea*> under;
  if (m_pictureOfAnotherMap) {
    return under;
  }
  for (std::size_t i = 0; i < m_rects.size(); ++i) {
    if (m_rects[i] && HitBox(*m_rects[i]).contains(pixel)) {
      under.push_back(&m_areas[i]);
    }
  }
  return under;
}

QString SpawnOverlay::NameOf(const SpawnArea& area) const {
  const QString name = m_monsterNameOf(area.monsterId);
  return name.isEmpty() ? area.monsterId : name;
}

QString SpawnOverlay::ToolTipAt(QPoint pixel) const {
  const std::vector<const SpawnArea*> under = AreasAt(pixel);
  QStringList lines;
  for (std::size_t i = 0; i < under.size() && i < std::size_t{kToolTipLines}; ++i) {
    const SpawnArea& area = *under[i];
    const SpawnPlace& place = area.place;
    lines << QStringLiteral("Ｎｏ．%1　%2　%3体　X %4 ± %5, Y %6 ± %7")
                 .arg(QString::number(area.lineNumber), NameOf(area), area.count,
                      MapNumber(place.x), MapNumber(place.rangeX), MapNumber(place.y),
                      MapNumber(place.rangeY));
  }
  if (under.size() > std::size_t{kToolTipLines}) {
    lines << QStringLiteral("ほか %1 件").arg(under.size() - std::size_t{kToolTipLines});
  }
  return lines.join(QLatin1Char('\n'));
}

QMenu* SpawnOverlay::ShowLinesMenu(QPoint pixel) {
  const std::vector<const SpawnArea*> under = AreasAt(pixel);
  auto* menu = new QMenu(&m_picture);
  menu->setObjectName(QStringLiteral("MenuSpawnLines"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (std::size_t i = 0; i < under.size() && i < std::size_t{kMenuLines}; ++i) {
    const SpawnArea& area = *under[i];
    const int number = area.lineNumber;
    // "&" would make the next character an access key.
    QString text = QStringLiteral("No.%1 %2 %3体 (%4, %5)")
                       .arg(QString::number(number), NameOf(area), area.count,
                            MapNumber(area.place.x), MapNumber(area.place.y));
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    connect(menu->addAction(text), &QAction::triggered, this,
            [this, number] { emit lineChosen(number); });
  }
  if (under.empty()) {
    menu->addAction(QStringLiteral("ここに配置はありません"))->setEnabled(false);
  } else if (under.size() > std::size_t{kMenuLines}) {
    menu->addAction(QStringLiteral("ほか %1 件").arg(under.size() - std::size_t{kMenuLines}))
        ->setEnabled(false);
  }
  menu->popup(m_picture.mapToGlobal(pixel + m_picture.contentsRect().topLeft()));
  return menu;
}

bool SpawnOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &m_picture) {
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() == QEvent::Resize) {
    setGeometry(m_picture.contentsRect());
  } else if (event->type() == QEvent::ToolTip && isVisible()) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos() - m_picture.contentsRect().topLeft());
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, &m_picture);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace mobloc
