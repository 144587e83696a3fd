#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace mobloc {

// Cuts `text` at every occurrence of `separator` (exact, case-sensitive comparison, no
// limit). Two separators in a row give an empty piece, a separator at either end an empty
// first or last piece, a text without the separator one piece. The empty text gives an
// empty list: no pieces at all.
QStringList SplitText(const QString& text, QChar separator);

}  // namespace mobloc
