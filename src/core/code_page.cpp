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

// Built in place and never moved or assigned: the ICU converter inside reports errors into
// the state of the object that created it, so a moved or reassigned encoder no longer
// sees its own errors and would let an unmappable character through.
std::optional<QStringEncoder>& EncoderSlot() {
  thread_local std::optional<QStringEncoder> encoder;
  return encoder;
}

QStringEncoder& Encoder() {
  std::optional<QStringEncoder>& slot = EncoderSlot();
  if (!slot) {
    slot.emplace(kCp932ConverterName, QStringConverter::Flag::Stateless);
  }
  return *slot;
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

std::optional<QByteArray> EncodeCp932(QStringView text) {
  QStringEncoder& encoder = Encoder();
  encoder.resetState();
  QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) {
    // resetState() does not clear the error count of an ICU converter, so a used one
    // would report every later text as unmappable: start the next call with a fresh one.
    EncoderSlot().reset();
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
