#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace mobloc {

// A strong digest of a file's content, to tell later whether a file still holds the bytes it
// held once: BLAKE2b of 256 bits, in lowercase hexadecimal (64 characters). Content of more
// than one piece of kDigestPiece bytes is digested piece by piece, at the same time on the
// worker threads, and the digest is that of the pieces' digests one after another: a
// megabyte in well under a millisecond.
QByteArray ContentDigest(QByteArrayView bytes);

// The same digest of `size` bytes of the open descriptor `fd` from `offset`, read a piece at a
// time; nothing when a read fails or the file ends first.
std::optional<QByteArray> ContentDigestOf(int fd, qint64 offset, qint64 size);

inline constexpr qsizetype kDigestPiece = qsizetype{256} * 1024;

// A quick sum of `bytes` (64 bits, in 16 hexadecimal digits) that tells bytes cut short or
// damaged from the ones summed, at several gigabytes a second; no defence against bytes made
// to match on purpose.
QByteArray QuickSum(QByteArrayView bytes);

}  // namespace mobloc
