// A script with two hard links, saved again and again by another process that is killed
// (SIGKILL) at random moments: after every kill the file holds its old bytes or its new bytes,
// or an interrupted save is found whose backup gives the old bytes back; a run that is not
// killed leaves no file behind.
//
// The run of CI is short: 30 kills on a script of 1 MB in the test's temporary folder. The long
// run sets MOBLOC_KILL_ROUNDS (for example 200), MOBLOC_KILL_SCRIPT_MB (20) and
// MOBLOC_KILL_FOLDERS, folders separated by ":" (a tmpfs such as /dev/shm and a folder on the
// disk); each folder is a row of its own.

#include "script/script_store.h"
#include "support/bytes.h"
#include "support/working_folder.h"

#include "core/save_mark.h"
#include "core/state_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <optional>

using namespace mobloc;
using namespace mobloc::test;

namespace {

// Set in the child that saves: the script it saves, and how many saves it makes (0: until it
// is killed).
constexpr char kSaverScript[] = "MOBLOC_SAVER_SCRIPT";
constexpr char kSaverSaves[] = "MOBLOC_SAVER_SAVES";

constexpr int kLines = 4000;

int Setting(const char* name, int otherwise) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value > 0 ? value : otherwise;
}

// The two first lines the saves take turns with: two bytes apart in length, so that every
// byte after them moves, as in a script whose one line was changed.
QString FirstLine(bool second) {
  return QStringLiteral("forest01,1,2,3,4\tmonster\t\"Slime\" 1001,5,60000,30000,") +
         (second ? QStringLiteral("100") : QStringLiteral("1"));
}

// The script's bytes with either first line, its other lines long enough for `megabytes` in
// all.
QByteArray ScriptBytes(bool second, int megabytes) {
  const qsizetype lineLength = qsizetype{megabytes} * 1024 * 1024 / kLines;
  QByteArray bytes = FirstLine(second).toLatin1() + "\r\n";
  for (int i = 1; i < kLines; ++i) {
    const QByteArray start = "port_town," + QByteArray::number(i) + ",2,3,4\tmonster\t\"";
    const QByteArray end = "\" 1002,5,60000,30000,0\r\n";
    bytes +=
        start + QByteArray(qMax<qsizetype>(lineLength - start.size() - end.size(), 1), 'r') + end;
  }
  return bytes;
}

// The child: loads the script and saves it with the other first line, again and again.
int SaveLoop() {
  const QString script = qEnvironmentVariable(kSaverScript);
  const int saves = qEnvironmentVariableIntValue(kSaverSaves);
  ScriptStore store;
  store.SetCurrentPath(script);
  store.Load(script);
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  for (int save = 0; saves == 0 || save < saves; ++save) {
    store.SetLine(0, FirstLine(store.GetLine(0) == FirstLine(false)));
    store.Save();
  }
  return 0;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

class TestKilledSaves : public QObject {
  Q_OBJECT

  std::optional<WorkingFolder> m_folder;

 private slots:
  void init() { QVERIFY(m_folder.emplace().IsValid()); }
  void cleanup() { m_folder.reset(); }

  void killedSaves_data() {
    QTest::addColumn<QString>("place");  // "" for the test's temporary folder
    const QString folders = qEnvironmentVariable("MOBLOC_KILL_FOLDERS");
    if (folders.isEmpty()) {
      QTest::newRow("temporary folder") << QString();
      return;
    }
    for (const QString& folder : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
      QTest::newRow(qPrintable(folder)) << folder;
    }
  }
  void killedSaves() {
    QFETCH(QString, place);
    const int rounds = Setting("MOBLOC_KILL_ROUNDS", 30);
    const int megabytes = Setting("MOBLOC_KILL_SCRIPT_MB", 1);
    std::optional<QTemporaryDir> own;
    if (!place.isEmpty()) {
      own.emplace(place + QStringLiteral("/mobloc-killed-saves-XXXXXX"));
      QVERIFY(own->isValid());
    }
    const QString folder = own ? own->path() : m_folder->FilePath(QStringLiteral("saves"));
    QVERIFY(QDir().mkpath(folder));
    const QString script = folder + QStringLiteral("/s.txt");
    const QString link = folder + QStringLiteral("/s_link.txt");
    const QByteArray first = ScriptBytes(false, megabytes);
    const QByteArray second = ScriptBytes(true, megabytes);
    QVERIFY(WriteBytes(script, first));
    QCOMPARE(::link(QFile::encodeName(script).constData(), QFile::encodeName(link).constData()), 0);
    const QStringList names{QStringLiteral("s.txt"), QStringLiteral("s_link.txt")};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kSaverScript), script);

    int torn = 0;
    for (int round = 0; round < rounds; ++round) {
      QProcess saver;
      environment.insert(QString::fromLatin1(kSaverSaves), QStringLiteral("0"));
      saver.setProcessEnvironment(environment);
      saver.start(QCoreApplication::applicationFilePath(), QStringList());
      QVERIFY(saver.waitForReadyRead(60000));
      // Anywhere within the first few saves: each takes some tens of milliseconds per MB.
      QThread::usleep(QRandomGenerator::global()->bounded(20000 + 50000 * megabytes));
      saver.kill();
      QVERIFY(saver.waitForFinished(60000));

      const QByteArray held = ReadBytes(script);
      QCOMPARE(ReadBytes(link), held);
      if (held != first && held != second) {
        // The next open offers the backup, and the backup is what the file held before.
        const std::optional<InterruptedSave> found = FindInterruptedSave(script, false);
        QVERIFY2(
            found,
            qPrintable(QStringLiteral("round %1: a torn file and no backup of it").arg(round)));
        RestoreInterruptedSave(*found);
        const QByteArray restored = ReadBytes(script);
        QVERIFY(restored == first || restored == second);
        ++torn;
      } else {
        QVERIFY(!FindInterruptedSave(script, true));
      }
      QCOMPARE(Entries(folder).join(QLatin1Char(' ')), names.join(QLatin1Char(' ')));
    }
    qInfo("%d kills during saves of %d MB, %d of them left the file torn and were restored", rounds,
          megabytes, torn);

    // A run that ends by itself leaves nothing behind, beside the script or in the state folder.
    QProcess saver;
    environment.insert(QString::fromLatin1(kSaverSaves), QStringLiteral("5"));
    saver.setProcessEnvironment(environment);
    saver.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(saver.waitForFinished(120000));
    QCOMPARE(saver.exitCode(), 0);
    QCOMPARE(Entries(folder), names);
    QCOMPARE(Entries(StateFolder() + QStringLiteral("/saves")), QStringList());
  }
};

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsSet(kSaverScript)) {
    return SaveLoop();
  }
  QCoreApplication application(argc, argv);
  TestKilledSaves test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_killed_saves.moc"
