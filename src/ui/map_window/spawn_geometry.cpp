#include "ui/map_window/spawn_geometry.h"

#include "core/number_text.h"

#include <algorithm>
#include <cmath>

namespace mobloc {

namespace {

// The first p in [low, high) for which `before(p)` is false; `before` must be true for a
// leading run of p and false for the rest.
template <typename Before>
int PartitionPoint(int low, int high, Before before) {
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (before(middle)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// The scale coordinate of the centre of pixel p, computed as the picture box computes the
// position of a press.
double ScaleAt(int p, double scale, int size) {
  return (p + 0.5) * scale / size;
}

// The pixel span [first, last] of one axis, over the pixels -1 .. size (one beyond each edge);
// `value(p)` is what a press on pixel p writes, and must never fall as p grows (the caller
// turns it round for Y). Empty spans give the pixel of `middle` (a scale coordinate) instead.
// False when nothing of the span lies inside the area.
template <typename Value>
bool Span(int size, double scale, double low, double high, double middle, Value value, int* first,
          int* last) {
  *first = PartitionPoint(-1, size + 1, [&](int p) { return value(p) < low; });
  const int end = PartitionPoint(-1, size + 1, [&](int p) { return value(p) <= high; });
  *last = end - 1;
  if (*first > *last) {
    const double pixel = std::floor(middle * size / scale);
    if (!(pixel >= 0.0 && pixel < size)) {
      return false;
    }
    *first = *last = static_cast<int>(pixel);
  }
  return *last >= 0 && *first < size;
}

}  // namespace

std::optional<MapFrame> MapFrameOf(QSize drawingSize, float scaleWidth, float scaleHeight,
                                   const QString& maxYText) {
  const std::optional<double> maxY = ParseNumber(maxYText);
  if (!maxY || !std::isfinite(*maxY) || !(scaleWidth > 0.0f) || !(scaleHeight > 0.0f) ||
      drawingSize.isEmpty()) {
    return std::nullopt;
  }
  return MapFrame{drawingSize, scaleWidth, scaleHeight, *maxY};
}

std::optional<QRect> PlacePixels(const SpawnPlace& place, const MapFrame& frame) {
  const int width = frame.drawingSize.width();
  const int height = frame.drawingSize.height();
  // X: the press writes the whole part of the scale coordinate.
  const auto pressX = [&](int p) { return std::floor(ScaleAt(p, frame.scaleWidth, width)); };
  // Y: the press writes MaxY minus the whole part, the whole part held to the bottom row
  // (ceil(MaxY) - 1) so that pixels below the map, if any, write the bottom row's value.
  const double bottomRow = std::ceil(frame.maxY) - 1.0;
  const auto pressY = [&](int p) {
    return frame.maxY - std::min(std::floor(ScaleAt(p, frame.scaleHeight, height)), bottomRow);
  };
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  if (!Span(width, frame.scaleWidth, place.x - place.rangeX, place.x + place.rangeX, place.x + 0.5,
            pressX, &left, &right) ||
      // Y falls as p grows: span the negated values.
      !Span(
          height, frame.scaleHeight, -(place.y + place.rangeY), -(place.y - place.rangeY),
          frame.maxY - place.y + 0.5, [&](int p) { return -pressY(p); }, &top, &bottom)) {
    return std::nullopt;
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace mobloc
