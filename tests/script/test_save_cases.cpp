// The golden save cases: each folder holds a script as it lies on disk (input), the edits made
// to it (edits) and the exact bytes a save must write (expected). The folders of
// tests/data/save are saved with the data lines alone, those of tests/data/save_keep keeping
// the file's layout; each folder is one row of the same table.
//
// The edits are plain UTF-8 text, one step a line; empty lines and lines starting with "#"
// are skipped:
//   line <index> text <text>   stores <text> (the rest of the line) as line <index>, counted
//                              from 0 as the page box counts
//   save                       saves in place at this point, in the case's layout
// Each case runs twice on a fresh load: once saved in place (twice, the second save writing
// the same bytes), once saved as a copy, after which every line is given back its own text
// and saved in place.

#include "support/bytes.h"
#include "support/working_folder.h"

#include "core/runtime_error.h"
#include "script/script_store.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace mobloc;
using namespace mobloc::test;

namespace {

const QStringList kCaseFiles = {QStringLiteral("edits"), QStringLiteral("expected"),
                                QStringLiteral("input")};

// The folders of cases, each with the layout its cases are saved in.
struct CaseFolder {
  const char* name;
  SaveLayout layout;
};
constexpr CaseFolder kCaseFolders[] = {{"save", SaveLayout::DataLines},
                                       {"save_keep", SaveLayout::KeepLayout}};

QDir CasesFolder(const CaseFolder& folder) {
  return QDir(QStringLiteral(MOBLOC_SAVE_CASES_DIR)).filePath(QString::fromLatin1(folder.name));
}

// The number of data lines in a script's bytes: lines that are not empty and do not start with
// "/", where CR LF, LF and CR each end a line.
int DataLineCount(const QByteArray& bytes) {
  int count = 0;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') {
      ++end;
    }
    if (end > start && bytes[start] != '/') {
      ++count;
    }
    start = end + (bytes.mid(end, 2) == "\r\n" ? 2 : 1);
  }
  return count;
}

// Makes the edits of `edits` to `store`; false (with the test function failed) at a step
// that is not understood.
bool Edit(ScriptStore& store, const QByteArray& edits, SaveLayout layout) {
  const QString text = QString::fromUtf8(edits);
  int number = 0;
  for (QString step : text.split(u'\n')) {
    ++number;
    if (step.endsWith(u'\r')) {
      step.chop(1);
    }
    if (step.isEmpty() || step.startsWith(u'#')) {
      continue;
    }
    if (step == QStringLiteral("save")) {
      store.Save(layout);
      continue;
    }
    const QStringList words = step.split(u' ');
    bool isIndex = false;
    const int index = words.size() >= 3 ? words[1].toInt(&isIndex) : 0;
    if (words.size() < 3 || words[0] != QStringLiteral("line") || !isIndex ||
        words[2] != QStringLiteral("text")) {
      QTest::qFail(qPrintable(QStringLiteral("edits, line %1: not an edit: ").arg(number) + step),
                   __FILE__, __LINE__);
      return false;
    }
    const qsizetype textStart = words[0].size() + words[1].size() + words[2].size() + 3;
    store.SetLine(index, step.mid(textStart));
  }
  return true;
}

}  // namespace

Q_DECLARE_METATYPE(SaveLayout)

class TestSaveCases : public QObject {
  Q_OBJECT

 private slots:
  // Every folder is a case, and a case is complete: a folder missing a file, or holding one
  // that is not read (a misspelt name), fails here rather than being passed over.
  void casesAreComplete() {
    for (const CaseFolder& folder : kCaseFolders) {
      const QDir cases = CasesFolder(folder);
      QVERIFY2(cases.exists(), qPrintable(cases.path()));
      const QStringList names = cases.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
      QVERIFY(!names.isEmpty());
      for (const QString& name : names) {
        QVERIFY2(QFileInfo(cases.filePath(name)).isDir(),
                 qPrintable(name + QStringLiteral(" is no folder")));
        QStringList files = QDir(cases.filePath(name))
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        files.sort();
        QVERIFY2(files == kCaseFiles,
                 qPrintable(name + QStringLiteral(" holds: ") + files.join(QStringLiteral(", "))));
      }
    }
  }

  void save_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<SaveLayout>("layout");
    for (const CaseFolder& folder : kCaseFolders) {
      const QDir cases = CasesFolder(folder);
      for (const QString& name : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QTest::addRow("%s/%s", folder.name, qPrintable(name))
            << cases.filePath(name) << folder.layout;
      }
    }
  }
  void save() {
    QFETCH(QString, folder);
    QFETCH(SaveLayout, layout);
    // An error of the store fails this case alone, not the cases after it.
    try {
      SaveCase(QDir(folder), layout);
    } catch (const RuntimeError& error) {
      QFAIL(qPrintable(QStringLiteral("run-time error %1: ").arg(error.Number()) + error.Detail()));
    }
  }

 private:
  static void SaveCase(const QDir& source, SaveLayout layout) {
    for (const QString& file : kCaseFiles) {
      QVERIFY2(QFileInfo(source.filePath(file)).isFile(),
               qPrintable(QStringLiteral("missing ") + source.filePath(file)));
    }
    const QByteArray input = ReadBytes(source.filePath(QStringLiteral("input")));
    const QByteArray edits = ReadBytes(source.filePath(QStringLiteral("edits")));
    const QByteArray expected = ReadBytes(source.filePath(QStringLiteral("expected")));
    const int expectedLines = DataLineCount(input);

    WorkingFolder dir;
    QVERIFY(dir.IsValid());
    const QString path = dir.FilePath(QStringLiteral("script.txt"));
    // The input written afresh, loaded from its path and edited.
    const auto loadEdited = [&](ScriptStore& store) {
      QVERIFY(WriteBytes(path, input));
      store.SetCurrentPath(path);
      store.Load(path);
      QVERIFY(Edit(store, edits, layout));
      QCOMPARE(store.Count(), expectedLines);
    };

    // Saved in place.
    {
      ScriptStore store;
      loadEdited(store);
      if (QTest::currentTestFailed()) {
        return;
      }
      store.Save(layout);
      QCOMPARE(ReadBytes(path), expected);
      store.Save(layout);
      QCOMPARE(ReadBytes(path), expected);
      // The store knows where its lines now stand: the file read afresh agrees.
      ScriptStore reread;
      reread.Load(path);
      QCOMPARE(reread.Count(), store.Count());
      for (int i = 0; i < store.Count(); ++i) {
        QCOMPARE(store.GetLine(i), reread.GetLine(i));
        QCOMPARE(store.FileLine(i), reread.FileLine(i));
        QVERIFY(!store.IsChanged(i));
      }
    }

    // Saved as a copy: the current path and its file stay; then every line is given back
    // the text it holds, which keeps its bytes.
    {
      ScriptStore store;
      loadEdited(store);
      if (QTest::currentTestFailed()) {
        return;
      }
      const QByteArray current = ReadBytes(path);
      const QString copy = dir.FilePath(QStringLiteral("copy.txt"));
      store.SaveTo(copy, layout);
      QCOMPARE(ReadBytes(copy), expected);
      QCOMPARE(store.CurrentPath(), path);
      QCOMPARE(ReadBytes(path), current);
      for (int i = 0; i < store.Count(); ++i) {
        store.SetLine(i, store.GetLine(i));
      }
      store.Save(layout);
      QCOMPARE(ReadBytes(path), expected);
    }
  }
};

QTEST_GUILESS_MAIN(TestSaveCases)
#include "test_save_cases.moc"
