// The editor's start-up as main runs it: the command line's script, made absolute, and the
// start-up function that shows the window and opens that script as the open command does.

#include "app/command_line.h"
#include "app/editor_start.h"
#include "script/journal.h"
#include "script/script_store.h"
#include "support/bytes.h"
#include "support/expected_texts.h"
#include "support/fixture_world.h"
#include "support/scripted_dialogs.h"
#include "support/working_folder.h"
#include "tables/reference_tables.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/main_window.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

using namespace mobloc;
using namespace mobloc::test;

namespace {

// RunCommandLine on `arguments` after the program's name.
CommandLine Run(const QList<QByteArray>& arguments) {
  QList<QByteArray> all{QByteArray("mobloc")};
  all.append(arguments);
  std::vector<char*> argv;
  for (QByteArray& argument : all) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  return RunCommandLine(static_cast<int>(all.size()), argv.data());
}

}  // namespace

class TestEditorStart : public QObject {
  Q_OBJECT

 private slots:
  void commandLine_data();
  void commandLine();
  void startUp_data();
  void startUp();
  void journalAsTheCommandLineSays_data();
  void journalAsTheCommandLineSays();
};

void TestEditorStart::commandLine_data() {
  QTest::addColumn<QList<QByteArray>>("arguments");
  QTest::addColumn<int>("status");      // -1: the editor starts
  QTest::addColumn<QString>("script");  // below the current folder unless absolute; "" for none
  QTest::addColumn<bool>("keepComments");
  QTest::addColumn<bool>("journal");

  QTest::newRow("no arguments") << QList<QByteArray>{} << -1 << QString() << false << true;
  QTest::newRow("a relative script") << QList<QByteArray>{"scripts/a.txt"} << -1
                                     << QStringLiteral("scripts/a.txt") << false << true;
  QTest::newRow("an absolute script") << QList<QByteArray>{"/elsewhere/a.txt"} << -1
                                      << QStringLiteral("/elsewhere/a.txt") << false << true;
  QTest::newRow("the toolkit's options before it")
      << QList<QByteArray>{"-platform", "offscreen", "-style=fusion", "a.txt"} << -1
      << QStringLiteral("a.txt") << false << true;
  QTest::newRow("a name like an option after --")
      << QList<QByteArray>{"--", "-a.txt"} << -1 << QStringLiteral("-a.txt") << false << true;
  // Made absolute, nothing more: a link or ".." is the file system's to resolve.
  QTest::newRow("dots stay") << QList<QByteArray>{"./x/../a.txt"} << -1
                             << QStringLiteral("./x/../a.txt") << false << true;
  QTest::newRow("a name in Japanese") << QList<QByteArray>{QString::fromUtf8("配置.txt").toUtf8()}
                                      << -1 << QString::fromUtf8("配置.txt") << false << true;
  QTest::newRow("two scripts") << QList<QByteArray>{"a.txt", "b.txt"} << 2 << QString() << false
                               << true;
  QTest::newRow("--keep-comments")
      << QList<QByteArray>{"--keep-comments"} << -1 << QString() << true << true;
  QTest::newRow("--keep-comments after the script")
      << QList<QByteArray>{"a.txt", "--keep-comments"} << -1 << QStringLiteral("a.txt") << true
      << true;
  QTest::newRow("--no-journal") << QList<QByteArray>{"--no-journal"} << -1 << QString() << false
                                << false;
  QTest::newRow("--no-journal and a script, with --keep-comments")
      << QList<QByteArray>{"a.txt", "--no-journal", "--keep-comments"} << -1
      << QStringLiteral("a.txt") << true << false;
}

void TestEditorStart::commandLine() {
  QFETCH(QList<QByteArray>, arguments);
  QFETCH(int, status);
  QFETCH(QString, script);
  QFETCH(bool, keepComments);
  QFETCH(bool, journal);
  WorkingFolder folder;
  QVERIFY(folder.IsValid());
  const CommandLine result = Run(arguments);
  QCOMPARE(result.keepComments, keepComments);
  QCOMPARE(result.exitStatus.value_or(-1), status);
  QCOMPARE(result.journal, journal);
  const QString expected =
      script.isEmpty() || script.startsWith(u'/') ? script : QDir::currentPath() + u'/' + script;
  QCOMPARE(result.script, expected);
}

void TestEditorStart::startUp_data() {
  QTest::addColumn<QString>("script");  // in the working folder; "" for none
  QTest::addColumn<bool>("written");    // whether the script exists
  QTest::addColumn<bool>("loaded");
  QTest::addColumn<QStringList>("messages");  // titles, then texts
  QTest::addColumn<bool>("keepComments");

  QTest::newRow("no script") << QString() << false << false << QStringList{} << false;
  QTest::newRow("a script") << QStringLiteral("start.txt") << true << true << QStringList{}
                            << false;
  QTest::newRow("a missing script") << QStringLiteral("missing.txt") << false << false
                                    << QStringList{kOpenErrorTitle, kM3} << false;
  QTest::newRow("a script, keeping comments")
      << QStringLiteral("start.txt") << true << true << QStringList{} << true;
}

