#include "core/runtime_error.h"
#include "support/error_of.h"
#include "support/working_folder.h"
#include "ui/map_window/map_picture.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

using namespace mobloc;
using mobloc::test::ErrorOf;
using mobloc::test::WorkingFolder;

namespace {

// The drawing area of the map window's picture box.
const QSize kDrawingSize(271, 271);

// The headers of a plain BMP of width x height, 24 bits a pixel, rows from the bottom up.
QByteArray BmpHeader(qint32 width, qint32 height) {
  const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);
  QByteArray header(54, '\0');
  const auto put32 = [&](int at, quint32 value) {
    qToLittleEndian(value, reinterpret_cast<uchar*>(header.data() + at));
  };
  const auto put16 = [&](int at, quint16 value) {
    qToLittleEndian(value, reinterpret_cast<uchar*>(header.data() + at));
  };
  header[0] = 'B';
  header[1] = 'M';
  put32(2, static_cast<quint32>(qMin<qint64>(54 + stride * height, 0xFFFFFFFF)));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<quint32>(width));
  put32(22, static_cast<quint32>(height));
  put16(26, 1);
  put16(28, 24);
  return header;
}

// Writes the headers of a width x height BMP to `path` and makes the file as long as its
// pixels need, without writing them: the file system leaves the rest as a hole, which reads
// as black pixels.
bool WriteSparseBmp(const QString& path, qint32 width, qint32 height) {
  const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);
  QFile file(path);
  const QByteArray header = BmpHeader(width, height);
  return file.open(QIODevice::WriteOnly) && file.write(header) == header.size() &&
         file.resize(header.size() + stride * height);
}

// Runs LoadMapPicture(name) on a thread of its own and gives its error number; `unblock`, when
// the load has not returned after a while, does what lets it go on, and the load then counts as
// one that would have waited for good.
int LoadOnItsOwn(const QString& name, const std::function<void()>& unblock, bool* waited) {
  std::atomic<int> error{-1};
  std::unique_ptr<QThread> thread(
      QThread::create([&] { error = ErrorOf([&] { LoadMapPicture(name, kDrawingSize); }); }));
  thread->start();
  *waited = !thread->wait(QDeadlineTimer(5000));
  if (*waited) {
    unblock();
    thread->wait();
  }
  return error;
}

}  // namespace

