// Save, save as and new placement onto targets that fail or have changed since the script
// was opened, through the real menu entries, the dialog double and the new-placement button.
//
// A write that fails shows its error number and changes nothing: not the store, not the
// display, not a byte on disk, and no temporary file is left. A target that is gone is simply
// written afresh. A target replaced by another file is written whole by save as and by save,
// and appended to as it is now by a new placement, never written in part (save and the new
// placement ask first, and here the answer is Yes). Anything in its place that is not a
// regular file is refused like a folder. A writable script in a folder that takes no new
// files is written in place.

#include "support/bytes.h"
#include "support/expected_texts.h"
#include "support/file_size_limit.h"
#include "support/folder_snapshot.h"
#include "support/script_fixture.h"
#include "support/unprivileged_row.h"

#include "core/runtime_error.h"
#include "script/spawn_compose.h"
#include "ui/widgets/list_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace mobloc;
using namespace mobloc::test;

namespace {

enum class Command { Save, SaveAs, NewPlacement };

enum class Target {
  ReadOnlyFile,      // the script's permission bits allow reading only
  ReadOnlyFolder,    // its folder's bits allow no new entries
  MissingFolder,     // its folder was removed since the open
  DeletedFile,       // the script was deleted since the open
  ReplacedByFile,    // another file was renamed over it since the open
  ReplacedByFolder,  // it was deleted and a folder made in its place
  ReplacedByFifo,    // it was deleted and a named pipe made in its place
  ReplacedByDevice,  // it was deleted and a device node like /dev/full made in its place
  FullDisk,          // the disk fills up part-way through the write
  DeletedFullDisk,   // the script was deleted, and the disk fills up writing it afresh
};

// What another program left in place of the script.
QStringList OtherFileLines() {
  return {QStringLiteral("// written by someone else"),
          QStringLiteral("cave_b1,9,9,1,1\tmonster\t\"Forest Rat\" 1002,2,1000,2000,1")};
}

QStringList DataLinesOf(const QStringList& lines) {
  QStringList data;
  for (const QString& line : lines) {
    if (!line.isEmpty() && !line.startsWith(QLatin1Char('/'))) {
      data.append(line);
    }
  }
  return data;
}

bool SetMode(const QString& path, QFileDevice::Permissions permissions) {
  return QFile::setPermissions(path, permissions);
}

const QFileDevice::Permissions kReadOnlyFile = QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther;
const QFileDevice::Permissions kWritableFile =
    kReadOnlyFile | QFileDevice::WriteOwner | QFileDevice::WriteUser;
const QFileDevice::Permissions kReadOnlyFolder = kReadOnlyFile | QFileDevice::ExeOwner |
                                                 QFileDevice::ExeUser | QFileDevice::ExeGroup |
                                                 QFileDevice::ExeOther;
const QFileDevice::Permissions kWritableFolder =
    kReadOnlyFolder | QFileDevice::WriteOwner | QFileDevice::WriteUser;

// Gives the script and its folder their write bits back, so that the working folder can be
// removed however the row ends.
class WritableAgain {
 public:
  WritableAgain(QString file, QString folder)
      : m_file(std::move(file)), m_folder(std::move(folder)) {}
  ~WritableAgain() { Restore(); }
  WritableAgain(const WritableAgain&) = delete;
  WritableAgain& operator=(const WritableAgain&) = delete;
  void Restore() const {
    SetMode(m_folder, kWritableFolder);
    if (QFileInfo(m_file).isFile()) {
      SetMode(m_file, kWritableFile);
    }
  }

 private:
  QString m_file;
  QString m_folder;
};

}  // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Target)

class TestFailingWrites : public QObject {
  Q_OBJECT

 private slots:
  void failingWrites_data();
  void failingWrites();
  void newPlacementReloadTooLong();
};

