// What the store takes for a file changed by another program since it was loaded or saved,
// and how Save and AppendLine treat a symbolic link found in the file's place.

#include "support/bytes.h"
#include "support/error_of.h"
#include "support/working_folder.h"

#include "script/script_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

// What happens at the script's path between the load and the check.
enum class Change {
  None,
  SameBytesAgain,   // the same bytes written into the file again: a new modification time
  ByteChanged,      // one byte changed in place, the size kept, at once after the load
  Grown,            // a line appended
  Emptied,          // cut to nothing
  RenamedOver,      // another file with other bytes renamed over it
  RenamedOverSame,  // another file with the same bytes renamed over it
  Deleted,          // the name removed
  LinkToCopy,       // the name removed and a link to a copy of the same bytes put there
  DanglingLink,     // the name removed and a link to nothing put there
  Folder,           // the name removed and a folder made there
  Fifo,             // the name removed and a named pipe made there
  TargetDeleted,    // (loaded through a link) the file the link leads to removed
};

const QByteArray kLoaded = "a,1,2,3,4\r\nb,1,2,3,4\r\nc,1,2,3,4\r\n";
const QByteArray kOther = "x,9,9,9,9\r\n";

bool Link(const QString& target, const QString& path) {
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

}  // namespace

Q_DECLARE_METATYPE(Change)

class TestChangedOnDisk : public QObject {
  Q_OBJECT

  std::optional<WorkingFolder> m_folder;

  // Writes `bytes` to `name` and renames it over `path`.
  bool RenameOver(const QString& name, const QByteArray& bytes, const QString& path) {
    WriteBytes(m_folder->FilePath(name), bytes);
    return ::rename(QFile::encodeName(m_folder->FilePath(name)).constData(),
                    QFile::encodeName(path).constData()) == 0;
  }

  // Makes `change` at `path`; `file` is what the path leads to (itself, or a link's target).
  bool Make(Change change, const QString& path, const QString& file) {
    switch (change) {
      case Change::None:
        return true;
      case Change::SameBytesAgain:
        WriteBytes(file, kLoaded);
        return true;
      case Change::ByteChanged: {
        QByteArray changed = kLoaded;
        changed[0] = 'z';
        WriteBytes(file, changed);
        return true;
      }
      case Change::Grown:
        WriteBytes(file, kLoaded + kOther);
        return true;
      case Change::Emptied:
        WriteBytes(file, QByteArray());
        return true;
      case Change::RenamedOver:
        return RenameOver(QStringLiteral("other.txt"), kOther, path);
      case Change::RenamedOverSame:
        return RenameOver(QStringLiteral("other.txt"), kLoaded, path);
      case Change::Deleted:
        return QFile::remove(path);
      case Change::LinkToCopy:
        WriteBytes(m_folder->FilePath(QStringLiteral("copy.txt")), kLoaded);
        return QFile::remove(path) && Link(m_folder->FilePath(QStringLiteral("copy.txt")), path);
      case Change::DanglingLink:
        return QFile::remove(path) && Link(m_folder->FilePath(QStringLiteral("nowhere.txt")), path);
      case Change::Folder:
        return QFile::remove(path) && QDir(m_folder->Path()).mkdir(QFileInfo(path).fileName());
      case Change::Fifo:
        return QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
      case Change::TargetDeleted:
        return QFile::remove(file);
    }
    return false;
  }

 private slots:
  void init() { QVERIFY(m_folder.emplace().IsValid()); }
  void cleanup() { m_folder.reset(); }

