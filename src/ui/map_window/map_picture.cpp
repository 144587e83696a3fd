#include "ui/map_window/map_picture.h"

#include "core/runtime_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace mobloc {

QImage LoadMapPicture(const QString& pictureFile, QSize drawingSize) {
  QString relative = QStringLiteral("MAPDATA/") + pictureFile;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QDir current = QDir::current();
  const QString path = current.absoluteFilePath(relative);
  const QString folder = current.absoluteFilePath(relative.left(relative.lastIndexOf(u'/')));
  if (!QFileInfo(folder).isDir()) {
    throw RuntimeError(err::kPathNotFound, path);
  }
  if (relative.endsWith(QLatin1Char('/'))) {
    throw RuntimeError(err::kInvalidPicture, path);  // names a folder, not a file
  }
  const QFileInfo info(path);
  if (!info.exists()) {
    throw RuntimeError(err::kFileNotFound, path);
  }
  if (info.isDir()) {
    throw RuntimeError(err::kInvalidPicture, path);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw RuntimeError(err::kPathFileAccess, path);
  }
  QImageReader reader(&file);
  if (!reader.canRead()) {
    throw RuntimeError(err::kInvalidPicture, path);
  }
  if (drawingSize.isValid() && !drawingSize.isEmpty() && reader.format() == "jpeg") {
    // Decoding a large JPEG at reduced size is far faster than decoding it whole.
    const QSize full = reader.size();
    if (full.width() > drawingSize.width() && full.height() > drawingSize.height()) {
      reader.setQuality(100);
      reader.setScaledSize(drawingSize);
    }
  }
  const QImage image = reader.read();
  if (image.isNull()) {
    throw RuntimeError(err::kInvalidPicture, path);
  }
  return image;
}

}  // namespace mobloc
