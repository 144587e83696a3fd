#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace mobloc {

// The one decision of what counts as a number in a field or page text:
// optional spaces, an optional sign, decimal digits with an optional fraction
// (at least one digit in all), an optional exponent (e or E, optional sign, digits),
// optional spaces. Only ASCII digits and the space character count; the empty text is
// no number. Nothing when the text is no number, else its value, correctly rounded: a
// number too large for a double gives infinity with its sign (so it still compares above
// or below every limit), one too small gives zero.
std::optional<double> ParseNumber(const QString& text);

inline bool IsNumber(const QString& text) {
  return ParseNumber(text).has_value();
}

// The text's value as a double: error 13 (type mismatch) when it is no number, error 6
// (overflow) when it is a number beyond the double range.
double ToDouble(const QString& text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// A result outside the type's range is error 6 (overflow).
qint32 RoundToInt32(double value);
qint16 RoundToInt16(double value);

// Double to single precision; a finite value beyond the single range is error 6.
float ToSingle(double value);

}  // namespace mobloc
