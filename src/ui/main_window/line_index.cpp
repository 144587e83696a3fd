/*
 * Guards the stored index: SetValue refuses a value outside the bounds, while SetMax adjusts the
 * old one.
 */
#include "ui/main_window/line_index.h"

#include "core/runtime_error.h"

#include <algorithm>

namespace mobloc {

void LineIndex::SetValue(int value) {
  if (value < kMin || value > m_max) {
    throw RuntimeError(
        err::kInvalidPropertyValue,
        QStringLiteral("line index %1 outside %2..%3").arg(value).arg(kMin).arg(m_max));
  }
  m_value = value;
}

void LineIndex::SetMax(int max) {
  m_max = max;
  // std::clamp requires an upper bound no smaller than the lower.
  m_value = std::clamp(m_value, kMin, std::max(kMin, m_max));
}

}  // namespace mobloc
