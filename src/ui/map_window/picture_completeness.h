#pragma once

#include <QByteArray>

class QFile;

namespace mobloc {

// Whether `file` holds all the data its picture's own structure promises, for the formats
// whose Qt readers hand back a picture even when the file ends early: a BMP's rows that the
// file lacks keep whatever memory they were given (another picture's pixels), a JPEG's and a
// GIF's missing part is made up by the decoder. `format` is the reader's name of it ("bmp",
// "jpeg", "gif"); for every other format (a PNG cut short is refused by its reader) and for a
// structure too broken to follow (which the reader refuses) the answer is true. Reads from the
// start of the file and leaves its position anywhere.
bool HoldsWholePicture(QFile& file, const QByteArray& format);

}  // namespace mobloc
