#include "support/bytes.h"
#include "support/stopped_write.h"
#include "support/working_folder.h"

#include "core/code_page.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <optional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

// One run of the built program.
struct Run {
  int status = -1;
  QByteArray out;
  QByteArray err;
};

// This process's environment with no display to reach and the toolkit's platform `platform`.
QProcessEnvironment WithoutDisplay(const QString& platform) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  return environment;
}

// Runs mobloc in `folder` where no display can be reached: a GUI application would fail to
// start on the X11 platform named here, so every run that succeeds shows that none was made.
Run RunMobloc(const QString& folder, const QStringList& arguments,
              const QString& platform = QStringLiteral("xcb")) {
  QProcess process;
  process.setProcessEnvironment(WithoutDisplay(platform));
  process.setWorkingDirectory(folder);
  process.start(QStringLiteral(MOBLOC_EXECUTABLE), arguments);
  Run run;
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    process.waitForFinished();
    run.err = "crashed or hung: " + process.readAllStandardError();
    return run;
  }
  run.status = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

QString ExamplesFolder() {
  return QDir(qEnvironmentVariable("MOBLOC_SOURCE_DIR")).filePath(QStringLiteral("examples"));
}

// A sound line of the example tables; `x` and `y` keep lines apart.
QByteArray SoundLine(int x, int y) {
  return Cp932(QStringLiteral("east_plain,%1,%2,0,0\tmonster\t\"Plains Bison\" 1039,40,60000,"
                              "30000,0")
                   .arg(x)
                   .arg(y));
}

// What "mobloc --check" prints for the example script with faults.
QByteArray FaultsOutput(const QString& script) {
  const QString lines = QStringLiteral(
      "%1:7: error: カンマ区切りの項目が足りません（7 / 9）\n"
      "%1:9: error: モンスター部分の形が正しくありません（Y範囲<TAB>monster<TAB>\"名前\" ID）\n"
      "%1:11: error: 配置場所「forest03」がマップ表にありません\n"
      "%1:13: warning: 配置場所「Port_Town」はマップ表では「port_town」です（大文字小文字の違い）\n"
      "%1:15: error: モンスターID「1099」がモンスター表にありません\n"
      "%1:17: warning: モンスター名「サソリ」がモンスター表の「砂サソリ」と違います\n"
      "%1:19: error: X座標「1O0」が数値ではありません\n"
      "%1:21: error: 出現間隔「6e4」が整数ではありません\n"
      "%1:23: error: 配置数 250 が上限 200 を超えています\n"
      "%1:25: error: 出現間隔 9000000 が上限 8640000 を超えています\n"
      "%1:27: error: 種類 2 は 0 か 1 でなければなりません\n"
      "%1:29: error: X座標 360 がマップの MaxX 350 を超えています\n"
      "%1:31: error: Y座標 -5 が 0 未満です\n"
      "%1:33: warning: 出現範囲 X 190～210, Y 105～125 がマップ（0～350, "
      "0～120）からはみ出しています\n"
      "%1:35: warning: No.1（5行目）と同じ行です\n");
  return lines.arg(script).toUtf8();
}

}  // namespace

// The program's command line, run as the built executable without a display.
class TestCommandLine : public QObject {
  Q_OBJECT

  WorkingFolder m_folder;

 private slots:
  void initTestCase() {
    QVERIFY(m_folder.IsValid());
    QVERIFY(!qEnvironmentVariable("MOBLOC_SOURCE_DIR").isEmpty());
    // A working folder of its own with the example tables.
    for (const char* table : {"mapnametable.dat", "mob_stat_db.txt"}) {
      QVERIFY(QFile::copy(QDir(ExamplesFolder()).filePath(QString::fromLatin1(table)),
                          m_folder.FilePath(QString::fromLatin1(table))));
    }
  }

