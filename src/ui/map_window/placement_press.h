#pragma once

#include <QString>

#include <optional>

namespace mobloc {

// A value as plain decimal text: rounded to 15 significant digits, never an exponent, no
// trailing zeros and no trailing point ("300", "300.5", "-12", "100000000000000000000").
QString FormatPlainDecimal(double value);

// The X text of a press at x in the picture's scale: its whole part (the largest whole
// number not above x).
QString PressXText(double x);

// The Y text of a press at y in the picture's scale, counted from the bottom edge of a map
// whose height is the number in maxYText: MaxY minus the whole part of y. None when
// maxYText holds no number, or a number beyond the double range. A whole part of y that is not
// below MaxY (possible only when the picture's scale and MaxY disagree) counts as the largest whole
// number below MaxY, so such a press gives the value of the map's bottom row (1 for a whole MaxY),
// never zero or less.
std::optional<QString> PressYText(double y, const QString& maxYText);

}  // namespace mobloc
