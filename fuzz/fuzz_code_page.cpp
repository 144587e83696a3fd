// Code page 932 conversions. The first byte of an input says what the rest is: by its lowest
// bit, bytes to decode or the UTF-16 text they hold to encode; by the others, how many pieces
// (1..32) the bytes are cut into. The last byte says whether the pieces are measured wrongly,
// and after how many bytes their decoding may end a stretch: 1..64, once more that for every
// 256 bytes of the input, so that a long input takes some tens of stretches, not hundreds.
// Properties of bytes: decoding never fails, gives at most one character a byte and keeps every
// delimiter byte (TAB, LF, CR, space, '"', ',', '/') as that character in place, so splitting
// bytes at LF and decoding the lines is decoding the whole; each call stands alone; whatever
// text the strict encoder accepts decodes back to exactly that text. Cut into pieces for a
// table load (tiny ones, as many as the input asks for) and decoded piece by piece in tiny
// stretches, the bytes give exactly the text decoded at once, and exactly its fields, also when
// the pieces are measured wrongly and the text has to be decoded again as a whole.
// Properties of a text: the encoder accepts it exactly when it accepts each of its characters,
// giving their bytes in order, and what it accepts decodes back to exactly the text; a refused
// text leaves the next call unharmed.
// Both kinds of text (the bytes decoded, the UTF-16 text) go through the number rule of the
// core layer: a text is a number exactly when it has the documented form, and its value is the
// one strtod gives (infinity beyond the double range); the conversion to a double raises 13 for
// no number and 6 for an infinite value; rounding to 32 and 16 bits is to the nearest, halves
// to even, or error 6 out of range; the single conversion of a finite value raises 6 exactly
// beyond the single range.

#include "field_model.h"
#include "fuzz_support.h"

#include "core/code_page.h"
#include "core/number_text.h"
#include "core/runtime_error.h"
#include "tables/field_pieces.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace mobloc;
using mobloc::fuzz::ErrorOf;
using mobloc::fuzz::Require;

namespace {

// Bytes that are never part of a double-byte character and that the readers and the line
// format look for in decoded text.
constexpr std::array<char, 7> kDelimiters = {'\t', '\n', '\r', ' ', '"', ',', '/'};

// Gives the decoded text.
QString CheckDecode(const QByteArray& bytes) {
  const QString text = DecodeCp932(bytes);
  Require(text.size() <= bytes.size(), "decoding gave more characters than bytes");
  // Each delimiter as often in the text as in the bytes, counted in one pass over each.
  std::array<qsizetype, 128> inText{};
  std::array<qsizetype, 128> inBytes{};
  for (const QChar c : text) {
    if (c.unicode() < inText.size()) {
      ++inText[c.unicode()];
    }
  }
  for (const char b : bytes) {
    if (static_cast<unsigned char>(b) < inBytes.size()) {
      ++inBytes[static_cast<unsigned char>(b)];
    }
  }
  for (const char d : kDelimiters) {
    Require(inText[static_cast<std::size_t>(d)] == inBytes[static_cast<std::size_t>(d)],
            "decoding lost or invented a delimiter");
  }

  // Lines decode alike alone and inside the whole text. No state survives a call, not even a
  // lead byte left dangling at the end of the last one: the first line's call follows such a
  // call.
  DecodeCp932(QByteArrayView("\x81", 1));
  QString joined;
  joined.reserve(text.size());
  qsizetype start = 0;
  for (;;) {
    const qsizetype lf = bytes.indexOf('\n', start);
    joined +=
        DecodeCp932(QByteArrayView(bytes).sliced(start, (lf < 0 ? bytes.size() : lf) - start));
    if (lf < 0) {
      break;
    }
    joined += u'\n';
    start = lf + 1;
  }
  Require(joined == text,
          "decoding line by line (after a call that left a lead byte) differs from the whole");

  const std::optional<QByteArray> encoded = EncodeCp932(text);
  if (encoded) {
    const QString back = DecodeCp932(*encoded);
    Require(back == text, "re-encoded bytes do not decode to the text");
    Require(EncodeCp932(back) == encoded, "the round trip is not stable");
  }
  return text;
}

void CheckEncode(const QString& text) {
  const std::optional<QByteArray> whole = EncodeCp932(text);
  if (whole) {
    Require(DecodeCp932(*whole) == text, "encoded bytes do not decode to exactly the text");
  }

  // Character by character (a surrogate pair is one character).
  QByteArray pieces;
  bool everyOne = true;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const std::optional<QByteArray> one = EncodeCp932(QStringView(text).sliced(i, length));
    if (!one) {
      everyOne = false;
      break;
    }
    pieces += *one;
    i += length;
  }
  Require(whole.has_value() == everyOne,
          "the text is accepted differently from its characters one by one");
  if (whole) {
    Require(*whole == pieces, "the text encodes differently from its characters one by one");
  }

  Require(EncodeCp932(u"A\u3042") == QByteArray("A\x82\xa0"),
          "a refused text harmed the next call");
}

// The form of a number: spaces, a sign, digits with an optional fraction (one digit at least),
// an optional exponent with digits, spaces. Gives the ASCII text between the spaces, or
// nothing when the text has another form.
std::optional<std::string> NumberForm(const QString& text) {
  const auto digit = [&](qsizetype i) {
    return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
  };
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') {
    ++i;
  }
  const qsizetype begin = i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    ++i;
  }
  qsizetype digits = 0;
  for (; digit(i); ++i) {
    ++digits;
  }
  if (i < text.size() && text[i] == u'.') {
    for (++i; digit(i); ++i) {
      ++digits;
    }
  }
  if (digits == 0) {
    return std::nullopt;
  }
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
      ++i;
    }
    if (!digit(i)) {
      return std::nullopt;
    }
    while (digit(i)) {
      ++i;
    }
  }
  const qsizetype end = i;
  while (i < text.size() && text[i] == u' ') {
    ++i;
  }
  if (i != text.size()) {
    return std::nullopt;
  }
  return text.mid(begin, end - begin).toStdString();
}

