#include "script/script_document.h"
#include "support/bytes.h"
#include "support/error_of.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace mobloc;
using mobloc::test::ErrorOf;
using mobloc::test::WriteBytes;

namespace {

const QByteArray kTwoLines =
    "// comment\r\n"
    "forest01,1,2,3,4\tmonster\t\"Slime\" 1001,5,60000,30000,0\r\n"
    "forest01,6,7,8,9\tmonster\t\"Slime\" 1001,5,60000,30000,0\r\n";

// Every signal of a document, in the order it came, as "name(arguments)".
class SignalLog : public QObject {
 public:
  explicit SignalLog(const ScriptDocument& document) {
    connect(&document, &ScriptDocument::reloaded, this,
            [this, &document] { m_log << QStringLiteral("reloaded %1").arg(document.Count()); });
    connect(&document, &ScriptDocument::linesChanged, this, [this](int first, int last) {
      m_log << QStringLiteral("linesChanged(%1, %2)").arg(first).arg(last);
    });
    connect(&document, &ScriptDocument::saved, this,
            [this](const QString& path) { m_log << QStringLiteral("saved ") + path; });
  }
  QStringList Take() { return std::exchange(m_log, {}); }

 private:
  QStringList m_log;
};

}  // namespace

// The document tells of every change of its lines itself, whoever makes it, and of nothing
// else: views rely on hearing each load, each changed line and each save exactly once.
class TestScriptDocument : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(m_folder.isValid());
    m_path = m_folder.filePath(QStringLiteral("s.txt"));
    WriteBytes(m_path, kTwoLines);
  }

  void loadTellsAlsoWhenItFails_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: no file
    QTest::addColumn<int>("error");         // 0: the load completes
    QTest::addColumn<int>("count");         // lines stored
    QTest::addColumn<bool>("loaded");       // ScriptLoaded afterwards, from a fresh document

    QTest::newRow("complete") << kTwoLines << 0 << 2 << true;
    QTest::newRow("no data line") << QByteArray("// only a comment\r\n") << 0 << 0 << true;
    QTest::newRow("missing file") << QByteArray() << 53 << 0 << false;
  }
  void loadTellsAlsoWhenItFails() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(int, count);
    QFETCH(bool, loaded);

    const QString path = m_folder.filePath(QStringLiteral("load.txt"));
    QFile::remove(path);
    if (!bytes.isEmpty()) {
      WriteBytes(path, bytes);
    }
    ScriptDocument document;
    SignalLog log(document);
    const quint64 before = document.Revision();
    QCOMPARE(ErrorOf([&] { document.Load(path); }), error);
    QCOMPARE(log.Take(), QStringList{QStringLiteral("reloaded %1").arg(count)});
    QCOMPARE(document.CurrentPath(), path);  // also after a failure
    QCOMPARE(document.ScriptLoaded(), loaded);
    QCOMPARE(document.LastLoadFailed(), error != 0);
    QVERIFY(document.Revision() != before);
  }

  // A failed load later does not take back that a script was loaded.
  void loadedStaysLoaded() {
    ScriptDocument document;
    document.Load(m_path);
    QCOMPARE(ErrorOf([&] { document.Load(m_folder.filePath(QStringLiteral("none.txt"))); }), 53);
    QVERIFY(document.ScriptLoaded());
    QVERIFY(document.LastLoadFailed());
  }

  void setLineTellsOnlyOfAChange() {
    ScriptDocument document;
    document.Load(m_path);
    SignalLog log(document);
    document.SetLine(1, document.Store().GetLine(1));  // the same text: nothing changed
    QCOMPARE(log.Take(), QStringList());
    document.SetLine(1, QStringLiteral("forest01,0,0,0,0\tmonster\t\"Slime\" 1001,1,0,0,0"));
    QCOMPARE(log.Take(), QStringList{QStringLiteral("linesChanged(1, 1)")});
    QCOMPARE(ErrorOf([&] { document.SetLine(ScriptStore::kSlotCount, QStringLiteral("x")); }), 9);
    QCOMPARE(log.Take(), QStringList());
  }

  void setLinesTellsOnceOverWhatChanged() {
    ScriptDocument document;
    document.Load(m_path);
    SignalLog log(document);
    const QString same = document.Store().GetLine(0);
    const QString other = QStringLiteral("forest01,0,0,0,0\tmonster\t\"Slime\" 1001,1,0,0,0");
    document.SetLines({{5, other}, {0, same}, {1, other}});
    QCOMPARE(log.Take(), QStringList{QStringLiteral("linesChanged(1, 5)")});
    QCOMPARE(document.Store().GetLine(5), other);
    document.SetLines({{0, same}});
    QCOMPARE(log.Take(), QStringList());
    // An index outside the slots refuses the whole change.
    QCOMPARE(ErrorOf([&] {
               document.SetLines({{0, other}, {ScriptStore::kSlotCount, other}});
             }),
             9);
    QCOMPARE(document.Store().GetLine(0), same);
    QCOMPARE(log.Take(), QStringList());
  }

  void saveTellsTheWrittenPath() {
    ScriptDocument document;
    document.Load(m_path);
    SignalLog log(document);
    document.Save();
    QCOMPARE(log.Take(), QStringList{QStringLiteral("saved ") + m_path});
    QCOMPARE(document.Store().FileLine(0), 1);  // renumbered before the views hear of it

    const QString copy = m_folder.filePath(QStringLiteral("copy.txt"));
    document.SaveTo(copy);
    QCOMPARE(log.Take(), QStringList{QStringLiteral("saved ") + copy});
    QCOMPARE(document.CurrentPath(), m_path);

    // A failed write tells nothing.
    QCOMPARE(ErrorOf([&] { document.SaveTo(m_folder.filePath(QStringLiteral("no/such.txt"))); }),
             76);
    QCOMPARE(log.Take(), QStringList());
  }

  // An append changes the file, not the lines: the views hear of it when it is loaded again.
  void appendTellsNothing() {
    ScriptDocument document;
    document.Load(m_path);
    SignalLog log(document);
    const quint64 before = document.Revision();
    document.AppendLine(QStringLiteral("forest01,1,1,1,1\tmonster\t\"Slime\" 1001,1,0,0,0"));
    QCOMPARE(log.Take(), QStringList());
    QCOMPARE(document.Revision(), before);
    QCOMPARE(document.Count(), 2);
  }

 private:
  QTemporaryDir m_folder;
  QString m_path;
};

QTEST_GUILESS_MAIN(TestScriptDocument)
#include "test_script_document.moc"
