/*
 * Everything drawn is kept in an image the size of the area inside the border, so a repaint only
 * copies pixels. Drawing calls first bring that image to the current size, then change its pixels
 * and schedule a repaint. Pointer presses go the opposite way to lines, from widget position to
 * area pixel to scale units, before they leave as signals. A new scale affects only later drawing
 * and presses, so it has to be set before the drawing that needs it.
 */
#include "ui/map_window/picture_box.h"

#include "core/runtime_error.h"
#include "ui/map_window/scale_pixels.h"

#include <QLine>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace mobloc {

namespace {

// Cuts the segment (x1, y1)-(x2, y2) to the rectangle [low, highX] x [low, highY]
// (Liang-Barsky). False when nothing of it lies inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double low, double highX,
                 double highY) {
  // The segment is start + t * (dx, dy) with t from 0 to 1. Each border either raises t0, where
  // the line enters, or lowers t1, where it leaves; once they cross, nothing lies inside.
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - low, highX - x1, y1 - low, highY - y1};
  for (int k = 0; k < 4; ++k) {
    // Parallel to this border: no t crosses it, and dividing by p would fail, so only the side the
    // segment lies on decides.
    if (p[k] == 0.0) {
      if (q[k] < 0.0) {
        return false;
      }
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0) {
      if (t > t1) {
        return false;
      }
      t0 = std::max(t0, t);
    } else {
      if (t < t0) {
        return false;
      }
      t1 = std::min(t1, t);
    }
  }
  // The start is kept because both new ends are computed from it, and x1 and y1 are overwritten
  // first.
  const double ox = x1;
  const double oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

// Sets the pixels of the straight line between the two end pixels, both included
// (Bresenham), skipping those outside the image. Written straight into the RGB32 scan lines:
// thousands of long lines cost a few milliseconds this way.
void PlotLine(QImage& image, const QLine& line, QRgb colour) {
  const int width = image.width();
  const int height = image.height();
  // Row step in pixels, since bits is indexed by pixel and not by byte.
  const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
  QRgb* const bits = reinterpret_cast<QRgb*>(image.bits());
  int x = line.x1();
  int y = line.y1();
  const int dx = std::abs(line.x2() - x);
  const int dy = -std::abs(line.y2() - y);
  const int stepX = x < line.x2() ? 1 : -1;
  const int stepY = y < line.y2() ? 1 : -1;
  // dy is held negative, so error weighs both axes at once. From (0, 0) to (3, 1) it starts at 3 -
  // 1 = 2 and the pixels set are (0, 0), (1, 0), (2, 1) and (3, 1).
  int error = dx + dy;
  for (;;) {
    if (x >= 0 && x < width && y >= 0 && y < height) {
      bits[y * stride + x] = colour;
    }
    if (x == line.x2() && y == line.y2()) {
      break;
    }
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

}  // namespace

QImage StretchPicture(const QImage& picture, QSize size) {
  if (picture.size() == size) {
    return picture;
  }
  return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
  // The frame style and line width determine contentsRect, so they are set before the first
  // SyncSurface.
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kPictureBorderWidth);
  setFocusPolicy(Qt::StrongFocus);
  SyncSurface();
}

void PictureBox::SetScaleWidth(float width) {
  if (width == 0.0f) {
    throw RuntimeError(err::kInvalidPropertyValue, QStringLiteral("ScaleWidth"));
  }
  m_scaleWidth = width;
}

void PictureBox::SetScaleHeight(float height) {
  if (height == 0.0f) {
    throw RuntimeError(err::kInvalidPropertyValue, QStringLiteral("ScaleHeight"));
  }
  m_scaleHeight = height;
}

QSize PictureBox::DrawingSize() const {
  const QSize size = contentsRect().size();
  // A box smaller than its border has a contents rectangle of negative size, which becomes an
  // empty area here.
  return size.isValid() ? size : QSize(0, 0);
}

const QImage& PictureBox::Surface() const {
  SyncSurface();
  return m_surface;
}

// Const because Surface() has to call it; the surface is mutable for that reason. The old image is
// copied unscaled: growing adds background at the right and bottom, while shrinking loses the
// cut-off part for good.
void PictureBox::SyncSurface() const {
  const QSize size = DrawingSize();
  if (m_surface.size() == size) {
    return;
  }
  QImage surface(size, QImage::Format_RGB32);
  surface.fill(BackgroundColour());
  // A painter cannot work on a null image, which is what an empty drawing area gives.
  if (!m_surface.isNull() && !surface.isNull()) {
    QPainter painter(&surface);
    painter.drawImage(0, 0, m_surface);
  }
  m_surface = surface;
}

