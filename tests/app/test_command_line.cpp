#include "support/bytes.h"
#include "support/stopped_write.h"
#include "support/working_folder.h"

#include "core/code_page.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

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

// This process's environment with no display to reach, the toolkit's platform `platform` and
// the language `lang` alone choosing the language (LANG; nothing overrides it).
QProcessEnvironment WithoutDisplay(const QString& platform,
                                   const QString& lang = QStringLiteral("C.UTF-8")) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
    environment.remove(QString::fromLatin1(name));
  }
  environment.insert(QStringLiteral("LANG"), lang);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  return environment;
}

// Runs mobloc in `folder` where no display can be reached: a GUI application would fail to
// start on the X11 platform named here, so every run that succeeds shows that none was made.
Run RunMobloc(const QString& folder, const QStringList& arguments,
              const QString& platform = QStringLiteral("xcb"),
              const QString& lang = QStringLiteral("C.UTF-8")) {
  QProcess process;
  process.setProcessEnvironment(WithoutDisplay(platform, lang));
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

// Whether `log` is a SARIF 2.1.0 log: validated against the schema kept beside this test by
// python3-jsonschema, a maintained validator of JSON schemas.
bool ValidSarif(const QByteArray& log) {
  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import json, sys, jsonschema\n"
                               "schema = json.load(open(sys.argv[1]))\n"
                               "jsonschema.validate(json.load(sys.stdin), schema)\n"),
                QStringLiteral(MOBLOC_SARIF_SCHEMA)});
  python.write(log);
  python.closeWriteChannel();
  if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
      python.exitCode() != 0) {
    qWarning("%s", python.readAllStandardError().constData());
    return false;
  }
  return true;
}

