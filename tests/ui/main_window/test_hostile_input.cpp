// Opening and dropping files that are not what the editor expects: binary data, NUL bytes,
// other encodings, very long lines, far too many lines, files far too large, folders, pipes,
// devices and files it may not read.
//
// Whatever it reads, the editor shows the command's message or none, never writes a byte
// anywhere, and goes on. A file that loads fully is saved back with exactly its data lines,
// byte for byte, however odd those bytes are; a load that stopped part-way is never saved.

#include "support/bytes.h"
#include "support/expected_texts.h"
#include "support/folder_snapshot.h"
#include "support/script_fixture.h"
#include "support/unprivileged_row.h"

#include "core/runtime_error.h"
#include "ui/widgets/cut_text.h"
#include "ui/widgets/list_box.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

using namespace mobloc;
using namespace mobloc::test;

namespace {

enum class Input {
  Binary,           // random bytes, NULs among them
  NulInLines,       // data lines with NUL bytes inside
  Utf8,             // Japanese text in UTF-8, with a byte order mark
  Utf16,            // data lines in UTF-16 (little endian, byte order mark)
  MegabyteLine,     // one data line of 1 MB
  OddBreaks,        // lone CRs, lone LFs, CR CR LF, a last line without a break
  BrokenCodePage,   // bytes code page 932 cannot decode, a lead byte at the very end
  TenThousand,      // 10,000 data lines: one too many for the store and its end marker
  HundredThousand,  // 100,000 data lines
  Folder,           // a folder instead of a file
  Unreadable,       // a file the user may not read
  Fifo,             // a named pipe: opening it waits for a writer that never comes
  Device,           // a character device that never ends (/dev/zero)
  Oversized,        // a (sparse) file larger than the editor will read
};

// The data lines of `bytes` as the store keeps them: CR LF, a lone CR and a lone LF each
// end a line; empty lines and lines starting with "/" are no data lines.
QList<QByteArray> DataLinesOf(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  const qsizetype size = bytes.size();
  const auto take = [&](qsizetype end) {
    const QByteArray line = bytes.mid(start, end - start);
    if (!line.isEmpty() && line.front() != '/') {
      lines.append(line);
    }
  };
  for (qsizetype i = 0; i < size; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      take(i);
      if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
        ++i;
      }
      start = i + 1;
    }
  }
  if (start < size) {
    take(size);
  }
  return lines;
}

QByteArray SavedForm(const QList<QByteArray>& lines) {
  QByteArray bytes;
  for (const QByteArray& line : lines) {
    bytes += line + "\r\n";
  }
  return bytes;
}

QByteArray Cp932Lines(const QStringList& lines) {
  return ScriptFixture::SavedBytes(lines);
}

QByteArray BinaryBytes() {
  // A fixed seed: the same bytes on every run.
  QRandomGenerator random(0x6d6f626cu);
  QByteArray bytes(64 * 1024, Qt::Uninitialized);
  for (char& byte : bytes) {
    byte = static_cast<char>(random.bounded(256));
  }
  for (qsizetype i = 0; i < bytes.size(); i += 97) {
    bytes[i] = '\0';
  }
  return bytes;
}

