/*
 * Gives content a hex digest by hashing it in pieces of kDigestPiece bytes and then hashing the
 * pieces' digests together. ContentDigest does this for bytes in memory, with several pieces
 * shared out through RunPhases; ContentDigestOf reads a range of an open file piece by piece into
 * one buffer. Both cut at the same places and finish in Combined, so equal content gives equal
 * digests either way. QuickSum stands apart as a cheaper, non-cryptographic checksum.
 */
#include "core/content_digest.h"

#include "core/file_to_read.h"
#include "core/worker_team.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstring>
#include <vector>

namespace mobloc {

namespace {

constexpr QCryptographicHash::Algorithm kAlgorithm = QCryptographicHash::Blake2b_256;

qsizetype PiecesOf(qint64 size) {
  // Rounds up, but never below 1: size 0 gives one empty piece, kDigestPiece + 1 gives two.
  return static_cast<qsizetype>(qMax<qint64>(1, (size + kDigestPiece - 1) / kDigestPiece));
}

// The digest of the pieces' digests, in order; a single piece's own digest.
QByteArray Combined(const std::vector<QByteArray>& pieces) {
  if (pieces.size() == 1) {
    return pieces.front().toHex();
  }
  QCryptographicHash hash(kAlgorithm);
  for (const QByteArray& piece : pieces) {
    hash.addData(piece);
  }
  return hash.result().toHex();
}

}  // namespace

QByteArray ContentDigest(QByteArrayView bytes) {
  const qsizetype count = PiecesOf(bytes.size());
  std::vector<QByteArray> pieces(static_cast<std::size_t>(count));
  const auto digestPiece = [&](int, int k) {
    // Each k writes only its own slot, so the order in which pieces finish cannot change the
    // digest.
    pieces[static_cast<std::size_t>(k)] = QCryptographicHash::hash(
        bytes.sliced(k * kDigestPiece, qMin(kDigestPiece, bytes.size() - k * kDigestPiece)),
        kAlgorithm);
  };
  if (count == 1) {
    digestPiece(0, 0);
  } else {
    RunPhases(
        std::min(static_cast<int>(count), WorkerThreads()) - 1, 1,
        [count](int) { return static_cast<int>(count); }, digestPiece, [](int) {});
  }
  return Combined(pieces);
}

std::optional<QByteArray> ContentDigestOf(int fd, qint64 offset, qint64 size) {
  std::vector<char> piece(static_cast<std::size_t>(kDigestPiece));
  std::vector<QByteArray> pieces;
  pieces.reserve(static_cast<std::size_t>(PiecesOf(size)));
  qint64 done = 0;
  // The body runs once even for size 0, to match the one empty piece of ContentDigest.
  do {
    const qint64 wanted = qMin<qint64>(kDigestPiece, size - done);
    if (ReadFully(fd, piece.data(), wanted, offset + done) != wanted) {
      return std::nullopt;
    }
    pieces.push_back(QCryptographicHash::hash(QByteArrayView(piece.data(), wanted), kAlgorithm));
    done += wanted;
  } while (done < size);
  return Combined(pieces);
}

QByteArray QuickSum(QByteArrayView bytes) {
  // Eight bytes at a time, each word mixed in by a multiplication and a shift.
  quint64 sum = 0x9E3779B97F4A7C15ULL ^ static_cast<quint64>(bytes.size());
  qsizetype i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    quint64 word = 0;
    // Copied because the bytes may be unaligned; the word takes the machine's byte order, and so
    // does the sum.
    std::memcpy(&word, bytes.data() + i, sizeof word);
    sum = (sum ^ word) * 0xFF51AFD7ED558CCDULL;
    sum ^= sum >> 32;
  }
  // The last 0 to 7 bytes: of 20, two words cover 16 and this loop takes 4.
  for (; i < bytes.size(); ++i) {
    sum = (sum ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ULL;
  }
  sum ^= sum >> 33;
  sum *= 0xC4CEB9FE1A85EC53ULL;
  sum ^= sum >> 33;
  return QByteArray::number(sum, 16).rightJustified(16, '0');
}

}  // namespace mobloc
