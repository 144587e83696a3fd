#include "core/runtime_error.h"
#include "script/script_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>

using namespace mobloc;

namespace {

int ErrorOf(const std::function<void()>& action, QString* detail = nullptr) {
  try {
    action();
  } catch (const RuntimeError& e) {
    if (detail != nullptr) {
      *detail = e.detail();
    }
    return e.number();
  }
  return 0;
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return QByteArray("<unreadable>");
  }
  return file.readAll();
}

QByteArray DataLine(int n) {
  return "map" + QByteArray::number(n) + ",10,20,3,3\tmonster\t\"Mob\" 1001,5,60000,30000,0";
}

// A script of `dataLines` data lines with a comment line before every hundredth.
QByteArray Script(int dataLines) {
  QByteArray bytes;
  bytes.reserve(qsizetype{dataLines} * 64);
  for (int i = 1; i <= dataLines; ++i) {
    if (i % 100 == 1) {
      bytes += "// block\r\n";
    }
    bytes += DataLine(i) + "\r\n";
  }
  return bytes;
}

// Lowers this process's file-size limit for its lifetime, with SIGXFSZ ignored, so that a
// write past the limit fails with EFBIG the way a write to a full disk fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return m_ok; }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_ok = false;
};

enum class Target {
  EmptyPath,
  MissingFolder,
  Folder,
  FullDisk,
  FullDiskLarge,
  DevFull,
  FullDiskNew
};

}  // namespace

