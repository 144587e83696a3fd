// The real file dialogs of QtDialogs, driven as a user drives them: a name typed into the
// dialog's name box, then Return. Which names each dialog lets through, and which it refuses
// while it stays open.

#include "support/bytes.h"
#include "support/expected_texts.h"
#include "support/fixture_world.h"
#include "support/working_folder.h"

#include "script/script_document.h"
#include "ui/dialogs/qt_dialogs.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/main_window.h"

#include <QAction>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace mobloc;
using mobloc::test::kScriptFileFilter;
using mobloc::test::WriteBytes;

namespace {

// What the user met while a command ran.
struct Session {
  QStringList warnings;         // the texts of the message boxes put up, in order
  bool openAfterEntry = false;  // a file dialog was still (or again) open after the entry
};

// Runs `command`, which puts up a modal file dialog, types `typed` into the dialog's name
// box and presses Return. Every message box that comes up is recorded and closed; a file
// dialog still open after the entry is recorded and cancelled.
Session Drive(const std::function<void()>& command, const QString& typed) {
  Session session;
  bool entered = false;
  int ticks = 0;
  QTimer driver;
  driver.setInterval(10);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (++ticks > 1000) {  // ten seconds: something waits for an answer never planned
      if (modal != nullptr) {
        modal->close();
      }
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      session.warnings.append(box->text());
      box->accept();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    if (entered) {
      session.openAfterEntry = true;
      dialog->reject();
      return;
    }
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameBox == nullptr) {
      dialog->reject();
      return;
    }
    // The name box must have the focus, as when the user types into it: only then does
    // the dialog drop the file selected in its list for the name typed.
    if (!nameBox->hasFocus()) {
      dialog->activateWindow();
      nameBox->setFocus();
      return;
    }
    entered = true;
    nameBox->setText(typed);
    // Pressed from the event loop: a refusal's message box then runs its own loop, in which
    // this timer goes on ticking.
    QTimer::singleShot(0, nameBox, [nameBox] { QTest::keyClick(nameBox, Qt::Key_Return); });
  });
  driver.start();
  command();
  driver.stop();
  return session;
}

}  // namespace

class TestQtDialogs : public QObject {
  Q_OBJECT

 private slots:
  void typedNames_data();
  void typedNames();
  void openAfterSaveAsKeepsAnUnsavedUpdate();
};

void TestQtDialogs::typedNames_data() {
  QTest::addColumn<bool>("save");
  QTest::addColumn<bool>("pathMustExist");
  QTest::addColumn<QString>("typed");     // relative to the dialog's folder, or absolute
  QTest::addColumn<QString>("accepted");  // relative to that folder; "" when refused
  for (bool save : {false, true}) {
    const char* const dialog = save ? "save" : "open";
    QTest::addRow("%s: existing file", dialog)
        << save << true << QStringLiteral("a.txt") << QStringLiteral("a.txt");
    QTest::addRow("%s: missing file in an existing folder", dialog)
        << save << true << QStringLiteral("new.txt") << QStringLiteral("new.txt");
    QTest::addRow("%s: missing file in an existing subfolder", dialog)
        << save << true << QStringLiteral("sub/new.txt") << QStringLiteral("sub/new.txt");
    QTest::addRow("%s: name in a missing folder, flag on", dialog)
        << save << true << QStringLiteral("none/x.txt") << QString();
    QTest::addRow("%s: absolute name in a missing folder, flag on", dialog)
        << save << true << QStringLiteral("<folder>/none/deeper/x.txt") << QString();
    QTest::addRow("%s: name in a missing folder, flag off", dialog)
        << save << false << QStringLiteral("none/x.txt") << QStringLiteral("none/x.txt");
  }
}

// With the path-must-exist flag, a name whose folder does not exist is refused by the
// dialog itself, which warns, stays open and yields nothing; a missing file in an existing
// folder passes, for the command to report.
void TestQtDialogs::typedNames() {
  QFETCH(bool, save);
  QFETCH(bool, pathMustExist);
  QFETCH(QString, typed);
  QFETCH(QString, accepted);
  // Not a WorkingFolder: the current folder stays elsewhere, so that a name resolved against
  // it rather than against the dialog's folder fails.
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
  QVERIFY(WriteBytes(folder.filePath(QStringLiteral("a.txt")), {}));
  typed.replace(QStringLiteral("<folder>"), folder.path());

  QtDialogs dialogs;
  Dialogs::FileRequest request;
  request.filter = kScriptFileFilter;
  request.fileName = QDir(folder.path()).filePath(QStringLiteral("*.txt"));
  // Save as always asks before replacing; the existing file must not stop at that question.
  request.overwritePrompt = false;
  request.pathMustExist = pathMustExist;
  QString result;
  const Session session = Drive(
      [&] {
        result = save ? dialogs.SaveFile(nullptr, request) : dialogs.OpenFile(nullptr, request);
      },
      typed);

  if (accepted.isEmpty()) {
    QCOMPARE(result, QString());
    QVERIFY(session.openAfterEntry);
    QCOMPARE(session.warnings.size(), 1);
    QVERIFY2(session.warnings.first().contains(QStringLiteral("none")),
             qPrintable(session.warnings.first()));
  } else {
    QCOMPARE(QDir::fromNativeSeparators(result), QDir(folder.path()).filePath(accepted));
    QVERIFY(!session.openAfterEntry);
    QCOMPARE(session.warnings, QStringList());
  }
}

// The editor with its real dialogs: after a save as has turned the path-must-exist flag on,
// a name in a missing folder typed into the open dialog is refused there, so the store keeps
// the update that was not saved yet and the editor goes on with the file it had.
void TestQtDialogs::openAfterSaveAsKeepsAnUnsavedUpdate() {
  test::WorkingFolder folder;
  QVERIFY(test::world::WriteTables(folder));
  const QString line = test::world::DataLine(0);
  QVERIFY(folder.WriteLines(QStringLiteral("a.txt"), {line, line}));
  QtDialogs dialogs;
  MainWindow window(dialogs);
  window.Load();
  const Controls& ui = window.Ui();

  QCOMPARE(
      Drive([&] { ui.openAction->trigger(); }, folder.FilePath(QStringLiteral("a.txt"))).warnings,
      QStringList());
  QCOMPARE(window.Document().Store().Count(), 2);
  ui.spawnXBox->setText(QStringLiteral("99"));
  ui.updateAction->trigger();  // the update, not saved
  const QString updated = window.Document().Store().GetLine(0);
  QVERIFY(updated != line);
  QCOMPARE(Drive([&] { ui.saveAsAction->trigger(); }, folder.FilePath(QStringLiteral("copy.txt")))
               .warnings,
           QStringList());
  QVERIFY(QFile::exists(folder.FilePath(QStringLiteral("copy.txt"))));

  const Session refused =
      Drive([&] { ui.openAction->trigger(); }, folder.FilePath(QStringLiteral("none/b.txt")));
  QVERIFY(refused.openAfterEntry);
  QCOMPARE(refused.warnings.size(), 1);  // the dialog's own, no load failure
  QVERIFY(refused.warnings.first().contains(QStringLiteral("none")));
  QCOMPARE(window.Document().Store().CurrentPath(), folder.FilePath(QStringLiteral("a.txt")));
  QCOMPARE(window.Document().Store().Count(), 2);
  QCOMPARE(window.Document().Store().GetLine(0), updated);
}

QTEST_MAIN(TestQtDialogs)

#include "test_qt_dialogs.moc"
