#pragma once

namespace mobloc {

// The windows' layouts are kept in twips, as their forms were drawn: 15 to the pixel.
inline constexpr int kTwipsPerPixel = 15;

// The pixels of a length in twips, to the nearest pixel (a half pixel rounds up). Every length
// the forms give is a whole number of pixels, so no rounding is ever seen there.
constexpr int TwipsToPixels(int twips) {
  return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

}  // namespace mobloc