class TestMapPicture : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(m_folder.emplace().IsValid());
    QVERIFY(QDir().mkpath(QStringLiteral("MAPDATA")));
    m_previousLimit = QImageReader::allocationLimit();
  }

  void cleanup() {
    QImageReader::setAllocationLimit(m_previousLimit);
    m_folder.reset();
  }

  // A pipe or a device named as a map picture is refused with 75 before it is opened: the open
  // of a pipe would wait until another program opens its other end, and nothing here ever
  // does (unless the load has waited for a while, to end the test).
  void specialFilesRefusedBeforeOpening_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a pipe") << QStringLiteral("pipe.bmp");
    QTest::newRow("a link to a pipe") << QStringLiteral("link.bmp");
    QTest::newRow("a device without end") << QStringLiteral("zero.bmp");
  }
  void specialFilesRefusedBeforeOpening() {
    QFETCH(QString, name);
    const QByteArray pipe =
        QFile::encodeName(QDir::current().absoluteFilePath(QStringLiteral("MAPDATA/pipe.bmp")));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    QVERIFY(QFile::link(QStringLiteral("pipe.bmp"), QStringLiteral("MAPDATA/link.bmp")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("MAPDATA/zero.bmp")));

    bool waited = false;
    const int error = LoadOnItsOwn(
        name,
        [&] {
          // A writer that opens and closes at once lets the waiting open go on to an empty read.
          const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
          if (writer >= 0) {
            ::close(writer);
          }
        },
        &waited);
    QVERIFY2(!waited, "the load waited for the other end of the pipe");
    QCOMPARE(error, err::kPathFileAccess);
  }

  // A file that ends before its picture's data does is no picture (481), whatever its format:
  // Qt's BMP reader would hand back rows it never read, holding the memory they were given (the
  // pixels of a picture shown before), and the JPEG and GIF readers would make the rest up. The
  // whole file of each row decodes; so does one with bytes after its picture's end.
  void cutPicturesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("kept");  // the part of the file that is kept

    const QDir data(qEnvironmentVariable("MOBLOC_SOURCE_DIR") + QStringLiteral("/tests/data"));
    const auto fixture = [&](const char* name) {
      QFile file(data.filePath(QString::fromLatin1(name)));
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto written = [](QSize size, const char* format, bool progressive = false) {
      QImage image(size, QImage::Format_RGB32);
      for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
          image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        }
      }
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter writer(&buffer, format);
      writer.setProgressiveScanWrite(progressive);
      writer.write(image);
      return bytes;
    };
    const struct {
      const char* name;
      QByteArray bytes;
    } pictures[] = {
        {"bmp, smaller than the drawing area", written(QSize(200, 150), "bmp")},
        {"bmp, larger than the drawing area", written(QSize(300, 300), "bmp")},
        {"bmp, run-length coded", fixture("pictures/gradient_rle8.bmp")},
        {"png", written(QSize(300, 300), "png")},
        {"jpeg", written(QSize(300, 300), "jpeg")},
        {"jpeg, progressive", written(QSize(300, 300), "jpeg", true)},
        {"gif", fixture("pictures/gradient.gif")},
    };
    for (const auto& picture : pictures) {
      QVERIFY2(!picture.bytes.isEmpty(), picture.name);
      QTest::addRow("%s, whole", picture.name) << picture.bytes << 1.0;
      QTest::addRow("%s, with bytes after it", picture.name) << picture.bytes + "trailing" << 1.0;
      QTest::addRow("%s, cut at the middle", picture.name) << picture.bytes << 0.5;
      QTest::addRow("%s, cut near its end", picture.name) << picture.bytes << 0.97;
    }
    // The file of the report: a header of 300 x 300 pixels followed by 1,000 bytes.
    QTest::newRow("bmp header of 300 x 300 and 1000 bytes")
        << BmpHeader(300, 300) + QByteArray(1000, '\x40') << 1.0;
  }
  void cutPicturesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(double, kept);
    const auto cut = static_cast<qsizetype>(static_cast<double>(bytes.size()) * kept);
    const bool whole = cut == bytes.size() && !QByteArray(QTest::currentDataTag()).contains("1000");
    QVERIFY(m_folder->WriteBytes(QStringLiteral("MAPDATA/picture"), bytes.left(cut)));
    for (const QSize drawingSize : {kDrawingSize, QSize()}) {
      QImage image;
      const int error =
          ErrorOf([&] { image = LoadMapPicture(QStringLiteral("picture"), drawingSize); });
      QCOMPARE(error, whole ? 0 : err::kInvalidPicture);
      QCOMPARE(image.isNull(), !whole);
    }
  }

  // The plain BMPs read straight at the drawing size obey the allocation limit of Qt's own
  // readers: a picture whose pixels would take more than the limit gives 481 without its pixels
  // being read, whether it is larger than the drawing area (read here) or not (left to Qt).
  void allocationLimitOfBmps_data() {
    QTest::addColumn<int>("limit");  // megabytes; -1 keeps Qt's default
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("error");
    QTest::newRow("100000 x 100000, the default limit") << -1 << 100000 << 100000 << 481;
    QTest::newRow("exactly the limit") << 1 << 512 << 512 << 0;
    QTest::newRow("one row beyond the limit") << 1 << 512 << 513 << 481;
    QTest::newRow("one column beyond the limit") << 1 << 513 << 512 << 481;
    QTest::newRow("beyond the limit, narrower than the drawing area") << 1 << 200 << 1400 << 481;
    QTest::newRow("no limit") << 0 << 1024 << 1024 << 0;
  }
  void allocationLimitOfBmps() {
    QFETCH(int, limit);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, error);
    if (limit >= 0) {
      QImageReader::setAllocationLimit(limit);
    }
    QVERIFY(WriteSparseBmp(QStringLiteral("MAPDATA/huge.bmp"), width, height));

    bool waited = false;
    QCOMPARE(LoadOnItsOwn(
                 QStringLiteral("huge.bmp"), [] {}, &waited),
             error);
    QVERIFY2(!waited, "the load read the pixels of a picture beyond the limit, or took long");
    if (error == 0) {
      const QImage image = LoadMapPicture(QStringLiteral("huge.bmp"), kDrawingSize);
      QCOMPARE(image.size(), kDrawingSize);
      QCOMPARE(image.pixel(135, 135), qRgb(0, 0, 0));
    }
  }

 private:
  std::optional<WorkingFolder> m_folder;
  int m_previousLimit = 0;
};

QTEST_MAIN(TestMapPicture)
#include "test_map_picture.moc"
