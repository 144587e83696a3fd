// The real dialogs of QtDialogs. The file dialogs driven as a user drives them: a name typed
// into the dialog's name box, then Return; which names each dialog lets through, and which it
// refuses while it stays open; and whether its list shows a file uncut. The message boxes: as
// wide as their lines.

#include "support/bytes.h"
#include "support/expected_texts.h"
#include "support/fixture_world.h"
#include "support/working_folder.h"

#include "core/runtime_error.h"
#include "script/script_document.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/qt_dialogs.h"
#include "ui/dialogs/startup_failure.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/main_window.h"

#include <QAction>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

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

// Runs `command`, which puts up modal dialogs, and hands each to `look` once it is shown and
// laid out; `look` returns true when it is done with the dialog, which is then closed (a
// message box with its default answer, a file dialog cancelled).
void LookAtDialogs(const std::function<void()>& command,
                   const std::function<bool(QDialog*)>& look) {
  int ticks = 0;
  QTimer driver;
  driver.setInterval(10);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    if (++ticks > 1000 || look(dialog)) {  // ten seconds at the most
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        box->defaultButton()->click();
      } else {
        dialog->reject();
      }
    }
  });
  driver.start();
  command();
  driver.stop();
}

// The lines of a label's text, as it breaks them itself.
QStringList OwnLines(const QLabel& label) {
  QString text = label.text();
  text.remove(QLatin1Char('\r'));
  return text.split(QLatin1Char('\n'));
}

}  // namespace

class TestQtDialogs : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void typedNames_data();
  void typedNames();
  void openAfterSaveAsKeepsAnUnsavedUpdate();
  void messageLinesBreakWhereTheTextBreaks_data();
  void messageLinesBreakWhereTheTextBreaks();
  void heldReturnDoesNotAnswerAMessage();
  void fileListShowsAFileUncut_data();
  void fileListShowsAFileUncut();

 private:
  // Qt's file dialog keeps its state (the list's columns, the folders visited) in the user's
  // settings: here in a folder of the test's own, emptied before each test.
  QTemporaryDir m_config;
};

void TestQtDialogs::initTestCase() {
  QVERIFY(m_config.isValid());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestQtDialogs::init() {
  QDir(m_config.path()).removeRecursively();
  QVERIFY(QDir().mkpath(m_config.path()));
}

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

void TestQtDialogs::messageLinesBreakWhereTheTextBreaks_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("details");  // the informative text expected; "" for none
  QTest::newRow("the new-placement question") << QStringLiteral("M1") << QString();
  QTest::newRow("the bad-format message of a drop") << QStringLiteral("M4") << QString();
  QTest::newRow("the start-up failure")
      << QStringLiteral("start-up")
      << QString::fromUtf8("ファイル: mapnametable.dat\n作業フォルダー: ") + QDir::currentPath();
  QTest::newRow("the launcher's failure")
      << QStringLiteral("launch")
      << QStringLiteral("mobloc-launch: the working folder /srv/mobloc is not a folder");
}

// Each line of a message stays one line: the box is as wide as its longest line, and wide
// enough for the details beneath it, where the screen has the room.
void TestQtDialogs::messageLinesBreakWhereTheTextBreaks() {
  QFETCH(QString, message);
  QFETCH(QString, details);
  QtDialogs dialogs;
  const std::function<void()> show = [&] {
    if (message == QLatin1String("M1")) {
      AskNewPlacement(dialogs, nullptr);
    } else if (message == QLatin1String("M4")) {
      ShowLoadFailure(dialogs, nullptr, LoadCommand::Drop, 62);
    } else if (message == QLatin1String("start-up")) {
      ReportStartupFailure(dialogs, RuntimeError(53, QStringLiteral("mapnametable.dat")));
    } else {
      ReportLaunchFailure(dialogs, details);
    }
  };
  QStringList texts;
  QStringList cut;
  bool inside = false;
  LookAtDialogs(show, [&](QDialog* dialog) {
    const QRect area = dialog->screen()->availableGeometry();
    inside = area.contains(dialog->frameGeometry());
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
      const auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
      if (label == nullptr || !label->isVisible()) {
        continue;
      }
      texts.append(label->text());
      if (label->textFormat() != Qt::PlainText) {
        cut.append(QStringLiteral("(not plain text) ") + label->text());
      }
      for (const QString& line : OwnLines(*label)) {
        if (label->fontMetrics().horizontalAdvance(line) > label->contentsRect().width()) {
          cut.append(line);
        }
      }
    }
    return true;
  });
  QCOMPARE(texts.size(), details.isEmpty() ? 1 : 2);
  if (!details.isEmpty()) {
    QCOMPARE(texts.last(), details);
  }
  QCOMPARE(cut, QStringList());
  QVERIFY(inside);
}

