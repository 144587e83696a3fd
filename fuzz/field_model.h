#pragma once

#include <QString>

namespace mobloc::fuzz {

// The field stream of a comma table as the reader documents it, written here again character
// by character: blanks (space, TAB) before a field are skipped; an unquoted field runs to the
// next comma, CR or LF and loses its trailing blanks; a quoted field runs to a lone closing
// quote ("" stands for one quote, no closing quote means the rest of the file), and the text
// after the closing quote up to the delimiter is kept without its trailing blanks; CR LF is one
// delimiter. A quoted field with nothing in it is a null string, every other field is not.
class ModelReader {
 public:
  explicit ModelReader(const QString& text) : m_text(text) {}

  bool AtEnd() const { return m_pos >= m_text.size(); }
  // Where the next field begins, its leading blanks included.
  qsizetype Pos() const { return m_pos; }

  // Reads the next field into `field`, and whether it is null into `null`. False when the text
  // ends before the field begins (the reader's 62): only blanks were left.
  bool ReadField(QString& field, bool& null) { return Read(&field, &null); }
  // The same without making the field's text.
  bool SkipField() { return Read(nullptr, nullptr); }

 private:
  bool Read(QString* field, bool* null);
  char16_t At(qsizetype i) const { return m_text[i].unicode(); }

  QString m_text;
  qsizetype m_pos = 0;
};

}  // namespace mobloc::fuzz
