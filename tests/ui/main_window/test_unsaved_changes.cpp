// Nothing lost and nothing written where it should not be, through the real window: updates
// that were not saved when the editor ended come back at the next open (the open dialog, a
// drop, the command line) when the file still holds what they began from; a save that a kill
// interrupted is offered back at the next open; a new placement asks before it appends to a
// file that was changed or swapped for a link since the open, and never appends through the
// link.

#include "support/bytes.h"
#include "support/expected_texts.h"
#include "support/folder_snapshot.h"
#include "support/script_fixture.h"
#include "support/standard_error.h"
#include "support/stopped_write.h"

#include "app/editor_start.h"
#include "core/state_folder.h"
#include "script/journal.h"
#include "script/journal_file.h"
#include "tables/reference_tables.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

using namespace mobloc;
using namespace mobloc::test;

namespace {

// How the script is opened again.
enum class Way { Dialog, Drop, CommandLine };

// What the earlier run left, and what happened to it since.
enum class Earlier {
  Journal,        // its journal, as it wrote it
  FileChanged,    // the script was changed by another program since
  Torn,           // the journal cut short
  Foreign,        // another script's journal under this one's name
  Unreadable,     // a folder where the journal should be
  NoStateFolder,  // the state folder could not be made: there is no journal
};

void OpenBy(ScriptFixture& f, Way way, const QString& path) {
  switch (way) {
    case Way::Dialog:
      f.Open(path);
      break;
    case Way::Drop:
      f.DropFiles({path});
      break;
    case Way::CommandLine: {
      f.window.reset();
      ReferenceTablesRead tables;
      f.window = StartEditor(f.dialogs, tables, path, false, DefaultJournalFolder());
      break;
    }
  }
}

// The window of the next run, over the same working folder.
void NextRun(ScriptFixture& f) {
  f.window.reset();
  f.CreateWindow();
  f.LoadTables();
}

QStringList StoreLines(const ScriptFixture& f) {
  QStringList lines;
  for (int i = 0; i < f.window->Document().Count(); ++i) {
    lines.append(f.window->Document().Store().GetLine(i));
  }
  return lines;
}

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Earlier)

class TestUnsavedChanges : public QObject {
  Q_OBJECT

 private slots:
  void journalAcrossRuns_data();
  void journalAcrossRuns();
  void interruptedSaveOnOpen_data();
  void interruptedSaveOnOpen();
  void appendThroughSwappedLink_data();
  void appendThroughSwappedLink();
};

void TestUnsavedChanges::journalAcrossRuns_data() {
  QTest::addColumn<Way>("way");
  QTest::addColumn<Earlier>("earlier");
  QTest::addColumn<Dialogs::Answer>("answer");  // to the question, when asked
  QTest::newRow("dialog, Yes") << Way::Dialog << Earlier::Journal << Dialogs::Answer::Yes;
  QTest::newRow("dialog, No") << Way::Dialog << Earlier::Journal << Dialogs::Answer::No;
  QTest::newRow("drop, Yes") << Way::Drop << Earlier::Journal << Dialogs::Answer::Yes;
  QTest::newRow("command line, Yes")
      << Way::CommandLine << Earlier::Journal << Dialogs::Answer::Yes;
  QTest::newRow("file changed since")
      << Way::Dialog << Earlier::FileChanged << Dialogs::Answer::Yes;
  QTest::newRow("torn journal") << Way::Dialog << Earlier::Torn << Dialogs::Answer::Yes;
  QTest::newRow("another script's journal")
      << Way::Drop << Earlier::Foreign << Dialogs::Answer::Yes;
  QTest::newRow("unreadable journal") << Way::Dialog << Earlier::Unreadable << Dialogs::Answer::Yes;
  QTest::newRow("no writable state folder")
      << Way::Dialog << Earlier::NoStateFolder << Dialogs::Answer::Yes;
}

