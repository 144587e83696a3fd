#include "tables/comma_field_reader.h"

#include "core/code_page.h"
#include "core/file_to_read.h"
#include "core/runtime_error.h"

#include <atomic>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

qsizetype IndexOfQuote(const char16_t* text, qsizetype size, qsizetype from) {
  return QStringView(text, size).indexOf(u'"', from);
}

// Bit i is set when chars[i] is at or below the comma, for the kScanBlock (32) characters
// from chars on.
quint32 AtOrBelowCommaBits(const char16_t* chars) {
#if defined(__SSE2__)
  // Unsigned 16-bit "c <= ','" from signed comparisons: flip the top bit of both sides.
  const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
  const __m128i limit = _mm_set1_epi16(static_cast<short>((u',' + 1) ^ 0x8000));
  const auto below = [&](int offset) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + offset));
    return _mm_cmplt_epi16(_mm_xor_si128(c, flip), limit);
  };
  const auto low = static_cast<quint32>(_mm_movemask_epi8(_mm_packs_epi16(below(0), below(8))));
  const auto high = static_cast<quint32>(_mm_movemask_epi8(_mm_packs_epi16(below(16), below(24))));
  return low | (high << 16);
#else
  quint32 bits = 0;
  for (int i = 0; i < 32; ++i) {
    bits |= static_cast<quint32>(chars[i] <= u',') << i;
  }
  return bits;
#endif
}

}  // namespace

qsizetype FieldScanner::NextAtOrBelowComma(qsizetype pos) {
  const char16_t* text = m_text;
  const qsizetype size = m_size;
  for (;;) {
    if (pos < m_scanBase || pos >= m_scanBase + kScanBlock) {
      if (pos + kScanBlock > size) {
        while (pos < size && text[pos] > u',') {
          ++pos;
        }
        return pos;
      }
      m_scanBase = pos;
      m_scanBits = AtOrBelowCommaBits(text + pos);
    }
    const quint32 bits = m_scanBits >> (pos - m_scanBase);
    if (bits != 0) {
      return pos + qCountTrailingZeroBits(bits);
    }
    pos = m_scanBase + kScanBlock;
  }
}

FieldScanner::Span FieldScanner::ScanToDelimiter(qsizetype pos) {
  // Every delimiter lies at or below the comma: only those characters are looked at.
  qsizetype end = NextAtOrBelowComma(pos);
  while (end < m_size && !IsDelimiter(m_text[end])) {
    end = NextAtOrBelowComma(end + 1);
  }
  qsizetype trimmedEnd = end;
  while (trimmedEnd > pos && IsBlank(m_text[trimmedEnd - 1])) {
    --trimmedEnd;
  }
  return {end, trimmedEnd};
}

bool FieldScanner::Next(Field& field) {
  return Read<true>(&field);
}

bool FieldScanner::Skip() {
  return Read<false>(nullptr);
}

