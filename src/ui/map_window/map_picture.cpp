#include "ui/map_window/map_picture.h"

#include "core/file_to_read.h"
#include "core/runtime_error.h"
#include "ui/map_window/picture_completeness.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <vector>

namespace mobloc {

namespace {

quint32 Le32(const uchar* p) {
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 Le16(const uchar* p) {
  return static_cast<quint16>(p[0] | p[1] << 8);
}

// Whether Qt's image readers would refuse to decode a picture of width x height: they hold
// every picture at 32 bits a pixel at least, and refuse one whose pixels would take more than
// QImageReader::allocationLimit() megabytes (none when it is 0). Reading such a picture here
// anyway would take as long as the file is large (a header of 100000 x 100000 names 30 GB),
// and the window would not answer meanwhile.
bool ExceedsAllocationLimit(qint64 width, qint64 height) {
  const int megabytes = QImageReader::allocationLimit();
  return megabytes > 0 && width * 4 * height > qint64(megabytes) << 20;
}

// A plain BMP (24 bits a pixel, uncompressed) larger than the drawing area both ways, read
// straight at the drawing size: every pixel of the result is the average of the source
// pixels that fall on it, summed while the rows stream past, so the picture is never decoded
// whole (for 2048 x 2048 that is 16 MB not filled and a scaling pass not made). Smooth scaling
// averages areas the same way. Any other file gives a null image and is left to QImageReader;
// so does a file shorter than its header says. A picture that Qt's own readers would refuse
// for its size raises 481 without a pixel read, as they would (see ExceedsAllocationLimit).
QImage ReadReducedBmp(QFile& file, QSize target, const QString& path) {
  constexpr qint64 kHeaderBytes = 14 + 40;
  uchar header[kHeaderBytes];
  if (!target.isValid() || target.isEmpty() ||
      file.read(reinterpret_cast<char*>(header), kHeaderBytes) != kHeaderBytes) {
    return {};
  }
  const qint64 pixelOffset = Le32(header + 10);
  const quint32 infoSize = Le32(header + 14);
  const auto width = static_cast<qint32>(Le32(header + 18));
  const auto signedHeight = static_cast<qint32>(Le32(header + 22));
  const bool topDown = signedHeight < 0;
  const qint64 height = topDown ? -qint64(signedHeight) : signedHeight;
  if (header[0] != 'B' || header[1] != 'M' || infoSize < 40 || Le16(header + 26) != 1 ||
      Le16(header + 28) != 24 || Le32(header + 30) != 0 || width <= target.width() ||
      height <= target.height() || height > 1 << 20 || width > 1 << 20) {
    return {};
  }
  if (ExceedsAllocationLimit(width, height)) {
    throw RuntimeError(err::kInvalidPicture, path);
  }
  const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);
  if (pixelOffset < 14 + qint64(infoSize) || pixelOffset + stride * height > file.size() ||
      !file.seek(pixelOffset)) {
    return {};
  }

  const int tw = target.width();
  const int th = target.height();
  // Result column tx sums source columns firstColumn[tx] .. firstColumn[tx + 1] - 1.
  std::vector<qint32> firstColumn(static_cast<std::size_t>(tw) + 1);
  for (int tx = 0; tx <= tw; ++tx) {
    firstColumn[static_cast<std::size_t>(tx)] =
        static_cast<qint32>((qint64(tx) * width + tw - 1) / tw);
  }
  QImage result(target, QImage::Format_RGB32);
  std::vector<quint32> sums(static_cast<std::size_t>(tw) * 3);
  int rowInSums = -1;
  quint32 rowsSummed = 0;
  const auto flush = [&] {
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(rowInSums));
    for (int tx = 0; tx < tw; ++tx) {
      const auto columns = static_cast<quint32>(firstColumn[static_cast<std::size_t>(tx) + 1] -
                                                firstColumn[static_cast<std::size_t>(tx)]);
      const quint32 n = columns * rowsSummed;
      const quint32* sum = &sums[static_cast<std::size_t>(tx) * 3];
      out[tx] = qRgb(static_cast<int>((sum[2] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
                     static_cast<int>((sum[0] + n / 2) / n));
    }
    std::fill(sums.begin(), sums.end(), 0u);
    rowsSummed = 0;
  };

  // Rows in the order the file holds them, a few hundred kilobytes at a time.
  const qint64 rowsPerRead = qMax<qint64>(1, qint64{256} * 1024 / stride);
  QByteArray buffer(static_cast<qsizetype>(rowsPerRead * stride), Qt::Uninitialized);
  for (qint64 first = 0; first < height; first += rowsPerRead) {
    const qint64 rows = qMin(rowsPerRead, height - first);
    if (file.read(buffer.data(), rows * stride) != rows * stride) {
      return {};
    }
    for (qint64 r = 0; r < rows; ++r) {
      const qint64 fileRow = first + r;
      const qint64 y = topDown ? fileRow : height - 1 - fileRow;
      const int ty = static_cast<int>(y * th / height);
      if (ty != rowInSums) {
        if (rowInSums >= 0) {
          flush();
        }
        rowInSums = ty;
      }
      const auto* pixel = reinterpret_cast<const uchar*>(buffer.constData() + r * stride);
      for (int tx = 0; tx < tw; ++tx) {
        quint32 blue = 0;
        quint32 green = 0;
        quint32 red = 0;
        for (qint32 x = firstColumn[static_cast<std::size_t>(tx)];
             x < firstColumn[static_cast<std::size_t>(tx) + 1]; ++x, pixel += 3) {
          blue += pixel[0];
          green += pixel[1];
          red += pixel[2];
        }
        quint32* sum = &sums[static_cast<std::size_t>(tx) * 3];
        sum[0] += blue;
        sum[1] += green;
        sum[2] += red;
      }
      ++rowsSummed;
    }
  }
  flush();
  return result;
}

}  // namespace

QString MapPicturePath(const QString& pictureFile) {
  QString relative = QStringLiteral("MAPDATA/") + pictureFile;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir::current().absoluteFilePath(relative);
}

void OpenMapPicture(QFile& file) {
  OpenToRead(file, kMapPictureReadErrors);
}

QImage DecodeMapPicture(QFile& file, const QString& path, QSize drawingSize) {
  QImage reduced = ReadReducedBmp(file, drawingSize, path);
  if (!reduced.isNull()) {
    return reduced;
  }
  if (!file.seek(0)) {
    throw RuntimeError(kMapPictureReadErrors.readFailed, path);
  }
  // A file cut short is no picture, whatever a reader would make of it. Looked at before the
  // reader reads anything, so that it starts from the file's first byte.
  if (!HoldsWholePicture(file, QImageReader::imageFormat(&file))) {
    throw RuntimeError(err::kInvalidPicture, path);
  }
  if (!file.seek(0)) {
    throw RuntimeError(kMapPictureReadErrors.readFailed, path);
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
  QImage image = reader.read();
  if (image.isNull()) {
    throw RuntimeError(err::kInvalidPicture, path);
  }
  return image;
}

QImage LoadMapPicture(const QString& pictureFile, QSize drawingSize) {
  const QString path = MapPicturePath(pictureFile);
  QFile file(path);
  OpenMapPicture(file);
  return DecodeMapPicture(file, path, drawingSize);
}

}  // namespace mobloc
