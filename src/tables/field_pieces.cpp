#include "tables/field_pieces.h"

#include "core/code_page.h"
#include "core/worker_team.h"
#include "tables/comma_field_reader.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace mobloc {

namespace {

// Below this a file is read on one thread: starting a helper thread costs more than it saves.
constexpr qsizetype kLeastPieceBytes = qsizetype{64} * 1024;

// A thread that finishes its piece early takes another, so that a thread slowed down (by other
// work on its core) holds up the others by less than a whole share of the file.
constexpr int kPiecesPerThread = 4;

// The testing::SetPieceLimits values; 0 for the usual ones.
std::atomic<qsizetype> g_leastPieceBytes{0};
std::atomic<int> g_mostPieces{0};
std::atomic<bool> g_mismeasure{false};
std::atomic<qsizetype> g_stretchBytes{0};  // testing::SetStretchBytes; 0 for kStretchBytes

// What each byte can be in code page 932, looked up rather than compared range by range.
constexpr quint8 kLead = 1;
constexpr quint8 kTrail = 2;
constexpr std::array<quint8, 256> kByteKinds = [] {
  std::array<quint8, 256> kinds{};
  for (int b = 0; b < 256; ++b) {
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    const bool trail = (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
    kinds[static_cast<std::size_t>(b)] =
        static_cast<quint8>((lead ? kLead : 0) | (trail ? kTrail : 0));
  }
  return kinds;
}();

bool IsLeadByte(unsigned char b) {
  return (kByteKinds[b] & kLead) != 0;
}
bool IsTrailByte(unsigned char b) {
  return (kByteKinds[b] & kTrail) != 0;
}

// The characters that DecodeCp932 makes of `bytes`, which end in a line feed: one for a lead
// byte with a trail byte after it (a character, or one replacement character when the pair has
// no mapping), one for every other byte (a lead byte without a trail byte becomes a
// replacement character of its own, and the byte after it is read afresh).
qsizetype DecodedLength(QByteArrayView bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype size = bytes.size();
  qsizetype pairs = 0;
  qsizetype i = 0;
  while (i < size) {
#if defined(__SSE2__)
    // Bytes below 0x80 stand alone; step over 16 of them at once.
    while (i + 16 <= size) {
      const auto high = static_cast<quint32>(
          _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i))));
      if (high != 0) {
        i += qCountTrailingZeroBits(high);
        break;
      }
      i += 16;
    }
    if (i >= size) {
      break;
    }
#endif
    if (IsLeadByte(data[i]) && i + 1 < size && IsTrailByte(data[i + 1])) {
      ++pairs;
      i += 2;
    } else {
      ++i;
    }
  }
  return size - pairs;
}

// The end of the first piece that ends at or after `from`: right after the first line feed
// from there on whose byte before is a single-byte character; the end of the bytes if there
// is none.
qsizetype CutAt(const QByteArray& bytes, qsizetype from) {
  const qsizetype size = bytes.size();
  while (from < size) {
    const qsizetype lineFeed = bytes.indexOf('\n', from);
    if (lineFeed < 0) {
      break;
    }
    if (lineFeed == 0 || static_cast<unsigned char>(bytes[lineFeed - 1]) < 0x80) {
      return lineFeed + 1;
    }
    from = lineFeed + 1;
  }
  return size;
}

// A piece is decoded a stretch of about this many bytes at a time, through memory of the
// thread's own that every stretch uses again.
constexpr qsizetype kStretchBytes = qsizetype{8} * 1024;

// The end of the stretch that begins `bytes`: right after the first byte below 0x40 from
// kStretchBytes on (or what testing::SetStretchBytes set), or the end of the bytes. No such
// byte is ever the second byte of a double-byte character, so no character is open after it,
// whatever came before.
qsizetype StretchEnd(QByteArrayView bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype least = g_stretchBytes > 0 ? g_stretchBytes.load() : kStretchBytes;
  for (qsizetype i = least; i < bytes.size(); ++i) {
    if (data[i] < 0x40) {
      return i + 1;
    }
  }
  return bytes.size();
}

