#include "core/number_text.h"

#include "core/runtime_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace mobloc {

namespace {

bool IsDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff > 0.5) {
    return floor + 1.0;
  }
  if (diff < 0.5) {
    return floor;
  }
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

double RoundChecked(double value, double low, double high) {
  if (!std::isfinite(value)) {
    throw RuntimeError(err::kOverflow);
  }
  const double rounded = RoundHalfEven(value);
  if (rounded < low || rounded > high) {
    throw RuntimeError(err::kOverflow);
  }
  return rounded;
}

// Whether a well-formed number text that a double cannot hold is below the smallest double
// rather than above the largest: its decimal exponent (the written exponent plus the
// position of the first significant digit) is negative.
bool IsTinyMagnitude(const std::string& ascii) {
  const std::size_t e = ascii.find_first_of("eE");
  const std::string mantissa = ascii.substr(0, e);
  // The written exponent, held to a range far beyond any double so that no sum overflows.
  long exponent = e == std::string::npos ? 0 : std::strtol(ascii.c_str() + e + 1, nullptr, 10);
  exponent = std::clamp(exponent, -1000000L, 1000000L);
  const std::size_t point = mantissa.find('.');
  const std::size_t intEnd = point == std::string::npos ? mantissa.size() : point;
  const std::size_t firstDigit = mantissa.find_first_of("123456789");
  if (firstDigit == std::string::npos) {
    return true;  // all zeros
  }
  const long position = firstDigit < intEnd ? static_cast<long>(intEnd - firstDigit) - 1
                                            : -static_cast<long>(firstDigit - intEnd);
  return exponent + position < 0;
}

}  // namespace

std::optional<double> ParseNumber(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text[i] == QLatin1Char(' ')) {
    ++i;
  }
  std::string ascii;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    ascii += static_cast<char>(text[i].unicode());
    ++i;
  }
  int digits = 0;
  while (i < n && IsDigit(text[i])) {
    ascii += static_cast<char>(text[i].unicode());
    ++i;
    ++digits;
  }
  if (i < n && text[i] == QLatin1Char('.')) {
    ascii += '.';
    ++i;
    while (i < n && IsDigit(text[i])) {
      ascii += static_cast<char>(text[i].unicode());
      ++i;
      ++digits;
    }
  }
  if (digits == 0) {
    return std::nullopt;
  }
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    std::string exponent = "e";
    qsizetype j = i + 1;
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
      exponent += static_cast<char>(text[j].unicode());
      ++j;
    }
    int exponentDigits = 0;
    while (j < n && IsDigit(text[j])) {
      exponent += static_cast<char>(text[j].unicode());
      ++j;
      ++exponentDigits;
    }
    if (exponentDigits == 0) {
      return std::nullopt;
    }
    ascii += exponent;
    i = j;
  }
  while (i < n && text[i] == QLatin1Char(' ')) {
    ++i;
  }
  if (i != n) {
    return std::nullopt;
  }
  // The text is plain ASCII here; from_chars ignores the locale and rounds correctly.
  const char* begin = ascii.data();
  if (*begin == '+') {
    ++begin;  // from_chars takes a minus sign only
  }
  double value = 0.0;
  const auto [end, ec] = std::from_chars(begin, ascii.data() + ascii.size(), value);
  if (end != ascii.data() + ascii.size()) {
    return std::nullopt;
  }
  if (ec == std::errc::result_out_of_range) {
    // Too small for a double is simply zero; too large is infinity, signed.
    if (IsTinyMagnitude(ascii)) {
      return 0.0;
    }
    return ascii.front() == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
  }
  if (ec != std::errc()) {
    return std::nullopt;
  }
  return value;
}

double ToDouble(const QString& text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) {
    throw RuntimeError(err::kTypeMismatch);
  }
  if (!std::isfinite(*value)) {
    throw RuntimeError(err::kOverflow);
  }
  return *value;
}

qint32 RoundToInt32(double value) {
  return static_cast<qint32>(
      RoundChecked(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint16 RoundToInt16(double value) {
  return static_cast<qint16>(
      RoundChecked(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

float ToSingle(double value) {
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    throw RuntimeError(err::kOverflow);
  }
  return static_cast<float>(value);
}

}  // namespace mobloc