// Ctrl+S, then Ctrl+Q: the editor ends at once, as always; the next open of the script asks
// once whether to restore the update, and Yes brings it back as an unsaved change that Ctrl+W
// then writes. Whatever went wrong with the journal, the open goes on.
void TestUnsavedChanges::journalAcrossRuns() {
  QFETCH(Way, way);
  QFETCH(Earlier, earlier);
  QFETCH(Dialogs::Answer, answer);
  ScriptFixture f;
  QVERIFY(f.folder.IsValid());
  if (earlier == Earlier::NoStateFolder) {
    const QString blocker = f.folder.StateHome() + QStringLiteral("/file");
    QVERIFY(WriteBytes(blocker, "a file where a folder should be"));
    // Set back by the working folder when it goes.
    qputenv("XDG_STATE_HOME", QFile::encodeName(blocker));
    NextRun(f);
  }
  const QString path = f.WriteScript(QStringLiteral("edit.txt"), 3);
  QVERIFY(!path.isEmpty());
  const QByteArray original = ReadBytes(path);
  const QString journal =
      DefaultJournalFolder() + QLatin1Char('/') + StateNameFor(path, QStringLiteral(".journal"));

  StandardErrorCapture standardError;
  const QStringList updated = f.OpenAndUpdateLine1(path);
  QVERIFY(!updated.isEmpty());
  f.dialogs.messages.clear();
  f.ui().quitAction->trigger();
  QVERIFY(f.dialogs.messages.isEmpty());
  f.window.reset();  // the run ends
  QCOMPARE(ReadBytes(path), original);
  QCOMPARE(QFileInfo::exists(journal), earlier != Earlier::NoStateFolder);

  switch (earlier) {
    case Earlier::Journal:
    case Earlier::NoStateFolder:
      break;
    case Earlier::FileChanged:
      QVERIFY(WriteBytes(path, original + ScriptFixture::SavedBytes({ScriptFixture::DataLine(5)})));
      break;
    case Earlier::Torn:
      QVERIFY(WriteBytes(journal, ReadBytes(journal).chopped(3)));
      break;
    case Earlier::Foreign: {
      std::optional<JournalContent> content = ParseJournal(ReadBytes(journal));
      QVERIFY(content);
      content->script = f.folder.FilePath(QStringLiteral("gone.txt"));
      QVERIFY(WriteBytes(journal, JournalBytes(*content)));
      break;
    }
    case Earlier::Unreadable:
      QVERIFY(QFile::remove(journal));
      QVERIFY(QDir().mkdir(journal));
      break;
  }
  const QByteArray onDisk = ReadBytes(path);

  NextRun(f);
  f.dialogs.messages.clear();
  f.dialogs.answers = {answer};
  OpenBy(f, way, path);
  QVERIFY(f.window != nullptr);

  const bool asked = earlier == Earlier::Journal;
  const bool restored = asked && answer == Dialogs::Answer::Yes;
  if (asked) {
    QCOMPARE(f.Titles(), QStringList{kRestoreTitle});
    const ScriptedDialogs::Shown& question = f.dialogs.messages.first();
    QCOMPARE(question.text, RestoreText(1));
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(question.defaultAnswer, Dialogs::Answer::Yes);
    QCOMPARE(question.parent, f.window.get());
  } else if (earlier == Earlier::FileChanged) {
    QCOMPARE(f.Titles(), QStringList{kRestoreTitle});
    const ScriptedDialogs::Shown& told = f.dialogs.messages.first();
    QCOMPARE(told.text, kJournalSetAsideText);
    QCOMPARE(told.buttons, Dialogs::Buttons::Ok);
    QCOMPARE(told.icon, Dialogs::Icon::Exclamation);
    // Kept whole, under a name that is offered no more.
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(QFileInfo(told.details).absolutePath(), DefaultJournalFolder());
    QVERIFY(ParseJournal(ReadBytes(told.details)));
  } else {
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
  }
  // One line on standard error for a journal that is ignored or cannot be kept.
  const QByteArray said = standardError.Text();
  QCOMPARE(said.count('\n'), asked || earlier == Earlier::FileChanged ? 0 : 1);

  // The script is open and its first line shown, whatever became of the journal.
  QCOMPARE(f.window->Document().CurrentPath(), path);
  QCOMPARE(f.ui().lineList->Count(), f.window->Document().Count());
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0"));
  QCOMPARE(ReadBytes(path), onDisk);
  if (!restored) {
    QCOMPARE(StoreLines(f).mid(0, 3), ScriptFixture::DataLines(3));
    QVERIFY(!f.ui().saveAction->isEnabled());
    f.window.reset();  // the journal's writes are done by the time the window is gone
    QCOMPARE(QFileInfo::exists(journal), earlier == Earlier::Torn || earlier == Earlier::Foreign ||
                                             earlier == Earlier::Unreadable);
    return;
  }
  QCOMPARE(StoreLines(f), updated);
  QCOMPARE(f.ui().storedLineLabel->text(), ScriptFixture::DataLine(0));
  f.ui().pageBox->setText(QStringLiteral("1"));
  QCOMPARE(f.ui().spawnXBox->text(), QStringLiteral("77"));
  // One step of the undo history, as an update is.
  QVERIFY(f.ui().undoAction->isEnabled());
  QCOMPARE(f.ui().undoAction->text(), QString::fromUtf8("元に戻す: 復元 1 行"));
  f.ui().undoAction->trigger();
  QCOMPARE(StoreLines(f).mid(0, 3), ScriptFixture::DataLines(3));
  f.ui().redoAction->trigger();
  QCOMPARE(StoreLines(f), updated);
  // An unsaved change like any update: Ctrl+W writes it, and the journal goes.
  QVERIFY(f.ui().saveAction->isEnabled());
  f.dialogs.messages.clear();
  f.ui().saveAction->trigger();
  QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
  QCOMPARE(ReadBytes(path), ScriptFixture::SavedBytes(updated));
  f.window.reset();
  QVERIFY(!QFileInfo::exists(journal));
}