  void changeAfterLoad_data() {
    QTest::addColumn<bool>("throughLink");  // the script was opened through a symbolic link
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("changed");
    const struct {
      const char* name;
      Change change;
      bool file;  // opened as a file
      bool link;  // opened through a link
    } rows[] = {
        {"untouched", Change::None, false, false},
        {"same bytes written again", Change::SameBytesAgain, false, false},
        {"one byte changed, same size", Change::ByteChanged, true, true},
        {"grown", Change::Grown, true, true},
        {"emptied", Change::Emptied, true, true},
        {"other bytes renamed over it", Change::RenamedOver, true, true},
        {"same bytes renamed over it", Change::RenamedOverSame, false, false},
        // Written afresh by the save.
        {"deleted", Change::Deleted, false, false},
        // A link put in the file's place, or turned elsewhere.
        {"link to a copy put there", Change::LinkToCopy, true, true},
        {"link to nothing put there", Change::DanglingLink, true, true},
        // Refused by the save; the check must not wait on the pipe.
        {"folder put there", Change::Folder, false, false},
        {"named pipe put there", Change::Fifo, false, false},
    };
    for (const auto& row : rows) {
      QTest::addRow("file, %s", row.name) << false << row.change << row.file;
      QTest::addRow("link, %s", row.name) << true << row.change << row.link;
    }
    // The link stays and leads nowhere: the save writes the file afresh where it leads.
    QTest::newRow("link, its file deleted") << true << Change::TargetDeleted << false;
  }
  void changeAfterLoad() {
    QFETCH(bool, throughLink);
    QFETCH(Change, change);
    QFETCH(bool, changed);
    const QString path = m_folder->FilePath(QStringLiteral("script.txt"));
    QString file = path;
    if (throughLink) {
      file = m_folder->FilePath(QStringLiteral("target.txt"));
      QVERIFY(Link(file, path));
    }
    WriteBytes(file, kLoaded);
    ScriptStore store;
    store.SetCurrentPath(path);
    store.Load(path);
    QVERIFY(!store.ChangedOnDisk());

    QVERIFY(Make(change, path, file));
    QCOMPARE(store.ChangedOnDisk(), changed);
  }

  // After a write through the store, what it wrote is what it knows to be there.
  void writesUpdateWhatIsKnown_data() {
    QTest::addColumn<QString>("written");  // the name written by save as; "" for save
    QTest::newRow("save") << QString();
    QTest::newRow("save as, the same name") << QStringLiteral("script.txt");
    QTest::newRow("save as, another hard link of it") << QStringLiteral("second.txt");
    QTest::newRow("save as, a symbolic link to it") << QStringLiteral("alias.txt");
    // The open file still holds what was loaded.
    QTest::newRow("save as, another file") << QStringLiteral("copy.txt");
  }
  void writesUpdateWhatIsKnown() {
    QFETCH(QString, written);
    const QString path = m_folder->FilePath(QStringLiteral("script.txt"));
    WriteBytes(path, "// comment\r\n" + kLoaded);
    QCOMPARE(
        ::link(QFile::encodeName(path).constData(),
               QFile::encodeName(m_folder->FilePath(QStringLiteral("second.txt"))).constData()),
        0);
    QVERIFY(Link(path, m_folder->FilePath(QStringLiteral("alias.txt"))));
    ScriptStore store;
    store.SetCurrentPath(path);
    store.Load(path);
    store.SetLine(1, QStringLiteral("B,1,2,3,4"));
    if (written.isEmpty()) {
      store.Save();
    } else {
      store.SaveTo(m_folder->FilePath(written));
    }
    const bool wroteOpenFile = written != QStringLiteral("copy.txt");
    QCOMPARE(ReadBytes(path) == "a,1,2,3,4\r\nB,1,2,3,4\r\nc,1,2,3,4\r\n", wroteOpenFile);
    QVERIFY(!store.ChangedOnDisk());
    // A second save asks nothing either, and a change after it is seen.
    store.Save();
    QVERIFY(!store.ChangedOnDisk());
    WriteBytes(path, kOther);
    QVERIFY(store.ChangedOnDisk());
  }

