#pragma once

#include <cmath>

namespace mobloc {

// One axis of a picture box's drawing area: `size` pixels showing `scale` units of its user
// scale, pixel p covering the units from p * scale / size to (p + 1) * scale / size. The pair
// below is the one way between the two, for the press on the picture and for what is drawn
// where a press would land.

// The scale coordinate of the centre of pixel p: where a press on that pixel lands.
inline double ScaleAtPixel(int p, double scale, int size) {
  return (p + 0.5) * scale / size;
}

// The pixel whose square holds the scale coordinate v, as a whole number (below 0 or not below
// `size` when v lies outside the axis).
inline double PixelAtScale(double v, double scale, int size) {
  return std::floor(v * size / scale);
}

}  // namespace mobloc