// Gives the memory of the whole pages between `begin` and `end` back to the system: they read
// as zeros afterwards. A page that holds `begin` or `end` and something outside the range
// (bytes of a piece that another thread decodes, the array's own header) is kept. Returns
// where the memory given back ends, `begin` when there was none: the next range may begin
// there without a page left between.
const char* GiveBack(const char* begin, const char* end) {
#if defined(Q_OS_LINUX)
  static const auto page = static_cast<quintptr>(::sysconf(_SC_PAGESIZE));
  const quintptr first = (reinterpret_cast<quintptr>(begin) + page - 1) & ~(page - 1);
  const quintptr last = reinterpret_cast<quintptr>(end) & ~(page - 1);
  // The pages are named by their addresses: the pointer is made from the rounded number.
  if (last > first &&
      ::madvise(reinterpret_cast<void*>(first),  // NOLINT(performance-no-int-to-ptr)
                last - first, MADV_DONTNEED) == 0) {
    return begin + (last - reinterpret_cast<quintptr>(begin));
  }
#else
  Q_UNUSED(end);
#endif
  return begin;
}

// Decodes `bytes` into out[0] .. out[length - 1], as DecodeCp932 does; false when they decode
// to another number of characters, and then nothing is written beyond out[length - 1].
// decoded(n) runs after each stretch: the first n bytes are decoded, and are not read again.
bool DecodeInto(QChar* out, qsizetype length, QByteArrayView bytes,
                const std::function<void(qsizetype)>& decoded) {
  thread_local QStringDecoder decoder(kCp932ConverterName, QStringConverter::Flag::Stateless);
  thread_local std::vector<QChar> buffer;
  const qsizetype total = bytes.size();
  qsizetype done = 0;
  while (!bytes.isEmpty()) {
    const QByteArrayView stretch = bytes.first(StretchEnd(bytes));
    bytes = bytes.sliced(stretch.size());
    QString last;
    const QChar* chars = nullptr;
    qsizetype size = 0;
    if (bytes.isEmpty() && static_cast<unsigned char>(stretch.back()) >= 0x40) {
      // The end of the file may be a lead byte, which DecodeCp932 deals with.
      last = DecodeCp932(stretch);
      chars = last.constData();
      size = last.size();
    } else {
      const auto room = static_cast<std::size_t>(decoder.requiredSpace(stretch.size()));
      if (buffer.size() < room) {
        buffer.resize(room);
      }
      chars = buffer.data();
      size = decoder.appendToBuffer(buffer.data(), stretch) - chars;
    }
    if (size > length - done) {
      return false;
    }
    std::memcpy(out + done, chars, static_cast<std::size_t>(size) * sizeof(QChar));
    done += size;
    if (decoded) {
      decoded(total - bytes.size());
    }
  }
  if (buffer.size() > static_cast<std::size_t>(4 * kStretchBytes)) {
    buffer = {};  // a long stretch without a place to cut: not kept for the next piece
  }
  return done == length;
}

}  // namespace

void testing::SetPieceLimits(qsizetype leastBytes, int mostPieces) {
  g_leastPieceBytes = leastBytes;
  g_mostPieces = mostPieces;
}

void testing::SetMismeasure(bool on) {
  g_mismeasure = on;
}

void testing::SetStretchBytes(qsizetype bytes) {
  g_stretchBytes = bytes;
}

int FieldPieces::PiecesFor(qsizetype bytes) {
  const qsizetype least = g_leastPieceBytes > 0 ? g_leastPieceBytes.load() : kLeastPieceBytes;
  const int most = g_mostPieces > 0 ? g_mostPieces.load() : WorkerThreads() * kPiecesPerThread;
  return static_cast<int>(std::clamp<qsizetype>(bytes / least, 1, most));
}

FieldPieces::FieldPieces(QByteArray bytes, int pieces, std::function<QByteArray()> reread)
    : m_bytes(std::move(bytes)), m_reread(std::move(reread)) {
  // Bytes shared with another array, or not owned at all, are never given back.
  m_giveBack = m_reread && m_bytes.isDetached();
  const qsizetype size = m_bytes.size();
  pieces = std::max(pieces, 1);
  m_pieces.reserve(static_cast<std::size_t>(pieces));
  qsizetype begin = 0;
  for (int i = 1; i <= pieces && begin < size; ++i) {
    const qsizetype end = i < pieces ? CutAt(m_bytes, std::max(begin, size / pieces * i)) : size;
    Piece& piece = m_pieces.emplace_back();
    piece.byteBegin = begin;
    piece.byteEnd = end;
    begin = end;
  }
}