void TestUnsavedChanges::interruptedSaveOnOpen_data() {
  QTest::addColumn<Way>("way");
  QTest::addColumn<Dialogs::Answer>("answer");
  QTest::newRow("dialog, restore") << Way::Dialog << Dialogs::Answer::Yes;
  QTest::newRow("dialog, keep") << Way::Dialog << Dialogs::Answer::No;
  QTest::newRow("dialog, cancel") << Way::Dialog << Dialogs::Answer::Cancel;
  QTest::newRow("drop, restore") << Way::Drop << Dialogs::Answer::Yes;
  QTest::newRow("drop, cancel") << Way::Drop << Dialogs::Answer::Cancel;
  QTest::newRow("command line, restore") << Way::CommandLine << Dialogs::Answer::Yes;
}

// A hard-linked script whose save in place was stopped part-way: the open says so and offers
// the content from before that save (given back in place, under both names), the file as it
// is, or no open at all.
void TestUnsavedChanges::interruptedSaveOnOpen() {
  QFETCH(Way, way);
  QFETCH(Dialogs::Answer, answer);
  ScriptFixture f;
  QVERIFY(f.folder.IsValid());
  const QString path = f.WriteScript(QStringLiteral("edit.txt"), 3);
  const QString second = f.folder.FilePath(QStringLiteral("second.txt"));
  QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
  const QByteArray old = ReadBytes(path);
  const QByteArray saving = "port_town,1,1,0,0\r\n" + old;
  const QByteArray torn = saving.first(old.size());
  const QString mark = LeaveStoppedWrite(path, saving, torn);
  QVERIFY(QFileInfo::exists(mark));

  f.dialogs.answers = {answer};
  OpenBy(f, way, path);
  QVERIFY(f.window != nullptr);
  QCOMPARE(f.Titles(), QStringList{kInterruptedSaveTitle});
  const ScriptedDialogs::Shown& question = f.dialogs.messages.first();
  QCOMPARE(question.text, kInterruptedSaveText);
  QCOMPARE(question.details, QString::fromUtf8("バックアップ: ") + mark);
  QCOMPARE(question.buttons, Dialogs::Buttons::YesNoCancel);
  QCOMPARE(question.defaultAnswer, Dialogs::Answer::Yes);
  QCOMPARE(question.icon, Dialogs::Icon::Exclamation);

  if (answer == Dialogs::Answer::Cancel) {
    QCOMPARE(ReadBytes(path), torn);
    QVERIFY(QFileInfo::exists(mark));
    QCOMPARE(f.window->Document().CurrentPath(), QString());
    QCOMPARE(f.ui().lineList->Count(), 0);
    QVERIFY(!f.ui().saveAsAction->isEnabled());
    return;
  }
  const QByteArray now = answer == Dialogs::Answer::Yes ? old : torn;
  QCOMPARE(ReadBytes(path), now);
  QCOMPARE(ReadBytes(second), now);
  QVERIFY(!QFileInfo::exists(mark));
  QCOMPARE(f.window->Document().CurrentPath(), path);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0"));
  if (answer == Dialogs::Answer::Yes) {
    QCOMPARE(StoreLines(f), ScriptFixture::DataLines(3));
  }
  // Opened again, nothing is offered any more.
  f.dialogs.messages.clear();
  OpenBy(f, way, path);
  QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
}