// `whole` is the text the bytes decode to; `mostPieces` (at least 1) the most pieces they are
// cut into; `stretchBytes` (at least 1) the size from which a piece's decoding may end a
// stretch.
void CheckPieces(const QByteArray& bytes, const QString& whole, int mostPieces, bool mismeasure,
                 qsizetype stretchBytes) {
  // Where each field of the whole text is read from, as the model of the field rules reads
  // them (the comma reader's harness holds the readers to the same model).
  std::vector<qsizetype> starts;
  starts.reserve(static_cast<std::size_t>(whole.size()) + 1);
  bool endsInBlanks = false;
  for (fuzz::ModelReader model(whole); !model.AtEnd();) {
    const qsizetype start = model.Pos();
    if (!model.SkipField()) {
      endsInBlanks = true;
      break;
    }
    starts.push_back(start);
  }
  const auto fields = static_cast<qsizetype>(starts.size());

  testing::SetPieceLimits(1, mostPieces);
  testing::SetMismeasure(mismeasure);
  FieldPieces pieces(bytes, FieldPieces::PiecesFor(bytes.size()));
  testing::SetPieceLimits(0, 0);
  Require(pieces.Count() <= mostPieces, "more pieces than asked for");
  for (int i = 0; i < pieces.Count(); ++i) {
    pieces.Measure(i);
  }
  testing::SetMismeasure(false);
  pieces.Place();
  // The pieces are read in any order; here from the last to the first.
  testing::SetStretchBytes(stretchBytes);
  for (int i = pieces.Count() - 1; i >= 0; --i) {
    pieces.Read(i);
  }
  testing::SetStretchBytes(0);
  pieces.Join();
  Require(pieces.Text() == whole, "the pieces decode to another text than the whole");
  Require(pieces.FieldCount() == fields, "the pieces hold another number of fields");
  Require(pieces.EndsInBlanks() == endsInBlanks, "the pieces end otherwise than the whole");
  // The records of a load are read from each piece's first field on.
  for (int i = 0; i < pieces.Count(); ++i) {
    const qsizetype first = pieces.FirstField(i);
    Require(first <= fields, "a piece begins beyond the last field");
    Require(first == fields || pieces.FieldStart(i) == starts[static_cast<std::size_t>(first)],
            "a piece's first field begins elsewhere in the whole text");
  }
}

template <typename Int>
void CheckRounding(double value, Int (*round)(double)) {
  const double nearest = std::nearbyint(value);  // the default mode: halves to even
  const bool fits =
      nearest >= std::numeric_limits<Int>::min() && nearest <= std::numeric_limits<Int>::max();
  Int got = 0;
  const int error = ErrorOf([&] { got = round(value); });
  Require(error == (fits ? 0 : err::kOverflow), "rounding raised the wrong error");
  if (fits) {
    Require(static_cast<double>(got) == nearest, "rounding gave the wrong whole number");
  }
}

void CheckNumber(const QString& text) {
  const std::optional<double> parsed = ParseNumber(text);
  const int conversionError =
      !parsed ? err::kTypeMismatch : (std::isfinite(*parsed) ? 0 : err::kOverflow);
  Require(ErrorOf([&] { ToDouble(text); }) == conversionError,
          "ToDouble disagrees with ParseNumber");
  const std::optional<std::string> form = NumberForm(text);
  if (!form) {
    Require(!parsed, "a text of another form was taken as a number");
    return;
  }
  Require(parsed.has_value(), "a text of the number form was refused");
  errno = 0;
  const double value = std::strtod(form->c_str(), nullptr);
  const bool underflow = errno == ERANGE && value == 0.0;
  if (!underflow) {
    Require(*parsed == value, "a number has the wrong value");
  }
  CheckRounding<qint32>(*parsed, RoundToInt32);
  CheckRounding<qint16>(*parsed, RoundToInt16);
  if (!std::isfinite(*parsed)) {
    return;  // only a double's value is ever made single
  }
  const bool single = std::fabs(*parsed) <= std::numeric_limits<float>::max();
  float converted = 0;
  Require(ErrorOf([&] { converted = ToSingle(*parsed); }) == (single ? 0 : err::kOverflow),
          "the single conversion raised the wrong error");
  if (single) {
    Require(converted == static_cast<float>(*parsed), "the single conversion changed the value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const QByteArray bytes = fuzz::BytesOf(data + 1, size - 1);
  if ((data[0] & 1) == 0) {
    const QString text = CheckDecode(bytes);
    if (!bytes.isEmpty()) {
      const std::uint8_t last = data[size - 1];
      const qsizetype stretchBytes = (1 + (last >> 1) % 64) * (1 + bytes.size() / 256);
      CheckPieces(bytes, text, 1 + (data[0] >> 1) % 32, (last & 1) != 0, stretchBytes);
    }
    CheckNumber(text);
  } else {
    QString utf16(bytes.size() / 2, Qt::Uninitialized);
    std::memcpy(utf16.data(), bytes.constData(), static_cast<std::size_t>(utf16.size()) * 2);
    CheckEncode(utf16);
    CheckNumber(utf16);
  }
  return 0;
}