// Choices for hand-edited files: tabs before a field are skipped like spaces, and blanks
// just before a comma or line end do not belong to an unquoted field (a quoted field keeps
// every blank between its quotes). A double quote inside an unquoted field is an ordinary
// character. Inside a quoted field two double quotes stand for one. Text between a closing
// quote and the next delimiter is kept as part of the field, without its trailing blanks,
// so nothing the user wrote is lost and no later field shifts. A quoted field that is never
// closed runs to the end of the text.
// With kMakeText false (Skip) `field` is null and only the position moves.
template <bool kMakeText>
bool FieldScanner::Read(Field* field) {
  const auto store = [&](Field::Kind kind, qsizetype begin, qsizetype length) {
    if constexpr (kMakeText) {
      field->kind = kind;
      field->begin = begin;
      field->length = length;
    }
  };
  const auto storeMade = [field](QString made) {
    field->kind = Field::Kind::kMade;
    field->made = std::move(made);
  };
  const char16_t* text = m_text;
  const qsizetype size = m_size;
  m_ranOut = false;

  // The common field: no blank or quote in front, no blank behind. Every character above the
  // comma belongs to such a field, and every delimiter, blank and quote lies at or below it,
  // so the next character at or below the comma ends it; anything else takes the general way.
  const qsizetype start = m_pos;
  const qsizetype end = NextAtOrBelowComma(start);
  if (end > start && end < size && IsDelimiter(text[end])) {
    store(Field::Kind::kStretch, start, end - start);
    m_pos = text[end] == u',' ? end + 1 : SkipDelimiter(text, size, end);
    return true;
  }

  qsizetype pos = m_pos;
  while (pos < size && IsBlank(text[pos])) {
    ++pos;
  }
  if (pos >= size) {
    m_pos = size;
    return false;
  }

  if (text[pos] != u'"') {
    const Span span = ScanToDelimiter(pos);
    store(Field::Kind::kStretch, pos, span.trimmedEnd - pos);
    m_pos = SkipDelimiter(text, size, span.end);
    return true;
  }

  // Doubled quotes make the text piece by piece; without them the text between the quotes
  // is one stretch.
  QString made;
  bool doubled = false;
  qsizetype contentBegin = pos + 1;
  for (;;) {
    const qsizetype quote = IndexOfQuote(text, size, contentBegin);
    if (quote < 0) {
      m_ranOut = true;
      m_pos = size;
      if (doubled) {
        if constexpr (kMakeText) {
          made.append(QStringView(text + contentBegin, size - contentBegin));
          storeMade(std::move(made));
        }
      } else {
        store(contentBegin < size ? Field::Kind::kStretch : Field::Kind::kNull, contentBegin,
              size - contentBegin);
      }
      return true;
    }
    if (quote + 1 < size && text[quote + 1] == u'"') {
      if constexpr (kMakeText) {
        made.append(QStringView(text + contentBegin, quote + 1 - contentBegin));
      }
      doubled = true;
      contentBegin = quote + 2;
      continue;
    }
    pos = quote + 1;
    break;
  }
  const qsizetype contentEnd = pos - 1;
  const Span tail = ScanToDelimiter(pos);
  const bool hasTail = tail.trimmedEnd > pos;
  if (doubled || hasTail) {
    if constexpr (kMakeText) {
      made.append(QStringView(text + contentBegin, contentEnd - contentBegin));
      made.append(QStringView(text + pos, tail.trimmedEnd - pos));
      storeMade(std::move(made));
    }
  } else {
    store(contentEnd > contentBegin ? Field::Kind::kStretch : Field::Kind::kNull, contentBegin,
          contentEnd - contentBegin);
  }
  m_pos = SkipDelimiter(text, size, tail.end);
  return true;
}

namespace {
std::atomic<qint64> g_maxTableFileBytes{0};  // the testing value; 0 for kMaxTableFileBytes
}  // namespace

void testing::SetMaxTableFileBytes(qint64 bytes) {
  g_maxTableFileBytes = bytes;
}

qint64 MaxTableFileBytes() {
  const qint64 testing = g_maxTableFileBytes;
  return testing > 0 ? testing : kMaxTableFileBytes;
}

QByteArray ReadFileBytes(const QString& path) {
  return ReadWholeFile(path, kTableReadErrors, MaxTableFileBytes());
}

void CommaFieldReader::Open(const QString& path) {
  Close();
  const QByteArray bytes = ReadFileBytes(path);
  m_text = DecodeCp932(bytes);
  m_path = path;
  m_scanner = FieldScanner(m_text);
}

void CommaFieldReader::Close() {
  m_numbers = {};
  m_scanner = FieldScanner();
  m_field = FieldScanner::Field();
  m_text = QString();
  m_path = QString();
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

QString CommaFieldReader::ReadField() {
  if (!m_scanner.Next(m_field)) {
    throw RuntimeError(err::kInputPastEnd, m_path);
  }
  const auto* text = reinterpret_cast<const char16_t*>(m_text.constData());
  switch (m_field.kind) {
    case FieldScanner::Field::Kind::kStretch:
      return MakeField(text + m_field.begin, m_field.length);
    case FieldScanner::Field::Kind::kNull:
      return QString();
    case FieldScanner::Field::Kind::kMade:
      break;
  }
  return std::move(m_field.made);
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
  const std::size_t slot = kFirstSlot[size] + value;
  std::unique_ptr<QString[]>& block = m_numbers[slot / kNumberBlock];
  if (!block) {
    block = std::make_unique<QString[]>(kNumberBlock);  // on first use
  }
  QString& shared = block[slot % kNumberBlock];
  if (shared.isNull()) {
    shared = QString(chars, size);
  }
  return shared;
}

}  // namespace mobloc
