#include "ui/map_window/placement_press.h"

#include "core/number_text.h"

#include <charconv>
#include <cmath>

namespace mobloc {

QString FormatPlainDecimal(double value) {
  if (!std::isfinite(value)) {
    return QString::number(value);
  }
  // Fifteen significant digits first, then the shortest fixed-point text of that value.
  double rounded = QString::number(value, 'g', 15).toDouble();
  if (rounded == 0.0) {
    rounded = 0.0;  // no "-0"
  }
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString PressXText(double x) {
  return FormatPlainDecimal(PressXValue(x));
}

std::optional<QString> PressYText(double y, const QString& maxYText) {
  const std::optional<double> maxY = ParseNumber(maxYText);
  // A number beyond the double range has no double to count from, like no number at all.
  if (!maxY || !std::isfinite(*maxY)) {
    return std::nullopt;
  }
  return FormatPlainDecimal(PressYValue(y, *maxY));
}

}  // namespace mobloc
