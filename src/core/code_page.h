#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace mobloc {

// Scripts and tables are code page 932 (Windows-31J).

// The name Qt's converters know code page 932 by. Every decoder and encoder of the editor's
// files is made from it.
inline constexpr char kCp932ConverterName[] = "windows-31j";

// Decodes bytes; never fails. A byte sequence without a mapping becomes a replacement
// character, so callers that must write the bytes back keep the original bytes.
QString DecodeCp932(QByteArrayView bytes);

// Whether every byte sequence of `bytes` is a character of code page 932 (with a lead byte at
// the end counted as one that is not).
bool IsCp932(QByteArrayView bytes);

// Encodes strictly: no value when a character has no code page 932 form
// (nothing is ever replaced by "?" or a substitute byte).
std::optional<QByteArray> EncodeCp932(QStringView text);

}  // namespace mobloc
