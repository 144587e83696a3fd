#pragma once

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

namespace mobloc {

// A value as plain decimal text: rounded to 15 significant digits, never an exponent, no
// trailing zeros and no trailing point ("300", "300.5", "-12", "100000000000000000000").
QString FormatPlainDecimal(double value);

// The X a press at x in the picture's scale writes: its whole part (the largest whole number
// not above x).
inline double PressXValue(double x) {
  return std::floor(x);
}

// The Y a press at y in the picture's scale writes, counted from the bottom edge of a map whose
// height is maxY: MaxY minus the whole part of y. A whole part of y that is not below MaxY
// (possible only when the picture's scale and MaxY disagree) counts as the largest whole number
// below MaxY, so such a press gives the value of the map's bottom row (1 for a whole MaxY),
// never zero or less.
inline double PressYValue(double y, double maxY) {
  return maxY - std::min(std::floor(y), std::ceil(maxY) - 1.0);
}

// PressXValue(x) as the X box gets it.
QString PressXText(double x);

// PressYValue(y, MaxY) as the Y box gets it, MaxY being the number in maxYText. None when
// maxYText holds no number, or a number beyond the double range.
std::optional<QString> PressYText(double y, const QString& maxYText);

}  // namespace mobloc