void TestFailingWrites::failingWrites_data() {
  QTest::addColumn<Command>("command");
  QTest::addColumn<Target>("target");
  QTest::addColumn<int>("number");         // the error shown; 0: the write goes through
  QTest::addColumn<bool>("keepComments");  // saves keep the file's layout

  struct Row {
    const char* name;
    Target target;
    int save;          // save and save as
    int newPlacement;  // the append of a new placement
  };
  const Row rows[] = {
      {"read-only file", Target::ReadOnlyFile, err::kPermissionDenied, err::kPermissionDenied},
      // Writing in place and appending need only the file's own write bit.
      {"read-only folder", Target::ReadOnlyFolder, 0, 0},
      {"folder removed", Target::MissingFolder, err::kPathNotFound, err::kPathNotFound},
      {"file deleted", Target::DeletedFile, 0, 0},
      {"file replaced by another file", Target::ReplacedByFile, 0, 0},
      {"file replaced by a folder", Target::ReplacedByFolder, err::kPathFileAccess,
       err::kPathFileAccess},
      // Replacing the pipe would destroy it, and reading it back would wait for ever.
      {"file replaced by a named pipe", Target::ReplacedByFifo, err::kPathFileAccess,
       err::kPathFileAccess},
      // A save would put a regular file in place of the device; an append writes into it.
      {"file replaced by a full device", Target::ReplacedByDevice, err::kPathFileAccess,
       err::kDiskFull},
      {"disk full part-way", Target::FullDisk, err::kDiskFull, err::kDiskFull},
      // No file is left behind, not even an empty one.
      {"deleted file on a full disk", Target::DeletedFullDisk, err::kDiskFull, err::kDiskFull},
  };
  for (const Row& row : rows) {
    for (const bool keep : {false, true}) {
      const char* const mode = keep ? ", keeping comments" : "";
      QTest::addRow("save onto a %s%s", row.name, mode)
          << Command::Save << row.target << row.save << keep;
      QTest::addRow("save as onto a %s%s", row.name, mode)
          << Command::SaveAs << row.target << row.save << keep;
    }
    QTest::addRow("new placement onto a %s", row.name)
        << Command::NewPlacement << row.target << row.newPlacement << false;
  }
}

