/*
 * Caps a string's length, counted in UTF-16 units.
 */
#include "ui/widgets/cut_text.h"

namespace mobloc {

QString CutText(QStringView text, qsizetype most) {
  if (text.size() <= most) {
    return text.toString();
  }
  // With most 5, a pair at 4 and 5 leaves four units plus the ellipsis.
  const bool splitsPair = most > 0 && text.at(most - 1).isHighSurrogate();
  return text.first(most - (splitsPair ? 1 : 0)).toString() + QChar(0x2026);
}

}  // namespace mobloc
