#include "core/runtime_error.h"
#include "support/bytes.h"
#include "support/error_of.h"
#include "support/held_decode.h"
#include "support/unprivileged_row.h"
#include "support/working_folder.h"
#include "ui/map_window/map_picture.h"
#include "ui/map_window/map_picture_cache.h"
#include "ui/map_window/map_window.h"
#include "ui/map_window/picture_box.h"
#include "ui/map_window/test_map_window_parts.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

using namespace mobloc;
using mobloc::test::ErrorOf;
using mobloc::test::HeldDecode;
using mobloc::test::WorkingFolder;
using mobloc::test::WriteBytes;

namespace {

// A picture whose every pixel differs from its neighbours, so that any other scaling shows.
QImage Busy(QSize size, bool transparentHole = false) {
  QImage image(size, transparentHole ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const bool hole = transparentHole && x > size.width() / 4 && x < size.width() / 2;
      image.setPixel(
          x, y, qRgba((x * 7 + y * 3) % 256, (x * x + y) % 256, (x ^ y) % 256, hole ? 0 : 255));
    }
  }
  return image;
}

QImage Solid(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

qint64 ModifiedNs(const QString& path) {
  struct stat status {};
  ::stat(QFile::encodeName(path).constData(), &status);
  return qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

bool SetModifiedNs(const QString& path, qint64 ns) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {ns / 1'000'000'000, ns % 1'000'000'000}};
  return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

QImage Grabbed(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestMapPictureCache : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->IsValid());
    QVERIFY(QDir().mkpath(QStringLiteral("MAPDATA")));
    QVERIFY(Write(QStringLiteral("first.png"), Solid(QSize(50, 50), qRgb(0, 160, 0)), "PNG"));
    QVERIFY(Write(QStringLiteral("small.png"), Busy(QSize(100, 60)), "PNG"));
    QVERIFY(Write(QStringLiteral("large.png"), Busy(QSize(1000, 700)), "PNG"));
    QVERIFY(Write(QStringLiteral("hole.png"), Busy(QSize(300, 300), true), "PNG"));
    m_map.Make();
  }

  void cleanup() {
    m_map.Reset();
    m_folder.reset();
  }

  // A second visit draws the picture kept unless the file at the path is no longer the one
  // read: other bytes in place (whatever its size and times), another file renamed over it, or
  // a file modified just before it was read (its times could stay through a change made then).
  void fileIdentityDecides_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("decodes");  // on the second visit
    QTest::newRow("unchanged") << QStringLiteral("none") << 0;
    QTest::newRow("rewritten in place, same size") << QStringLiteral("in place") << 1;
    QTest::newRow("rewritten in place, other size") << QStringLiteral("other size") << 1;
    QTest::newRow("another file renamed over it") << QStringLiteral("renamed") << 1;
    QTest::newRow("same size, modification time put back") << QStringLiteral("times restored") << 1;
    QTest::newRow("written just before the first visit") << QStringLiteral("fresh") << 1;
  }
  void fileIdentityDecides() {
    QFETCH(QString, change);
    QFETCH(int, decodes);
    const QString path = QStringLiteral("MAPDATA/map.bmp");
    const QImage red = Solid(QSize(40, 30), qRgb(220, 0, 0));
    QVERIFY(WriteBytes(path, Encoded(red, "BMP")));
    if (change != QStringLiteral("fresh")) {
      QVERIFY(m_folder->Backdate(path));
    }
    QCOMPARE(Display(QStringLiteral("map.bmp")), 0);
    QCOMPARE(m_map.pictures->Counts().decodes, 1);

    QRgb expected = qRgb(220, 0, 0);
    const QImage blue = Solid(QSize(40, 30), qRgb(0, 0, 220));
    const qint64 modified = ModifiedNs(path);
    if (change == QStringLiteral("in place") || change == QStringLiteral("times restored")) {
      QVERIFY(WriteBytes(path, Encoded(blue, "BMP")));
      QCOMPARE(QFileInfo(path).size(), Encoded(red, "BMP").size());
      expected = qRgb(0, 0, 220);
    } else if (change == QStringLiteral("other size")) {
      QVERIFY(WriteBytes(path, Encoded(Solid(QSize(50, 30), qRgb(0, 0, 220)), "BMP")));
      expected = qRgb(0, 0, 220);
    } else if (change == QStringLiteral("renamed")) {
      QVERIFY(WriteBytes(QStringLiteral("MAPDATA/new.bmp"), Encoded(blue, "BMP")));
      QVERIFY(SetModifiedNs(QStringLiteral("MAPDATA/new.bmp"), modified));
      QVERIFY(::rename("MAPDATA/new.bmp", "MAPDATA/map.bmp") == 0);
      expected = qRgb(0, 0, 220);
    }
    if (change == QStringLiteral("times restored")) {
      QVERIFY(SetModifiedNs(path, modified));
      QCOMPARE(ModifiedNs(path), modified);
    }
    // Another picture in between, so that the second visit has to draw.
    QCOMPARE(Display(QStringLiteral("first.png")), 0);
    QCOMPARE(Display(QStringLiteral("map.bmp")), 0);
    QCOMPARE(m_map.pictures->Counts().decodes, 2 + decodes);
    QCOMPARE(m_map.window->Picture()->Surface().pixel(135, 135), expected);
  }

  // Every visit still opens the picture by its path: one kept gives the same failure as one
  // never read, and the surface keeps what it showed.
  void failuresAfterAVisit_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("error");
    QTest::newRow("removed") << QStringLiteral("removed") << 53;
    QTest::newRow("its folder removed") << QStringLiteral("no folder") << 76;
    QTest::newRow("no longer a picture") << QStringLiteral("garbage") << 481;
    QTest::newRow("unreadable") << QStringLiteral("unreadable") << 75;
  }
  void failuresAfterAVisit() {
    QFETCH(QString, change);
    QFETCH(int, error);
    if (change == QStringLiteral("unreadable")) {
      MOBLOC_RUN_ROW_UNPRIVILEGED();
    }
    const QString path = QStringLiteral("MAPDATA/small.png");
    QCOMPARE(Display(QStringLiteral("small.png")), 0);
    QCOMPARE(Display(QStringLiteral("first.png")), 0);
    const QImage shown = m_map.window->Picture()->Surface().copy();
    if (change == QStringLiteral("removed")) {
      QVERIFY(QFile::remove(path));
    } else if (change == QStringLiteral("no folder")) {
      QVERIFY(QDir().rename(QStringLiteral("MAPDATA"), QStringLiteral("elsewhere")));
    } else if (change == QStringLiteral("garbage")) {
      QVERIFY(WriteBytes(path, "no picture here\r\n"));
    } else {
      QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    QCOMPARE(Display(QStringLiteral("small.png"), QStringLiteral("200")), error);
    QVERIFY(m_map.window->windowTitle().contains(QStringLiteral("200")));
    QCOMPARE(m_map.window->Picture()->Surface(), shown);
  }

  // What a picture from the cache or from the worker puts on the screen is what reading it
  // afresh and stretching it while drawing puts there: small and large pictures, the plain BMP
  // read straight at the drawing size, the JPEG decoded smaller, a transparent part that lets
  // the picture before show through.
  void pixelsAsReadAfresh_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fromWorker");
    for (const bool fromWorker : {false, true}) {
      const char* source = fromWorker ? "decoded ahead" : "kept";
      for (const char* file :
           {"small.png", "large.png", "small.bmp", "large.bmp", "large.jpg", "hole.png"}) {
        QTest::addRow("%s, %s", file, source) << QString::fromLatin1(file) << fromWorker;
      }
    }
  }
  void pixelsAsReadAfresh() {
    QFETCH(QString, file);
    QFETCH(bool, fromWorker);
    QVERIFY(Write(QStringLiteral("small.bmp"), Busy(QSize(100, 60)), "BMP"));
    QVERIFY(Write(QStringLiteral("large.bmp"), Busy(QSize(1000, 700)), "BMP"));
    QVERIFY(Write(QStringLiteral("large.jpg"), Busy(QSize(1200, 900)), "JPEG"));
    const QSize area = m_map.window->Picture()->DrawingSize();
    if (file == QStringLiteral("large.bmp")) {
      // Read straight at the drawing size.
      QCOMPARE(LoadMapPicture(file, area).size(), area);
    }

    m_map.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.window.get()));
    QCOMPARE(Display(QStringLiteral("first.png")), 0);
    if (fromWorker) {
      m_map.pictures->Prefetch({file}, area);
      m_map.pictures->WaitForPrefetches();
      QCOMPARE(m_map.pictures->Counts().prefetchDecodes, 1);
    } else {
      QCOMPARE(Display(file), 0);
      QCOMPARE(Display(QStringLiteral("first.png")), 0);
    }
    const int decodes = m_map.pictures->Counts().decodes;
    QCOMPARE(Display(file), 0);
    QCOMPARE(m_map.pictures->Counts().decodes, decodes);  // from the cache

    PictureBox afresh;
    afresh.resize(m_map.window->Picture()->size());
    afresh.PaintPicture(LoadMapPicture(QStringLiteral("first.png"), area));
    afresh.PaintPicture(LoadMapPicture(file, area));
    QCOMPARE(Grabbed(*m_map.window->Picture()), Grabbed(afresh));
  }

  // A picture asked for while the worker decodes it comes from that decode: the request waits
  // for it and decodes nothing itself.
  void waitsForTheWorkersDecode() {
    HeldDecode held(*m_map.pictures, QStringLiteral("large.png"));
    m_map.pictures->Prefetch({QStringLiteral("large.png")}, m_map.window->Picture()->DrawingSize());
    QVERIFY(held.WaitUntilStarted());
    std::unique_ptr<QThread> releaser(QThread::create([&] {
      const QDeadlineTimer deadline(10000);
      while (m_map.pictures->Counts().waits == 0 && !deadline.hasExpired()) {
        QThread::msleep(1);
      }
      held.Release();
    }));
    releaser->start();
    QCOMPARE(Display(QStringLiteral("large.png")), 0);
    releaser->wait();
    QVERIFY(!held.TimedOut());
    const MapPictureCache::Statistics counts = m_map.pictures->Counts();
    QCOMPARE(counts.waits, 1);
    QCOMPARE(counts.prefetchDecodes, 1);
    QCOMPARE(counts.decodes, 0);
  }

  // While the worker is held in one decode, a picture whose decode waits behind it is decoded
  // by the request itself, at once; a later prefetch drops what is queued and no longer asked
  // for, and the worker goes on with what is.
  void aBusyWorkerDelaysNoOtherPicture() {
    const QSize area = m_map.window->Picture()->DrawingSize();
    {
      HeldDecode held(*m_map.pictures, QStringLiteral("large.png"));
      m_map.pictures->Prefetch(
          {QStringLiteral("large.png"), QStringLiteral("small.png"), QStringLiteral("first.png")},
          area);
      QVERIFY(held.WaitUntilStarted());
      QCOMPARE(Display(QStringLiteral("small.png")), 0);
      QVERIFY(!held.Finished());
      QCOMPARE(m_map.pictures->Counts().decodes, 1);
      QCOMPARE(m_map.pictures->Counts().waits, 0);
      m_map.pictures->Prefetch({QStringLiteral("hole.png")}, area);  // first.png is dropped
      held.Release();
    }
    QCOMPARE(m_map.pictures->Counts().prefetchDecodes, 2);  // large.png and hole.png
    QCOMPARE(Display(QStringLiteral("hole.png")), 0);
    QCOMPARE(Display(QStringLiteral("first.png")), 0);
    QCOMPARE(m_map.pictures->Counts().decodes, 2);  // small.png and first.png
  }

  // The worker keeps nothing of a picture that fails, and decodes none kept already; the
  // request then reads the file itself and fails as without the worker.
  void prefetchesThatFailOrAreNotNeeded() {
    QVERIFY(WriteBytes(QStringLiteral("MAPDATA/bad.png"), "no picture here\r\n"));
    QCOMPARE(Display(QStringLiteral("small.png")), 0);
    m_map.pictures->Prefetch({QStringLiteral("bad.png"), QStringLiteral("gone.png"),
                              QStringLiteral("small.png"), QString()},
                             m_map.window->Picture()->DrawingSize());
    m_map.pictures->WaitForPrefetches();
    QCOMPARE(m_map.pictures->Counts().prefetchDecodes, 0);
    QCOMPARE(m_map.pictures->Counts().kept, 1);
    QCOMPARE(Display(QStringLiteral("bad.png")), 481);
    QCOMPARE(Display(QStringLiteral("gone.png")), 53);
    QCOMPARE(Display(QString()), 481);
  }

  // The capacity counts the stretched pictures' bytes; the least recently used goes first.
  void capacityInPictureBytes() {
    const QSize area = m_map.window->Picture()->DrawingSize();
    const qint64 picture = qint64(area.width()) * area.height() * 4;
    MapPictureCache pictures(2 * picture);
    MapWindow window(*m_map.host, pictures);
    for (const char* file :
         {"small.png", "large.png", "small.png", "hole.png", "small.png", "large.png"}) {
      window.DisplayMap(QStringLiteral("400"), QStringLiteral("300"), QString::fromLatin1(file));
    }
    // small, large, (small kept), hole pushes large out, (small kept), large again.
    QCOMPARE(pictures.Counts().decodes, 4);
    QCOMPARE(pictures.Counts().kept, 2);
    QCOMPARE(pictures.Counts().keptBytes, 2 * picture);
  }

 private:
  bool Write(const QString& name, const QImage& image, const char* format) {
    const QString path = QStringLiteral("MAPDATA/") + name;
    return image.save(path, format) && m_folder->Backdate(path);
  }

  int Display(const QString& file, const QString& maxX = QStringLiteral("400")) {
    return ErrorOf([&] { m_map.window->DisplayMap(maxX, QStringLiteral("300"), file); });
  }

  std::unique_ptr<WorkingFolder> m_folder;
  TestMapWindowParts m_map;
};

QTEST_MAIN(TestMapPictureCache)
#include "test_map_picture_cache.moc"
