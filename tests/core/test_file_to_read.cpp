#include "core/file_to_read.h"
#include "core/runtime_error.h"
#include "support/bytes.h"
#include "support/error_of.h"
#include "support/working_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include <optional>
#include <utility>

using namespace mobloc;
using mobloc::test::ErrorOf;
using mobloc::test::WorkingFolder;
using mobloc::test::WriteBytes;

namespace {

// What the path handed to the reader names.
enum class Target {
  EmptyPath,
  NoFolder,      // a file in a folder that does not exist
  Missing,       // a file that does not exist in a folder that does
  DanglingLink,  // a symbolic link to a file that does not exist
  Folder,
  Pipe,
  Device,      // a symbolic link to /dev/zero, which never ends
  Regular,     // five bytes
  LinkToFile,  // a symbolic link to the five bytes
};

constexpr qint64 kNoLimit = -1;
const QByteArray kFiveBytes("a,b\r\n");

}  // namespace

Q_DECLARE_METATYPE(Target)

class TestFileToRead : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(m_folder.emplace().IsValid()); }

  // Each reader's numbers for each thing that keeps a path from being read, side by side; the
  // same check gives them all, and nothing but a regular file (or a link to one) is opened.
  // The error's detail is the path: the start-up failure's line shows it as the file's name.
  void errorsOfEachReader_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("script");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("picture");
    QTest::newRow("empty path") << Target::EmptyPath << kNoLimit << 52 << 53 << 52;
    QTest::newRow("no folder") << Target::NoFolder << kNoLimit << 76 << 53 << 76;
    QTest::newRow("missing file") << Target::Missing << kNoLimit << 53 << 53 << 53;
    QTest::newRow("link to nothing") << Target::DanglingLink << kNoLimit << 53 << 53 << 53;
    QTest::newRow("folder") << Target::Folder << kNoLimit << 75 << 75 << 481;
    QTest::newRow("pipe") << Target::Pipe << kNoLimit << 75 << 75 << 75;
    QTest::newRow("device") << Target::Device << kNoLimit << 75 << 75 << 75;
    QTest::newRow("larger than the limit") << Target::Regular << qint64(4) << 7 << 7 << 7;
    QTest::newRow("as large as the limit") << Target::Regular << qint64(5) << 0 << 0 << 0;
    QTest::newRow("no limit") << Target::Regular << kNoLimit << 0 << 0 << 0;
    QTest::newRow("link to a file") << Target::LinkToFile << kNoLimit << 0 << 0 << 0;
  }

  void errorsOfEachReader() {
    QFETCH(Target, target);
    QFETCH(qint64, maxBytes);
    QFETCH(int, script);
    QFETCH(int, table);
    QFETCH(int, picture);
    const QString path = Make(target);

    const std::pair<const ReadErrors*, int> readers[] = {{&kScriptReadErrors, script},
                                                         {&kTableReadErrors, table},
                                                         {&kMapPictureReadErrors, picture}};
    for (const auto& [errors, expected] : readers) {
      QFile file(path);
      QString detail;
      QCOMPARE(ErrorOf([&] { OpenToRead(file, *errors, maxBytes); }, &detail), expected);
      QCOMPARE(file.isOpen(), expected == 0);
      // The detail names the file, as a message shows it.
      if (expected == err::kOutOfMemory) {
        QCOMPARE(detail, path + QStringLiteral(": 5 bytes"));
      } else if (expected != 0) {
        QCOMPARE(detail, path);
      }
      if (expected == 0) {
        QCOMPARE(file.readAll(), kFiveBytes);
      }
      QCOMPARE(ErrorOf([&] { ReadWholeFile(path, *errors, maxBytes); }), expected);
    }
  }

  // The bytes as they come, not as many as the size says: a file of /proc has the size 0 and
  // is read whole, and the limit holds for what is read, not for that size.
  void readsWhatComes() {
    const QString status = QStringLiteral("/proc/self/status");
    QFile probe(status);
    if (!probe.open(QIODevice::ReadOnly) || probe.size() != 0) {
      QSKIP("no /proc file whose size is 0");
    }
    const QByteArray bytes = ReadWholeFile(status, kTableReadErrors, kNoLimit);
    QVERIFY(bytes.startsWith("Name:"));
    QVERIFY(bytes.endsWith('\n'));
    QCOMPARE(ErrorOf([&] { ReadWholeFile(status, kTableReadErrors, 16); }), err::kOutOfMemory);

    QCOMPARE(ReadWholeFile(Make(Target::Regular), kScriptReadErrors, kNoLimit), kFiveBytes);
  }

 private:
  QString Make(Target target) {
    const QDir dir(m_folder->Path());
    const QString file = dir.filePath(QStringLiteral("file.txt"));
    const auto writeFile = [&] { WriteBytes(file, kFiveBytes); };
    switch (target) {
      case Target::EmptyPath:
        return {};
      case Target::NoFolder:
        return dir.filePath(QStringLiteral("none/file.txt"));
      case Target::Missing:
        return file;
      case Target::DanglingLink: {
        const QString link = dir.filePath(QStringLiteral("dangling.txt"));
        QFile::link(QStringLiteral("nothing.txt"), link);
        return link;
      }
      case Target::Folder:
        dir.mkdir(QStringLiteral("folder.txt"));
        return dir.filePath(QStringLiteral("folder.txt"));
      case Target::Pipe: {
        const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
        ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
        return pipe;
      }
      case Target::Device: {
        const QString link = dir.filePath(QStringLiteral("zero.txt"));
        QFile::link(QStringLiteral("/dev/zero"), link);
        return link;
      }
      case Target::Regular:
        writeFile();
        return file;
      case Target::LinkToFile: {
        writeFile();
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        QFile::link(QStringLiteral("file.txt"), link);
        return link;
      }
    }
    return {};
  }

  std::optional<WorkingFolder> m_folder;
};

QTEST_GUILESS_MAIN(TestFileToRead)
#include "test_file_to_read.moc"
