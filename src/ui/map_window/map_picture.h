#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QFile;

namespace mobloc {

// The path of a map's picture: the file pictureFile in the "MAPDATA" folder below the current
// working folder, made absolute. A backslash in pictureFile separates folders, as in the
// tables.
QString MapPicturePath(const QString& pictureFile);

// Opens `file` (not open yet), named by MapPicturePath, for reading, after checking what its
// path names; raises instead:
//   76 (path not found)   the folder part of the path does not exist;
//   53 (file not found)   no such file in that folder;
//   75 (path/file access) the file exists but is no regular file (a pipe, a device), which
//                         is refused before anything is opened, or it cannot be opened;
//   481 (invalid picture) it is a folder (an empty pictureFile names MAPDATA itself).
void OpenMapPicture(QFile& file);

// Decodes the picture in `file`, opened by OpenMapPicture from `path` (which the errors name)
// and not read yet. Formats are those
// Qt's image readers know (BMP, PNG, JPEG, GIF, ...). drawingSize, when valid, lets a picture
// that can be read smaller be delivered at that size directly (a JPEG; a plain 24-bit BMP
// larger than it both ways comes back at exactly that size, its pixels averaged); the caller
// still stretches whatever comes back. Never returns a null image; raises 481 (invalid
// picture) for no picture a reader can decode, or one larger than the readers' allocation
// limit (QImageReader::allocationLimit()), or a file that ends before its picture's data
// does (HoldsWholePicture), and 75 when the file cannot be read. Safe on any thread.
QImage DecodeMapPicture(QFile& file, const QString& path, QSize drawingSize = {});

// OpenMapPicture and DecodeMapPicture of the picture pictureFile, with the errors of both.
QImage LoadMapPicture(const QString& pictureFile, QSize drawingSize = {});

}  // namespace mobloc