QByteArray InputBytes(Input input) {
  switch (input) {
    case Input::Binary:
      return BinaryBytes();
    case Input::NulInLines: {
      QByteArray bytes = Cp932Lines(ScriptFixture::DataLines(4));
      bytes.replace("\tmonster\t", QByteArray("\tmon\0ster\t", 10));
      return QByteArray("\0\0\0\r\n", 5) + bytes + QByteArray("\0", 1);
    }
    case Input::Utf8:
      return "\xEF\xBB\xBF" + QString::fromUtf8(
                                  "forest01,1,2,3,4\tmonster\t\"スライム\" 1001,5,60000,30000,0\r\n"
                                  "// コメント\r\n"
                                  "port_town,5,6,7,8\tmonster\t\"〜波〜\" 1002,1,1,1,1\r\n")
                                  .toUtf8();
    case Input::Utf16: {
      const QString text = QChar(QChar::ByteOrderMark) +
                           ScriptFixture::DataLines(3).join(QStringLiteral("\r\n")) +
                           QStringLiteral("\r\n");
      return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    case Input::MegabyteLine:
      return "forest01,1,2,3,4\tmonster\t\"" + QByteArray(1024 * 1024, 'A') +
             "\" 1001,5,60000,30000,0\r\n" + Cp932Lines({ScriptFixture::DataLine(1)});
    case Input::OddBreaks:
      return ScriptFixture::DataLine(0).toUtf8() + '\r' + ScriptFixture::DataLine(1).toUtf8() +
             '\n' + ScriptFixture::DataLine(2).toUtf8() + "\r\r\n/comment\r" +
             ScriptFixture::DataLine(3).toUtf8();
    case Input::BrokenCodePage:
      return "forest01,1,2,3,4\tmonster\t\"\xA0\xFD\x85\x40\x1A\x7F\" 1001,5,6,7,0\r\n"
             "port_town,1,1,1,1\tmonster\t\"\xFF\xFE\" 1002,1,1,1,1\r\n"
             "cave_b1,\x81";
    case Input::TenThousand:
      return Cp932Lines(ScriptFixture::DataLines(10000));
    case Input::HundredThousand:
      return Cp932Lines(ScriptFixture::DataLines(100000));
    case Input::Folder:
    case Input::Unreadable:
    case Input::Fifo:
    case Input::Device:
    case Input::Oversized:
      break;
  }
  return Cp932Lines(ScriptFixture::DataLines(2));
}

}  // namespace

Q_DECLARE_METATYPE(Input)

class TestHostileInput : public QObject {
  Q_OBJECT

 private slots:
  void hostileLoads_data();
  void hostileLoads();
  void hostileLinesShowAndUpdate();
};

void TestHostileInput::hostileLoads_data() {
  QTest::addColumn<bool>("drop");
  QTest::addColumn<Input>("input");
  QTest::addColumn<int>("number");  // the load's error; 0: it loads fully
  QTest::addColumn<int>("stored");  // Count after a failed load

  struct Row {
    const char* name;
    Input input;
    int number;
    int stored;
  };
  const Row rows[] = {
      {"binary bytes", Input::Binary, 0, 0},
      {"NUL bytes in data lines", Input::NulInLines, 0, 0},
      {"UTF-8 with a byte order mark", Input::Utf8, 0, 0},
      {"UTF-16 with a byte order mark", Input::Utf16, 0, 0},
      {"a line of 1 MB", Input::MegabyteLine, 0, 0},
      {"odd line breaks", Input::OddBreaks, 0, 0},
      {"undecodable bytes", Input::BrokenCodePage, 0, 0},
      {"10,000 data lines", Input::TenThousand, err::kSubscriptOutOfRange, 10000},
      {"100,000 data lines", Input::HundredThousand, err::kSubscriptOutOfRange, 10000},
      {"a folder", Input::Folder, err::kPathFileAccess, 0},
      {"an unreadable file", Input::Unreadable, err::kPermissionDenied, 0},
      {"a named pipe", Input::Fifo, err::kPathFileAccess, 0},
      {"an endless device", Input::Device, err::kPathFileAccess, 0},
      {"a file too large to read", Input::Oversized, err::kOutOfMemory, 0},
  };
  for (const Row& row : rows) {
    for (const bool drop : {false, true}) {
      QTest::addRow("%s %s", drop ? "drop" : "open", row.name)
          << drop << row.input << row.number << row.stored;
    }
  }
}

