/*
 * Takes one field of a comma table per call, walking the text from `m_pos`. Reading and skipping
 * share the one routine, so both move the position alike; a skip passes null pointers and builds
 * no text.
 */
#include "field_model.h"

namespace mobloc::fuzz {

namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

bool IsDelimiter(char16_t c) {
  return c == u',' || c == u'\r' || c == u'\n';
}

}  // namespace

bool ModelReader::Read(QString* field, bool* null) {
  if (field != nullptr) {
    field->clear();
    *null = false;
  }
  while (!AtEnd() && IsBlank(At(m_pos))) {
    ++m_pos;
  }
  if (AtEnd()) {
    return false;
  }
  qsizetype chars = 0;  // of the field so far
  const auto add = [&](char16_t c) {
    ++chars;
    if (field != nullptr) {
      *field += QChar(c);
    }
  };
  const bool quoted = At(m_pos) == u'"';
  if (quoted) {
    ++m_pos;
    for (;;) {
      if (AtEnd()) {
        if (null != nullptr) {
          *null = chars == 0;
        }
        return true;  // never closed: the rest of the file
      }
      const char16_t c = At(m_pos++);
      if (c != u'"') {
        add(c);
      } else if (!AtEnd() && At(m_pos) == u'"') {
        add(u'"');
        ++m_pos;
      } else {
        break;
      }
    }
  }
  // The rest starts right after the closing quote, so `"ab" c ,` gives `ab c`.
  const qsizetype restBegin = m_pos;
  while (!AtEnd() && !IsDelimiter(At(m_pos))) {
    ++m_pos;
  }
  qsizetype restEnd = m_pos;
  // Stopping at `restBegin` keeps blanks that stood inside the quotes.
  while (restEnd > restBegin && IsBlank(At(restEnd - 1))) {
    --restEnd;
  }
  chars += restEnd - restBegin;
  if (field != nullptr) {
    *field += QStringView(m_text).sliced(restBegin, restEnd - restBegin);
    *null = quoted && chars == 0;
  }
  // The delimiter goes with its field, so `a,` at the end of the text is one field, with no empty
  // one after it.
  if (!AtEnd()) {
    const char16_t delimiter = At(m_pos++);
    if (delimiter == u'\r' && !AtEnd() && At(m_pos) == u'\n') {
      ++m_pos;
    }
  }
  return true;
}

}  // namespace mobloc::fuzz