  void otherWritesAndLoads() {
    const QString path = m_folder->FilePath(QStringLiteral("script.txt"));
    WriteBytes(path, kLoaded);
    ScriptStore store;
    store.SetCurrentPath(path);
    // Nothing read yet: a file there is one the store does not know.
    QVERIFY(store.ChangedOnDisk());
    store.Load(path);
    QVERIFY(!store.ChangedOnDisk());
    // An appended line is in the file but not in the store, until the load that follows.
    store.AppendLine(QStringLiteral("d,1,2,3,4"));
    QVERIFY(store.ChangedOnDisk());
    store.Load(path);
    QVERIFY(!store.ChangedOnDisk());
    // Another path: its file was never read.
    const QString other = m_folder->FilePath(QStringLiteral("other.txt"));
    WriteBytes(other, kLoaded);
    store.SetCurrentPath(other);
    QVERIFY(store.ChangedOnDisk());
    // A load that fails leaves nothing known.
    WriteBytes(path, QByteArray("\xFF\xFF"));
    QVERIFY(QFile::resize(path, ScriptStore::kMaxFileBytes + 1));
    store.SetCurrentPath(path);
    QVERIFY(ErrorOf([&] { store.Load(path); }) != 0);
    QVERIFY(store.ChangedOnDisk());
  }

  // A link put where the load found a file is replaced, never written through, by a save and
  // by an append alike (the append's file holds what the link led to, then the line); a link
  // that was there at the load is followed and stays.
  void writeOverLink_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("append");
    QTest::addColumn<bool>("dangling");  // the link put in place leads nowhere
    QTest::newRow("save, file at the load") << false << false << false;
    QTest::newRow("save, link at the load") << true << false << false;
    QTest::newRow("append, file at the load") << false << true << false;
    QTest::newRow("append, file at the load, link to nothing") << false << true << true;
    QTest::newRow("append, link at the load") << true << true << false;
  }
  void writeOverLink() {
    QFETCH(bool, throughLink);
    QFETCH(bool, append);
    QFETCH(bool, dangling);
    const QString path = m_folder->FilePath(QStringLiteral("script.txt"));
    const QString target = m_folder->FilePath(QStringLiteral("target.txt"));
    const QString elsewhere = m_folder->FilePath(QStringLiteral("elsewhere.txt"));
    WriteBytes(throughLink ? target : path, kLoaded);
    if (throughLink) {
      QVERIFY(Link(target, path));
    }
    if (!dangling) {
      WriteBytes(elsewhere, kOther);
    }
    ScriptStore store;
    store.SetCurrentPath(path);
    store.Load(path);
    store.SetLine(0, QStringLiteral("A,1,2,3,4"));
    const QByteArray written =
        append ? kLoaded + "d,1,2,3,4\r\n" : QByteArray("A,1,2,3,4\r\nb,1,2,3,4\r\nc,1,2,3,4\r\n");
    if (!throughLink) {
      // Someone else's link to someone else's file.
      QVERIFY(QFile::remove(path));
      QVERIFY(Link(elsewhere, path));
      QVERIFY(store.ChangedOnDisk());
    }
    if (append) {
      store.AppendLine(QStringLiteral("d,1,2,3,4"));
    } else {
      store.Save();
    }
    QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
    if (throughLink || !append) {
      QCOMPARE(ReadBytes(path), written);
    } else {
      QCOMPARE(ReadBytes(path), (dangling ? QByteArray() : kOther) + "d,1,2,3,4\r\n");
    }
    QCOMPARE(ReadBytes(elsewhere), dangling ? QByteArray("<unreadable>") : kOther);
    if (throughLink) {
      QCOMPARE(ReadBytes(target), written);
    }
    QCOMPARE(store.ChangedOnDisk(), append);
    // Nothing but the script and the files made above.
    QStringList names{QStringLiteral("script.txt")};
    if (!dangling) {
      names.prepend(QStringLiteral("elsewhere.txt"));
    }
    if (throughLink) {
      names.append(QStringLiteral("target.txt"));
    }
    QCOMPARE(QDir(m_folder->Path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             names);
  }
};

QTEST_GUILESS_MAIN(TestChangedOnDisk)
#include "test_changed_on_disk.moc"
