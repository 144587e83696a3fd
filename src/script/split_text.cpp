/*
 * Splits text; QString::split alone would give empty text one empty piece.
 */
#include "script/split_text.h"

namespace mobloc {

QStringList SplitText(const QString& text, QChar separator) {
  if (text.isEmpty()) {
    return {};
  }
  return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

}  // namespace mobloc