void TestFailingWrites::failingWrites() {
  QFETCH(Command, command);
  QFETCH(Target, target);
  QFETCH(int, number);
  QFETCH(bool, keepComments);
  if (target == Target::ReadOnlyFile || target == Target::ReadOnlyFolder) {
    MOBLOC_RUN_ROW_UNPRIVILEGED();
  }

  ScriptFixture f;
  QVERIFY(f.folder.IsValid());
  QVERIFY(f.folder.MakeFolder(QStringLiteral("sub")));
  const QString folder = f.folder.FilePath(QStringLiteral("sub"));
  const QString path = f.WriteScript(QStringLiteral("sub/edit.txt"), 3);
  QVERIFY(!path.isEmpty());
  const WritableAgain writableAgain(path, folder);
  f.window->show();
  f.ui().keepCommentsAction->setChecked(keepComments);
  // What a save or save as writes for the store's lines.
  const auto savedBytes = [keepComments](const QStringList& lines) {
    return keepComments ? ScriptFixture::KeptBytes(lines) : ScriptFixture::SavedBytes(lines);
  };

  // An update through the real command makes the store differ from the file.
  QStringList storeLines = f.OpenAndUpdateLine1(path);
  QVERIFY(!storeLines.isEmpty());
  QVERIFY(f.ui().saveAction->isEnabled());

  QString newLine;
  if (command == Command::NewPlacement) {
    f.ui().newPlacementSwitchAction->trigger();
    QVERIFY(f.ui().newPlacementButton->isVisible());
    newLine = f.NewPlacementLineOfForm();
  }

  switch (target) {
    case Target::ReadOnlyFile:
      QVERIFY(SetMode(path, kReadOnlyFile));
      break;
    case Target::ReadOnlyFolder:
      QVERIFY(SetMode(folder, kReadOnlyFolder));
      break;
    case Target::MissingFolder:
      QVERIFY(QDir(folder).removeRecursively());
      break;
    case Target::DeletedFile:
      QVERIFY(QFile::remove(path));
      break;
    case Target::ReplacedByFile:
      QVERIFY(f.folder.WriteLines(QStringLiteral("sub/other.txt"), OtherFileLines()));
      QVERIFY(QFile::remove(path));
      QVERIFY(QFile::rename(f.folder.FilePath(QStringLiteral("sub/other.txt")), path));
      break;
    case Target::ReplacedByFolder:
      QVERIFY(QFile::remove(path));
      QVERIFY(f.folder.MakeFolder(QStringLiteral("sub/edit.txt")));
      break;
    case Target::ReplacedByFifo:
      QVERIFY(QFile::remove(path));
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
      break;
    case Target::ReplacedByDevice:
      QVERIFY(QFile::remove(path));
      // The node of /dev/full, character device 1, 7.
      if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        QSKIP("making a device node needs root");
      }
      break;
    case Target::DeletedFullDisk:
      QVERIFY(QFile::remove(path));
      break;
    case Target::FullDisk:
      break;
  }
  const QString shownBefore = f.ui().storedLineLabel->text();
  const QString pageBefore = f.ui().pageBox->text();
  const FolderSnapshot before = SnapshotOf(f.folder.Path());
  const QByteArray fileBefore = QFileInfo(path).isFile() ? ReadBytes(path) : QByteArray();
  f.dialogs.messages.clear();
  // M1 and the question before appending, or the question before overwriting.
  f.dialogs.answers = {Dialogs::Answer::Yes, Dialogs::Answer::Yes};
  if (command == Command::SaveAs) {
    f.dialogs.fileNames = {path};
  }

  {
    // Room for half the saved file, or for the file and a few bytes of the new line.
    const qsizetype room = command == Command::NewPlacement ? fileBefore.size() + 10
                                                            : savedBytes(storeLines).size() / 2;
    std::unique_ptr<FileSizeLimit> limit;
    if (target == Target::FullDisk || target == Target::DeletedFullDisk) {
      limit = std::make_unique<FileSizeLimit>(static_cast<rlim_t>(room));
      QVERIFY(limit->ok());
    }
    switch (command) {
      case Command::Save:
        f.ui().saveAction->trigger();
        break;
      case Command::SaveAs:
        f.ui().saveAsAction->trigger();
        break;
      case Command::NewPlacement:
        f.ui().newPlacementButton->click();
        break;
    }
  }

  f.dialogs.answers.clear();

  // The messages, and what the file and the store hold now.
  QStringList titles = f.Titles();
  if (command == Command::NewPlacement) {
    QVERIFY(!titles.isEmpty());
    QCOMPARE(titles.takeFirst(), kNewPlacementTitle);
  }
  if (command != Command::SaveAs && target == Target::ReplacedByFile) {
    QVERIFY(!titles.isEmpty());
    QCOMPARE(titles.takeFirst(), kChangedFileTitle);
  }
  FolderSnapshot expected = before;
  if (number != 0) {
    QCOMPARE(titles, QStringList({kUnknownErrorTitle}));
    QCOMPARE(f.dialogs.LastText(), UnknownErrorText(number));
    QCOMPARE(f.dialogs.messages.last().icon, Dialogs::Icon::Exclamation);
    QCOMPARE(f.ui().storedLineLabel->text(), shownBefore);
    QCOMPARE(f.ui().pageBox->text(), pageBefore);
  } else if (command == Command::NewPlacement) {
    QCOMPARE(titles, QStringList({QString()}));  // the line was placed
    const QByteArray written = fileBefore + ScriptFixture::SavedBytes({newLine});
    expected.insert(QDir(f.folder.Path()).relativeFilePath(path), written);
    // The reload reads what the file holds now; the unsaved update is gone, as M1 warned.
    if (target == Target::DeletedFile) {
      storeLines = QStringList{newLine};
    } else if (target == Target::ReplacedByFile) {
      storeLines = DataLinesOf(OtherFileLines()) + QStringList{newLine};
    } else {
      storeLines = ScriptFixture::DataLines(3) + QStringList{newLine};
    }
  } else {
    QVERIFY2(titles.isEmpty(), qPrintable(f.dialogs.LastText()));
    expected.insert(QDir(f.folder.Path()).relativeFilePath(path), savedBytes(storeLines));
  }
  const FolderSnapshot after = SnapshotOf(f.folder.Path());
  QVERIFY2(after == expected, qPrintable(SnapshotDifference(expected, after)));

  // The editor goes on with the store as it should be.
  QVERIFY(f.window->isVisible());
  QCOMPARE(f.window->Document().Store().Count(), storeLines.size());
  QCOMPARE(f.ui().lineList->Count(), storeLines.size());
  for (int i = 0; i < storeLines.size(); ++i) {
    QCOMPARE(f.window->Document().Store().GetLine(i), storeLines.at(i));
  }
  if (command == Command::NewPlacement) {
    f.ui().newPlacementSwitchAction->trigger();  // back to the page number box
  }
  f.ui().pageBox->setText(QStringLiteral("0"));
  QCOMPARE(f.ui().storedLineLabel->text(), storeLines.first());
  f.ui().pageBox->setText(QString::number(storeLines.size() - 1));
  QCOMPARE(f.ui().storedLineLabel->text(), storeLines.last());

  // Save as to a good place, then save to the repaired original place: both byte-exact.
  f.dialogs.messages.clear();
  const QString good = f.folder.FilePath(QStringLiteral("good.txt"));
  f.dialogs.fileNames = {good};
  f.ui().saveAsAction->trigger();
  QCOMPARE(ReadBytes(good), savedBytes(storeLines));
  writableAgain.Restore();
  if (target == Target::ReplacedByFolder) {
    QVERIFY(QDir(path).removeRecursively());
  } else if (target == Target::ReplacedByFifo || target == Target::ReplacedByDevice) {
    QVERIFY(QFile::remove(path));
  }
  QVERIFY(f.folder.MakeFolder(QStringLiteral("sub")));
  f.ui().saveAction->trigger();
  QCOMPARE(ReadBytes(path), savedBytes(storeLines));
  QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
}