// Return held down on the append button repeats into the new-placement question, which would
// take a repeat for Yes and write the line: only a new press answers it.
void TestQtDialogs::heldReturnDoesNotAnswerAMessage() {
  QtDialogs dialogs;
  bool openAfterRepeats = false;
  bool answered = false;
  int ticks = 0;
  QTimer driver;
  driver.setInterval(10);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || ++ticks > 1000) {
      return;
    }
    driver.stop();
    QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    for (QWidget* receiver : {target, static_cast<QWidget*>(box)}) {
      for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(receiver, &repeat);
      }
    }
    openAfterRepeats = box->isVisible() && box->result() == 0;
    QTest::keyClick(target, Qt::Key_Return);
  });
  driver.start();
  answered = AskNewPlacement(dialogs, nullptr);
  QVERIFY(openAfterRepeats);
  QVERIFY(answered);  // Yes, the default, by the new press
}

void TestQtDialogs::fileListShowsAFileUncut_data() {
  QTest::addColumn<bool>("save");
  QTest::addColumn<QString>("language");  // of the type texts (the default locale)
  for (bool save : {false, true}) {
    for (const char* language : {"en", "ja"}) {
      QTest::addRow("%s dialog, %s", save ? "save" : "open", language)
          << save << QString::fromLatin1(language);
    }
  }
}

// The list of either file dialog shows a script's name, size, type and date uncut, and the
// dialog is wide enough to show all four columns, within the screen.
void TestQtDialogs::fileListShowsAFileUncut() {
  QFETCH(bool, save);
  QFETCH(QString, language);
  const QLocale previous;
  QLocale::setDefault(QLocale(language));
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QVERIFY(QDir(folder.path()).mkdir(QString::fromUtf8("マップ用のスクリプト")));
  QVERIFY(WriteBytes(folder.filePath(QStringLiteral("sample.txt")), QByteArray(1300, 'x')));

  QtDialogs dialogs;
  Dialogs::FileRequest request;
  request.filter = kScriptFileFilter;
  request.fileName = QDir(folder.path()).filePath(QStringLiteral("*.txt"));
  QStringList cut;
  int rows = 0;
  bool allColumnsShown = false;
  bool inside = false;
  LookAtDialogs(
      [&] { save ? dialogs.SaveFile(nullptr, request) : dialogs.OpenFile(nullptr, request); },
      [&](QDialog* dialog) {
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (view == nullptr || view->model() == nullptr) {
          return true;
        }
        rows = view->model()->rowCount(view->rootIndex());
        if (rows < 2) {
          return false;  // the folder is still being read
        }
        const QHeaderView* header = view->header();
        for (int column = 0; column < 4; ++column) {
          // What the column needs for its widest row (QTreeView keeps this protected).
          const int needs = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
          if (header->sectionSize(column) < needs) {
            cut.append(view->model()->index(0, column, view->rootIndex()).data().toString());
          }
        }
        allColumnsShown = header->sectionViewportPosition(3) + header->sectionSize(3) <=
                          view->viewport()->width();
        inside = dialog->screen()->availableGeometry().contains(dialog->frameGeometry());
        return true;
      });
  QLocale::setDefault(previous);
  QCOMPARE(rows, 2);
  QCOMPARE(cut, QStringList());
  QVERIFY(allColumnsShown);
  QVERIFY(inside);
}

QTEST_MAIN(TestQtDialogs)

#include "test_qt_dialogs.moc"
