// Ctrl+W onto a script that another program changed after it was opened: the editor asks
// before it overwrites, writes nothing on No, and on Yes writes the file (a symbolic link
// put in the script's place is replaced, and what it leads to stays untouched). A script
// deleted meanwhile is written afresh without a question.

#include "support/bytes.h"
#include "support/expected_texts.h"
#include "support/folder_snapshot.h"
#include "support/script_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace mobloc;
using namespace mobloc::test;

namespace {

enum class Change {
  None,
  Deleted,      // the script removed
  SameBytes,    // the same bytes written into it again
  LineChanged,  // one digit of a line changed in place, the size kept
  LinkSwapped,  // the script removed and a link to another file put in its place
};

}  // namespace

Q_DECLARE_METATYPE(Change)

class TestChangedFile : public QObject {
  Q_OBJECT

 private slots:
  void saveAfterChange_data();
  void saveAfterChange();
};

void TestChangedFile::saveAfterChange_data() {
  QTest::addColumn<Change>("change");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<Dialogs::Answer>("answer");  // to the question, when asked
  QTest::addColumn<bool>("keepComments");       // the save keeps the file's layout
  const struct {
    const char* name;
    Change change;
    bool asked;
    Dialogs::Answer answer;
  } rows[] = {
      {"unchanged", Change::None, false, Dialogs::Answer::No},
      {"deleted", Change::Deleted, false, Dialogs::Answer::No},
      {"same bytes again", Change::SameBytes, false, Dialogs::Answer::No},
      {"line changed, No", Change::LineChanged, true, Dialogs::Answer::No},
      {"line changed, Yes", Change::LineChanged, true, Dialogs::Answer::Yes},
      {"link swapped in, No", Change::LinkSwapped, true, Dialogs::Answer::No},
      {"link swapped in, Yes", Change::LinkSwapped, true, Dialogs::Answer::Yes},
  };
  for (const bool keep : {false, true}) {
    for (const auto& row : rows) {
      QTest::addRow("%s%s", row.name, keep ? ", keeping comments" : "")
          << row.change << row.asked << row.answer << keep;
    }
  }
}

void TestChangedFile::saveAfterChange() {
  QFETCH(Change, change);
  QFETCH(bool, asked);
  QFETCH(Dialogs::Answer, answer);
  QFETCH(bool, keepComments);

  ScriptFixture f;
  f.ui().keepCommentsAction->setChecked(keepComments);
  QVERIFY(f.folder.IsValid());
  const QString path = f.WriteScript(QStringLiteral("edit.txt"), 3);
  const QString elsewhere = f.WriteScriptLines(QStringLiteral("elsewhere.txt"),
                                               {QStringLiteral("// someone else's file")});
  QVERIFY(!path.isEmpty() && !elsewhere.isEmpty());
  const QStringList storeLines = f.OpenAndUpdateLine1(path);
  QVERIFY(!storeLines.isEmpty());

  const QByteArray loaded = ReadBytes(path);
  switch (change) {
    case Change::None:
      break;
    case Change::Deleted:
      QVERIFY(QFile::remove(path));
      break;
    case Change::SameBytes:
      QVERIFY(f.folder.WriteBytes(QStringLiteral("edit.txt"), loaded));
      break;
    case Change::LineChanged: {
      QByteArray changed = loaded;
      const qsizetype x = changed.indexOf("forest01,2,");
      QVERIFY(x >= 0);
      changed[x + 9] = '8';  // X of the third line, 2 -> 8
      QVERIFY(f.folder.WriteBytes(QStringLiteral("edit.txt"), changed));
      break;
    }
    case Change::LinkSwapped:
      QVERIFY(QFile::remove(path));
      QVERIFY(QFile::link(elsewhere, path));
      break;
  }
  const FolderSnapshot before = SnapshotOf(f.folder.Path());
  f.dialogs.messages.clear();
  f.dialogs.answers = {answer};
  f.ui().saveAction->trigger();

  const QByteArray saved =
      keepComments ? ScriptFixture::KeptBytes(storeLines) : ScriptFixture::SavedBytes(storeLines);
  if (!asked) {
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
    QCOMPARE(ReadBytes(path), saved);
    return;
  }
  QCOMPARE(f.dialogs.messages.size(), 1);
  const ScriptedDialogs::Shown& question = f.dialogs.messages.first();
  QCOMPARE(question.title, kChangedFileTitle);
  QCOMPARE(question.text, kChangedFileText);
  QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
  QCOMPARE(question.defaultAnswer, Dialogs::Answer::No);
  QCOMPARE(question.icon, Dialogs::Icon::Exclamation);
  QCOMPARE(question.parent, f.window.get());

  // The store keeps the update whatever the answer.
  QCOMPARE(f.window->Document().Store().GetLine(1), storeLines[1]);
  QCOMPARE(f.window->Document().Store().Count(), 3);
  f.dialogs.messages.clear();
  if (answer == Dialogs::Answer::No) {
    const FolderSnapshot after = SnapshotOf(f.folder.Path());
    QVERIFY2(after == before, qPrintable(SnapshotDifference(before, after)));
    // Still changed: the next Ctrl+W asks again.
    f.ui().saveAction->trigger();
    QCOMPARE(f.dialogs.messages.size(), 1);
    return;
  }
  QVERIFY(!QFileInfo(path).isSymLink());
  QCOMPARE(ReadBytes(path), saved);
  QCOMPARE(ReadBytes(elsewhere), before.value(QStringLiteral("elsewhere.txt")));
  // What was written is now what the editor knows to be there: no second question.
  f.ui().saveAction->trigger();
  QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
  QCOMPARE(ReadBytes(path), saved);
}

QTEST_MAIN(TestChangedFile)

#include "test_changed_file.moc"
