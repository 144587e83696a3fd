// The script file commands through the real menu entries, button and drop events: open,
// drop, save, save as, new placement, their messages and their refusals.

#include "support/bytes.h"
#include "support/expected_texts.h"
#include "support/script_fixture.h"

#include "core/runtime_error.h"
#include "script/spawn_compose.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using namespace mobloc;
using namespace mobloc::test;

namespace {

// True when the four controls a complete load enables are all enabled. Save is left out because a
// load alone does not enable it, which openThreeLines checks separately.
bool LoadedStates(const Controls& ui) {
  return ui.editFrame->isEnabled() && ui.editMenu->isEnabled() && ui.saveAsAction->isEnabled() &&
         ui.newPlacementSwitchAction->isEnabled();
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot with a partner named _data once
// per row of that table. Every test builds its own ScriptFixture, so no window, store or file
// carries over. The usual path is to write a script, load it with Open, Drop or DropFiles, queue
// replies in f.dialogs, trigger a command, then compare the controls, the store, the bytes on disk
// and the recorded dialogs.
class TestFileCommands : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds the table through the suffix _data, so a test and its table must be renamed
  // together.
  void openThreeLines_data();
  void openThreeLines();
  void cancelledOpen();
  void loadFailures_data();
  void loadFailures();
  void tooLongScriptIsNeverWritten_data();
  void tooLongScriptIsNeverWritten();
  void dropLoadsFirstFileOnly();
  void dropWithoutFiles_data();
  void dropWithoutFiles();
  void saveAsKeepsCurrentPath();
  void keepCommentsItem_data();
  void keepCommentsItem();
  void newPlacementNo();
  void newPlacementYes();
  void newPlacementUnmappable();
  void saveNamesUnmappableLine_data();
  void saveNamesUnmappableLine();
  void failingWrites_data();
  void failingWrites();
  void mapSwitchAfterRealLoad_data();
  void mapSwitchAfterRealLoad();
};

void TestFileCommands::openThreeLines_data() {
  QTest::addColumn<bool>("scriptsFolder");
  QTest::newRow("working folder") << false;
  QTest::newRow("scripts folder") << true;
}

void TestFileCommands::openThreeLines() {
  QFETCH(bool, scriptsFolder);
  ScriptFixture f;
  // The folder has to exist before Open, because the start folder of the dialog is read from the
  // request which that call records.
  if (scriptsFolder) {
    QVERIFY(f.folder.MakeFolder(QStringLiteral("scripts")));
  }
  const QString path = f.WriteScript(QStringLiteral("three.txt"), 3);
  f.Open(path);

  // List entries count from 1 while the page box counts from 0, so entry "1" is page 0 and shows
  // DataLine(0).
  QCOMPARE(f.ListTexts(),
           QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0"));
  QCOMPARE(f.ui().storedLineLabel->text(), ScriptFixture::DataLine(0));
  // Max is the last valid index, not the count: three lines give 2.
  QCOMPARE(f.window->CurrentLineIndex().Max(), 2);
  QCOMPARE(f.window->Document().Store().CurrentPath(), path);
  QVERIFY(f.MapVisible());
  QVERIFY(LoadedStates(f.ui()));
  QVERIFY(!f.ui().saveAction->isEnabled());  // only the first update enables it
  QVERIFY(f.dialogs.messages.isEmpty());

  QCOMPARE(f.dialogs.requests.size(), 1);
  const Dialogs::FileRequest& asked = f.dialogs.requests.first().request;
  QVERIFY(!f.dialogs.requests.first().save);
  QCOMPARE(asked.filter, kScriptFileFilter);
  const QString folder =
      scriptsFolder ? f.folder.FilePath(QStringLiteral("scripts")) : f.folder.Path();
  // The request may hold the platform's own separators, so they are turned into slashes before the
  // comparison with the fixture's path.
  QCOMPARE(QDir::fromNativeSeparators(asked.fileName), folder + QStringLiteral("/*.txt"));
  // Both flags are off only while no save dialog has been shown; saveAsKeepsCurrentPath checks
  // that they are on for an open that follows a save as.
  QVERIFY(!asked.overwritePrompt);
  QVERIFY(!asked.pathMustExist);
}

void TestFileCommands::cancelledOpen() {
  ScriptFixture f;
  const QString path = f.WriteScript(QStringLiteral("a.txt"), 3);
  f.Open(path);
  f.ui().pageBox->setText(QStringLiteral("1"));
  // An empty name is how the scripted dialog reports a cancel.
  f.Open(QString());

  // A cancelled open empties the page box and the line list, yet the store keeps its three lines,
  // its path and the label's text. List and store therefore differ in count here, 0 against 3.
  QCOMPARE(f.ui().pageBox->text(), QString());
  QCOMPARE(f.ui().lineList->Count(), 0);
  QCOMPARE(f.window->Document().Store().Count(), 3);
  QCOMPARE(f.window->Document().Store().CurrentPath(), path);
  QCOMPARE(f.ui().storedLineLabel->text(), ScriptFixture::DataLine(1));
  QVERIFY(LoadedStates(f.ui()));
  QVERIFY(f.dialogs.messages.isEmpty());
}

void TestFileCommands::loadFailures_data() {
  QTest::addColumn<bool>("drop");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("entries");  // List1 afterwards: exactly the lines stored
  // Both ways of loading must fail alike, so the three kinds of bad path are repeated for each,
  // which gives six rows.
  for (bool drop : {false, true}) {
    const char* const command = drop ? "drop: " : "open: ";
    QTest::addRow("%smissing file", command)
        << drop << QStringLiteral("missing") << kOpenErrorTitle << kM3 << 0;
    // A folder gives the general error text with a number, unlike a missing file, which has a
    // title and text of its own.
    QTest::addRow("%sa folder", command)
        << drop << QStringLiteral("folder") << kUnknownErrorTitle << UnknownErrorText(75) << 0;
    // This is the one kind that leaves lines behind: the load stops when the store is full, so
    // kSlotCount entries remain in both the list and the store.
    QTest::addRow("%s10000 data lines", command)
        << drop << QStringLiteral("long") << kUnknownErrorTitle << UnknownErrorText(9)
        << ScriptStore::kSlotCount;
  }
}

// A failed load shows its message and the editor goes on: the window stays open and the
// commands keep the states of the last complete load.
void TestFileCommands::loadFailures() {
  QFETCH(bool, drop);
  QFETCH(QString, kind);
  QFETCH(QString, title);
  QFETCH(QString, text);
  QFETCH(int, entries);
  ScriptFixture f;
  // A window that was never shown is not visible, so without this the later check that it stayed
  // open would fail for the wrong reason.
  f.window->show();
  // Nothing creates this file, so the path serves the "missing" rows as it stands; the other kinds
  // replace it below.
  QString path = f.folder.FilePath(QStringLiteral("absent.txt"));
  if (kind == QStringLiteral("folder")) {
    // The folder carries a .txt name, so that only its being a folder, and not its ending, can
    // make the load fail.
    path = f.folder.FilePath(QStringLiteral("folder.txt"));
    QVERIFY(f.folder.MakeFolder(QStringLiteral("folder.txt")));
  } else if (kind == QStringLiteral("long")) {
    path = f.WriteScriptLines(QStringLiteral("long.txt"), ScriptFixture::DataLines(10000));
  }
  if (drop) {
    f.DropFiles({path});
  } else {
    f.Open(path);
  }

  QCOMPARE(f.dialogs.messages.size(), 1);
  QCOMPARE(f.dialogs.messages.first().title, title);
  QCOMPARE(f.dialogs.messages.first().text, text);
  QCOMPARE(f.dialogs.messages.first().icon, Dialogs::Icon::Exclamation);
  QCOMPARE(f.dialogs.messages.first().buttons, Dialogs::Buttons::Ok);
  QVERIFY(f.window->isVisible());
  // The store takes the new path even when the load fails, so after an error CurrentPath names the
  // file that could not be read.
  QCOMPARE(f.window->Document().Store().CurrentPath(), path);
  QCOMPARE(f.ui().lineList->Count(), entries);
  // For the rows with 0 entries this compares against an empty list.
  QCOMPARE(f.ListTexts(), ScriptFixture::Numbers(1, entries));
  QCOMPARE(f.window->Document().Store().Count(), entries);
  QCOMPARE(f.ui().pageBox->text(), QString());
  // No load has completed in this fixture, so the last complete states are the initial ones:
  // commands disabled and no map window.
  QVERIFY(!f.ui().saveAsAction->isEnabled());
  QVERIFY(!f.ui().editFrame->isEnabled());
  QVERIFY(!f.MapVisible());
}

void TestFileCommands::tooLongScriptIsNeverWritten_data() {
  QTest::addColumn<bool>("keepComments");
  QTest::newRow("data lines alone") << false;
  QTest::newRow("keeping comments") << true;
}

// After a load that stopped part-way the store holds only the head of its file: save,
// save as and new placement refuse before they start and write nothing anywhere, whether the
// saves would write the data lines alone or keep the file's layout.
void TestFileCommands::tooLongScriptIsNeverWritten() {
  QFETCH(bool, keepComments);
  ScriptFixture f;
  f.ui().keepCommentsAction->setChecked(keepComments);
  const QString good = f.WriteScript(QStringLiteral("good.txt"), 3);
  const QString longPath =
      f.WriteScriptLines(QStringLiteral("long.txt"), ScriptFixture::DataLines(10001));
  // A complete load has to come first, since it enables save as and the editing controls. The
  // failed load after it leaves them enabled, so the commands can be reached with a partly filled
  // store.
  f.Open(good);
  f.Open(longPath);
  QCOMPARE(f.dialogs.LastText(), UnknownErrorText(9));
  const QByteArray goodBytes = ReadBytes(good);
  const QByteArray longBytes = ReadBytes(longPath);
  // The two opens have left a message and their requests behind; clearing them lets the checks
  // below count only what the three commands cause.
  f.dialogs.messages.clear();
  f.dialogs.requests.clear();
  f.ui().saveAction->setEnabled(true);  // as after an update
  // A file name and a Yes are kept ready on purpose. A command that failed to refuse would then
  // really write copy.txt or append to the script, and the byte checks would catch it.
  f.dialogs.fileNames = {f.folder.FilePath(QStringLiteral("copy.txt"))};
  f.dialogs.answers = {Dialogs::Answer::Yes};

  f.ui().saveAction->trigger();
  f.ui().saveAsAction->trigger();
  f.ui().newPlacementButton->click();

  // One refusal per command, in the order triggered: save, save as, new placement.
  QCOMPARE(f.Titles(), QStringList({kRefusedTitle, kRefusedTitle, kRefusedTitle}));
  QCOMPARE(f.dialogs.messages.first().icon, Dialogs::Icon::Exclamation);
  QVERIFY(f.dialogs.requests.isEmpty());  // no save dialog, no new-placement question
  QCOMPARE(ReadBytes(longPath), longBytes);
  QCOMPARE(ReadBytes(good), goodBytes);
  QVERIFY(!QFile::exists(f.folder.FilePath(QStringLiteral("copy.txt"))));
  QCOMPARE(f.window->Document().Store().Count(), ScriptStore::kSlotCount);
}

void TestFileCommands::dropLoadsFirstFileOnly() {
  ScriptFixture f;
  const QString first = f.WriteScript(QStringLiteral("first.txt"), 4);
  const QString second = f.WriteScript(QStringLiteral("second.txt"), 2);
  const QString third = f.WriteScript(QStringLiteral("third.txt"), 7);
  // Another script is loaded beforehand, so the drop must replace its path and its two entries
  // rather than fill an empty editor.
  f.Open(second);
  f.DropFiles({first, second, third});

  QCOMPARE(f.window->Document().Store().CurrentPath(), first);
  QCOMPARE(f.ListTexts(), ScriptFixture::Numbers(1, 4));
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0"));
  QCOMPARE(f.window->CurrentLineIndex().Max(), 3);
  QVERIFY(f.dialogs.messages.isEmpty());

  // A later save writes the dropped file: only its data lines remain, the comments go.
  f.ui().saveAction->setEnabled(true);
  // Taken before the save, to show that the script opened earlier is not the one written.
  const QByteArray secondBytes = ReadBytes(second);
  f.ui().saveAction->trigger();
  QCOMPARE(ReadBytes(first), ScriptFixture::SavedBytes(ScriptFixture::DataLines(4)));
  QCOMPARE(ReadBytes(second), secondBytes);
}

void TestFileCommands::dropWithoutFiles_data() {
  QTest::addColumn<QString>("text");
  // Exactly one of the two columns is filled in a row; the test picks setText or setUrls by
  // whether the text is empty.
  QTest::addColumn<QString>("url");
  QTest::newRow("plain text") << QStringLiteral("forest01,1,2") << QString();
  // A drop can carry a URL and still name no local file, so the presence of URLs alone must not
  // start a load.
  QTest::newRow("web address") << QString() << QStringLiteral("https://example.invalid/a.txt");
}

void TestFileCommands::dropWithoutFiles() {
  QFETCH(QString, text);
  QFETCH(QString, url);
  ScriptFixture f;
  const QString path = f.WriteScript(QStringLiteral("a.txt"), 3);
  f.Open(path);
  f.ui().pageBox->setText(QStringLiteral("2"));
  QMimeData data;
  if (!text.isEmpty()) {
    data.setText(text);
  } else {
    data.setUrls({QUrl(url)});
  }
  f.Drop(data);

  // The outcome equals that of a cancelled open: the box and the list are emptied, while the path,
  // the stored lines and the label of page 2 stay.
  QCOMPARE(f.ui().pageBox->text(), QString());
  QCOMPARE(f.ui().lineList->Count(), 0);
  QCOMPARE(f.window->Document().Store().CurrentPath(), path);
  QCOMPARE(f.window->Document().Store().Count(), 3);
  QCOMPARE(f.ui().storedLineLabel->text(), ScriptFixture::DataLine(2));
  QVERIFY(f.dialogs.messages.isEmpty());
}

void TestFileCommands::saveAsKeepsCurrentPath() {
  ScriptFixture f;
  const QString opened = f.WriteScript(QStringLiteral("opened.txt"), 3);
  const QString copy = f.folder.FilePath(QStringLiteral("copy.txt"));
  const QByteArray dataOnly = ScriptFixture::SavedBytes(ScriptFixture::DataLines(3));
  f.Open(opened);
  const QByteArray openedBytes = ReadBytes(opened);

  // One reply for each save as below, in order: cancel, the copy, cancel.
  f.dialogs.fileNames = {QString(), copy, QString()};
  f.ui().saveAsAction->trigger();  // cancelled: nothing written
  QVERIFY(!QFile::exists(copy));
  f.ui().saveAsAction->trigger();
  QCOMPARE(ReadBytes(copy), dataOnly);
  QCOMPARE(ReadBytes(opened), openedBytes);
  f.ui().saveAsAction->trigger();  // shows the last chosen name first

  // The open made request 0 and the three save as commands made 1 to 3, which is why the first
  // save is read at index 1.
  QCOMPARE(f.dialogs.requests.size(), 4);
  const Dialogs::FileRequest& firstSave = f.dialogs.requests.at(1).request;
  QVERIFY(f.dialogs.requests.at(1).save);
  QCOMPARE(firstSave.filter, kScriptFileFilter);
  QCOMPARE(firstSave.filterIndex, 2);
  QVERIFY(firstSave.overwritePrompt);
  QVERIFY(firstSave.pathMustExist);
  QCOMPARE(firstSave.fileName, opened);  // the name chosen in the open dialog
  QCOMPARE(f.dialogs.requests.at(2).request.fileName, opened);  // a cancel keeps it
  // The cancelled third dialog still starts from the copy, so the name was remembered after the
  // second one even though CurrentPath stays on the opened file.
  QCOMPARE(f.dialogs.requests.at(3).request.fileName, copy);

  // Save writes the opened file, not the copy.
  f.ui().saveAction->setEnabled(true);
  // The copy already holds the same data lines that save is about to write. Giving it other
  // content first is what would reveal a save that went to the copy instead of the opened file.
  QVERIFY(f.folder.WriteLines(QStringLiteral("copy.txt"), {QStringLiteral("// untouched")}));
  const QByteArray copyBytes = ReadBytes(copy);
  f.ui().saveAction->trigger();
  QCOMPARE(ReadBytes(opened), dataOnly);
  QCOMPARE(ReadBytes(copy), copyBytes);
  QCOMPARE(f.window->Document().Store().CurrentPath(), opened);
  QVERIFY(f.dialogs.messages.isEmpty());

  // The flags stay on for the open dialog too, as one dialog serves both: it then refuses
  // a name in a missing folder itself, so nothing is loaded.
  f.Open(QString());
  QVERIFY(!f.dialogs.requests.last().save);
  QVERIFY(f.dialogs.requests.last().request.overwritePrompt);
  QVERIFY(f.dialogs.requests.last().request.pathMustExist);
}

void TestFileCommands::keepCommentsItem_data() {
  QTest::addColumn<bool>("keepComments");  // the item chosen before the save
  QTest::addColumn<bool>("saveAs");
  QTest::newRow("Ctrl+W") << false << false;
  QTest::newRow("save as") << false << true;
  QTest::newRow("Ctrl+W, keeping comments") << true << false;
  QTest::newRow("save as, keeping comments") << true << true;
}

// A script with comments, blank lines, LF and CR line ends and no final line end, one line
// updated: unchecked, both commands write the data lines alone with CR LF; checked, the file as
// it was read with that line replaced in place. The item stays as chosen across loads, and the
// lines keep their numbers in the file unless the data lines were written alone to it.
void TestFileCommands::keepCommentsItem() {
  QFETCH(bool, keepComments);
  QFETCH(bool, saveAs);
  ScriptFixture f;
  const QStringList lines = ScriptFixture::DataLines(3);
  const auto bytesOf = [](const QStringList& data) {
    return "// head\n\n" + Cp932(data[0]) + "\n// between\n" + Cp932(data[1]) + "\r" +
           Cp932(data[2]);
  };
  const QString path = f.folder.FilePath(QStringLiteral("kept.txt"));
  // Written as raw bytes because the differing line ends and the missing final one are part of
  // what is tested.
  QVERIFY(f.folder.WriteBytes(QStringLiteral("kept.txt"), bytesOf(lines)));
  QVERIFY(!f.ui().keepCommentsAction->isChecked());
  if (keepComments) {
    f.ui().keepCommentsAction->trigger();  // as chosen from the menu
  }
  QCOMPARE(f.ui().keepCommentsAction->isChecked(), keepComments);
  // The helper returns the data lines as they should be after the update. The check for an empty
  // list must come before bytesOf, which indexes elements 0 to 2.
  QStringList updated = f.OpenAndUpdateLine1(path);
  QVERIFY(!updated.isEmpty());
  QCOMPARE(f.window->Document().Store().FileLine(1), 5);

  const QString written = saveAs ? f.folder.FilePath(QStringLiteral("copy.txt")) : path;
  if (saveAs) {
    f.dialogs.fileNames = {written};
    f.ui().saveAsAction->trigger();
  } else {
    f.ui().saveAction->trigger();
  }
  QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
  // Only the updated line may differ in the kept layout, so the expected bytes come from the same
  // builder that made the input.
  QCOMPARE(ReadBytes(written),
           keepComments ? bytesOf(updated) : ScriptFixture::SavedBytes(updated));
  QCOMPARE(f.window->Document().Store().FileLine(1), keepComments || saveAs ? 5 : 2);

  f.Open(path);
  QCOMPARE(f.ui().keepCommentsAction->isChecked(), keepComments);
}

void TestFileCommands::newPlacementNo() {
  ScriptFixture f;
  const QString path = f.WriteScript(QStringLiteral("twenty.txt"), 20);
  f.Open(path);
  // A page other than the first shows below that No leaves the position alone, where a reload
  // would put it back to 0.
  f.ui().pageBox->setText(QStringLiteral("5"));
  const QByteArray before = ReadBytes(path);
  f.dialogs.answers = {Dialogs::Answer::No};
  f.ui().newPlacementButton->click();

  QCOMPARE(f.dialogs.messages.size(), 1);
  const ScriptedDialogs::Shown& asked = f.dialogs.messages.first();
  QCOMPARE(asked.title, kNewPlacementTitle);
  QCOMPARE(
      asked.text,
      QString::fromUtf8(
          "現在更新中のデータがあり、まだデータ保存していない場合その更新結果は全て破棄されます\r\n"
          "現在編集されている項目内容を新たに追加します。よろしいですか？"));
  QCOMPARE(asked.buttons, Dialogs::Buttons::YesNo);
  QCOMPARE(asked.defaultAnswer, Dialogs::Answer::Yes);
  QCOMPARE(asked.icon, Dialogs::Icon::None);
  QCOMPARE(ReadBytes(path), before);
  QCOMPARE(f.window->Document().Store().Count(), 20);
  QCOMPARE(f.ui().lineList->Count(), 20);
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("5"));
  QCOMPARE(f.ui().storedLineLabel->text(), ScriptFixture::DataLine(5));
}

void TestFileCommands::newPlacementYes() {
  ScriptFixture f;
  const QString path = f.WriteScript(QStringLiteral("twenty.txt"), 20);
  f.Open(path);
  f.ui().pageBox->setText(QStringLiteral("5"));
  f.ui().spawnXBox->setText(QStringLiteral("321"));
  f.ui().rangeYBox->setText(QStringLiteral(" 7 "));  // appended untrimmed
  // Read before the click, because afterwards the form has moved on to page 20.
  const QString newLine = f.NewPlacementLineOfForm();
  const QByteArray before = ReadBytes(path);
  f.dialogs.answers = {Dialogs::Answer::Yes};
  f.ui().newPlacementButton->click();

  // New placement appends to the file and leaves the earlier bytes alone, comments included,
  // unlike a plain save, which drops them.
  QCOMPARE(ReadBytes(path), before + ScriptFixture::SavedBytes({newLine}));
  QCOMPARE(f.window->Document().Store().Count(), 21);
  QCOMPARE(f.ListTexts(), ScriptFixture::Numbers(1, 21));
  // The editor moves to the added line: 21 lines give a last page of 20, shown as entry 21.
  QCOMPARE(f.ui().pageBox->text(), QStringLiteral("20"));
  QCOMPARE(f.window->CurrentLineIndex().Max(), 20);
  QCOMPARE(f.ui().storedLineLabel->text(), newLine);
  // The first message is the question answered with Yes, the second the report checked here.
  QCOMPARE(f.dialogs.messages.size(), 2);
  const ScriptedDialogs::Shown& done = f.dialogs.messages.at(1);
  QCOMPARE(done.title, QString());  // the application's title
  QCOMPARE(done.text,
           path + QString::fromUtf8("へ\r\n現在の編集内容で新たにモンスターを配置しました"));
  QCOMPARE(done.buttons, Dialogs::Buttons::Ok);
  QCOMPARE(done.icon, Dialogs::Icon::None);
}

void TestFileCommands::newPlacementUnmappable() {
  ScriptFixture f;
  const QString path = f.WriteScript(QStringLiteral("a.txt"), 3);
  f.Open(path);
  const QByteArray before = ReadBytes(path);
  f.ui().spawnYBox->setText(QString::fromUtf8("1〜2"));  // U+301C: no code page 932 form
  f.dialogs.answers = {Dialogs::Answer::Yes};
  f.ui().newPlacementButton->click();

  // The question comes first and the refusal only after the Yes, before anything is written: file,
  // store and list all keep their three lines.
  QCOMPARE(f.Titles(), QStringList({kNewPlacementTitle, kRefusedTitle}));
  QVERIFY(f.dialogs.LastText().startsWith(QString::fromUtf8("追加するデータに")));
  QCOMPARE(ReadBytes(path), before);
  QCOMPARE(f.window->Document().Store().Count(), 3);
  QCOMPARE(f.ui().lineList->Count(), 3);
}

void TestFileCommands::saveNamesUnmappableLine_data() {
  QTest::addColumn<bool>("saveAs");
  QTest::addColumn<bool>("keepComments");
  QTest::newRow("save") << false << false;
  QTest::newRow("save as") << true << false;
  QTest::newRow("save, keeping comments") << false << true;
  QTest::newRow("save as, keeping comments") << true << true;
}

// The refusal names the line by its entry in the line list: page 2 is entry 3.
void TestFileCommands::saveNamesUnmappableLine() {
  QFETCH(bool, saveAs);
  QFETCH(bool, keepComments);
  ScriptFixture f;
  f.ui().keepCommentsAction->setChecked(keepComments);
  const QString path = f.WriteScript(QStringLiteral("a.txt"), 4);
  f.Open(path);
  const QByteArray before = ReadBytes(path);
  f.ui().pageBox->setText(QStringLiteral("2"));
  f.ui().spawnYBox->setText(QString::fromUtf8("1〜2"));  // U+301C: no code page 932 form
  // The update itself accepts the text without a message, as the single title below shows. The
  // character is refused only when the line has to be turned into bytes for the file.
  f.ui().updateButton->click();
  const QString other = f.folder.FilePath(QStringLiteral("other.txt"));
  if (saveAs) {
    f.dialogs.fileNames.append(other);
    f.ui().saveAsAction->trigger();
  } else {
    f.ui().saveAction->trigger();
  }

  QCOMPARE(f.Titles(), QStringList({kRefusedTitle}));
  QVERIFY2(f.dialogs.LastText().startsWith(QString::fromUtf8("Ｎｏ．3 のデータに")),
           qPrintable(f.dialogs.LastText()));
  QCOMPARE(ReadBytes(path), before);
  QVERIFY(!QFile::exists(other));
}

void TestFileCommands::failingWrites_data() {
  QTest::addColumn<QString>("how");
  // The number that UnknownErrorText must carry in the message. A folder in place of the file
  // gives 75, as it does when loading one in loadFailures.
  QTest::addColumn<int>("number");
  QTest::newRow("save: folder removed") << QStringLiteral("remove folder") << 76;
  QTest::newRow("save: file replaced by a folder") << QStringLiteral("folder in place") << 75;
  QTest::newRow("save as: into a missing folder") << QStringLiteral("save as") << 76;
}

// A failed write is reported with its number and the editor goes on; the store keeps its
// lines and the opened file is not touched.
void TestFileCommands::failingWrites() {
  QFETCH(QString, how);
  QFETCH(int, number);
  ScriptFixture f;
  // The script gets a subfolder of its own, so that a row can remove its whole folder without
  // taking away the fixture's.
  QVERIFY(f.folder.MakeFolder(QStringLiteral("sub")));
  const QString path = f.WriteScript(QStringLiteral("sub/a.txt"), 3);
  f.Open(path);
  f.window->show();
  const QByteArray before = ReadBytes(path);
  // No update is made in this test, so save has to be enabled by hand.
  f.ui().saveAction->setEnabled(true);
  if (how == QStringLiteral("remove folder")) {
    QVERIFY(QDir(f.folder.FilePath(QStringLiteral("sub"))).removeRecursively());
    f.ui().saveAction->trigger();
  } else if (how == QStringLiteral("folder in place")) {
    // The file must go first, since a folder cannot take a name that is still in use.
    QVERIFY(QFile::remove(path));
    QVERIFY(f.folder.MakeFolder(QStringLiteral("sub/a.txt")));
    f.ui().saveAction->trigger();
    // The failed save must not have replaced the folder with a file.
    QVERIFY(QFileInfo(path).isDir());
  } else {
    // The folder "none" is never created. The scripted dialog hands the name back without checking
    // it, so the missing folder is met by the write itself.
    f.dialogs.fileNames = {f.folder.FilePath(QStringLiteral("none/copy.txt"))};
    f.ui().saveAsAction->trigger();
    // Checked only here, as the other two rows have deliberately removed the opened file.
    QCOMPARE(ReadBytes(path), before);
  }

  QCOMPARE(f.dialogs.messages.size(), 1);
  QCOMPARE(f.dialogs.LastText(), UnknownErrorText(number));
  QVERIFY(f.window->isVisible());
  QCOMPARE(f.window->Document().Store().Count(), 3);
  f.ui().pageBox->setText(QStringLiteral("2"));  // the editor goes on
  QCOMPARE(f.ui().storedLineLabel->text(), ScriptFixture::DataLine(2));
}

void TestFileCommands::mapSwitchAfterRealLoad_data() {
  QTest::addColumn<bool>("drop");
  QTest::newRow("after an open") << false;
  QTest::newRow("after a drop as the first load") << true;
}

// Ctrl+M and the window-state rule once a real load has enabled them; the drop leaves the
// map window unshown although mnuMap is checked.
void TestFileCommands::mapSwitchAfterRealLoad() {
  QFETCH(bool, drop);
  ScriptFixture f;
  MainWindow& w = *f.window;
  w.show();
  // Focus and window-state steps depend on the window system, so the test waits until the window
  // is really on screen.
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const QString path = f.WriteScript(QStringLiteral("a.txt"), 3);
  if (drop) {
    f.DropFiles({path});
  } else {
    f.Open(path);
  }
  // An open shows the map window and a drop as the first load does not, yet the item is checked in
  // both cases. Check mark and visibility can therefore start out of step.
  QCOMPARE(f.MapVisible(), !drop);
  QVERIFY(f.ui().mapSwitchAction->isChecked());
  // Showing the map window may have taken the focus, and a shortcut reaches only the active
  // window, so the main window is activated and waited for before any key is sent.
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));

  // After a drop the map is already hidden, so this press changes only the check mark; the next
  // one shows the map for the first time.
  QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);  // unchecks, hides
  QVERIFY(!f.ui().mapSwitchAction->isChecked());
  QVERIFY(!f.MapVisible());
  QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);  // checks, shows
  QVERIFY(f.ui().mapSwitchAction->isChecked());
  QVERIFY(f.MapVisible());

  // Leaves the item unchecked and the map hidden, the state needed to tell the restore rule from
  // the check mark.
  QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
  QVERIFY(!f.MapVisible());
  w.showMinimized();
  QVERIFY(!f.MapVisible());
  w.showNormal();
  QVERIFY(f.MapVisible());  // restoring ignores the check mark
  QVERIFY(!f.ui().mapSwitchAction->isChecked());
}

// Supplies main with an application object for the widgets. The class is declared in a .cpp file,
// so its moc output has to be included after it.
QTEST_MAIN(TestFileCommands)

#include "test_file_commands.moc"
