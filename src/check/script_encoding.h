#pragma once

#include "check/script_check.h"

#include <QList>

namespace mobloc {

class ScriptStore;

// What the encoding check finds in the first `count` data lines of a store, from the bytes of
// the lines its file gave and the texts of the lines changed since.
struct EncodingFindings {
  // The file is UTF-8 text, or begins with UTF-8's byte order mark: one error for the whole
  // file, on the line concerned, and the lines are not worth checking one by one.
  bool wholeFile = false;
  // Errors on single lines (each on its own line, in line order): the first line whose bytes
  // are no code page 932, and each changed line that holds a character code page 932 lacks.
  QList<Finding> lines;
};

// A file is taken for UTF-8 when it begins with the byte order mark, or when every line whose
// bytes are not all ASCII is valid UTF-8 and one of them either holds a character of three or
// four bytes there (as any Japanese text does) or is no code page 932: a code page 932 file of
// half-width katakana alone can be valid UTF-8 too.
EncodingFindings CheckEncoding(const ScriptStore& store, int count);

}  // namespace mobloc