void TestUnsavedChanges::appendThroughSwappedLink_data() {
  QTest::addColumn<Dialogs::Answer>("answer");
  QTest::newRow("No") << Dialogs::Answer::No;
  QTest::newRow("Yes") << Dialogs::Answer::Yes;
}

// Another program puts a link to its own file where the open script was: the new placement
// asks first, appends nothing on No (its default), and on Yes puts a file of its own in the
// link's place, holding what the link led to and the new line; the other file stays as it
// was, and the save that follows writes the script, not the other file.
void TestUnsavedChanges::appendThroughSwappedLink() {
  QFETCH(Dialogs::Answer, answer);
  ScriptFixture f;
  QVERIFY(f.folder.IsValid());
  const QString path = f.WriteScript(QStringLiteral("s3.txt"), 3);
  const QStringList victimLines{QStringLiteral("// someone else's"), QString(),
                                ScriptFixture::DataLine(5)};
  const QString victim = f.WriteScriptLines(QStringLiteral("victim.txt"), victimLines);
  QVERIFY(!path.isEmpty() && !victim.isEmpty());
  const QByteArray victimBytes = ReadBytes(victim);
  f.Open(path);
  QCOMPARE(f.window->Document().Count(), 3);
  f.ui().newPlacementSwitchAction->trigger();
  const QString line = f.NewPlacementLineOfForm();

  QVERIFY(QFile::remove(path));
  QVERIFY(QFile::link(victim, path));
  f.dialogs.messages.clear();
  f.dialogs.answers = {Dialogs::Answer::Yes, answer};  // M1, then the question
  f.ui().newPlacementButton->click();

  QCOMPARE(ReadBytes(victim), victimBytes);
  const QStringList titles = f.Titles();
  QVERIFY(titles.size() >= 2);
  QCOMPARE(titles.mid(0, 2), (QStringList{kNewPlacementTitle, kChangedFileTitle}));
  const ScriptedDialogs::Shown& question = f.dialogs.messages.at(1);
  QCOMPARE(question.text, kAppendChangedText);
  QCOMPARE(question.defaultAnswer, Dialogs::Answer::No);
  QCOMPARE(question.icon, Dialogs::Icon::Exclamation);
  if (answer == Dialogs::Answer::No) {
    QCOMPARE(titles.size(), 2);
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(f.window->Document().Count(), 3);
    return;
  }
  // The line went to the script's own name, and the message names it.
  QCOMPARE(titles.size(), 3);
  QVERIFY(f.dialogs.LastText().startsWith(path + QString::fromUtf8("へ")));
  QVERIFY(!QFileInfo(path).isSymLink());
  QCOMPARE(ReadBytes(path), victimBytes + ScriptFixture::SavedBytes({line}));
  const QStringList storeLines{ScriptFixture::DataLine(5), line};
  QCOMPARE(StoreLines(f), storeLines);

  f.dialogs.messages.clear();
  f.ui().saveAction->setEnabled(true);  // as after an update
  f.ui().saveAction->trigger();
  QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
  QCOMPARE(ReadBytes(path), ScriptFixture::SavedBytes(storeLines));
  QCOMPARE(ReadBytes(victim), victimBytes);
}

QTEST_MAIN(TestUnsavedChanges)
#include "test_unsaved_changes.moc"