void TestHostileInput::hostileLoads() {
  QFETCH(bool, drop);
  QFETCH(Input, input);
  QFETCH(int, number);
  QFETCH(int, stored);
  if (input == Input::Unreadable) {
    MOBLOC_RUN_ROW_UNPRIVILEGED();
  }

  ScriptFixture f;
  QVERIFY(f.folder.IsValid());
  f.window->show();
  // A good script first, so that every command is enabled when the odd file comes.
  const QString good = f.WriteScript(QStringLiteral("good.txt"), 3);
  f.Open(good);
  QCOMPARE(f.window->Document().Store().Count(), 3);
  f.ui().saveAction->setEnabled(true);  // as after an update

  const QString path = input == Input::Device ? QStringLiteral("/dev/zero")
                                              : f.folder.FilePath(QStringLiteral("odd.txt"));
  QByteArray bytes;
  if (input == Input::Folder) {
    QVERIFY(f.folder.MakeFolder(QStringLiteral("odd.txt")));
  } else if (input == Input::Fifo) {
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
  } else if (input == Input::Oversized) {
    // Sparse: no byte of it reaches the disk.
    QVERIFY(WriteSparseFile(path, ScriptStore::kMaxFileBytes + 1));
  } else if (input != Input::Device) {
    bytes = InputBytes(input);
    QVERIFY(f.folder.WriteBytes(QStringLiteral("odd.txt"), bytes));
  }
  if (input == Input::Unreadable) {
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
  }
  const FolderSnapshot before = SnapshotOf(f.folder.Path());
  f.dialogs.messages.clear();
  if (drop) {
    f.DropFiles({path});
  } else {
    f.Open(path);
  }

  // Loading writes nothing anywhere.
  QVERIFY2(SnapshotOf(f.folder.Path()) == before,
           qPrintable(SnapshotDifference(before, SnapshotOf(f.folder.Path()))));
  QVERIFY(f.window->isVisible());
  QCOMPARE(f.window->Document().Store().CurrentPath(), path);

  if (number == 0) {
    const QList<QByteArray> lines = DataLinesOf(bytes);
    QVERIFY(!lines.isEmpty());
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
    QCOMPARE(f.window->Document().Store().Count(), lines.size());
    QCOMPARE(f.ListTexts(), ScriptFixture::Numbers(1, static_cast<int>(lines.size())));
    QCOMPARE(f.ui().pageBox->text(), QStringLiteral("0"));
    // The editor goes on: every line can be shown.
    f.ui().pageBox->setText(QString::number(lines.size() - 1));
    QCOMPARE(f.ui().lineList->CurrentRow(), lines.size() - 1);
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));

    // Saved back as exactly its data lines, each with CR LF.
    const QString copy = f.folder.FilePath(QStringLiteral("copy.txt"));
    f.dialogs.fileNames = {copy};
    f.ui().saveAsAction->trigger();
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
    QCOMPARE(ReadBytes(copy), SavedForm(lines));
    return;
  }

  QCOMPARE(f.Titles(), QStringList({kUnknownErrorTitle}));
  QCOMPARE(f.dialogs.LastText(), UnknownErrorText(number));
  QCOMPARE(f.window->Document().Store().Count(), stored);
  QCOMPARE(f.ui().lineList->Count(), stored);
  QCOMPARE(f.ui().pageBox->text(), QString());

  // What the failed load left is never written: each writing command refuses at once.
  f.dialogs.messages.clear();
  const qsizetype dialogsShown = f.dialogs.requests.size();
  f.dialogs.fileNames = {f.folder.FilePath(QStringLiteral("copy.txt"))};
  f.ui().saveAction->trigger();
  f.ui().saveAsAction->trigger();
  f.ui().newPlacementSwitchAction->trigger();
  f.ui().newPlacementButton->click();
  QCOMPARE(f.Titles(), QStringList({kRefusedTitle, kRefusedTitle, kRefusedTitle}));
  QCOMPARE(f.dialogs.requests.size(), dialogsShown);  // no save dialog
  QVERIFY2(SnapshotOf(f.folder.Path()) == before,
           qPrintable(SnapshotDifference(before, SnapshotOf(f.folder.Path()))));
  if (input == Input::Unreadable) {
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  }

  // A later good load makes the commands write again.
  f.dialogs.messages.clear();
  f.DropFiles({good});
  QCOMPARE(f.window->Document().Store().Count(), 3);
  f.ui().saveAction->trigger();
  QCOMPARE(ReadBytes(good), Cp932Lines(ScriptFixture::DataLines(3)));
  QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
}

