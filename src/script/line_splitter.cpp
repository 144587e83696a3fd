#include "script/line_splitter.h"

namespace mobloc {

QList<QByteArrayView> SplitLines(QByteArrayView bytes) {
  QList<QByteArrayView> lines;
  const char* const data = bytes.data();
  const qsizetype size = bytes.size();
  lines.reserve(size / 32 + 1);
  qsizetype start = 0;
  while (start < size) {
    qsizetype end = start;
    while (end < size && data[end] != '\n' && data[end] != '\r') {
      ++end;
    }
    lines.append(QByteArrayView(data + start, end - start));
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') {
      ++end;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace mobloc
