#include "ui/map_window/spawn_geometry.h"

#include "core/number_text.h"

#include <algorithm>
#include <cmath>

namespace mobloc {

namespace {

// The first p in [low, high] for which `before(p)` is false (high when there is none);
// `before` must be true for a leading run of p and false for the rest. Walks from `guess`,
// so a good guess costs two calls.
template <typename Before>
int PartitionPoint(int low, int high, double guess, Before before) {
  int p = std::isnan(guess)
              ? low
              : static_cast<int>(std::clamp(std::floor(guess), double(low), double(high)));
  while (p > low && !before(p - 1)) {
    --p;
  }
  while (p < high && before(p)) {
    ++p;
  }
  return p;
}

// The scale coordinate of the centre of pixel p, computed as the picture box computes the
// position of a press.
double ScaleAt(int p, double scale, int size) {
  return (p + 0.5) * scale / size;
}

// The pixel span [first, last] of one axis, over the pixels -1 .. size (one beyond each edge);
// `value(p)` is what a press on pixel p writes, and must never fall as p grows (the caller
// turns it round for Y); `scaleOf(v)` is about where in the scale the value v begins, for a
// first guess. Empty spans give the pixel of `middle` (a scale coordinate) instead.
// False when nothing of the span lies inside the area.
template <typename Value, typename ScaleOf>
bool Span(int size, double scale, double low, double high, double middle, Value value,
          ScaleOf scaleOf, int* first, int* last) {
  const auto pixelOf = [&](double v) { return scaleOf(v) * size / scale - 0.5; };
  *first = PartitionPoint(-1, size + 1, pixelOf(low), [&](int p) { return value(p) < low; });
  const int end =
      PartitionPoint(-1, size + 1, pixelOf(high + 1.0), [&](int p) { return value(p) <= high; });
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
  const auto sameScale = [](double v) { return v; };
  // Y falls as p grows: span the negated values, -v beginning at row MaxY - v.
  const auto negatedY = [&](int p) { return -pressY(p); };
  const auto rowOfNegated = [&](double v) { return frame.maxY + v; };
  if (!Span(width, frame.scaleWidth, place.x - place.rangeX, place.x + place.rangeX, place.x + 0.5,
            pressX, sameScale, &left, &right) ||
      !Span(height, frame.scaleHeight, -(place.y + place.rangeY), -(place.y - place.rangeY),
            frame.maxY - place.y + 0.5, negatedY, rowOfNegated, &top, &bottom)) {
    return std::nullopt;
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace mobloc
