// The mark that a write in place leaves while it runs: what an interruption leaves behind is
// found and given back, a stale mark is told from a torn file, and no copy is ever left over.

#include "core/content_digest.h"
#include "core/posix_file.h"
#include "core/save_mark.h"
#include "core/state_folder.h"
#include "core/whole_file_write.h"
#include "support/bytes.h"
#include "support/error_of.h"
#include "support/stopped_write.h"
#include "support/unprivileged_row.h"
#include "support/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

const QByteArray kOld = "forest01,1,2,3,4\r\nport_town,5,6,7,8\r\n";
const QByteArray kNew = "forest01,1,2,3,4\r\nPORT_TOWN,5,6,7,8,9\r\n";

// What the file holds when the write stops.
enum class Left {
  Old,         // the write had not begun on the file
  New,         // the write was complete; only the mark's removal was missing
  NewStart,    // the new bytes over the start, the old bytes after them: the old size
  NewUncut,    // every new byte written, the end not cut yet: a size of neither
  MarkCut,     // the file torn, but the mark itself short: the file was never written
  MarkGarbled  // the file torn, and the mark's header cut short
};

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

ino_t InodeOf(const QString& path) {
  struct stat status {};
  ::stat(QFile::encodeName(path).constData(), &status);
  return status.st_ino;
}

// Leaves `path`, which holds kOld, as a write of kNew in place that stopped at `left` leaves
// it. Returns the mark's path.
QString StopWriteInPlace(const QString& path, Left left) {
  QByteArray now = kOld;
  switch (left) {
    case Left::Old:
      break;
    case Left::New:
      now = kNew;
      break;
    case Left::NewStart:
    case Left::MarkCut:
    case Left::MarkGarbled:
      now = kNew.first(kOld.size());
      break;
    case Left::NewUncut:
      now = kNew + "\0\0"_qba;
      break;
  }
  const QString mark = LeaveStoppedWrite(path, kNew, now);
  if (left == Left::MarkCut) {
    ::truncate(QFile::encodeName(mark).constData(), QFileInfo(mark).size() - 3);
  } else if (left == Left::MarkGarbled) {
    WriteBytes(mark, "mobloc save in progress\nscr");
  }
  return mark;
}

}  // namespace

Q_DECLARE_METATYPE(Left)

class TestSaveMark : public QObject {
  Q_OBJECT

  std::optional<WorkingFolder> m_folder;

  QString Script() const { return m_folder->FilePath(QStringLiteral("script.txt")); }
  QString Link() const { return m_folder->FilePath(QStringLiteral("link.txt")); }

  // The script with a second hard link, holding kOld.
  bool MakeLinkedScript() const {
    return WriteBytes(Script(), kOld) && ::link(QFile::encodeName(Script()).constData(),
                                                QFile::encodeName(Link()).constData()) == 0;
  }

 private slots:
  void init() { QVERIFY(m_folder.emplace().IsValid()); }
  void cleanup() { m_folder.reset(); }