  // The example folder: its sample script is clean, its script with faults gives exactly the
  // findings listed in the README, in the order of its lines, each script named as given.
  void exampleFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("status");
    QTest::newRow("sample") << QStringList{QStringLiteral("--check"),
                                           QStringLiteral("scripts/sample.txt")}
                            << QByteArray() << 0;
    QTest::newRow("faults") << QStringList{QStringLiteral("--check"),
                                           QStringLiteral("scripts/faults.txt")}
                            << FaultsOutput(QStringLiteral("scripts/faults.txt")) << 1;
    QTest::newRow("both, named as given")
        << QStringList{QStringLiteral("--check"), QStringLiteral("./scripts/sample.txt"),
                       QStringLiteral("scripts/../scripts/faults.txt")}
        << FaultsOutput(QStringLiteral("scripts/../scripts/faults.txt")) << 1;
  }
  void exampleFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(int, status);
    const Run run = RunMobloc(ExamplesFolder(), arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
  }

  // Scripts made here: what an operator may hand the check by mistake, and the statuses.
  void craftedScripts_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: the test makes the file
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("outHas");  // a line of the output, or nothing to look for
    QTest::addColumn<QByteArray>("errHas");

    QByteArray warningsOnly = SoundLine(10, 10) + "\r\n" + SoundLine(10, 10) + "\r\n";
    QTest::newRow("warnings only: status 0")
        << warningsOnly << QStringLiteral("warn.txt") << 0
        << QStringLiteral("warn.txt:2: warning: No.1（1行目）と同じ行です\n").toUtf8()
        << QByteArray();

    QByteArray binary;
    for (int i = 0; i < 65536; ++i) {
      binary += static_cast<char>((i * 7919 + i / 256) % 256);
    }
    QTest::newRow("binary") << binary << QStringLiteral("binary.bin") << 2 << QByteArray()
                            << QByteArray("binary.bin:1: not a text script: ");

    const QByteArray sample =
        ReadBytes(QDir(ExamplesFolder()).filePath(QStringLiteral("scripts/sample.txt")));
    const QString sampleText = DecodeCp932(sample);
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : sampleText) {
      utf16 += static_cast<char>(c.unicode() & 0xFF);
      utf16 += static_cast<char>(c.unicode() >> 8);
    }
    QTest::newRow("UTF-16") << utf16 << QStringLiteral("utf16.txt") << 2 << QByteArray()
                            << QByteArray(
                                   "mobloc: utf16.txt:1: not a text script: the line holds "
                                   "a NUL byte (a binary or UTF-16 file)\n");

    QByteArray longLines = QByteArray(1 << 20, 'x') + "\r\n" +
                           Cp932(QStringLiteral("east_plain,1,1,0,0\tmonster\t\"")) +
                           QByteArray(1 << 20, 'n') + "\" 1039,40,60000,30000,0\r\n";
    QTest::newRow("lines of a megabyte")
        << longLines << QStringLiteral("long.txt") << 1
        << QStringLiteral(
               "long.txt:1: error: カンマ区切りの項目が足りません（1 / 9）\n"
               "long.txt:2: warning: モンスター名「nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn…」がモン"
               "スター表の「Plains Bison」と違います\n")
               .toUtf8()
        << QByteArray();

    QByteArray tooMany = "// more data lines than the store holds\r\n";
    for (int i = 0; i < 10050; ++i) {
      tooMany += SoundLine(i % 1000, i / 1000) + "\r\n";
    }
    QTest::newRow("more than 9999 data lines: one error")
        << tooMany << QStringLiteral("many.txt") << 1
        << QStringLiteral(
               "many.txt:10001: error: データ行が9999行を超えています（ここから後は扱えません）\n")
               .toUtf8()
        << QByteArray();

    QTest::newRow("folder") << QByteArray() << QStringLiteral("folder") << 2 << QByteArray()
                            << QByteArray("mobloc: folder: error 75: ");
    QTest::newRow("larger than the store reads")
        << QByteArray() << QStringLiteral("huge.txt") << 2 << QByteArray()
        << QByteArray("mobloc: huge.txt: error 7: ");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("missing.txt") << 2 << QByteArray()
                             << QByteArray("mobloc: missing.txt: error 53: File not found");
  }
  void craftedScripts() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QByteArray, outHas);
    QFETCH(QByteArray, errHas);
    if (name == QStringLiteral("folder")) {
      QVERIFY(QDir(m_folder.Path()).mkpath(name));
    } else if (name == QStringLiteral("huge.txt")) {
      QVERIFY(WriteSparseFile(m_folder.FilePath(name), 65 * 1024 * 1024));  // no disk to speak of
    } else if (!bytes.isEmpty()) {
      WriteBytes(m_folder.FilePath(name), bytes);
    }
    const Run run = RunMobloc(m_folder.Path(), {QStringLiteral("--check"), name});
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(outHas), run.out.left(2000).constData());
    QVERIFY2(run.err.contains(errHas), run.err.constData());
    if (status == 2) {
      QCOMPARE(run.out, QByteArray());
      QCOMPARE(run.err.count('\n'), 1);
    } else {
      QCOMPARE(run.err, QByteArray());
    }
    if (name == QStringLiteral("many.txt")) {
      QCOMPARE(run.out.count('\n'), 1);
    }
    if (name == QStringLiteral("long.txt")) {
      QVERIFY(run.out.size() < 1000);
    }
  }

  // A script that an interrupted save left torn is an error of its own, ahead of its lines'
  // findings, and the check leaves its backup where it is; a backup of a save that completed
  // says nothing.
  void interruptedSave_data() {
    QTest::addColumn<bool>("torn");
    QTest::newRow("torn") << true;
    QTest::newRow("save completed") << false;
  }
  void interruptedSave() {
    QFETCH(bool, torn);
    const QString name = QStringLiteral("saved.txt");
    const QByteArray old = SoundLine(1, 1) + "\r\n" + SoundLine(2, 2) + "\r\n";
    const QByteArray saving = SoundLine(3, 3) + "\r\n" + old;
    QVERIFY(WriteBytes(m_folder.FilePath(name), old));
    const QString mark = LeaveStoppedWrite(m_folder.FilePath(name), saving,
                                           torn ? saving.first(old.size()) : saving);
    QVERIFY(!mark.isEmpty());
    const Run run = RunMobloc(m_folder.Path(), {QStringLiteral("--check"), name});
    QCOMPARE(run.err, QByteArray());
    if (torn) {
      QCOMPARE(run.status, 1);
      QVERIFY2(run.out.startsWith(
                   QStringLiteral("saved.txt:0: error: 保存が途中で中断されたため、ファイルが壊れて"
                                  "います（保存前の内容: %1）\n")
                       .arg(mark)
                       .toUtf8()),
               run.out.constData());
    } else {
      QCOMPARE(run.status, 0);
      QCOMPARE(run.out, QByteArray());
    }
    QVERIFY(QFile::exists(mark));
  }

  // A script that cannot be read does not keep the others from being checked; the status
  // says that one could not be read.
  void unreadableAmongOthers() {
    WriteBytes(
        m_folder.FilePath(QStringLiteral("count.txt")),
        Cp932(QStringLiteral("east_plain,1,1,0,0\tmonster\t\"Plains Bison\" 1039,201,0,0,0\r\n")));
    const Run run = RunMobloc(
        m_folder.Path(),
        {QStringLiteral("--check"), QStringLiteral("nowhere.txt"), QStringLiteral("count.txt")});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out,
             QStringLiteral("count.txt:1: error: 配置数 201 が上限 200 を超えています\n").toUtf8());
    QVERIFY(run.err.startsWith("mobloc: nowhere.txt: error 53: "));
  }

  // Findings that cannot be written (a full disk) are no success.
  void findingsThatCannotBeWritten() {
    if (!QFile::exists(QStringLiteral("/dev/full"))) {
      QSKIP("no /dev/full here");
    }
    QProcess process;
    process.setWorkingDirectory(ExamplesFolder());
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(MOBLOC_EXECUTABLE),
                  {QStringLiteral("--check"), QStringLiteral("scripts/faults.txt")});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardError(),
             QByteArray("mobloc: cannot write the findings to standard output\n"));
  }

  // A table that cannot be read ends the run before any script, naming the table's path.
  void missingTable() {
    WorkingFolder empty;
    QVERIFY(QFile::copy(m_folder.FilePath(QStringLiteral("mob_stat_db.txt")),
                        empty.FilePath(QStringLiteral("mob_stat_db.txt"))));
    WriteBytes(empty.FilePath(QStringLiteral("s.txt")), SoundLine(1, 1) + "\r\n");
    const Run run = RunMobloc(empty.Path(), {QStringLiteral("--check"), QStringLiteral("s.txt")});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    const QByteArray path =
        QFile::encodeName(QDir(empty.Path()).canonicalPath() + QStringLiteral("/mapnametable.dat"));
    QVERIFY2(run.err.startsWith("mobloc: " + path + ": error 53: "), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
  }

  // The options: help and version on standard output with status 0; an unknown option, a
  // check of nothing or a second script for the editor refused in one line with status 2.
  void options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("outStart");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                            << QByteArray("Usage: mobloc [--no-journal] [SCRIPT]\n")
                            << QByteArray();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0
                        << QByteArray("Usage: mobloc [--no-journal] [SCRIPT]\n") << QByteArray();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QByteArray("mobloc " MOBLOC_VERSION "\n") << QByteArray();
    QTest::newRow("unknown long option")
        << QStringList{QStringLiteral("--frobnicate")} << 2 << QByteArray()
        << QByteArray("mobloc: unknown option --frobnicate (mobloc --help lists the options)\n");
    QTest::newRow("unknown short option after a script")
        << QStringList{QStringLiteral("scripts/sample.txt"), QStringLiteral("-x")} << 2
        << QByteArray()
        << QByteArray("mobloc: unknown option -x (mobloc --help lists the options)\n");
    QTest::newRow("--check of nothing")
        << QStringList{QStringLiteral("--check")} << 2 << QByteArray()
        << QByteArray("mobloc: --check needs at least one script (mobloc --help shows how)\n");
    // The editor holds one script: the others would go unseen.
    QTest::newRow("two scripts for the editor")
        << QStringList{QStringLiteral("scripts/sample.txt"), QStringLiteral("scripts/faults.txt")}
        << 2 << QByteArray()
        << QByteArray(
               "mobloc: the editor opens one script at a time (mobloc --check takes "
               "several)\n");
    QTest::newRow("--show-launch-failure without a report")
        << QStringList{QStringLiteral("--show-launch-failure")} << 2 << QByteArray()
        << QByteArray("mobloc: --show-launch-failure needs the report to show\n");
    QTest::newRow("a script after --")
        << QStringList{QStringLiteral("--check"), QStringLiteral("--"), QStringLiteral("--help")}
        << 2 << QByteArray() << QByteArray("mobloc: --help: error 53: File not found (--help)\n");
  }
  void options() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, outStart);
    QFETCH(QByteArray, err);
    const Run run = RunMobloc(ExamplesFolder(), arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.startsWith(outStart), run.out.constData());
    QVERIFY(outStart.isEmpty() || run.out.endsWith('\n'));
    if (outStart.isEmpty()) {
      QCOMPARE(run.out, QByteArray());
    }
    QCOMPARE(run.err, err);
  }

  // The launcher's report goes into a message box and nowhere else; where no screen is there
  // to show it on (offscreen), the program ends at once instead of waiting for an answer.
  void launchFailureWithoutAScreen() {
    const Run run = RunMobloc(
        ExamplesFolder(),
        {QStringLiteral("--show-launch-failure"), QStringLiteral("the working folder is gone")},
        QStringLiteral("offscreen"));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(!run.err.contains("working folder"), run.err.constData());
  }

  // What is not for the command line starts the editor: a plain file argument (the script it
  // opens) and the toolkit's own options, here the platform that lets it start without a
  // display. It is still running after a moment, where every refusal ends at once.
  void editorStarts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::newRow("a script") << QStringList{QStringLiteral("scripts/sample.txt")}
                              << QStringLiteral("offscreen");
    QTest::newRow("-platform offscreen")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}
        << QStringLiteral("xcb");
    QTest::newRow("--platform offscreen")
        << QStringList{QStringLiteral("--platform"), QStringLiteral("offscreen")}
        << QStringLiteral("xcb");
  }
  void editorStarts() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay(platform));
    process.setWorkingDirectory(ExamplesFolder());
    process.start(QStringLiteral(MOBLOC_EXECUTABLE), arguments);
    QVERIFY(process.waitForStarted());
    const bool ended = process.waitForFinished(1500);
    const QByteArray err = process.readAllStandardError();
    process.kill();
    process.waitForFinished();
    QVERIFY2(!ended, err.constData());
  }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
