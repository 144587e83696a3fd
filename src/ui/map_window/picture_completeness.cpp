#include "ui/map_window/picture_completeness.h"

#include <QFile>

#include <cstdlib>
#include <optional>

namespace mobloc {

namespace {

// The file read forwards a byte at a time through a buffer; nothing once it has ended.
class ByteStream {
 public:
  explicit ByteStream(QFile& file, qint64 start) : m_file(file), m_position(start) {
    m_file.seek(start);
  }

  std::optional<uchar> Next() {
    if (m_next == m_buffer.size()) {
      m_buffer = m_file.read(kBlock);
      m_next = 0;
      if (m_buffer.isEmpty()) {
        return std::nullopt;
      }
    }
    ++m_position;
    return static_cast<uchar>(m_buffer[m_next++]);
  }

  // Passes over `count` bytes; false when the file ends first (or for a negative count).
  bool Skip(qint64 count) {
    if (count < 0) {
      return false;
    }
    const qint64 buffered = m_buffer.size() - m_next;
    if (count <= buffered) {
      m_next += count;
      m_position += count;
      return true;
    }
    m_position += count;
    m_buffer.clear();
    m_next = 0;
    return m_position <= m_file.size() && m_file.seek(m_position);
  }

  // Reads on up to and past the first `first` byte followed by a `second` one; false when the
  // file ends before.
  bool FindPair(char first, char second) {
    const char pair[2] = {first, second};
    bool carried = false;  // the block before ended with `first`
    for (;;) {
      if (m_next == m_buffer.size()) {
        m_buffer = m_file.read(kBlock);
        m_next = 0;
        if (m_buffer.isEmpty()) {
          return false;
        }
      }
      const QByteArrayView rest(m_buffer.constData() + m_next, m_buffer.size() - m_next);
      if ((carried && rest.front() == second) || rest.indexOf(QByteArrayView(pair, 2)) >= 0) {
        return true;
      }
      carried = rest.back() == first;
      m_position += rest.size();
      m_next = m_buffer.size();
    }
  }

