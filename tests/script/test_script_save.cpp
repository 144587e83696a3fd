/*
 * Tests what saving and appending through ScriptStore leave on disk, above all when they fail. A
 * test writes a small file into a folder made for that one run, points a store at a path, edits or
 * appends, then compares the error number and the exact bytes with the expected ones. The failures
 * are provoked with missing folders, a folder in place of a file, a limit on file size and
 * /dev/full. The rule for the failing cases is that the old file stays whole and nothing
 * half-written remains. Both save tests run their rows once per layout.
 */
#include "support/bytes.h"
#include "support/error_of.h"
#include "support/file_size_limit.h"
#include "support/working_folder.h"

#include "core/runtime_error.h"
#include "script/script_fixtures.h"
#include "script/script_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

// Names the destination of a failing write. EmptyPath and FullDiskLarge occur in save rows alone,
// DevFull and FullDiskNew in append rows alone. A new value needs its own branch in the test that
// uses it, since both tests otherwise fall back to the existing file.
enum class Target {
  EmptyPath,
  MissingFolder,
  Folder,
  FullDisk,
  FullDiskLarge,
  DevFull,
  FullDiskNew
};

// The save rows are built by looping over this list. A layout added here also needs its own suffix
// from NameOf, or two rows would share a name.
constexpr SaveLayout kLayouts[] = {SaveLayout::DataLines, SaveLayout::KeepLayout};

const char* NameOf(SaveLayout layout) {
  return layout == SaveLayout::KeepLayout ? ", keeping comments" : "";
}

}  // namespace

// The macro specialises a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(SaveLayout)

class TestScriptSave : public QObject {
  Q_OBJECT

  std::optional<WorkingFolder> m_folder;

 private slots:
  // QTest calls init and cleanup around each data row, so no row sees files that another one
  // wrote.
  void init() { QVERIFY(m_folder.emplace().IsValid()); }
  void cleanup() { m_folder.reset(); }

