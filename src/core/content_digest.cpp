#include "core/content_digest.h"

#include "core/file_to_read.h"

#include <QCryptographicHash>

#include <vector>

namespace mobloc {

namespace {

constexpr QCryptographicHash::Algorithm kAlgorithm = QCryptographicHash::Blake2b_256;

}  // namespace

QByteArray ContentDigest(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, kAlgorithm).toHex();
}

std::optional<QByteArray> ContentDigestOf(int fd, qint64 offset, qint64 size) {
  constexpr qint64 kPiece = qint64{1024} * 1024;
  std::vector<char> piece(static_cast<std::size_t>(qMin(kPiece, qMax<qint64>(size, 1))));
  QCryptographicHash hash(kAlgorithm);
  for (qint64 done = 0; done < size;) {
    const qint64 wanted = qMin<qint64>(static_cast<qint64>(piece.size()), size - done);
    const qint64 got = ReadFully(fd, piece.data(), wanted, offset + done);
    if (got != wanted) {
      return std::nullopt;
    }
    hash.addData(QByteArrayView(piece.data(), got));
    done += got;
  }
  return hash.result().toHex();
}

}  // namespace mobloc