// The most memory a run of mobloc in `folder` held at once (its peak resident set), in KB.
long PeakKilobytes(const QString& folder, const QStringList& arguments) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(QFile::encodeName(folder).constData()) != 0 ||
        freopen("/dev/null", "w", stdout) == nullptr ||
        freopen("/dev/null", "w", stderr) == nullptr) {
      _exit(127);
    }
    std::vector<QByteArray> bytes;
    bytes.push_back(MOBLOC_EXECUTABLE);
    for (const QString& argument : arguments) {
      bytes.push_back(argument.toUtf8());
    }
    std::vector<char*> argv;
    for (QByteArray& argument : bytes) {
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    execv(MOBLOC_EXECUTABLE, argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
    return -1;
  }
  return usage.ru_maxrss;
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

// What "mobloc --check" prints for the example script: the one map of it whose picture the
// example folder lacks.
QByteArray SampleOutput(const QString& script) {
  return QStringLiteral(
             "%1:66: warning: マップ「tower_top」の画像「tower_top.png」が MAPDATA にありません"
             "（エディターはエラー 53 を出します）\n")
      .arg(script)
      .toUtf8();
}

// What "mobloc --check" prints for the example script with faults, but the lines of `without`.
QByteArray FaultsOutput(const QString& script, const QList<int>& without = {}) {
  const QString lines = QStringLiteral(
      "%1:7: error: カンマ区切りの項目が足りません（7 / 9）：更新するには先に足りない項目を書き足"
      "す必要があります\n"
      "%1:9: error: Y範囲とタイプ monster の間が TAB ではなく空白です\n"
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
  QByteArray out;
  for (const QString& line : lines.arg(script).split(u'\n', Qt::SkipEmptyParts)) {
    if (!without.contains(line.section(u':', 1, 1).toInt())) {
      out += line.toUtf8() + '\n';
    }
  }
  return out;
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
  // (The sample names a map whose picture the example folder leaves out on purpose.) A summary
  // of each script on standard error.
  void exampleFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");
    const QByteArray sample = SampleOutput(QStringLiteral("scripts/sample.txt"));
    QTest::newRow("sample") << QStringList{QStringLiteral("--check"),
                                           QStringLiteral("scripts/sample.txt")}
                            << sample
                            << QByteArray("scripts/sample.txt: 0 error(s), 1 warning(s)\n") << 0;
    QTest::newRow("sample, its warning disabled")
        << QStringList{QStringLiteral("--check"), QStringLiteral("--disable=missing-picture"),
                       QStringLiteral("scripts/sample.txt")}
        << QByteArray() << QByteArray("scripts/sample.txt: no errors or warnings\n") << 0;
    QTest::newRow("sample, warnings as errors")
        << QStringList{QStringLiteral("--warnings-as-errors"), QStringLiteral("--check"),
                       QStringLiteral("scripts/sample.txt")}
        << sample << QByteArray("scripts/sample.txt: 0 error(s), 1 warning(s)\n") << 1;
    QTest::newRow("faults") << QStringList{QStringLiteral("--check"),
                                           QStringLiteral("scripts/faults.txt")}
                            << FaultsOutput(QStringLiteral("scripts/faults.txt"))
                            << QByteArray("scripts/faults.txt: 11 error(s), 4 warning(s)\n") << 1;
    QTest::newRow("faults, two kinds disabled")
        << QStringList{QStringLiteral("--check"), QStringLiteral("--disable"),
                       QStringLiteral("repeated-line,not-whole"),
                       QStringLiteral("--disable=kind-flag"), QStringLiteral("scripts/faults.txt")}
        << FaultsOutput(QStringLiteral("scripts/faults.txt"), {21, 27, 35})
        << QByteArray("scripts/faults.txt: 9 error(s), 3 warning(s)\n") << 1;
    QTest::newRow("both, named as given")
        << QStringList{QStringLiteral("--check"), QStringLiteral("./scripts/sample.txt"),
                       QStringLiteral("scripts/../scripts/faults.txt")}
        << SampleOutput(QStringLiteral("./scripts/sample.txt")) +
               FaultsOutput(QStringLiteral("scripts/../scripts/faults.txt"))
        << QByteArray(
               "./scripts/sample.txt: 0 error(s), 1 warning(s)\n"
               "scripts/../scripts/faults.txt: 11 error(s), 4 warning(s)\n")
        << 1;
  }
  void exampleFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);
    const Run run = RunMobloc(ExamplesFolder(), arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
  }

  // The tables (and MAPDATA) of another folder, so that a job need not change folder: the same
  // findings as in the example folder, where a missing folder is a table that cannot be read.
  void tablesFolder() {
    QVERIFY(QDir(m_folder.Path()).mkpath(QStringLiteral("scripts")));
    const QString script = m_folder.FilePath(QStringLiteral("scripts/faults.txt"));
    QFile::remove(script);
    QVERIFY(
        QFile::copy(QDir(ExamplesFolder()).filePath(QStringLiteral("scripts/faults.txt")), script));
    const Run run =
        RunMobloc(m_folder.Path(), {QStringLiteral("--check"), QStringLiteral("--tables"),
                                    ExamplesFolder(), QStringLiteral("scripts/faults.txt")});
    QCOMPARE(run.out, FaultsOutput(QStringLiteral("scripts/faults.txt")));
    QCOMPARE(run.status, 1);
    const Run nowhere =
        RunMobloc(m_folder.Path(), {QStringLiteral("--check"), QStringLiteral("--tables=nowhere"),
                                    QStringLiteral("scripts/faults.txt")});
    QCOMPARE(nowhere.status, 2);
    QCOMPARE(nowhere.out, QByteArray());
    QVERIFY2(nowhere.err.contains("nowhere/mapnametable.dat: error 53: File not found\n"),
             nowhere.err.constData());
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
               "long.txt:1: error: カンマ区切りの項目が足りません（1 / "
               "9）：更新するには先に足りない"
               "項目を書き足す必要があります\n"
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
    QCOMPARE(run.err.count('\n'), 1);
    if (status == 2) {
      QCOMPARE(run.out, QByteArray());
    } else {
      QVERIFY2(run.err.startsWith(name.toUtf8() + ": "), run.err.constData());  // the summary
    }
    if (name == QStringLiteral("many.txt")) {
      QCOMPARE(run.out.count('\n'), 1);
    }
    if (name == QStringLiteral("long.txt")) {
      QVERIFY(run.out.size() < 1000);
    }
  }

  // A script that an interrupted save left torn is an error of its own, ahead of its lines'
  // findings, which --disable leaves out like any other kind; the check leaves the backup where
  // it is. A backup of a save that completed says nothing.
  void interruptedSave_data() {
    QTest::addColumn<bool>("torn");
    QTest::addColumn<QString>("option");
    QTest::newRow("torn") << true << QString();
    QTest::newRow("torn, kind disabled") << true << QStringLiteral("--disable=interrupted-save");
    QTest::newRow("save completed") << false << QString();
  }
  void interruptedSave() {
    QFETCH(bool, torn);
    QFETCH(QString, option);
    const QString name = QStringLiteral("saved.txt");
    const QByteArray old = SoundLine(1, 1) + "\r\n" + SoundLine(2, 2) + "\r\n";
    const QByteArray saving = SoundLine(3, 3) + "\r\n" + old;
    QVERIFY(WriteBytes(m_folder.FilePath(name), old));
    const QString mark = LeaveStoppedWrite(m_folder.FilePath(name), saving,
                                           torn ? saving.first(old.size()) : saving);
    QVERIFY(!mark.isEmpty());
    QStringList arguments{QStringLiteral("--check"), QStringLiteral("--disable=missing-picture")};
    if (!option.isEmpty()) {
      arguments.append(option);
    }
    const Run run = RunMobloc(m_folder.Path(), arguments + QStringList{name});
    const QByteArray error =
        QStringLiteral(
            "saved.txt:0: error: 保存が途中で中断されたため、ファイルが壊れています"
            "（保存前の内容: %1）\n")
            .arg(mark)
            .toUtf8();
    const bool reported = torn && option.isEmpty();
    QCOMPARE(run.out.startsWith(error), reported);
    QVERIFY2(run.out.contains("saved.txt:0:") == reported, run.out.constData());
    QCOMPARE(run.status, reported ? 1 : 0);
    QVERIFY(!run.err.contains("mobloc:"));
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
    QVERIFY(process.readAllStandardError().endsWith(
        "mobloc: cannot write the findings to standard output\n"));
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
                            << QByteArray(
                                   "Usage: mobloc [--keep-comments] [--no-journal] [SCRIPT]\n")
                            << QByteArray();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0
                        << QByteArray("Usage: mobloc [--keep-comments] [--no-journal] [SCRIPT]\n")
                        << QByteArray();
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
        << 2 << QByteArray() << QByteArray("mobloc: --help: error 53: File not found\n");
    QTest::newRow("an option of the check without --check")
        << QStringList{QStringLiteral("--format=json"), QStringLiteral("scripts/sample.txt")} << 2
        << QByteArray() << QByteArray("mobloc: --format is an option of --check\n");
    QTest::newRow("an unknown format")
        << QStringList{QStringLiteral("--check"), QStringLiteral("--format=xml"),
                       QStringLiteral("scripts/sample.txt")}
        << 2 << QByteArray() << QByteArray("mobloc: --format takes gnu, json or sarif, not xml\n");
    QTest::newRow("an unknown kind")
        << QStringList{QStringLiteral("--check"), QStringLiteral("--disable=negative,negatives"),
                       QStringLiteral("scripts/sample.txt")}
        << 2 << QByteArray()
        << QByteArray(
               "mobloc: --disable: no kind of finding is called negatives (the README lists "
               "them)\n");
    QTest::newRow("a value missing")
        << QStringList{QStringLiteral("--check"), QStringLiteral("scripts/sample.txt"),
                       QStringLiteral("--tables")}
        << 2 << QByteArray() << QByteArray("mobloc: --tables needs a value\n");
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

  // JSON: one object a line, with every field of the finding; SARIF: one log that SARIF 2.1.0's
  // schema accepts (checked by a validator of the schema), one result a finding with its rule,
  // level, message and place, every rule that a result names in the tool's rules.
  void formats() {
    const QStringList scripts = {QStringLiteral("scripts/sample.txt"),
                                 QStringLiteral("scripts/faults.txt")};
    const Run gnu = RunMobloc(ExamplesFolder(), QStringList{QStringLiteral("--check")} + scripts);
    const Run json = RunMobloc(
        ExamplesFolder(),
        QStringList{QStringLiteral("--check"), QStringLiteral("--format=json")} + scripts);
    QCOMPARE(json.status, 1);
    QCOMPARE(json.err, gnu.err);
    const QList<QByteArray> lines = json.out.split('\n');
    QCOMPARE(lines.size(), gnu.out.count('\n') + 1);
    QCOMPARE(lines.last(), QByteArray());
    const QJsonObject first = QJsonDocument::fromJson(lines[1]).object();
    QCOMPARE(first.value(QStringLiteral("file")).toString(), QStringLiteral("scripts/faults.txt"));
    QCOMPARE(first.value(QStringLiteral("line")).toInt(), 7);
    QCOMPARE(first.value(QStringLiteral("number")).toInt(), 2);
    QCOMPARE(first.value(QStringLiteral("severity")).toString(), QStringLiteral("error"));
    QCOMPARE(first.value(QStringLiteral("kind")).toString(), QStringLiteral("missing-pieces"));
    QVERIFY(first.value(QStringLiteral("message")).toString().startsWith(QStringLiteral("カンマ")));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
      QJsonParseError error;
      const QJsonObject finding = QJsonDocument::fromJson(lines[i], &error).object();
      QCOMPARE(error.error, QJsonParseError::NoError);
      // The same finding as the compilers' form gives.
      const QByteArray expected =
          finding.value(QStringLiteral("file")).toString().toUtf8() + ':' +
          QByteArray::number(finding.value(QStringLiteral("line")).toInt()) + ": " +
          finding.value(QStringLiteral("severity")).toString().toUtf8() + ": " +
          finding.value(QStringLiteral("message")).toString().toUtf8();
      QCOMPARE(expected, gnu.out.split('\n')[i]);
    }

    const Run sarif = RunMobloc(
        ExamplesFolder(),
        QStringList{QStringLiteral("--check"), QStringLiteral("--format=sarif")} + scripts);
    QCOMPARE(sarif.status, 1);
    QVERIFY(ValidSarif(sarif.out));
    const QJsonObject run = QJsonDocument::fromJson(sarif.out)
                                .object()
                                .value(QStringLiteral("runs"))
                                .toArray()
                                .first()
                                .toObject();
    const QJsonArray rules = run.value(QStringLiteral("tool"))
                                 .toObject()
                                 .value(QStringLiteral("driver"))
                                 .toObject()
                                 .value(QStringLiteral("rules"))
                                 .toArray();
    const QJsonArray results = run.value(QStringLiteral("results")).toArray();
    QCOMPARE(results.size(), gnu.out.count('\n'));
    for (qsizetype i = 0; i < results.size(); ++i) {
      const QJsonObject result = results[i].toObject();
      const QJsonObject rule = rules[result.value(QStringLiteral("ruleIndex")).toInt()].toObject();
      QCOMPARE(rule.value(QStringLiteral("id")), result.value(QStringLiteral("ruleId")));
      QCOMPARE(rule.value(QStringLiteral("defaultConfiguration"))
                   .toObject()
                   .value(QStringLiteral("level")),
               result.value(QStringLiteral("level")));
      const QJsonObject place = result.value(QStringLiteral("locations"))
                                    .toArray()
                                    .first()
                                    .toObject()
                                    .value(QStringLiteral("physicalLocation"))
                                    .toObject();
      const QByteArray expected = place.value(QStringLiteral("artifactLocation"))
                                      .toObject()
                                      .value(QStringLiteral("uri"))
                                      .toString()
                                      .toUtf8() +
                                  ':' +
                                  QByteArray::number(place.value(QStringLiteral("region"))
                                                         .toObject()
                                                         .value(QStringLiteral("startLine"))
                                                         .toInt()) +
                                  ": " + result.value(QStringLiteral("level")).toString().toUtf8() +
                                  ": " +
                                  result.value(QStringLiteral("message"))
                                      .toObject()
                                      .value(QStringLiteral("text"))
                                      .toString()
                                      .toUtf8();
      QCOMPARE(expected, gnu.out.split('\n')[i]);
    }
    // A run of nothing but clean scripts is a log too.
    const Run clean =
        RunMobloc(ExamplesFolder(),
                  {QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("sarif"),
                   QStringLiteral("--disable=missing-picture"), scripts.front()});
    QCOMPARE(clean.status, 0);
    QVERIFY(ValidSarif(clean.out));
  }

  // A file's name is printed with its control characters made visible, in every format and in
  // the messages about files, so that a name can neither drive the terminal nor forge a line.
  void namesPrintedSafely_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("outHas");
    QTest::newRow("gnu") << QStringLiteral("gnu")
                         << QByteArray("\\x1B[31mRED\\x1B[0m.txt:1: error: ");
    QTest::newRow("json") << QStringLiteral("json")
                          << QByteArray("{\"file\":\"\\\\x1B[31mRED\\\\x1B[0m.txt\",");
    QTest::newRow("sarif") << QStringLiteral("sarif")
                           << QByteArray("\"uri\":\"%1B%5B31mRED%1B%5B0m.txt\"");
  }
  void namesPrintedSafely() {
    QFETCH(QString, format);
    QFETCH(QByteArray, outHas);
    const QByteArray red = "\x1b[31mRED\x1b[0m.txt";
    const QByteArray forged = "evil\nfake.txt:1: error: injected.txt";
    WriteBytes(
        m_folder.FilePath(QFile::decodeName(red)),
        Cp932(QStringLiteral("east_plain,1,1,0,0\tmonster\t\"Plains Bison\" 1039,201,0,0,0\r\n")));
    WriteBytes(m_folder.FilePath(QFile::decodeName(forged)),
               SoundLine(1, 1) + "\r\n" + SoundLine(1, 1) + "\r\n");
    const Run run =
        RunMobloc(m_folder.Path(), {QStringLiteral("--check"), QStringLiteral("--format=") + format,
                                    QFile::decodeName(red), QFile::decodeName(forged),
                                    QStringLiteral("gone\x07.txt")});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.out.contains(outHas), run.out.constData());
    for (const QByteArray& output : {run.out, run.err}) {
      QVERIFY2(!output.contains('\x1b') && !output.contains('\x07'), output.constData());
    }
    // No line of the output is made by a name.
    for (const QByteArray& line : run.out.split('\n')) {
      QVERIFY2(!line.startsWith("fake.txt"), line.constData());
    }
    QVERIFY2(run.err.contains("\\x1B[31mRED\\x1B[0m.txt: 1 error(s), 0 warning(s)\n"),
             run.err.constData());
    QVERIFY2(
        run.err.contains("evil\\x0Afake.txt:1: error: injected.txt: 0 error(s), 1 warning(s)\n"),
        run.err.constData());
    QVERIFY2(run.err.contains("mobloc: gone\\x07.txt: error 53: File not found\n"),
             run.err.constData());
  }

  // The command line's own texts in Japanese under a Japanese locale, in English otherwise; the
  // findings are Japanese either way.
  void language_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("outStart");
    QTest::addColumn<QByteArray>("err");
    const QStringList sample = {QStringLiteral("--check"), QStringLiteral("scripts/sample.txt")};
    QTest::newRow("Japanese summary")
        << QStringLiteral("ja_JP.UTF-8") << sample
        << SampleOutput(QStringLiteral("scripts/sample.txt"))
        << QStringLiteral("scripts/sample.txt: エラー 0 件、警告 1 件\n").toUtf8();
    QTest::newRow("English summary")
        << QStringLiteral("C") << sample << SampleOutput(QStringLiteral("scripts/sample.txt"))
        << QByteArray("scripts/sample.txt: 0 error(s), 1 warning(s)\n");
    QTest::newRow("Japanese help")
        << QStringLiteral("ja_JP.UTF-8") << QStringList{QStringLiteral("--help")}
        << QStringLiteral("使い方: mobloc [--keep-comments] [--no-journal] [スクリプト]\n").toUtf8()
        << QByteArray();
    QTest::newRow("Japanese refusal")
        << QStringLiteral("ja_JP.UTF-8") << QStringList{QStringLiteral("--frobnicate")}
        << QByteArray()
        << QStringLiteral(
               "mobloc: --frobnicate というオプションはありません（オプションの一覧は mobloc "
               "--help で表示します）\n")
               .toUtf8();
    QTest::newRow("Japanese file error")
        << QStringLiteral("ja_JP.UTF-8")
        << QStringList{QStringLiteral("--check"), QStringLiteral("missing.txt")} << QByteArray()
        << QStringLiteral("mobloc: missing.txt: エラー 53: ファイルが見つかりません\n").toUtf8();
  }
  void language() {
    QFETCH(QString, lang);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, outStart);
    QFETCH(QByteArray, err);
    const Run run = RunMobloc(ExamplesFolder(), arguments, QStringLiteral("xcb"), lang);
    QVERIFY2(run.out.startsWith(outStart), run.out.constData());
    QCOMPARE(run.err, err);
  }

  // One large script checked many times in one run needs no more memory than checked once: each
  // script is let go, and its memory handed back, before the next one is read.
  void memoryOfManyScripts() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer's allocator holds freed memory back in its quarantine");
#endif
    QByteArray big;
    const QByteArray name(4000, 'n');
    for (int i = 0; i < 4000; ++i) {
      big += Cp932(QStringLiteral("east_plain,%1,%2,0,0\tmonster\t\"").arg(i % 300).arg(i / 300)) +
             name + "\" 1039,40,60000,30000,0\r\n";
    }
    QVERIFY(WriteBytes(m_folder.FilePath(QStringLiteral("big.txt")), big));
    const auto peakOf = [this](int times) {
      QStringList arguments{QStringLiteral("--check"), QStringLiteral("--format=json")};
      for (int i = 0; i < times; ++i) {
        arguments << QStringLiteral("big.txt");
      }
      return PeakKilobytes(m_folder.Path(), arguments);
    };
    const long once = peakOf(1);
    const long often = peakOf(12);
    QVERIFY2(once > 40000, qPrintable(QString::number(once)));
    QVERIFY2(often < once + once / 5,
             qPrintable(QStringLiteral("%1 KB once, %2 KB twelve times").arg(once).arg(often)));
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
    QTest::newRow("--keep-comments and a script")
        << QStringList{QStringLiteral("--keep-comments"), QStringLiteral("scripts/sample.txt")}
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