class TestScriptStore : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_dir;

  QString Path(const QString& name) const { return m_dir->filePath(name); }

  QString Fixture(const QString& name, const QByteArray& bytes) {
    const QString path = Path(name);
    WriteBytes(path, bytes);
    return path;
  }

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
  }
  void cleanup() { m_dir.reset(); }

  void startsEmpty() {
    ScriptStore store;
    QCOMPARE(store.Count(), 0);
    QVERIFY(store.CurrentPath().isEmpty());
    QVERIFY(!store.LastLoadFailed());
    QVERIFY(store.GetLine(0).isEmpty());
    QVERIFY(store.GetLine(ScriptStore::kSlotCount - 1).isEmpty());
    // No path yet: nothing to write to.
    QCOMPARE(ErrorOf([&] { store.Save(); }), err::kBadFileName);
    QCOMPARE(ErrorOf([&] { store.AppendLine(QStringLiteral("x")); }), err::kBadFileName);
  }

  void slotIndex_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("error");
    QTest::newRow("-1") << -1 << err::kSubscriptOutOfRange;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("9999") << 9999 << 0;
    QTest::newRow("10000") << 10000 << err::kSubscriptOutOfRange;
  }
  void slotIndex() {
    QFETCH(int, index);
    QFETCH(int, error);
    ScriptStore store;
    QCOMPARE(ErrorOf([&] { store.SetLine(index, QStringLiteral("line")); }), error);
    QCOMPARE(ErrorOf([&] { store.GetLine(index); }), error);
    if (error == 0) {
      QCOMPARE(store.GetLine(index), QStringLiteral("line"));
    }
    QCOMPARE(store.Count(), 0);
  }

  void filter_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("only comments and blanks")
        << QByteArray("// one\r\n\r\n/ two\r\n\n//") << QStringList();
    QTest::newRow("one line between comments")
        << QByteArray("// a\r\ndata\r\n// b\r\n") << QStringList{QStringLiteral("data")};
    QTest::newRow("spaces and TAB start data lines")
        << QByteArray("   \r\n\tx\r\n")
        << QStringList{QStringLiteral("   "), QStringLiteral("\tx")};
    QTest::newRow("EOF is an ordinary line")
        << QByteArray("a\r\nEOF\r\nb\r\n")
        << QStringList{QStringLiteral("a"), QStringLiteral("EOF"), QStringLiteral("b")};
    QTest::newRow("CR LF, LF, CR, none") << QByteArray("a\r\nb\nc\rd")
                                         << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                        QStringLiteral("c"), QStringLiteral("d")};
    QTest::newRow("CR CR LF and LF CR")
        << QByteArray("a\r\r\nb\n\rc")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("trailing blanks kept")
        << QByteArray("a \t\r\n") << QStringList{QStringLiteral("a \t")};
    QTest::newRow("slash later in line kept")
        << QByteArray(" //a\r\nb/\r\n")
        << QStringList{QStringLiteral(" //a"), QStringLiteral("b/")};
    QTest::newRow("code page 932")
        << QByteArray("\x83\x82\x83\x93\r\n\x83\x5C\r\n")
        << QStringList{QString::fromUtf8("モン"), QString::fromUtf8("ソ")};
  }
  void filter() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    ScriptStore store;
    QList<int> told;
    store.Load(Fixture(QStringLiteral("s.txt"), bytes), [&](int count) { told.append(count); });
    QCOMPARE(store.Count(), lines.size());
    QVERIFY(!store.LastLoadFailed());
    for (int i = 0; i < lines.size(); ++i) {
      QCOMPARE(store.GetLine(i), lines[i]);
      QCOMPARE(told.value(i), i + 1);
    }
    QCOMPARE(told.size(), lines.size());
    QCOMPARE(store.GetLine(store.Count()), QStringLiteral("EOF"));
    QVERIFY(store.CurrentPath().isEmpty());
  }

  void shorterLoadLeavesStaleSlots() {
    ScriptStore store;
    store.Load(Fixture(QStringLiteral("eight.txt"), Script(8)));
    store.Load(Fixture(QStringLiteral("five.txt"), "a\r\nb\r\nc\r\nd\r\ne\r\n"));
    QCOMPARE(store.Count(), 5);
    QCOMPARE(store.GetLine(4), QStringLiteral("e"));
    QCOMPARE(store.GetLine(5), QStringLiteral("EOF"));
    QCOMPARE(store.GetLine(6), QString::fromLatin1(DataLine(7)));
    QCOMPARE(store.GetLine(7), QString::fromLatin1(DataLine(8)));
    QCOMPARE(store.GetLine(8), QStringLiteral("EOF"));
  }

  void limits_data() {
    QTest::addColumn<int>("dataLines");
    QTest::addColumn<int>("error");
    QTest::newRow("9999") << 9999 << 0;
    QTest::newRow("10000") << 10000 << err::kSubscriptOutOfRange;
    QTest::newRow("10001") << 10001 << err::kSubscriptOutOfRange;
  }
  void limits() {
    QFETCH(int, dataLines);
    QFETCH(int, error);
    const QString path = Fixture(QStringLiteral("big.txt"), Script(dataLines));
    ScriptStore store;
    store.SetCurrentPath(path);
    int told = 0;
    int lastTold = 0;
    QCOMPARE(ErrorOf([&] {
               store.Load(path, [&](int count) {
                 ++told;
                 lastTold = count;
               });
             }),
             error);
    const int stored = qMin(dataLines, ScriptStore::kSlotCount);
    QCOMPARE(store.Count(), stored);
    QCOMPARE(told, stored);
    QCOMPARE(lastTold, stored);
    QCOMPARE(store.GetLine(stored - 1), QString::fromLatin1(DataLine(stored)));
    QCOMPARE(store.LastLoadFailed(), error != 0);
    if (error == 0) {
      QCOMPARE(store.GetLine(stored), QStringLiteral("EOF"));
      return;
    }
    // A partial store never reaches a file.
    const QByteArray before = ReadBytes(path);
    const QString other = Path(QStringLiteral("other.txt"));
    QCOMPARE(ErrorOf([&] { store.Save(); }), err::kLoadIncomplete);
    QCOMPARE(ErrorOf([&] { store.SaveTo(other); }), err::kLoadIncomplete);
    QCOMPARE(ErrorOf([&] { store.AppendLine(QStringLiteral("x")); }), err::kLoadIncomplete);
    QCOMPARE(ReadBytes(path), before);
    QVERIFY(!QFileInfo::exists(other));
    // A later complete load allows writing again.
    store.Load(Fixture(QStringLiteral("small.txt"), "a\r\n"));
    QVERIFY(!store.LastLoadFailed());
    store.SaveTo(other);
    QCOMPARE(ReadBytes(other), QByteArray("a\r\n"));
  }

  void loadErrors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::newRow("missing file") << QStringLiteral("none.txt") << err::kFileNotFound;
    QTest::newRow("missing folder") << QStringLiteral("none/x.txt") << err::kPathNotFound;
    QTest::newRow("folder part is a file")
        << QStringLiteral("good.txt/x.txt") << err::kPathNotFound;
    QTest::newRow("folder") << QStringLiteral("sub") << err::kPathFileAccess;
    QTest::newRow("empty path") << QString() << err::kBadFileName;
  }
  void loadErrors() {
    QFETCH(QString, name);
    QFETCH(int, error);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    ScriptStore store;
    store.Load(Fixture(QStringLiteral("good.txt"), "a\r\nb\r\nc\r\n"));
    int told = 0;
    const QString path = name.isEmpty() ? QString() : Path(name);
    QCOMPARE(ErrorOf([&] { store.Load(path, [&](int) { ++told; }); }), error);
    QCOMPARE(store.Count(), 0);
    QCOMPARE(told, 0);
    QVERIFY(store.LastLoadFailed());
  }

  void roundTripKeepsBytes() {
    const QByteArray input =
        "// header\r\n"
        "map1,1,2,3,4\tmonster\t\"\x83\x82\x83\x93\" 1001,1,2,3,0\r\n"
        "nec\x87\x90 ibm\x81\xE0\n"
        "bad\xA0\xFD\x85\x40\r"
        "ctl\x1A\x1C\x7F\r\n"
        "ext\xFA\x4A kana\xB1\r\n"
        "\r\n"
        "/ single slash\r\n"
        "lead\x81";
    const QByteArray expected =
        "map1,1,2,3,4\tmonster\t\"\x83\x82\x83\x93\" 1001,1,2,3,0\r\n"
        "nec\x87\x90 ibm\x81\xE0\r\n"
        "bad\xA0\xFD\x85\x40\r\n"
        "ctl\x1A\x1C\x7F\r\n"
        "ext\xFA\x4A kana\xB1\r\n"
        "lead\x81\r\n";
    const QString path = Fixture(QStringLiteral("script.txt"), input);
    ScriptStore store;
    store.SetCurrentPath(path);
    store.Load(path);
    QCOMPARE(store.Count(), 6);

    const QString copy = Path(QStringLiteral("copy.txt"));
    store.SaveTo(copy);
    QCOMPARE(ReadBytes(copy), expected);
    QCOMPARE(store.CurrentPath(), path);

    // Putting back the text a line already holds keeps its bytes.
    for (int i = 0; i < store.Count(); ++i) {
      store.SetLine(i, store.GetLine(i));
    }
    store.Save();
    QCOMPARE(ReadBytes(path), expected);

    // Both byte forms decode to the same character, so this text is the line's own.
    store.SetLine(1, QString::fromUtf8("nec≒ ibm≒"));
    store.Save();
    QCOMPARE(ReadBytes(path), expected);

    // A different text is encoded.
    store.SetLine(1, QString::fromUtf8("NEC≒ ibm≒"));
    store.Save();
    QByteArray changed = expected;
    changed.replace("nec\x87\x90", "NEC\x81\xE0");
    QCOMPARE(ReadBytes(path), changed);
  }

  void sentinelAndAboveNeverWritten() {
    const QString path = Fixture(QStringLiteral("s.txt"), "a\r\nb\r\n");
    ScriptStore store;
    store.SetCurrentPath(path);
    store.Load(path);
    store.SetLine(2, QStringLiteral("over the sentinel"));
    store.SetLine(9999, QStringLiteral("far"));
    store.SetLine(0, QStringLiteral("A"));
    QCOMPARE(store.Count(), 2);
    store.Save();
    QCOMPARE(ReadBytes(path), QByteArray("A\r\nb\r\n"));
  }

  void unmappableCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("wave dash U+301C") << QString(QChar(0x301C));
    QTest::newRow("yen sign U+00A5") << QString(QChar(0x00A5));
  }
  void unmappableCharacter() {
    QFETCH(QString, text);
    const QByteArray original = "a\r\nb\r\nc\r\n";
    const QString path = Fixture(QStringLiteral("s.txt"), original);
    ScriptStore store;
    store.SetCurrentPath(path);
    store.Load(path);
    store.SetLine(2, QStringLiteral("x") + text);

    QString detail;
    QCOMPARE(ErrorOf([&] { store.Save(); }, &detail), err::kUnmappableCharacter);
    QCOMPARE(detail, QStringLiteral("line 3"));
    QCOMPARE(ReadBytes(path), original);
    const QString other = Path(QStringLiteral("new.txt"));
    QCOMPARE(ErrorOf([&] { store.SaveTo(other); }), err::kUnmappableCharacter);
    QVERIFY(!QFileInfo::exists(other));
    QCOMPARE(ErrorOf([&] { store.AppendLine(text); }), err::kUnmappableCharacter);
    QCOMPARE(ReadBytes(path), original);

    // A refused character does not spoil later saves.
    store.SetLine(2, QString::fromUtf8("ｘモ"));
    store.Save();
    QCOMPARE(ReadBytes(path), QByteArray("a\r\nb\r\n\x82\x98\x83\x82\r\n"));
  }

  void failedSaveKeepsFile_data() {
    QTest::addColumn<Target>("target");
    QTest::addColumn<int>("error");
    QTest::newRow("empty path") << Target::EmptyPath << err::kBadFileName;
    QTest::newRow("missing folder") << Target::MissingFolder << err::kPathNotFound;
    QTest::newRow("target is a folder") << Target::Folder << err::kPathFileAccess;
    // Small enough to sit in the write buffer until the commit, and large enough to be
    // written straight away.
    QTest::newRow("full disk at commit") << Target::FullDisk << err::kDiskFull;
    QTest::newRow("full disk at write") << Target::FullDiskLarge << err::kDiskFull;
  }
  void failedSaveKeepsFile() {
    QFETCH(Target, target);
    QFETCH(int, error);
    const int lines = target == Target::FullDiskLarge ? 2000 : 40;
    const QString source = Fixture(QStringLiteral("source.txt"), Script(lines));
    const QByteArray old = "old\r\n";
    const QString existing = Fixture(QStringLiteral("target.txt"), old);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    ScriptStore store;
    store.SetCurrentPath(source);
    store.Load(source);
    store.SetLine(0, QStringLiteral("changed"));

    QString path;
    switch (target) {
      case Target::MissingFolder:
        path = Path(QStringLiteral("none/target.txt"));
        break;
      case Target::Folder:
        path = Path(QStringLiteral("sub"));
        break;
      default:
        path = target == Target::EmptyPath ? QString() : existing;
        break;
    }
    int got = 0;
    if (target == Target::FullDisk || target == Target::FullDiskLarge) {
      const FileSizeLimit limit(64);
      QVERIFY(limit.ok());
      got = ErrorOf([&] { store.SaveTo(path); });
    } else {
      got = ErrorOf([&] { store.SaveTo(path); });
    }
    QCOMPARE(got, error);

    QCOMPARE(ReadBytes(existing), old);
    QVERIFY(QFileInfo(Path(QStringLiteral("sub"))).isDir());
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("none"))));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("source.txt"), QStringLiteral("sub"),
                          QStringLiteral("target.txt")}));
    QCOMPARE(store.Count(), lines);
    QCOMPARE(store.GetLine(0), QStringLiteral("changed"));
    QCOMPARE(store.CurrentPath(), source);
    QVERIFY(!store.LastLoadFailed());
  }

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
    const QString loaded = Fixture(QStringLiteral("loaded.txt"), "x\r\ny\r\n");
    const QString path = Path(QStringLiteral("script.txt"));
    if (exists) {
      WriteBytes(path, before);
    }
    ScriptStore store;
    store.Load(loaded);
    store.SetCurrentPath(path);
    store.AppendLine(text);
    QCOMPARE(ReadBytes(path), after);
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
    const QString existing = Fixture(QStringLiteral("script.txt"), old);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    QString path = existing;
    if (target == Target::MissingFolder) {
      path = Path(QStringLiteral("none/script.txt"));
    } else if (target == Target::Folder) {
      path = Path(QStringLiteral("sub"));
    } else if (target == Target::FullDiskNew) {
      path = Path(QStringLiteral("new.txt"));
    } else if (target == Target::DevFull) {
      if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QSKIP("no /dev/full");
      }
      path = QStringLiteral("/dev/full");
    }
    ScriptStore store;
    store.SetCurrentPath(path);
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
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("new.txt"))));
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("none"))));
    QVERIFY(QFileInfo(Path(QStringLiteral("sub"))).isDir());
  }
};

QTEST_GUILESS_MAIN(TestScriptStore)
#include "test_script_store.moc"
