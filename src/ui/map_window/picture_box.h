#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSize>

class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

namespace mobloc {

// The scale a picture box starts with, in both directions.
inline constexpr float kInitialPictureScale = 10.18797f;

// The width of a picture box's border, in pixels, on every side.
inline constexpr int kPictureBorderWidth = 2;

// `picture` stretched to `size` as PictureBox::PaintPicture draws it on a drawing area of that
// size, whatever its proportions, smoothly: the picture itself when it has that size already.
// Safe on any thread.
QImage StretchPicture(const QImage& picture, QSize size);

// A picture box with a sunken 2-pixel border, a user scale and a persistent drawing surface.
//
// The drawing area is the part inside the border. Its user scale puts (0, 0) at the top-left
// corner and (ScaleWidth, ScaleHeight) at the bottom-right corner, the two axes stretched
// independently; every drawing operation and every pointer position is in these units.
// Whatever is drawn goes onto the surface, an image the size of the drawing area, and stays
// there until it is cleared or drawn over; painting the widget only copies the surface.
class PictureBox : public QFrame {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  float ScaleWidth() const { return m_scaleWidth; }
  float ScaleHeight() const { return m_scaleHeight; }
  // A scale of zero (which would collapse the drawing area to a line) raises 380
  // (invalid property value) and keeps the scale in force. A negative scale is accepted:
  // every drawn point and pointer position then has that sign on that axis.
  void SetScaleWidth(float width);
  void SetScaleHeight(float height);

  // The drawing area (and surface) size in pixels; empty while the box is no larger than
  // its border.
  QSize DrawingSize() const;
  // The drawing surface as it is shown. The reference stays valid until the next drawing
  // operation or size change.
  const QImage& Surface() const;

  // Fills the surface with the box's background colour (the palette's window colour).
  void Cls();
  // Draws a 1-pixel straight line from (x1, y1) to (x2, y2), both ends in scale units and
  // both end pixels included, in the colour made opaque; whatever lies outside the drawing
  // area is cut off.
  void Line(double x1, double y1, double x2, double y2, const QColor& colour);
  // Draws many such lines in one pass, in the order given.
  void Lines(const QList<QLineF>& lines, const QColor& colour);
  // Draws the picture stretched over the whole drawing area, whatever its proportions,
  // on top of what the surface shows (transparent parts let it through). A null picture
  // draws nothing.
  void PaintPicture(const QImage& picture);

  // The scale coordinates of the centre of a drawing-area pixel (ScaleAtPixel on each axis:
  // X = (px + 0.5) * ScaleWidth / width, Y likewise), where a press on it lands. (0, 0) while
  // the area is empty.
  QPointF ToScale(QPoint pixel) const;

 signals:
  // A mouse button went down over the drawing area; position in scale units.
  void mouseDown(Qt::MouseButton button, QPointF position);
  // A button pressed over the drawing area was released over it again.
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Matches the surface to the drawing area, keeping what it shows at the top-left.
  void SyncSurface() const;
  QColor BackgroundColour() const;
  // The drawing-area pixel under a widget position, or nothing over the border.
  bool PixelAt(QPointF widgetPosition, QPoint* pixel) const;

  float m_scaleWidth = kInitialPictureScale;
  float m_scaleHeight = kInitialPictureScale;
  // Resized lazily: a hidden widget gets its resize event only when it is shown.
  mutable QImage m_surface;
  Qt::MouseButton m_clickButton = Qt::NoButton;
};

}  // namespace mobloc