// The window is shown as always; a script given is then opened as the open command opens the
// name its dialog yields: loaded, its first line shown, the map window shown, the dialog
// remembering the name; a missing one gets the open command's message and the editor goes on.
void TestEditorStart::startUp() {
  QFETCH(QString, script);
  QFETCH(bool, written);
  QFETCH(bool, loaded);
  QFETCH(QStringList, messages);
  QFETCH(bool, keepComments);
  WorkingFolder folder;
  QVERIFY(world::WriteTables(folder));
  const QString path = script.isEmpty() ? QString() : folder.FilePath(script);
  if (written) {
    QVERIFY(
        folder.WriteLines(script, QStringList{QStringLiteral("// start")} + world::DataLines(2)));
  }
  ScriptedDialogs dialogs;
  ReferenceTablesRead tables;
  const std::unique_ptr<MainWindow> window = StartEditor(dialogs, tables, path, keepComments);
  QVERIFY(window != nullptr);
  const Controls& ui = window->Ui();
  QCOMPARE(ui.keepCommentsAction->isChecked(), keepComments);
  QVERIFY(window->isVisible());
  QCOMPARE(ui.mapList->Count(), 3);  // the tables were read: the world's three maps

  QStringList shown;
  for (const ScriptedDialogs::Shown& message : dialogs.messages) {
    shown.append(message.title);
  }
  for (const ScriptedDialogs::Shown& message : dialogs.messages) {
    shown.append(message.text);
  }
  QCOMPARE(shown, messages);
  QVERIFY(dialogs.requests.isEmpty());  // no open dialog
  QCOMPARE(window->Document().Store().CurrentPath(), path);
  QCOMPARE(window->Document().Store().Count(), loaded ? 2 : 0);
  QCOMPARE(ui.lineList->Count(), loaded ? 2 : 0);
  QCOMPARE(ui.pageBox->text(), loaded ? QStringLiteral("0") : QString());
  QCOMPARE(ui.storedLineLabel->text(), loaded ? world::DataLine(0) : QString());
  QCOMPARE(ui.editFrame->isEnabled(), loaded);
  QCOMPARE(ui.saveAsAction->isEnabled(), loaded);
  QCOMPARE(ui.checkScriptAction->isEnabled(), loaded);
  QCOMPARE(window->HasMap() && window->Map().isVisible(), loaded);
  if (loaded) {
    // The save-as dialog starts from the name, as after choosing it in the open dialog.
    ui.saveAsAction->trigger();
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests.front().request.fileName, path);
    // Saved as it was read, its comment line too, when the item started checked.
    ui.saveAction->setEnabled(true);  // as after an update
    ui.saveAction->trigger();
    QCOMPARE(ReadBytes(path).startsWith("// start"), keepComments);
  }
}

void TestEditorStart::journalAsTheCommandLineSays_data() {
  QTest::addColumn<QList<QByteArray>>("options");
  QTest::newRow("journal") << QList<QByteArray>{};
  QTest::newRow("--no-journal") << QList<QByteArray>{"--no-journal"};
}

// An update not saved when the editor ends is journaled in the state folder, unless the
// command line said --no-journal; then nothing is kept there.
void TestEditorStart::journalAsTheCommandLineSays() {
  QFETCH(QList<QByteArray>, options);
  WorkingFolder folder;
  QVERIFY(world::WriteTables(folder));
  QVERIFY(folder.WriteLines(QStringLiteral("start.txt"), world::DataLines(2)));
  const CommandLine commandLine = Run(options + QList<QByteArray>{"start.txt"});
  ScriptedDialogs dialogs;
  {
    ReferenceTablesRead tables;
    const std::unique_ptr<MainWindow> window =
        StartEditor(dialogs, tables, commandLine.script, commandLine.keepComments,
                    commandLine.journal ? DefaultJournalFolder() : QString());
    QVERIFY(window != nullptr);
    window->Ui().spawnXBox->setText(QStringLiteral("33"));
    window->Ui().updateAction->trigger();
    QVERIFY(window->Document().Store().IsChanged(0));
  }
  const QStringList kept = QDir(DefaultJournalFolder()).entryList(QDir::Files);
  QCOMPARE(kept.size(), options.isEmpty() ? 1 : 0);
  QVERIFY(dialogs.messages.isEmpty());
}

QTEST_MAIN(TestEditorStart)
#include "test_editor_start.moc"