  void unmappableCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<SaveLayout>("layout");
    for (const SaveLayout layout : kLayouts) {
      QTest::addRow("wave dash U+301C%s", NameOf(layout)) << QString(QChar(0x301C)) << layout;
      QTest::addRow("yen sign U+00A5%s", NameOf(layout)) << QString(QChar(0x00A5)) << layout;
    }
  }
  // Puts the character in slot 2 and expects Save, SaveTo and AppendLine to refuse it in turn.
  // None of the three may alter s.txt or leave new.txt behind.
  void unmappableCharacter() {
    QFETCH(QString, text);
    QFETCH(SaveLayout, layout);
    const QByteArray original = "a\r\nb\r\nc\r\n";
    const QString path = m_folder->WriteFixture(QStringLiteral("s.txt"), original);
    ScriptStore store;
    store.SetCurrentPath(path);
    store.Load(path);
    store.SetLine(2, QStringLiteral("x") + text);

    // Declared outside the try block so that the line can be compared after the catch.
    std::optional<int> line;
    try {
      store.Save(layout);
      QFAIL("the save did not fail");
    } catch (const RuntimeError& error) {
      QCOMPARE(error.Number(), err::kUnmappableCharacter);
      line = error.Line();
    }
    QCOMPARE(line, std::optional<int>(3));
    QCOMPARE(ReadBytes(path), original);
    const QString other = m_folder->FilePath(QStringLiteral("new.txt"));
    QCOMPARE(ErrorOf([&] { store.SaveTo(other, layout); }), err::kUnmappableCharacter);
    QVERIFY(!QFileInfo::exists(other));
    QCOMPARE(ErrorOf([&] { store.AppendLine(text); }), err::kUnmappableCharacter);
    QCOMPARE(ReadBytes(path), original);

    // A refused character does not spoil later saves.
    store.SetLine(2, QString::fromUtf8("ｘモ"));
    store.Save(layout);
    // Each of the two characters takes two bytes, so the third line is four bytes and its CR LF.
    QCOMPARE(ReadBytes(path), QByteArray("a\r\nb\r\n\x82\x98\x83\x82\r\n"));
  }

  void failedSaveKeepsFile_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<int>("error");
    QTest::addColumn<SaveLayout>("layout");
    for (const SaveLayout layout : kLayouts) {
      const char* const mode = NameOf(layout);
      QTest::addRow("empty path%s", mode) << Target::EmptyPath << err::kBadFileName << layout;
      QTest::addRow("missing folder%s", mode)
          << Target::MissingFolder << err::kPathNotFound << layout;
      QTest::addRow("target is a folder%s", mode)
          << Target::Folder << err::kPathFileAccess << layout;
      // Small enough to sit in the write buffer until the commit, and large enough to be
      // written straight away.
      QTest::addRow("full disk at commit%s", mode) << Target::FullDisk << err::kDiskFull << layout;
      QTest::addRow("full disk at write%s", mode)
          << Target::FullDiskLarge << err::kDiskFull << layout;
    }
  }
  // Loads source.txt, changes slot 0 and saves to another path where the save must fail. The
  // checks then cover the old target, stray entries in the folder and the state of the store.
  void failedSaveKeepsFile() {
    QFETCH(Target, target);
    QFETCH(int, error);
    QFETCH(SaveLayout, layout);
    // Both lengths must exceed the 64 bytes allowed below, or the save would succeed.
    const int lines = target == Target::FullDiskLarge ? 2000 : 40;
    const QString source = m_folder->WriteFixture(QStringLiteral("source.txt"), Script(lines));
    const QByteArray old = "old\r\n";
    const QString existing = m_folder->WriteFixture(QStringLiteral("target.txt"), old);
    // Made for each row, not just the folder one, because the listing below expects the same three
    // entries every time.
    QVERIFY(QDir(m_folder->Path()).mkdir(QStringLiteral("sub")));
    ScriptStore store;
    store.SetCurrentPath(source);
    store.Load(source);
    store.SetLine(0, QStringLiteral("changed"));

    QString path;
    switch (target) {
      case Target::MissingFolder:
        path = m_folder->FilePath(QStringLiteral("none/target.txt"));
        break;
      case Target::Folder:
        path = m_folder->FilePath(QStringLiteral("sub"));
        break;
      // Both full-disk targets aim at the existing file, so that the check of its old bytes means
      // something.
      default:
        path = target == Target::EmptyPath ? QString() : existing;
        break;
    }
    int got = 0;
    if (target == Target::FullDisk || target == Target::FullDiskLarge) {
      // The limit object lives in this block alone, around the one call, and is gone before the
      // files are read back.
      const FileSizeLimit limit(64);
      QVERIFY(limit.ok());
      got = ErrorOf([&] { store.SaveTo(path, layout); });
    } else {
      got = ErrorOf([&] { store.SaveTo(path, layout); });
    }
    QCOMPARE(got, error);

    QCOMPARE(ReadBytes(existing), old);
    QVERIFY(QFileInfo(m_folder->FilePath(QStringLiteral("sub"))).isDir());
    QVERIFY(!QFileInfo::exists(m_folder->FilePath(QStringLiteral("none"))));
    // No temporary file is left behind.
    QCOMPARE(
        QDir(m_folder->Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList{QStringLiteral("source.txt"), QStringLiteral("sub"),
                     QStringLiteral("target.txt")}));
    // A failed save is not a failed load: the lines, the unsaved edit and the current path stay,
    // and LastLoadFailed remains false, so the caller can try again elsewhere.
    QCOMPARE(store.Count(), lines);
    QCOMPARE(store.GetLine(0), QStringLiteral("changed"));
    QCOMPARE(store.CurrentPath(), source);
    QVERIFY(!store.LastLoadFailed());
  }

  // A break goes in front of the new line only if the file has content and its last byte is
  // neither CR nor LF. Thus "a" gains CR LF before "new", while "a" with LF keeps that LF and gets
  // "new" and CR LF after it. Earlier breaks and comment lines are left as they are.
  void appendLine_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("after");
    const QString line = QStringLiteral("new");
    QTest::newRow("creates the file") << false << QByteArray() << line << QByteArray("new\r\n");
    QTest::newRow("empty file") << true << QByteArray() << line << QByteArray("new\r\n");
    QTest::newRow("ends in CR LF")
        << true << QByteArray("a\r\n") << line << QByteArray("a\r\nnew\r\n");
    QTest::newRow("ends in LF") << true << QByteArray("a\n") << line << QByteArray("a\nnew\r\n");
    QTest::newRow("ends in CR") << true << QByteArray("a\r") << line << QByteArray("a\rnew\r\n");
    QTest::newRow("no final break")
        << true << QByteArray("// c\r\na") << line << QByteArray("// c\r\na\r\nnew\r\n");
    QTest::newRow("code page 932") << true << QByteArray("a\r\n") << QString::fromUtf8("モン")
                                   << QByteArray("a\r\n\x83\x82\x83\x93\r\n");
  }
  void appendLine() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);
    const QString loaded = m_folder->WriteFixture(QStringLiteral("loaded.txt"), "x\r\ny\r\n");
    const QString path = m_folder->FilePath(QStringLiteral("script.txt"));
    if (exists) {
      WriteBytes(path, before);
    }
    // Loads one file and appends to another. This works because Load leaves the current path alone
    // and AppendLine writes to that path.
    ScriptStore store;
    store.Load(loaded);
    store.SetCurrentPath(path);
    store.AppendLine(text);
    QCOMPARE(ReadBytes(path), after);
    // The appended line reaches the file but no slot: there are still two lines, with the end
    // marker in slot 2.
    QCOMPARE(store.Count(), 2);
    QCOMPARE(store.GetLine(1), QStringLiteral("y"));
    QCOMPARE(store.GetLine(2), QStringLiteral("EOF"));
  }

  void failedAppendKeepsFile_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<int>("error");
    QTest::newRow("missing folder") << Target::MissingFolder << err::kPathNotFound;
    QTest::newRow("target is a folder") << Target::Folder << err::kPathFileAccess;
    QTest::newRow("full disk part-way") << Target::FullDisk << err::kDiskFull;
    QTest::newRow("full disk, new file") << Target::FullDiskNew << err::kDiskFull;
    QTest::newRow("/dev/full") << Target::DevFull << err::kDiskFull;
  }
  void failedAppendKeepsFile() {
    QFETCH(Target, target);
    QFETCH(int, error);
    const QByteArray old = "a,1,2,3,4\tmonster\t\"M\" 1001,1,2,3,0";  // no final break
    const QString existing = m_folder->WriteFixture(QStringLiteral("script.txt"), old);
    QVERIFY(QDir(m_folder->Path()).mkdir(QStringLiteral("sub")));
    QString path = existing;
    if (target == Target::MissingFolder) {
      path = m_folder->FilePath(QStringLiteral("none/script.txt"));
    } else if (target == Target::Folder) {
      path = m_folder->FilePath(QStringLiteral("sub"));
    } else if (target == Target::FullDiskNew) {
      path = m_folder->FilePath(QStringLiteral("new.txt"));
    } else if (target == Target::DevFull) {
      // On Linux every write to this device fails for lack of space. Systems without it skip the
      // row.
      if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QSKIP("no /dev/full");
      }
      path = QStringLiteral("/dev/full");
    }
    ScriptStore store;
    store.SetCurrentPath(path);
    // The old content is 34 bytes, so the limit below is 39. Appending needs 2 + 40 + 2 = 44
    // bytes, with a break in front, and 5 fit; a new file needs 42, and 39 fit. Both rows
    // therefore fail part-way through.
    const QString text(40, u'z');
    int got = 0;
    if (target == Target::FullDisk || target == Target::FullDiskNew) {
      // Room for a few bytes of the line, not for all of it.
      const FileSizeLimit limit(static_cast<rlim_t>(old.size()) + 5);
      QVERIFY(limit.ok());
      got = ErrorOf([&] { store.AppendLine(text); });
    } else {
      got = ErrorOf([&] { store.AppendLine(text); });
    }
    QCOMPARE(got, error);
    QCOMPARE(ReadBytes(existing), old);
    // Part of the line would have fitted into the new file, so it must be gone again, not left
    // with a torn line.
    QVERIFY(!QFileInfo::exists(m_folder->FilePath(QStringLiteral("new.txt"))));
    QVERIFY(!QFileInfo::exists(m_folder->FilePath(QStringLiteral("none"))));
    QVERIFY(QFileInfo(m_folder->FilePath(QStringLiteral("sub"))).isDir());
  }
};

QTEST_GUILESS_MAIN(TestScriptSave)
#include "test_script_save.moc"
