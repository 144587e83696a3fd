#pragma once

#include <QByteArrayView>
#include <QList>

namespace mobloc {

// Splits file bytes into lines: CR LF, a lone LF and a lone CR each end a line and are not
// part of it; a last line without a break counts like any other, and nothing follows the
// last break. Works on bytes because CR and LF never occur as trail bytes of code page 932.
// The views point into `bytes`, which must outlive them. The empty input gives no lines.
// With `keep`, only the lines it accepts are listed, and the listing stops after `most` of
// them: a huge file of line breaks never becomes a huge list. With `numbers`, each listed line's
// number in the bytes (1 for the first line, every line counted, kept or not) is appended there;
// the bytes must then hold fewer than 2^31 lines.
QList<QByteArrayView> SplitLines(QByteArrayView bytes, bool (*keep)(QByteArrayView) = nullptr,
                                 qsizetype most = -1, QList<int>* numbers = nullptr);

}  // namespace mobloc
