#include "tables/comma_field_reader.h"

#include "core/code_page.h"
#include "core/runtime_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>

namespace mobloc {

namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}
bool IsLineEnd(char16_t c) {
  return c == u'\r' || c == u'\n';
}
// Comma, CR and LF all lie at or below U+002C, so most characters take one comparison.
bool IsDelimiter(char16_t c) {
  return c <= u',' && (c == u',' || IsLineEnd(c));
}

// Steps over the comma or line end at `pos`, if there is one. CR LF is one line end;
// a lone CR or a lone LF is a line end too, so files saved on other systems read alike.
qsizetype SkipDelimiter(const char16_t* text, qsizetype size, qsizetype pos) {
  if (pos >= size) {
    return pos;
  }
  const char16_t c = text[pos++];
  if (c == u'\r' && pos < size && text[pos] == u'\n') {
    ++pos;
  }
  return pos;
}

// End of the text from `pos` up to the next delimiter, and that text's end without the
// blanks before the delimiter.
struct Span {
  qsizetype end;
  qsizetype trimmedEnd;
};

Span ScanToDelimiter(const char16_t* text, qsizetype size, qsizetype pos) {
  qsizetype end = pos;
  while (end < size && !IsDelimiter(text[end])) {
    ++end;
  }
  qsizetype trimmedEnd = end;
  while (trimmedEnd > pos && IsBlank(text[trimmedEnd - 1])) {
    --trimmedEnd;
  }
  return {end, trimmedEnd};
}

}  // namespace

void CommaFieldReader::Open(const QString& path) {
  Close();
  const QFileInfo info(path);
  if (!info.exists()) {
    throw RuntimeError(err::kFileNotFound, path);
  }
  QFile file(path);
  // Only a regular file: a pipe would block the open, a device may never end.
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
    throw RuntimeError(err::kPathFileAccess, path);
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw RuntimeError(err::kDeviceIo, path);
  }
  m_text = DecodeCp932(bytes);
  m_numbers.resize(kNumberSlots);
  m_path = path;
  m_pos = 0;
}

void CommaFieldReader::Close() {
  m_numbers = {};
  m_text = QString();
  m_path = QString();
  m_pos = 0;
}

QStringList CommaFieldReader::ReadFields(int count) {
  QStringList fields;
  fields.reserve(count);
  for (int i = 0; i < count; ++i) {
    fields.append(ReadField());
  }
  return fields;
}

void CommaFieldReader::ReadFields(int count, QString* out) {
  for (int i = 0; i < count; ++i) {
    out[i] = ReadField();
  }
}

QString CommaFieldReader::MakeField(const char16_t* begin, qsizetype size) {
  const auto* chars = reinterpret_cast<const QChar*>(begin);
  if (size == 0 || size > kShareableDigits) {
    return QString(chars, size);
  }
  // The texts of n digits take the slots after those of fewer digits.
  static constexpr std::size_t kFirstSlot[kShareableDigits + 1] = {0, 0, 10, 110, 1110};
  std::size_t value = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = begin[i];
    if (c < u'0' || c > u'9') {
      return QString(chars, size);
    }
    value = value * 10 + (c - u'0');
  }
  QString& shared = m_numbers[kFirstSlot[size] + value];
  if (shared.isNull()) {
    shared = QString(chars, size);
  }
  return shared;
}

// Choices for hand-edited files: tabs before a field are skipped like spaces, and blanks
// just before a comma or line end do not belong to an unquoted field (a quoted field keeps
// every blank between its quotes). A double quote inside an unquoted field is an ordinary
// character. Inside a quoted field two double quotes stand for one. Text between a closing
// quote and the next delimiter is kept as part of the field, without its trailing blanks,
// so nothing the user wrote is lost and no later field shifts. A quoted field that is never
// closed runs to the end of the file.
QString CommaFieldReader::ReadField() {
  const auto* text = reinterpret_cast<const char16_t*>(m_text.constData());
  const qsizetype size = m_text.size();
  qsizetype pos = m_pos;
  while (pos < size && IsBlank(text[pos])) {
    ++pos;
  }
  if (pos >= size) {
    m_pos = size;
    throw RuntimeError(err::kInputPastEnd, m_path);
  }

  QString field;
  if (text[pos] != u'"') {
    const Span span = ScanToDelimiter(text, size, pos);
    field = MakeField(text + pos, span.trimmedEnd - pos);
    m_pos = SkipDelimiter(text, size, span.end);
    return field;
  }

  const QStringView all(m_text);
  qsizetype start = pos + 1;
  for (;;) {
    const qsizetype quote = all.indexOf(u'"', start);
    if (quote < 0) {
      field.append(all.mid(start));
      m_pos = size;
      return field;
    }
    if (quote + 1 < size && text[quote + 1] == u'"') {
      field.append(all.mid(start, quote + 1 - start));
      start = quote + 2;
      continue;
    }
    field.append(all.mid(start, quote - start));
    pos = quote + 1;
    break;
  }
  const Span tail = ScanToDelimiter(text, size, pos);
  if (tail.trimmedEnd > pos) {
    field.append(all.mid(pos, tail.trimmedEnd - pos));
  }
  m_pos = SkipDelimiter(text, size, tail.end);
  return field;
}

}  // namespace mobloc
