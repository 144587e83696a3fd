// The journal of unsaved changes: its file keeps every text exactly and tells a torn file
// from a journal; it follows the document's changes, loads and saves; what an earlier run
// left is offered, set aside or ignored as it deserves, and nothing stops an open.

#include "script/journal.h"
#include "script/journal_file.h"
#include "script/script_document.h"
#include "support/bytes.h"
#include "support/standard_error.h"
#include "support/working_folder.h"

#include "core/content_digest.h"
#include "core/runtime_error.h"
#include "core/state_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>
#include <optional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

const QByteArray kScript =
    "// comment\r\n"
    "forest01,1,2,3,4\tmonster\t\"Slime\" 1001,5,60000,30000,0\r\n"
    "forest01,6,7,8,9\tmonster\t\"Slime\" 1001,5,60000,30000,0\r\n"
    "port_town,9,9,1,1\tmonster\t\"Rat\" 1002,2,1000,2000,1\r\n";

using Lines = QList<ScriptDocument::LineText>;

// What an earlier run left: the journal it kept, and how it is spoilt.
enum class Left {
  Journal,         // as the earlier run wrote it
  FileChanged,     // the script was changed since
  Torn,            // the journal cut short
  Foreign,         // another script's journal under this one's name
  Unreadable,      // a folder where the journal should be
  LineNotInFile,   // a slot the script does not have
  NothingChanged,  // no changed line at all
};

