#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace mobloc {

// A strong digest of a file's content (BLAKE2b of 256 bits, in lowercase hexadecimal: 64
// characters), to tell later whether a file still holds the bytes it held once. BLAKE2b
// rather than SHA-256: Qt's is about two and a half times faster, a few milliseconds for a
// script of several megabytes.
QByteArray ContentDigest(QByteArrayView bytes);

// The same digest of `size` bytes of the open descriptor `fd` from `offset`, read in pieces;
// nothing when a read fails or the file ends first.
std::optional<QByteArray> ContentDigestOf(int fd, qint64 offset, qint64 size);

}  // namespace mobloc