QByteArrayView FieldPieces::Bytes(const Piece& piece) const {
  return QByteArrayView(m_bytes.constData() + piece.byteBegin, piece.byteEnd - piece.byteBegin);
}

void FieldPieces::Measure(int i) {
  Piece& piece = m_pieces[static_cast<std::size_t>(i)];
  piece.length = DecodedLength(Bytes(piece));
  if (g_mismeasure && i > 0) {
    --piece.length;
  }
}

void FieldPieces::Place() {
  qsizetype at = 0;
  for (Piece& piece : m_pieces) {
    piece.textBegin = at;
    at += piece.length;
  }
  m_text = QString(at, Qt::Uninitialized);
}

void FieldPieces::Read(int i) {
  Piece& piece = m_pieces[static_cast<std::size_t>(i)];
  // Not m_text.data(), which checks for sharing: the string is not shared, and this runs on
  // several threads at once.
  QChar* const out = const_cast<QChar*>(m_text.constData()) + piece.textBegin;
  const QByteArrayView bytes = Bytes(piece);
  std::function<void(qsizetype)> decoded;
  const char* kept = bytes.data();  // the bytes from here on still hold their memory
  if (m_giveBack && bytes.size() >= kGiveBackBytes) {
    decoded = [&](qsizetype done) {
      if (bytes.data() + done - kept >= kGiveBackBytes || done == bytes.size()) {
        kept = GiveBack(kept, bytes.data() + done);
      }
    };
  }
  if (!DecodeInto(out, piece.length, bytes, decoded)) {
    piece.misread = true;
    return;
  }

  FieldScanner scanner(QStringView(out, piece.length));
  qsizetype fields = 0;
  bool endsInBlanks = false;
  while (!scanner.AtEnd()) {
    if (!scanner.Skip()) {
      endsInBlanks = true;
      break;
    }
    ++fields;
  }
  piece.fields = fields;
  piece.endsInBlanks = endsInBlanks;
  piece.ranOut = scanner.RanOut();
}

void FieldPieces::Join() {
  // Measuring follows the decoder's own rule, so this never happens; if it did, the text is
  // decoded again on this thread, as one piece whose fields are counted below.
  if (std::any_of(m_pieces.begin(), m_pieces.end(), [](const Piece& p) { return p.misread; })) {
    if (m_reread) {
      m_bytes = QByteArray();  // maybe given back in part
      m_bytes = m_reread();
    }
    m_text = DecodeCp932(m_bytes);
    Piece whole;
    whole.byteEnd = m_bytes.size();
    whole.length = m_text.size();
    whole.ranOut = true;  // counted afresh
    m_pieces.assign(1, whole);
  }

  // Each piece's count holds when its fields truly begin at its start; a quoted field that ran
  // past its end (or into it) moves the true start on, and the piece is counted again from
  // there, over the whole text.
  m_firstField.assign(m_pieces.size() + 1, 0);
  m_endsInBlanks = false;
  qsizetype pos = 0;
  qsizetype fields = 0;
  for (std::size_t i = 0; i < m_pieces.size(); ++i) {
    Piece& piece = m_pieces[i];
    const qsizetype end = piece.textBegin + piece.length;
    piece.fieldStart = pos;
    m_firstField[i] = fields;
    if (pos == piece.textBegin && !piece.ranOut) {
      fields += piece.fields;
      m_endsInBlanks = piece.endsInBlanks;
      pos = end;
      continue;
    }
    FieldScanner scanner(m_text, pos);
    m_endsInBlanks = false;
    while (scanner.Pos() < end) {
      if (!scanner.Skip()) {
        m_endsInBlanks = true;
        break;
      }
      ++fields;
    }
    pos = scanner.Pos();
  }
  m_firstField.back() = fields;
}

}  // namespace mobloc