QStringList Texts(const Lines& lines) {
  QStringList texts;
  for (const ScriptDocument::LineText& line : lines) {
    texts.append(QString::number(line.index) + QLatin1Char(' ') + line.text);
  }
  return texts;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

Q_DECLARE_METATYPE(Left)
Q_DECLARE_METATYPE(Journal::Found::Kind)

class TestJournal : public QObject {
  Q_OBJECT

  std::optional<WorkingFolder> m_folder;
  QString m_script;
  QString m_journals;

  // A document of the script and its journal, as a run of the editor holds them.
  struct Run {
    ScriptDocument document;
    std::unique_ptr<Journal> journal;
    Run(const QString& folder, const QString& script)
        : journal(std::make_unique<Journal>(document, folder)) {
      document.Load(script);
    }
  };

 private slots:
  void init() {
    QVERIFY(m_folder.emplace().IsValid());
    m_script = m_folder->FilePath(QStringLiteral("s3.txt"));
    QVERIFY(WriteBytes(m_script, kScript));
    m_journals = StateFolder() + QStringLiteral("/journal");
  }
  void cleanup() { m_folder.reset(); }

  // Every text comes back exactly, whatever it holds; a file that is not a whole journal is
  // none.
  void journalFileKeepsTexts() {
    const JournalContent content{m_script,
                                 12345,
                                 ContentDigest("bytes"),
                                 {{0, QString()},
                                  {3, QStringLiteral("back\\slash \\n not a break")},
                                  {7, QStringLiteral("cr\rlf\nboth\r\n")},
                                  {9998, QString::fromUtf8("スライム\t\"名前\" ①〜")}}};
    const QByteArray bytes = JournalBytes(content);
    const std::optional<JournalContent> back = ParseJournal(bytes);
    QVERIFY(back);
    QCOMPARE(back->script, content.script);
    QCOMPARE(back->baseSize, content.baseSize);
    QCOMPARE(back->baseDigest, content.baseDigest);
    QCOMPARE(Texts(back->lines), Texts(content.lines));

    for (const qsizetype cut : {qsizetype{0}, qsizetype{20}, bytes.size() / 2, bytes.size() - 1}) {
      QVERIFY2(!ParseJournal(bytes.first(cut)), qPrintable(QString::number(cut)));
    }
    QByteArray changed = bytes;
    changed[bytes.indexOf("back")] = 'B';
    QVERIFY(!ParseJournal(changed));
    QVERIFY(!ParseJournal("mobloc journal 1\nend " + QuickSum("mobloc journal 1\n") + '\n'));
  }

  // The journal follows the document: each change writes the changed lines, a line given its
  // file's text back leaves it, a save removes it, a copy saved elsewhere does not, and a load
  // starts afresh without removing the journal of the file loaded before.
  void followsTheDocument() {
    Run run(m_journals, m_script);
    const QString file = run.journal->FileFor(m_script);
    QVERIFY(QFileInfo(file).absolutePath() == m_journals);
    const QString original = run.document.Store().GetLine(1);

    run.document.SetLine(1, QStringLiteral("changed one"));
    run.document.SetLines(
        {{2, QStringLiteral("changed two")}, {0, QStringLiteral("changed zero")}});
    // Slots from Count on are never saved: nothing of them is journaled.
    run.document.SetLine(3, QStringLiteral("beyond the lines"));
    Journal::Found found = run.journal->Look();
    QCOMPARE(found.kind, Journal::Found::Kind::Restorable);
    QCOMPARE(Texts(found.lines),
             (QStringList{QStringLiteral("0 changed zero"), QStringLiteral("1 changed one"),
                          QStringLiteral("2 changed two")}));
    const std::optional<JournalContent> content = ParseJournal(ReadBytes(file));
    QVERIFY(content);
    QCOMPARE(content->script, m_script);
    QCOMPARE(content->baseSize, kScript.size());
    QCOMPARE(content->baseDigest, ContentDigest(kScript));

    run.document.SetLines(
        {{0, run.document.Store().BaselineText(0)}, {2, run.document.Store().BaselineText(2)}});
    QCOMPARE(Texts(run.journal->Look().lines), QStringList{QStringLiteral("1 changed one")});
    run.document.SetLine(1, original);
    QCOMPARE(run.journal->Look().kind, Journal::Found::Kind::None);
    QVERIFY(!QFile::exists(file));

    run.document.SetLine(1, QStringLiteral("changed again"));
    run.document.SaveTo(m_folder->FilePath(QStringLiteral("copy.txt")));
    QCOMPARE(run.journal->Look().kind, Journal::Found::Kind::Restorable);
    run.document.Save();
    QCOMPARE(run.journal->Look().kind, Journal::Found::Kind::None);
    QVERIFY(!QFile::exists(file));
    // A save that keeps the file's layout removes it as well.
    run.document.SetLine(2, QStringLiteral("changed before a save keeping the layout"));
    QCOMPARE(run.journal->Look().kind, Journal::Found::Kind::Restorable);
    run.document.Save(SaveLayout::KeepLayout);
    QCOMPARE(run.journal->Look().kind, Journal::Found::Kind::None);
    QVERIFY(!QFile::exists(file));

    // A change after the save begins from what the save wrote.
    run.document.SetLine(0, QStringLiteral("after the save"));
    QCOMPARE(run.journal->Look().kind, Journal::Found::Kind::Restorable);
    QCOMPARE(ParseJournal(ReadBytes(file))->baseDigest, ContentDigest(ReadBytes(m_script)));
    const QString other = m_folder->FilePath(QStringLiteral("other.txt"));
    QVERIFY(WriteBytes(other, kScript));
    run.document.Load(other);
    QCOMPARE(run.journal->Look().kind, Journal::Found::Kind::None);
    QVERIFY(QFile::exists(file));
  }

  // What an earlier run left is offered when the file still holds what its changes began
  // from; set aside, so that it is offered no more, when the file was changed; and ignored
  // with one line on standard error, and left where it is, when it is no journal of this
  // script.
  void lookAtWhatAnEarlierRunLeft_data() {
    QTest::addColumn<Left>("left");
    QTest::addColumn<Journal::Found::Kind>("kind");
    QTest::addColumn<QByteArray>("told");  // what standard error says of it
    QTest::newRow("journal") << Left::Journal << Journal::Found::Kind::Restorable << QByteArray();
    QTest::newRow("file changed since")
        << Left::FileChanged << Journal::Found::Kind::FileChanged << QByteArray();
    QTest::newRow("torn") << Left::Torn << Journal::Found::Kind::None
                          << QByteArray("it is torn or no journal");
    QTest::newRow("another script's") << Left::Foreign << Journal::Found::Kind::None
                                      << QByteArray("it belongs to another script");
    QTest::newRow("unreadable") << Left::Unreadable << Journal::Found::Kind::None
                                << QByteArray("it cannot be read");
    QTest::newRow("a line the script lacks")
        << Left::LineNotInFile << Journal::Found::Kind::None
        << QByteArray("it names line 4, which the script does not have");
    QTest::newRow("nothing changed")
        << Left::NothingChanged << Journal::Found::Kind::None << QByteArray();
  }
  void lookAtWhatAnEarlierRunLeft() {
    QFETCH(Left, left);
    QFETCH(Journal::Found::Kind, kind);
    QFETCH(QByteArray, told);
    const QString file =
        m_journals + QLatin1Char('/') + StateNameFor(m_script, QStringLiteral(".journal"));
    {
      Run earlier(m_journals, m_script);
      earlier.document.SetLine(2, QStringLiteral("kept from before"));
    }
    QVERIFY(QFile::exists(file));
    const QByteArray kept = ReadBytes(file);
    std::optional<JournalContent> content = ParseJournal(kept);
    QVERIFY(content);
    switch (left) {
      case Left::Journal:
        break;
      case Left::FileChanged:
        QVERIFY(
            WriteBytes(m_script, kScript + "cave_b1,1,1,0,0\tmonster\t\"Bat\" 1003,1,1,1,0\r\n"));
        break;
      case Left::Torn:
        QVERIFY(WriteBytes(file, kept.chopped(5)));
        break;
      case Left::Foreign:
        content->script = m_folder->FilePath(QStringLiteral("gone.txt"));
        QVERIFY(WriteBytes(file, JournalBytes(*content)));
        break;
      case Left::Unreadable:
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
        break;
      case Left::LineNotInFile:
        content->lines.append({3, QStringLiteral("line four")});
        QVERIFY(WriteBytes(file, JournalBytes(*content)));
        break;
      case Left::NothingChanged:
        content->lines.clear();
        QVERIFY(WriteBytes(file, JournalBytes(*content)));
        break;
    }
    const QStringList before = Entries(m_journals);

    StandardErrorCapture standardError;
    Run now(m_journals, m_script);
    const Journal::Found found = now.journal->Look();
    const QByteArray said = standardError.Text();
    QCOMPARE(found.kind, kind);
    if (told.isEmpty()) {
      QCOMPARE(said, QByteArray());
    } else {
      QCOMPARE(said.count('\n'), 1);
      QVERIFY2(said.startsWith("mobloc: the journal " + QFile::encodeName(file) +
                               " is ignored: " + told),
               said.constData());
    }
    switch (kind) {
      case Journal::Found::Kind::Restorable:
        QCOMPARE(Texts(found.lines), QStringList{QStringLiteral("2 kept from before")});
        QCOMPARE(Entries(m_journals), before);
        break;
      case Journal::Found::Kind::FileChanged:
        // Renamed beside the others, whole, and offered no more.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(QFileInfo(found.keptAt).absolutePath(), m_journals);
        QVERIFY(found.keptAt.endsWith(QLatin1String(".kept")));
        QCOMPARE(ReadBytes(found.keptAt), kept);
        QCOMPARE(Run(m_journals, m_script).journal->Look().kind, Journal::Found::Kind::None);
        break;
      case Journal::Found::Kind::None:
        QCOMPARE(Entries(m_journals), before);
        break;
    }
  }

  // A journal folder that cannot be made: every change is still made, the open still works,
  // and standard error says so once.
  void noWritableFolder() {
    const QString blocker = m_folder->FilePath(QStringLiteral("not_a_folder"));
    QVERIFY(WriteBytes(blocker, "a file where the folder should be"));
    StandardErrorCapture standardError;
    {
      Run run(blocker + QStringLiteral("/journal"), m_script);
      for (int i = 0; i < 3; ++i) {
        run.document.SetLine(i, QStringLiteral("changed %1").arg(i));
      }
      QCOMPARE(run.journal->Look().kind, Journal::Found::Kind::None);
      QCOMPARE(run.document.Store().GetLine(2), QStringLiteral("changed 2"));
    }
    const QByteArray said = standardError.Text();
    QCOMPARE(said.count('\n'), 1);
    QVERIFY2(said.startsWith("mobloc: cannot keep the journal of unsaved changes "),
             said.constData());
  }

  // A load that stops part-way keeps no journal: its partial copy is never written anyway.
  void nothingAfterAFailedLoad() {
    Run run(m_journals, m_script);
    const QString missing = m_folder->FilePath(QStringLiteral("missing.txt"));
    try {
      run.document.Load(missing);
    } catch (const RuntimeError&) {
    }
    QVERIFY(run.document.LastLoadFailed());
    run.document.SetLine(0, QStringLiteral("changed"));
    QCOMPARE(run.journal->Look().kind, Journal::Found::Kind::None);
    QCOMPARE(Entries(m_journals), QStringList());
  }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