 private:
  static constexpr qint64 kBlock = qint64{64} * 1024;
  QFile& m_file;
  qint64 m_position;
  QByteArray m_buffer;
  qsizetype m_next = 0;
};

quint32 Le32(const QByteArray& bytes, int at) {
  const auto byte = [&](int i) { return quint32(static_cast<uchar>(bytes[at + i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}
quint16 Le16(const QByteArray& bytes, int at) {
  return static_cast<quint16>(static_cast<uchar>(bytes[at]) | static_cast<uchar>(bytes[at + 1])
                                                                  << 8);
}

// Whether a run-length coded BMP's pixel data reaches its end-of-bitmap code.
bool RunLengthReachesItsEnd(ByteStream& data, bool fourBits) {
  for (;;) {
    const std::optional<uchar> count = data.Next();
    const std::optional<uchar> value = data.Next();
    if (!count || !value) {
      return false;
    }
    if (*count != 0) {
      continue;  // a run of one colour
    }
    if (*value == 1) {
      return true;  // end of bitmap
    }
    if (*value == 2 && !data.Skip(2)) {  // a move by two bytes' offsets
      return false;
    }
    if (*value >= 3) {
      // That many pixels as they are, padded to a 16-bit boundary.
      qint64 bytes = fourBits ? (qint64{*value} + 1) / 2 : qint64{*value};
      bytes += bytes % 2;
      if (!data.Skip(bytes)) {
        return false;
      }
    }
  }
}

bool BmpIsWhole(QFile& file) {
  file.seek(0);
  const QByteArray header = file.read(14 + 40);
  if (header.size() < 14 + 12) {
    return true;
  }
  const qint64 pixelOffset = Le32(header, 10);
  const quint32 infoSize = Le32(header, 14);
  qint64 width = 0;
  qint64 height = 0;
  int bitsPerPixel = 0;
  quint32 compression = 0;
  if (infoSize == 12) {
    width = Le16(header, 18);
    height = Le16(header, 20);
    bitsPerPixel = Le16(header, 24);
  } else if (infoSize >= 40 && header.size() >= 14 + 40) {
    width = static_cast<qint32>(Le32(header, 18));
    height = std::llabs(static_cast<qint32>(Le32(header, 22)));
    bitsPerPixel = Le16(header, 28);
    compression = Le32(header, 30);
  } else {
    return true;
  }
  constexpr quint32 kRgb = 0;
  constexpr quint32 kRle8 = 1;
  constexpr quint32 kRle4 = 2;
  constexpr quint32 kBitFields = 3;
  constexpr quint32 kAlphaBitFields = 6;
  if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
    const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
    return width <= 0 || height <= 0 || pixelOffset + stride * height <= file.size();
  }
  if (compression == kRle8 || compression == kRle4) {
    ByteStream data(file, pixelOffset);
    return RunLengthReachesItsEnd(data, compression == kRle4);
  }
  return true;
}

// A JPEG is whole when its end-of-image marker follows the start of its first scan: in the
// scan's coded data every 0xFF byte is followed by 0x00 or a restart marker, so 0xFF 0xD9 is the
// end of the image there. The segments before the scan are passed over by their lengths, so a
// thumbnail's own end marker inside them does not count.
bool JpegIsWhole(QFile& file) {
  ByteStream data(file, 0);
  if (data.Next() != 0xFF || data.Next() != 0xD8) {
    return true;
  }
  for (;;) {
    std::optional<uchar> byte = data.Next();
    if (!byte) {
      return false;
    }
    if (*byte != 0xFF) {
      return true;  // not a marker where one must be: the reader's to refuse
    }
    std::optional<uchar> marker = data.Next();
    while (marker == 0xFF) {  // fill bytes
      marker = data.Next();
    }
    if (!marker) {
      return false;
    }
    if (*marker == 0xD9) {
      return true;
    }
    if (*marker == 0x01 || (*marker >= 0xD0 && *marker <= 0xD7)) {
      continue;  // markers without a segment
    }
    const std::optional<uchar> high = data.Next();
    const std::optional<uchar> low = data.Next();
    if (!high || !low) {
      return false;
    }
    const qint64 length = qint64{*high} << 8 | *low;
    if (!data.Skip(length - 2)) {
      return false;
    }
    if (*marker == 0xDA) {
      break;  // the first scan's coded data follows
    }
  }
  return data.FindPair('\xFF', '\xD9');
}

// Passes over a GIF's data sub-blocks up to the empty one that ends them.
bool SkipSubBlocks(ByteStream& data) {
  for (;;) {
    const std::optional<uchar> size = data.Next();
    if (!size) {
      return false;
    }
    if (*size == 0) {
      return true;
    }
    if (!data.Skip(*size)) {
      return false;
    }
  }
}

// A GIF is whole when the data of its first image, which is all that is shown, ends with its
// terminating block.
bool GifIsWhole(QFile& file) {
  ByteStream data(file, 0);
  const auto colourTable = [](uchar flags) {
    return (flags & 0x80) != 0 ? qint64{3} << ((flags & 0x07) + 1) : qint64{0};
  };
  // The signature and the screen's width and height, then its flags.
  if (!data.Skip(10)) {
    return false;
  }
  const std::optional<uchar> screenFlags = data.Next();
  if (!screenFlags || !data.Skip(2 + colourTable(*screenFlags))) {
    return false;
  }
  for (;;) {
    const std::optional<uchar> introducer = data.Next();
    if (!introducer) {
      return false;
    }
    if (*introducer == 0x21) {  // an extension: its label, then its sub-blocks
      if (!data.Skip(1) || !SkipSubBlocks(data)) {
        return false;
      }
    } else if (*introducer == 0x2C) {  // the image: position and size, flags, its own colours
      if (!data.Skip(8)) {
        return false;
      }
      const std::optional<uchar> imageFlags = data.Next();
      // The table, then the first code size, then the image's coded data.
      return imageFlags && data.Skip(colourTable(*imageFlags) + 1) && SkipSubBlocks(data);
    } else {
      return true;  // the trailer before any image, or no GIF structure: the reader's to judge
    }
  }
}

}  // namespace

bool HoldsWholePicture(QFile& file, const QByteArray& format) {
  if (format == "bmp") {
    return BmpIsWhole(file);
  }
  if (format == "jpeg" || format == "jpg") {
    return JpegIsWhole(file);
  }
  if (format == "gif") {
    return GifIsWhole(file);
  }
  return true;
}

}  // namespace mobloc
