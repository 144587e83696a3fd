#include "ui/map_window/spawn_geometry.h"

#include "core/number_text.h"
#include "ui/map_window/placement_press.h"
#include "ui/map_window/scale_pixels.h"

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
              : static_cast<int>(std::clamp(std::ceil(guess), double(low), double(high)));
  while (p > low && !before(p - 1)) {
    --p;
  }
  while (p < high && before(p)) {
    ++p;
  }
  return p;
}

// The pixel span [first, last] of one axis, over the pixels -1 .. size (one beyond each edge);
// values[p + 1] is what a press on pixel p writes, never falling as p grows (the caller turns
// Y round); `scaleOf(v)` is about where in the scale the value v begins, for a first guess.
// Empty spans give the pixel of `middle` (a scale coordinate) instead. False when nothing of
// the span lies inside the area.
template <typename ScaleOf>
bool Span(const std::vector<double>& values, double scale, double low, double high, double middle,
          ScaleOf scaleOf, int* first, int* last) {
  const int size = static_cast<int>(values.size()) - 2;
  // ScaleAtPixel solved for the pixel: about where the values from v on begin.
  const auto pixelOf = [&](double v) { return scaleOf(v) * size / scale - 0.5; };
  const auto value = [&](int p) { return values[static_cast<std::size_t>(p) + 1]; };
  *first = PartitionPoint(-1, size + 1, pixelOf(low), [&](int p) { return value(p) < low; });
  const int end =
      PartitionPoint(-1, size + 1, pixelOf(high + 1.0), [&](int p) { return value(p) <= high; });
  *last = end - 1;
  if (*first > *last) {
    const double pixel = PixelAtScale(middle, scale, size);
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

PlaceLayout::PlaceLayout(const MapFrame& frame) : m_frame(frame) {
  const int width = frame.drawingSize.width();
  const int height = frame.drawingSize.height();
  // What a press on each column and row writes, as the map window takes it.
  for (int p = -1; p <= width; ++p) {
    m_pressX.push_back(PressXValue(ScaleAtPixel(p, frame.scaleWidth, width)));
  }
  for (int p = -1; p <= height; ++p) {
    m_negatedPressY.push_back(-PressYValue(ScaleAtPixel(p, frame.scaleHeight, height), frame.maxY));
  }
}

std::optional<QRect> PlaceLayout::Pixels(const SpawnPlace& given) const {
  const SpawnPlace place = given.NegativeRange() ? SpawnPlace{given.x, given.y, 0.0, 0.0} : given;
  const auto sameScale = [](double v) { return v; };
  // Minus v begins at row MaxY - v.
  const auto rowOfNegated = [this](double v) { return m_frame.maxY + v; };
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  if (!Span(m_pressX, m_frame.scaleWidth, place.x - place.rangeX, place.x + place.rangeX,
            place.x + 0.5, sameScale, &left, &right) ||
      !Span(m_negatedPressY, m_frame.scaleHeight, -(place.y + place.rangeY),
            -(place.y - place.rangeY), m_frame.maxY - place.y + 0.5, rowOfNegated, &top, &bottom)) {
    return std::nullopt;
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

std::optional<QRect> PlacePixels(const SpawnPlace& place, const MapFrame& frame) {
  return PlaceLayout(frame).Pixels(place);
}

}  // namespace mobloc
