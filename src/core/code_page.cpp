#include "core/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace mobloc {

namespace {

QStringDecoder& Decoder() {
  // Stateless: every call stands alone, so a lead byte at the end of one piece is never
  // carried into the next one.
  thread_local QStringDecoder decoder(kCp932ConverterName, QStringConverter::Flag::Stateless);
  return decoder;
}

// An encoder that tells how many characters it could not map so far. The ICU converter inside
// adds to that count in the state of the object that created it, and resetState() does not
// clear it: a call compares the count after it with the count before, so one encoder serves
// every call, refused or not. Built in place and never moved or assigned, since a moved
// encoder no longer sees its own count.
class CountingEncoder : public QStringEncoder {
 public:
  CountingEncoder() : QStringEncoder(kCp932ConverterName, QStringConverter::Flag::Stateless) {}
  CountingEncoder(const CountingEncoder&) = delete;
  CountingEncoder& operator=(const CountingEncoder&) = delete;

  qsizetype Unmapped() const { return state.invalidChars; }
};

CountingEncoder& Encoder() {
  thread_local CountingEncoder encoder;
  return encoder;
}

}  // namespace

QString DecodeCp932(QByteArrayView bytes) {
  // A stateless decoder carries nothing from one call to the next (measured: a lead byte
  // left at the end of one call does not reach the next), so it needs no reset.
  QStringDecoder& decoder = Decoder();
  const auto last = bytes.isEmpty() ? 0u : static_cast<unsigned char>(bytes.back());
  const bool mayEndInLeadByte = (last >= 0x81 && last <= 0x9F) || (last >= 0xE0 && last <= 0xFC);
  if (!mayEndInLeadByte) {
    return decoder.decode(bytes);
  }
  // The converter silently holds back a lead byte at the very end. A line feed after it
  // is no trail byte, so the lead byte comes out as a replacement character instead.
  QByteArray padded(bytes.data(), bytes.size());
  padded.append('\n');
  QString text = decoder.decode(padded);
  text.chop(1);
  return text;
}

bool IsCp932(QByteArrayView bytes) {
  // A decoder of its own: its error mark is never cleared.
  QStringDecoder decoder(kCp932ConverterName, QStringConverter::Flag::Stateless);
  QByteArray padded(bytes.data(), bytes.size());
  padded.append('\n');  // a lead byte at the end comes out instead of being held back
  // decode() only decodes when its result is taken.
  const QString text = decoder.decode(padded);
  return !decoder.hasError();
}

std::optional<QByteArray> EncodeCp932(QStringView text) {
  CountingEncoder& encoder = Encoder();
  encoder.resetState();
  const qsizetype unmappedBefore = encoder.Unmapped();
  QByteArray bytes = encoder.encode(text);
  if (encoder.Unmapped() != unmappedBefore) {
    return std::nullopt;
  }
  // The converter may map a character to a look-alike without reporting it; only a
  // text that decodes back to itself is exact.
  if (DecodeCp932(bytes) != text) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace mobloc
