#pragma once

#include <QString>
#include <QStringView>

namespace mobloc {

// `text` as far as it is drawn: whole when it has at most `most` characters, otherwise its
// first `most` characters (one fewer where the last would split a surrogate pair) and "…".
// Laying out a text costs time and memory in proportion to its length, and a megabyte line
// would take seconds and a gigabyte to show in full, where no one sees more than its start.
QString CutText(QStringView text, qsizetype most);

// How much of a long text is drawn: more than any box or label of the form shows, and what
// the tooltip of a cut label shows (kWholeTextToolTipLimit).
inline constexpr qsizetype kDrawnTextLimit = 1000;

}  // namespace mobloc