  // A mark's digests are read back from the file a piece at a time, the content's digest is
  // made from pieces at the same time: both give the same digest, on either side of a piece's
  // end, and any change of a byte or of the length gives another.
  void digestsAgree_data() {
    QTest::addColumn<qsizetype>("size");
    for (const qsizetype size : {qsizetype{0}, qsizetype{1}, kDigestPiece - 1, kDigestPiece,
                                 kDigestPiece + 1, 4 * kDigestPiece + 3}) {
      QTest::addRow("%lld bytes", static_cast<long long>(size)) << size;
    }
  }
  void digestsAgree() {
    QFETCH(qsizetype, size);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
      bytes[i] = static_cast<char>((i * 7919) >> 3);
    }
    const QString path = m_folder->FilePath(QStringLiteral("content"));
    QVERIFY(WriteBytes(path, "head" + bytes));
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    QVERIFY(file.valid());
    const QByteArray digest = ContentDigest(bytes);
    QCOMPARE(digest.size(), 64);
    QCOMPARE(ContentDigestOf(file.fd(), 4, size), std::optional<QByteArray>(digest));
    QCOMPARE(ContentDigestOf(file.fd(), 4, size + 1), std::nullopt);
    QVERIFY(ContentDigest(bytes + 'x') != digest);
    if (size > 0) {
      QByteArray changed = bytes;
      changed[size - 1] = static_cast<char>(changed[size - 1] ^ 1);
      QVERIFY(ContentDigest(changed) != digest);
    }
  }

  // Only a file that holds neither its old content nor the new one is reported; a stale mark
  // is passed over, and removed when asked.
  void findsOnlyTornFiles_data() {
    QTest::addColumn<Left>("left");
    QTest::addColumn<bool>("torn");
    QTest::addColumn<bool>("staleRemoved");
    QTest::newRow("not begun") << Left::Old << false << true;
    QTest::newRow("complete") << Left::New << false << true;
    QTest::newRow("new bytes over the start") << Left::NewStart << true << false;
    QTest::newRow("new bytes, end not cut") << Left::NewUncut << true << false;
    QTest::newRow("mark cut short") << Left::MarkCut << false << true;
    QTest::newRow("header cut short") << Left::MarkGarbled << false << true;
  }
  void findsOnlyTornFiles() {
    QFETCH(Left, left);
    QFETCH(bool, torn);
    QFETCH(bool, staleRemoved);
    QVERIFY(MakeLinkedScript());
    const QString mark = StopWriteInPlace(Script(), left);
    QCOMPARE(mark, m_folder->FilePath(QStringLiteral(".script.txt.mobloc-save")));
    const QByteArray held = ReadBytes(Script());

    // The check's look removes nothing.
    const std::optional<InterruptedSave> found = FindInterruptedSave(Script(), false);
    QCOMPARE(found.has_value(), torn);
    QVERIFY(QFile::exists(mark));
    if (torn) {
      QCOMPARE(found->script, Script());
      QCOMPARE(found->markPath, mark);
    }
    QCOMPARE(FindInterruptedSave(Script(), true).has_value(), torn);
    QCOMPARE(QFile::exists(mark), !staleRemoved);
    QCOMPARE(ReadBytes(Script()), held);
  }

  // Restoring writes the old content back in place, under every name, and takes the mark
  // away; keeping the file takes the mark away and nothing else.
  void restoreOrKeep_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("restore") << true;
    QTest::newRow("keep") << false;
  }
  void restoreOrKeep() {
    QFETCH(bool, restore);
    QVERIFY(MakeLinkedScript());
    const ino_t inode = InodeOf(Script());
    QVERIFY(!StopWriteInPlace(Script(), Left::NewStart).isEmpty());
    const QByteArray torn = ReadBytes(Script());
    const std::optional<InterruptedSave> found = FindInterruptedSave(Script(), true);
    QVERIFY(found);
    if (restore) {
      QCOMPARE(ErrorOf([&] { RestoreInterruptedSave(*found); }), 0);
    } else {
      DiscardInterruptedSave(*found);
    }
    const QByteArray expected = restore ? kOld : torn;
    QCOMPARE(ReadBytes(Script()), expected);
    QCOMPARE(ReadBytes(Link()), expected);
    QCOMPARE(InodeOf(Script()), inode);
    QCOMPARE(Entries(m_folder->Path()),
             (QStringList{QStringLiteral("link.txt"), QStringLiteral("script.txt")}));
    QVERIFY(!FindInterruptedSave(Script(), false));
  }

  // One mark per script: the next save in place takes the place of a mark left before and
  // removes it once it is done; nothing piles up, however often the file is saved.
  void marksNeverPileUp() {
    QVERIFY(MakeLinkedScript());
    QVERIFY(!StopWriteInPlace(Script(), Left::NewStart).isEmpty());
    for (int round = 0; round < 3; ++round) {
      const QByteArray bytes = round % 2 == 0 ? kNew : kOld;
      QCOMPARE(ErrorOf([&] { WriteWholeFile(Script(), bytes, LinkRule::Follow); }), 0);
      QCOMPARE(ReadBytes(Link()), bytes);
      QCOMPARE(Entries(m_folder->Path()),
               (QStringList{QStringLiteral("link.txt"), QStringLiteral("script.txt")}));
    }
    QCOMPARE(Entries(m_folder->StateHome()), QStringList());
  }

  // A folder that takes no new files: a writable script in it is written in place, its mark
  // kept in the state folder, where a look for an interrupted write finds it too. A mark there
  // that names another file is not this script's.
  void folderTakingNoNewFiles_data() {
    QTest::addColumn<bool>("interrupted");
    QTest::newRow("written in place") << false;
    QTest::newRow("interrupted, mark in the state folder") << true;
  }
  void folderTakingNoNewFiles() {
    QFETCH(bool, interrupted);
    MOBLOC_RUN_ROW_UNPRIVILEGED();
    const QString folder = m_folder->FilePath(QStringLiteral("locked"));
    QVERIFY(m_folder->MakeFolder(QStringLiteral("locked")));
    const QString script = folder + QStringLiteral("/s3.txt");
    QVERIFY(WriteBytes(script, kOld));
    QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::WriteOther));
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const auto unlock = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
    const ino_t inode = InodeOf(script);
    const QString saves = StateFolder() + QStringLiteral("/saves");

    if (!interrupted) {
      QCOMPARE(ErrorOf([&] { WriteWholeFile(script, kNew, LinkRule::Replace); }), 0);
      QCOMPARE(ReadBytes(script), kNew);
      QCOMPARE(InodeOf(script), inode);
      QCOMPARE(Entries(folder), QStringList{QStringLiteral("s3.txt")});
      QCOMPARE(Entries(saves), QStringList());
      return;
    }
    const QString mark = StopWriteInPlace(script, Left::NewStart);
    QCOMPARE(QFileInfo(mark).absolutePath(), saves);
    QCOMPARE(Entries(folder), QStringList{QStringLiteral("s3.txt")});
    // Another script's mark under this script's name is no mark of this one.
    const QString other = m_folder->FilePath(QStringLiteral("other.txt"));
    QVERIFY(WriteBytes(other, kOld));
    const QByteArray own = ReadBytes(mark);
    QVERIFY(WriteBytes(
        mark, QByteArray(own).replace(QFile::encodeName(script), QFile::encodeName(other))));
    QVERIFY(!FindInterruptedSave(script, true));
    QVERIFY(WriteBytes(mark, own));
    const std::optional<InterruptedSave> found = FindInterruptedSave(script, true);
    QVERIFY(found);
    QCOMPARE(found->markPath, mark);
    QCOMPARE(ErrorOf([&] { RestoreInterruptedSave(*found); }), 0);
    QCOMPARE(ReadBytes(script), kOld);
    QCOMPARE(Entries(saves), QStringList());
  }
};

QTEST_GUILESS_MAIN(TestSaveMark)
#include "test_save_mark.moc"
