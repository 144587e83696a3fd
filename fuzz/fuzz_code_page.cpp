// Code page 932 conversions. Properties: decoding never fails, gives at most one character a
// byte and keeps every delimiter byte (TAB, LF, CR, space, '"', ',', '/') as that character
// in place, so splitting bytes at LF and decoding the lines is decoding the whole; each call
// stands alone; whatever text the strict encoder accepts decodes back to exactly that text,
// and the encoder accepts a text exactly when it accepts each of its characters, giving their
// bytes in order; a refused text leaves the next call unharmed.

#include "fuzz_support.h"

#include "core/code_page.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

using namespace mobloc;
using mobloc::fuzz::Require;

namespace {

// Bytes that are never part of a double-byte character and that the readers and the line
// format look for in decoded text.
constexpr std::array<char, 7> kDelimiters = {'\t', '\n', '\r', ' ', '"', ',', '/'};

void CheckDecode(const QByteArray& bytes) {
  const QString text = DecodeCp932(bytes);
  Require(text.size() <= bytes.size(), "decoding gave more characters than bytes");
  for (const char d : kDelimiters) {
    Require(text.count(QChar(QLatin1Char(d))) == bytes.count(d),
            "decoding lost or invented a delimiter");
  }

  // Lines decode alike alone and inside the whole text.
  QString joined;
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
  Require(joined == text, "decoding line by line differs from decoding the whole");

  // No state survives a call, not even a lead byte left dangling at the end of the last one.
  DecodeCp932(QByteArrayView("\x81", 1));
  Require(DecodeCp932(bytes) == text, "a call depends on the one before it");

  const std::optional<QByteArray> encoded = EncodeCp932(text);
  if (encoded) {
    Require(DecodeCp932(*encoded) == text, "re-encoded bytes do not decode to the text");
    Require(EncodeCp932(DecodeCp932(*encoded)) == encoded, "the round trip is not stable");
  }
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::BytesOf(data, size);
  CheckDecode(bytes);
  QString utf16(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  std::memcpy(utf16.data(), bytes.constData(), static_cast<std::size_t>(utf16.size()) * 2);
  CheckEncode(utf16);
  return 0;
}