// Lines that look almost, or not at all, like spawn lines: every one can be shown, stepped
// over and updated through the real commands, and a save writes exactly what the store holds.
void TestHostileInput::hostileLinesShowAndUpdate() {
  const QString monster = QStringLiteral("\tmonster\t\"Forest Rat\" 1002");
  QStringList lines = {
      QStringLiteral(" "),
      QStringLiteral("\t"),
      QStringLiteral("EOF"),
      QStringLiteral(","),
      QStringLiteral(",,,,,,,,"),
      QString(5000, QLatin1Char(',')),
      QStringLiteral("forest01,1,2,3,4"),
      QStringLiteral("forest01,1,2,3,4\tmonster"),
      QStringLiteral("forest01,1,2,3,4\tmonster\t,5,6,7,8"),
      QStringLiteral("forest01,1,2,3,4\tmonster\t\",5,6,7,8"),
      QStringLiteral("forest01,1,2,3,4\tmonster\t\"\" ,5,6,7,8"),
      QStringLiteral("forest01,1,2,3,m,5,6,7,8"),
      QStringLiteral("forest01,1,2,3,mmmm,5,6,7,8"),
      QStringLiteral("FOREST01,1,2,3,4") + monster + QStringLiteral(",5,6,7,8"),
      QStringLiteral("fo,1,2,3,4") + monster + QStringLiteral(",5,6,7,8"),
      QStringLiteral("forest01,1e400,-1e400,nan,inf") + monster +
          QStringLiteral(",1e999,-0,0x10,+"),
      QStringLiteral("forest01,99999999999999999999,-99999999999999999999,2147483648,-32769") +
          monster + QStringLiteral(",32768,4294967296,1e18,-1"),
      QString::fromUtf8("forest01,１２３,４５,６,７") + monster + QString::fromUtf8(",８,９,０,１"),
      QStringLiteral("forest01,1,2,3,4\tmonster\t\"Forest Rat\" 99999999999999999999,5,6,7,8"),
      QStringLiteral("forest01,1,2,3,4\tmonster\t\"Forest Rat\" -1,5,6,7,8"),
      QStringLiteral("forest01,1,2,3,4\tmonster\t\"") + QString(20000, QLatin1Char('x')) +
          QStringLiteral("\" 1001,5,6,7,8"),
      QString(20000, QLatin1Char('y')) + QStringLiteral(",1,2,3,4") + monster +
          QStringLiteral(",5,6,7,8"),
      QStringLiteral("forest01,1,2,3,4") + monster + QStringLiteral(",5,6,7,8,9,10,11,12"),
      QStringLiteral("<b>forest01</b>,<i>1</i>,2,3,4") + monster + QStringLiteral(",5,6,7,8"),
      QStringLiteral("forest01,\"1,2\",3,4") + monster + QStringLiteral(",5,6,7,8"),
  };
  ScriptFixture f;
  QVERIFY(f.folder.IsValid());
  f.window->show();
  const QString path = f.WriteScriptLines(QStringLiteral("hostile.txt"), lines);
  QVERIFY(!path.isEmpty());
  f.Open(path);
  QCOMPARE(f.window->Document().Store().Count(), lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    f.ui().pageBox->setText(QString::number(i));
    QCOMPARE(f.ui().storedLineLabel->text(), CutText(lines.at(i), kDrawnTextLimit));
    f.ui().updateAction->trigger();  // the update command, Ctrl+S
    f.ui().nextLineButton->click();  // ">>"
  }
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    f.ui().previousLineButton->click();  // "<<"
  }
  QVERIFY(f.window->isVisible());
  QStringList stored;
  for (int i = 0; i < lines.size(); ++i) {
    stored.append(f.window->Document().Store().GetLine(i));
  }
  const QString copy = f.folder.FilePath(QStringLiteral("copy.txt"));
  f.dialogs.messages.clear();
  f.dialogs.fileNames = {copy};
  f.ui().saveAsAction->trigger();
  QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.LastText()));
  QCOMPARE(ReadBytes(copy), Cp932Lines(stored));
}

QTEST_MAIN(TestHostileInput)

#include "test_hostile_input.moc"