QColor PictureBox::BackgroundColour() const {
  return palette().color(QPalette::Window);
}

void PictureBox::Cls() {
  SyncSurface();
  m_surface.fill(BackgroundColour());
  update();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
  Lines({QLineF(x1, y1, x2, y2)}, colour);
}

void PictureBox::Lines(const QList<QLineF>& lines, const QColor& colour) {
  SyncSurface();
  if (m_surface.isNull() || lines.isEmpty()) {
    return;
  }
  // Pixels per scale unit: 400 pixels showing 200 units give 2, so x = 10 falls at pixel 20. A
  // negative scale makes the factor negative.
  const double toPixelX = m_surface.width() / static_cast<double>(m_scaleWidth);
  const double toPixelY = m_surface.height() / static_cast<double>(m_scaleHeight);
  // Cut in pixel space to a one-pixel margin around the area first, so that the far ends of
  // a large coordinate range always fit whole-pixel coordinates.
  const double highX = m_surface.width() + 1.0;
  const double highY = m_surface.height() + 1.0;
  const QRgb pixel = colour.rgb();
  for (const QLineF& line : lines) {
    double x1 = line.x1() * toPixelX;
    double y1 = line.y1() * toPixelY;
    double x2 = line.x2() * toPixelX;
    double y2 = line.y2() * toPixelY;
    // NaN or infinity would slip through the comparisons in ClipSegment, and casting it to int is
    // undefined.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
      continue;
    }
    if (!ClipSegment(x1, y1, x2, y2, -1.0, highX, highY)) {
      continue;
    }
    // A scale point falls into the pixel whose square holds it.
    PlotLine(m_surface,
             QLine(static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                   static_cast<int>(std::floor(x2)), static_cast<int>(std::floor(y2))),
             pixel);
  }
  update();
}

void PictureBox::PaintPicture(const QImage& picture) {
  SyncSurface();
  if (picture.isNull() || m_surface.isNull()) {
    return;
  }
  // Scaled once here; painting later only copies the surface.
  QPainter painter(&m_surface);
  painter.drawImage(0, 0, StretchPicture(picture, m_surface.size()));
  painter.end();
  update();
}

QPointF PictureBox::ToScale(QPoint pixel) const {
  const QSize size = DrawingSize();
  if (size.isEmpty()) {
    return {};
  }
  // The half pixel keeps results off the edges: with 400 pixels for 200 units, pixel 0 gives 0.25
  // and pixel 399 gives 199.75.
  return {ScaleAtPixel(pixel.x(), m_scaleWidth, size.width()),
          ScaleAtPixel(pixel.y(), m_scaleHeight, size.height())};
}

bool PictureBox::PixelAt(QPointF widgetPosition, QPoint* pixel) const {
  const QRect area = contentsRect();
  // Floor, not a plain cast, which would turn -0.5 into 0 instead of -1.
  const QPoint point(static_cast<int>(std::floor(widgetPosition.x())),
                     static_cast<int>(std::floor(widgetPosition.y())));
  if (!area.contains(point)) {
    return false;
  }
  *pixel = point - area.topLeft();
  return true;
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // The surface must match the area before the copy, because the source rectangle below is taken
  // from the area's coordinates.
  SyncSurface();
  const QRect area = contentsRect();
  const QRect target = event->rect() & area;
  if (target.isEmpty()) {
    return;
  }
  QPainter painter(this);
  // The surface starts at the area's top-left corner, so with a 2-pixel border widget pixel (10,
  // 10) is read from surface pixel (8, 8).
  painter.drawImage(target, m_surface, target.translated(-area.topLeft()));
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  SyncSurface();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  QPoint pixel;
  if (!PixelAt(event->position(), &pixel)) {
    QFrame::mousePressEvent(event);
    return;
  }
  event->accept();
  // A click belongs to the first button of a press; further buttons only report mouseDown.
  if (event->buttons() == event->button()) {
    m_clickButton = event->button();
  }
  emit mouseDown(event->button(), ToScale(pixel));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != m_clickButton || m_clickButton == Qt::NoButton) {
    QFrame::mouseReleaseEvent(event);
    return;
  }
  // Forgotten even when the release is outside the area, so a drag off the picture ends without a
  // click.
  m_clickButton = Qt::NoButton;
  event->accept();
  QPoint pixel;
  if (PixelAt(event->position(), &pixel)) {
    emit clicked();
  }
}

}  // namespace mobloc