// The new line fits in the file but the reload stops at the store's end: the editor says
// so, and the partial copy it now holds is never written anywhere.
void TestFailingWrites::newPlacementReloadTooLong() {
  ScriptFixture f;
  QVERIFY(f.folder.IsValid());
  const QString path = f.WriteScript(QStringLiteral("edit.txt"), 3);
  f.window->show();
  f.Open(path);
  // Meanwhile another program made the script 9,999 data lines long.
  QVERIFY(
      !f.WriteScriptLines(QStringLiteral("edit.txt"), ScriptFixture::DataLines(9999)).isEmpty());
  f.ui().newPlacementSwitchAction->trigger();
  const QByteArray grown = ReadBytes(path);
  f.dialogs.messages.clear();
  // M1 answered Yes, its default, and Yes to the question that the file was changed.
  f.dialogs.answers = {Dialogs::Answer::Yes, Dialogs::Answer::Yes};
  f.ui().newPlacementButton->click();

  QCOMPARE(f.Titles(),
           QStringList({kNewPlacementTitle, kChangedFileTitle, QString(), kUnknownErrorTitle}));
  QCOMPARE(f.dialogs.LastText(), UnknownErrorText(err::kSubscriptOutOfRange));
  QCOMPARE(f.window->Document().Store().Count(), ScriptStore::kSlotCount);
  const QByteArray appended = ReadBytes(path);
  QVERIFY(appended.startsWith(grown));
  QCOMPARE(DataLinesOf(QString::fromLatin1(appended).split(QStringLiteral("\r\n"))).size(),
           ScriptStore::kSlotCount);

  const FolderSnapshot before = SnapshotOf(f.folder.Path());
  f.dialogs.messages.clear();
  f.dialogs.fileNames = {f.folder.FilePath(QStringLiteral("copy.txt"))};
  f.ui().saveAction->setEnabled(true);  // as after an update
  f.ui().saveAction->trigger();
  f.ui().saveAsAction->trigger();
  f.ui().newPlacementButton->click();
  QCOMPARE(f.Titles(), QStringList({kRefusedTitle, kRefusedTitle, kRefusedTitle}));
  QVERIFY2(SnapshotOf(f.folder.Path()) == before,
           qPrintable(SnapshotDifference(before, SnapshotOf(f.folder.Path()))));
  QVERIFY(f.window->isVisible());
}

QTEST_MAIN(TestFailingWrites)

#include "test_failing_writes.moc"
