#include "script/line_splitter.h"

#include <cstring>

namespace mobloc {

QList<QByteArrayView> SplitLines(QByteArrayView bytes, bool (*keep)(QByteArrayView), qsizetype most,
                                 QList<int>* numbers) {
  QList<QByteArrayView> lines;
  if (bytes.isEmpty()) {
    return lines;
  }
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  if (keep == nullptr) {
    lines.reserve(bytes.size() / 32 + 1);
  }
  // The next CR and the next LF at or after `start`; `end` when there is none.
  auto next = [end](const char* from, char c) {
    const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return hit != nullptr ? static_cast<const char*>(hit) : end;
  };
  const char* start = begin;
  const char* cr = next(start, '\r');
  const char* lf = next(start, '\n');
  int number = 0;
  while (start < end) {
    ++number;
    const char* stop = cr < lf ? cr : lf;
    const QByteArrayView line(start, stop - start);
    if (keep == nullptr || keep(line)) {
      lines.append(line);
      if (numbers != nullptr) {
        numbers->append(number);
      }
      if (lines.size() == most) {
        break;
      }
    }
    if (stop == end) {
      break;
    }
    start = stop + 1;
    if (stop == cr && start == lf && lf < end) {
      ++start;  // CR LF is one break; a CR that ends the bytes has no LF after it
    }
    if (cr < start) {
      cr = next(start, '\r');
    }
    if (lf < start) {
      lf = next(start, '\n');
    }
  }
  return lines;
}

}  // namespace mobloc
