// mobloc_bench: the editor at the limits of its formats. Generates a working folder with
// both reference tables at 32,767 records, a script of 9,999 data lines and large map
// pictures, measures start-up, open, save and stepping against baselines taken in the same
// run, and prints one table. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise. Exit status: 0 all targets met, 1 a target missed, 2 the run went wrong.
// "mobloc_bench --generate FOLDER" only writes the working folder into FOLDER;
// "mobloc_bench --generate-one-record FOLDER" writes the start-up baseline's folder (tables of
// one record); "mobloc_bench --start-ups FOLDER ROUNDS" only starts the editor there, and
// "mobloc_bench --steps FOLDER ROUNDS" opens the script there and only steps, for a profiler;
// "mobloc_bench --picture-steps FOLDER" only measures the steps onto maps with pictures of their
// own (rows 5h to 5n); "mobloc_bench --line-table FOLDER" takes only the line table's rows there.
// "mobloc_bench --read-tables FOLDER" only reads both tables there, as the baseline of the
// command line's check; "mobloc_bench --checks FOLDER ROUNDS" checks the script there again
// and again, for a profiler.

#include "bench_data.h"
#include "bench_dialogs.h"
#include "bench_line_table.h"
#include "bench_measure.h"
#include "bench_report.h"

#include "check/script_check.h"
#include "core/code_page.h"
#include "core/content_digest.h"
#include "core/state_folder.h"
#include "script/journal_file.h"
#include "script/script_document.h"
#include "script/script_store.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"
#include "tables/reference_tables.h"
#include "ui/check_window/check_window.h"
#include "ui/check_window/findings_model.h"
#include "ui/main_window/form/fonts.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/map_overlay.h"
#include "ui/main_window/script_checking.h"
#include "ui/map_window/map_picture_cache.h"
#include "ui/map_window/map_window.h"
#include "ui/map_window/picture_box.h"
#include "ui/map_window/spawn_overlay.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace mobloc::bench {

namespace {

constexpr int kRuns = 9;
// A start-up takes milliseconds and varies by a third here from one to the next: more runs.
constexpr int kStartUpRuns = 31;
constexpr int kOpenRuns = 7;
// An update takes a few hundredths of a millisecond: many runs.
constexpr int kUpdateRuns = 201;

QTextStream& Err() {
  static QTextStream stream(stderr);
  return stream;
}

[[noreturn]] void Abort(const QString& why) {
  Err() << "mobloc_bench: " << why << Qt::endl;
  std::exit(2);
}

template <typename T>
T* Find(QObject& root, const char* name) {
  T* object = root.findChild<T*>(QString::fromLatin1(name));
  if (object == nullptr) {
    Abort(QStringLiteral("no control ") + QString::fromLatin1(name));
  }
  return object;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Abort(QStringLiteral("cannot read ") + path);
  }
  return file.readAll();
}

void DeleteLater() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

QString CpuModel() {
  QFile info(QStringLiteral("/proc/cpuinfo"));
  if (info.open(QIODevice::ReadOnly | QIODevice::Text)) {
    const QList<QByteArray> lines = info.readAll().split('\n');
    for (const QByteArray& line : lines) {
      if (line.startsWith("model name")) {
        return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
      }
    }
  }
  return QStringLiteral("unknown CPU");
}

// A start-up as the program's: the tables are read while the window is built; returns once
// the window is shown and painted.
std::unique_ptr<MainWindow> StartEditor(BenchDialogs& dialogs) {
  ReferenceTablesRead tables;
  auto window = std::make_unique<MainWindow>(dialogs);
  window->Load(tables);
  ShowAndWaitExposed(*window);
  return window;
}

// A started editor that has also done what it leaves to the event loop after its first
// paint (laying out the rows of the lists out of sight), so that none of that falls into
// what is measured next.
std::unique_ptr<MainWindow> NewEditor(BenchDialogs& dialogs) {
  std::unique_ptr<MainWindow> window = StartEditor(dialogs);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10000);
  return window;
}

// The open command as the user gives it, the dialog answering with `path`.
void OpenScript(MainWindow& window, BenchDialogs& dialogs, const QString& path) {
  dialogs.openPath = path;
  Find<QAction>(window, "munFileOpen")->trigger();
  QCoreApplication::processEvents();
}

void CheckOpened(MainWindow& window, const BenchDialogs& dialogs, int firstMap) {
  if (window.Document().Store().Count() != kScriptDataLines ||
      Find<ListBox>(window, "List1")->Count() != kScriptDataLines ||
      Find<QLineEdit>(window, "Text0")->text() != QStringLiteral("0") ||
      Find<ListBox>(window, "List1A")->CurrentRow() != firstMap) {
    Abort(QStringLiteral("the script did not open as expected"));
  }
  if (dialogs.messageCount != 0) {
    Abort(QStringLiteral("the editor showed a message: ") + dialogs.lastMessage);
  }
}

// One cold run of `what` ("decode" or "tables") in a fresh process, as at start-up: the
// memory it fills is new to the process, for the baseline and the tables alike. Prints ms.
int TablesChild(const QString& folder, const QString& what) {
  QDir::setCurrent(folder);
  // The converter is set up once per process; that belongs to neither side.
  DecodeCp932(QByteArrayView("\x82\xa0"));
  double ms = 0.0;
  if (what == QStringLiteral("decode")) {
    QString mapText;
    QString monsterText;
    ms = ElapsedMs([&] {
      mapText = DecodeCp932(ReadAll(QStringLiteral("mapnametable.dat")));
      monsterText = DecodeCp932(ReadAll(QStringLiteral("mob_stat_db.txt")));
    });
  } else {
    MapTable maps;
    MonsterTable monsters;
    ms = ElapsedMs([&] {
      maps.Load();
      monsters.Load();
    });
    if (maps.Count() != kTableRecords || monsters.Count() != kTableRecords) {
      Abort(QStringLiteral("the tables did not load in full"));
    }
  }
  QTextStream(stdout) << QString::number(ms, 'f', 4) << Qt::endl;
  return 0;
}

// 1: both tables, against reading their bytes and decoding them once; every run in a fresh
// process of its own, the two sides taking turns.
void MeasureTables(QList<Row>& rows, const QString& full) {
  std::vector<double> decode;
  std::vector<double> tables;
  for (int run = 0; run < kRuns; ++run) {
    decode.push_back(
        ChildNumber({QStringLiteral("--tables-child"), full, QStringLiteral("decode")}));
    tables.push_back(
        ChildNumber({QStringLiteral("--tables-child"), full, QStringLiteral("tables")}));
  }
  Row row = MakeRow(QStringLiteral("1"),
                    QStringLiteral("read both tables (MapTable + MonsterTable, 32,767 records "
                                   "each), fresh process"),
                    Median(tables));
  row.baselineName = QStringLiteral("read + decode");
  row.baseline = Median(decode);
  row.ratioLimit = 2.0;
  rows.append(row);
}

double StartUpMs(BenchDialogs& dialogs, int runs) {
  std::vector<double> samples;
  for (int run = -1; run < runs; ++run) {  // run -1 warms up
    std::unique_ptr<MainWindow> window;
    const double ms = ElapsedMs([&] { window = StartEditor(dialogs); });
    if (run >= 0) {
      samples.push_back(ms);
    }
    window.reset();
    DeleteLater();
  }
  return Median(samples);
}

// 2: construct, load, show until exposed; full tables against one-record tables.
void MeasureStartUp(QList<Row>& rows, const QString& full, const QString& tiny) {
  BenchDialogs dialogs;
  QDir::setCurrent(tiny);
  const double oneRecord = StartUpMs(dialogs, kStartUpRuns);
  QDir::setCurrent(full);
  const double fullTables = StartUpMs(dialogs, kStartUpRuns);
  Row row = MakeRow(QStringLiteral("2"),
                    QStringLiteral("start-up to the main window shown, full tables"), fullTables);
  row.baselineName = QStringLiteral("one-record tables");
  row.baseline = oneRecord;
  row.ratioLimit = 3.0;
  row.absoluteLimit = 1000.0;
  rows.append(row);
}

// Reading the picture `file` and scaling it to `drawingArea` as a drawing does, outside the
// editor: once, and the median of several runs.
double PictureAloneOnceMs(const QString& file, QSize drawingArea) {
  const QString path = QStringLiteral("MAPDATA/") + file;
  return ElapsedMs([&] {
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
      Abort(QStringLiteral("cannot read ") + path);
    }
    QImage surface(drawingArea, QImage::Format_RGB32);
    QPainter painter(&surface);
    painter.drawImage(0, 0,
                      picture.scaled(drawingArea, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  });
}

double PictureAloneMs(const QString& file, QSize drawingArea) {
  std::vector<double> samples;
  for (int run = 0; run < kRuns + 2; ++run) {
    samples.push_back(PictureAloneOnceMs(file, drawingArea));
  }
  return Median(samples);
}

// The open command on freshly started editors: the times of the command itself and of the
// repaint that follows it.
struct OpenTimes {
  double command = 0.0;
  double repaint = 0.0;
};

OpenTimes OpenTimesOf(BenchDialogs& dialogs, const QString& script, int firstMap,
                      std::unique_ptr<MainWindow>& window) {
  std::vector<double> commands;
  std::vector<double> repaints;
  for (int run = 0; run < kOpenRuns; ++run) {
    window.reset();
    DeleteLater();
    window = NewEditor(dialogs);
    dialogs.openPath = script;
    QAction* open = Find<QAction>(*window, "munFileOpen");
    commands.push_back(ElapsedMs([open] { open->trigger(); }));
    repaints.push_back(ElapsedMs([] { QCoreApplication::processEvents(); }));
    CheckOpened(*window, dialogs, firstMap);
  }
  return {Median(commands), Median(repaints)};
}

// 3 and 4: opening, then Ctrl+W on the last editor opened.
std::unique_ptr<MainWindow> MeasureOpenAndSave(QList<Row>& rows, BenchDialogs& dialogs,
                                               const QString& folder) {
  const QString script = QDir(folder).filePath(QString::fromLatin1(kScriptName));
  const QString largeFirst = QDir(folder).filePath(QString::fromLatin1(kLargeFirstScriptName));
  std::vector<double> decode;
  for (int run = 0; run < kRuns; ++run) {
    QString text;
    decode.push_back(ElapsedMs([&] { text = DecodeCp932(ReadAll(script)); }));
  }
  std::unique_ptr<MainWindow> window;
  const OpenTimes large = OpenTimesOf(dialogs, largeFirst, kPngMapA, window);
  const OpenTimes small = OpenTimesOf(dialogs, script, kSmallMap, window);

  Row open = MakeRow(QStringLiteral("3a"),
                     QStringLiteral("open the 9,999-line script: store, List1, line 0 and its map "
                                    "(256 × 256 PNG) shown"),
                     small.command);
  open.baselineName = QStringLiteral("read + decode");
  open.baseline = Median(decode);
  open.ratioLimit = 3.0;
  rows.append(open);
  rows.append(MakeRow(QStringLiteral("3b"),
                      QStringLiteral("the repaint of both windows that follows the open"),
                      small.repaint));
  Row largeRow = MakeRow(QStringLiteral("3c"),
                         QStringLiteral("the same open with a 1024 × 1024 PNG on line 0's map"),
                         large.command);
  largeRow.baselineName = open.baselineName;
  largeRow.baseline = open.baseline;
  rows.append(largeRow);
  // The picture is decoded while the open stores the script and shows line 0, so the two
  // overlap.
  const double pictureAlone =
      PictureAloneMs(PictureFileOf(kPngMapA), MapWindow::PictureDrawingSize());
  Row overlap = MakeRow(QStringLiteral("3d"),
                        QStringLiteral("3c against the larger of its picture's read + scale "
                                       "(%1 ms) and the open without it (3a)")
                            .arg(pictureAlone, 0, 'f', 2),
                        large.command);
  overlap.baselineName = QStringLiteral("the larger");
  overlap.baseline = std::max(pictureAlone, small.command);
  overlap.ratioLimit = 1.2;
  rows.append(overlap);

  QAction* save = Find<QAction>(*window, "MunFileSave");
  save->setEnabled(true);
  save->trigger();  // the first save drops the comment lines; later ones write the same bytes
  const QByteArray saved = ReadAll(script);
  if (dialogs.messageCount != 0 || saved.count("\r\n") != kScriptDataLines) {
    Abort(QStringLiteral("the save did not write the script"));
  }
  const double saveMs = MedianMs(kRuns, [save] { save->trigger(); });
  const QString plainPath = QDir(folder).filePath(QStringLiteral("plain_write.txt"));
  const auto plainWrite = [&](bool sync) {
    return MedianMs(kRuns, [&] {
      QFile file(plainPath);
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
          file.write(saved) != saved.size() || (sync && fdatasync(file.handle()) != 0)) {
        Abort(QStringLiteral("the plain write failed"));
      }
    });
  };
  const double plainMs = plainWrite(false);
  const double syncedMs = plainWrite(true);
  if (ReadAll(script) != saved || dialogs.messageCount != 0) {
    Abort(QStringLiteral("saving changed the file"));
  }
  Row saveRow = MakeRow(QStringLiteral("4a"), QStringLiteral("save the script (Ctrl+W)"), saveMs);
  saveRow.baselineName = QStringLiteral("one QFile::write");
  saveRow.baseline = plainMs;
  saveRow.ratioLimit = 3.0;
  rows.append(saveRow);
  Row syncedRow =
      MakeRow(QStringLiteral("4b"),
              QStringLiteral("the same save against a write that reaches the disk"), saveMs);
  syncedRow.baselineName = QStringLiteral("QFile::write + fdatasync");
  syncedRow.baseline = syncedMs;
  rows.append(syncedRow);
  return window;
}

// 4c: Ctrl+W with "コメントと空行を残して保存" checked, on the 9,999-line script with a comment
// line before every second data line and LF line ends; before each save an update (not timed)
// changes one line, so that every save writes the file with that line replaced in place.
void MeasureKeepCommentsSave(QList<Row>& rows, BenchDialogs& dialogs, const QString& folder) {
  const QString script = QDir(folder).filePath(QString::fromLatin1(kCommentedScriptName));
  const QByteArray original = ReadAll(script);
  std::unique_ptr<MainWindow> window = NewEditor(dialogs);
  OpenScript(*window, dialogs, script);
  if (window->Document().Store().Count() != kScriptDataLines || dialogs.messageCount != 0) {
    Abort(QStringLiteral("the commented script did not open as expected"));
  }
  Find<QAction>(*window, "mnuKeepComments")->trigger();
  auto* page = Find<QLineEdit>(*window, "Text0");
  auto* spawnX = Find<QLineEdit>(*window, "Text1(0)");
  auto* update = Find<QAction>(*window, "mnuRenw");
  auto* save = Find<QAction>(*window, "MunFileSave");
  page->setText(QString::number(kScriptDataLines / 2));
  QCoreApplication::processEvents();
  std::vector<double> samples;
  for (int run = 0; run < kRuns; ++run) {
    spawnX->setText(run % 2 == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    update->trigger();
    QCoreApplication::processEvents();
    samples.push_back(ElapsedMs([save] { save->trigger(); }));
  }
  const QByteArray saved = ReadAll(script);
  if (dialogs.messageCount != 0 || saved == original || saved.count('\n') != original.count('\n') ||
      saved.count("\n// placement ") != original.count("\n// placement ") || saved.contains('\r')) {
    Abort(QStringLiteral("the save did not keep the commented script's layout"));
  }
  const QString plainPath = QDir(folder).filePath(QStringLiteral("plain_write.txt"));
  const double plainMs = MedianMs(kRuns, [&] {
    QFile file(plainPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(saved) != saved.size()) {
      Abort(QStringLiteral("the plain write failed"));
    }
  });
  Row row = MakeRow(QStringLiteral("4c"),
                    QStringLiteral("Ctrl+W keeping comments: the 9,999-line script with %1 comment "
                                   "lines, one line changed in place")
                        .arg(kCommentedScriptComments),
                    Median(samples));
  row.baselineName = QStringLiteral("one QFile::write");
  row.baseline = plainMs;
  row.ratioLimit = 3.0;
  rows.append(row);
}

// ">>" from line `first` to line `last`, one time per step, repaint included.
std::vector<double> StepTimes(MainWindow& window, int first, int last) {
  auto* text0 = Find<QLineEdit>(window, "Text0");
  auto* next = Find<QPushButton>(window, "Command9");
  text0->setText(QString::number(first));
  QCoreApplication::processEvents();
  std::vector<double> samples;
  for (int page = first; page < last; ++page) {
    samples.push_back(ElapsedMs([next] {
      next->click();
      QCoreApplication::processEvents();
    }));
  }
  if (text0->text() != QString::number(last)) {
    Abort(QStringLiteral("stepping did not reach line ") + QString::number(last));
  }
  return samples;
}

// Runs the event loop for `ms` milliseconds with nothing to do, as while the user looks.
void IdleFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double ProcessCpuMs() {
  struct timespec cpu {};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

// 5h to 5n: ">>" onto maps whose pictures have files of their own (the same pixels as those
// of 5b and 5c): back to the map just left, onto the next line's map after the editor was
// idle for 100 ms (its picture decoded ahead meanwhile), and onto a map never seen and not
// decoded ahead (">>" at once after a jump to the line before); then the processor time
// the editor takes while nobody steps.
void MeasurePictureSteps(QList<Row>& rows, MainWindow& window) {
  auto* text0 = Find<QLineEdit>(window, "Text0");
  auto* next = Find<QPushButton>(window, "Command9");
  MapPictureCache& pictures = window.Map().Pictures();
  const QSize area = window.Map().Picture()->DrawingSize();
  const auto step = [next] {
    return ElapsedMs([next] {
      next->click();
      QCoreApplication::processEvents();
    });
  };
  const auto checkShown = [text0](int line) {
    if (text0->text() != QString::number(line)) {
      Abort(QStringLiteral("the step did not show line ") + QString::number(line));
    }
  };
  const struct {
    const char* format;
    const char* back;
    const char* idle;
    const char* unseen;
    int backFirst;
    int freshFirst;
  } blocks[] = {
      {"PNG", "5h", "5j", "5l", kBackPngFirst, kFreshPngFirst},
      {"BMP", "5i", "5k", "5m", kBackBmpFirst, kFreshBmpFirst},
  };
  for (int b = 0; b < 2; ++b) {
    const auto& block = blocks[b];
    const QString format = QString::fromLatin1(block.format);
    const std::vector<double> backSteps =
        StepTimes(window, block.backFirst, block.backFirst + kBackLines - 1);
    Row backRow = MakeRow(QString::fromLatin1(block.back),
                          QStringLiteral("\">>\" back to the map just left, 1024 × 1024 ") +
                              format + QStringLiteral(" (median of ") +
                              QString::number(backSteps.size()) + QStringLiteral(")"),
                          Median(backSteps));
    backRow.absoluteLimit = 1.0;
    rows.append(backRow);

    // The first half of the block after a pause, each in turn with a step on the map of 5a
    // after the same pause (what the pause alone costs a step on this machine); the second
    // half at once.
    std::vector<double> afterIdle;
    std::vector<double> sameMapAfterIdle;
    std::vector<double> atOnce;
    int decodedByTheSteps = 0;
    for (int i = 0; i < kFreshSteps / 2; ++i) {
      const int line = block.freshFirst + 2 * i;
      text0->setText(QString::number(line));
      QCoreApplication::processEvents();
      IdleFor(100);
      const int decodes = pictures.Counts().decodes;
      afterIdle.push_back(step());
      decodedByTheSteps += pictures.Counts().decodes - decodes;
      checkShown(line + 1);
      text0->setText(QString::number(kSameMapFirst + 2 * i));
      QCoreApplication::processEvents();
      IdleFor(100);
      sameMapAfterIdle.push_back(step());
      checkShown(kSameMapFirst + 2 * i + 1);
    }
    if (decodedByTheSteps != 0) {
      Abort(QStringLiteral("the pictures were not decoded ahead while the editor was idle"));
    }
    const MapPictureCache::Statistics idled = pictures.Counts();
    // Each step's baseline is the same picture read and scaled just after it, in turn with
    // the steps, so that both see the machine alike.
    std::vector<double> alone;
    for (int i = kFreshSteps / 2; i < kFreshSteps; ++i) {
      const int line = block.freshFirst + 2 * i;
      QCoreApplication::processEvents();
      pictures.WaitForPrefetches();
      text0->setText(QString::number(line));
      atOnce.push_back(step());
      checkShown(line + 1);
      alone.push_back(PictureAloneOnceMs(b == 0 ? OwnPngFile(2 + i) : OwnBmpFile(2 + i), area));
    }
    const MapPictureCache::Statistics stepped = pictures.Counts();
    // Each decoded by the step itself (the line after the block may be decoded ahead).
    if (stepped.decodes - idled.decodes != kFreshSteps - kFreshSteps / 2) {
      Abort(QStringLiteral("the never-seen pictures were not decoded by the steps themselves"));
    }
    Row idleRow = MakeRow(QString::fromLatin1(block.idle),
                          QStringLiteral("\">>\" onto the next line's map (1024 × 1024 ") + format +
                              QStringLiteral(") after the editor was idle for 100 ms (median "
                                             "of ") +
                              QString::number(afterIdle.size()) + QStringLiteral(")"),
                          Median(afterIdle));
    idleRow.baselineName = QStringLiteral("\">>\" on one map after the same pause");
    idleRow.baseline = Median(sameMapAfterIdle);
    idleRow.absoluteLimit = 1.5;
    rows.append(idleRow);
    Row unseenRow =
        MakeRow(QString::fromLatin1(block.unseen),
                QStringLiteral("\">>\" onto a map never seen and not decoded ahead (1024 × "
                               "1024 ") +
                    format + QStringLiteral(", median of ") + QString::number(atOnce.size()) +
                    QStringLiteral(")"),
                Median(atOnce));
    unseenRow.baselineName =
        QStringLiteral("read + scale to %1 × %2").arg(area.width()).arg(area.height());
    unseenRow.baseline = Median(alone);
    unseenRow.ratioLimit = 1.1;
    rows.append(unseenRow);
  }

  // The last step's pictures decoded ahead, then a second of nobody stepping.
  QCoreApplication::processEvents();
  pictures.WaitForPrefetches();
  IdleFor(100);
  const MapPictureCache::Statistics before = pictures.Counts();
  const double cpuBefore = ProcessCpuMs();
  IdleFor(1000);
  const double cpu = ProcessCpuMs() - cpuBefore;
  const MapPictureCache::Statistics after = pictures.Counts();
  if (after.asked != before.asked || after.prefetchDecodes != before.prefetchDecodes) {
    Abort(QStringLiteral("the editor decoded pictures while nobody stepped"));
  }
  Row cpuRow = MakeRow(QStringLiteral("5n"),
                       QStringLiteral("processor time of the editor (all threads) over 1 s "
                                      "without a step, after a step and its decodes ahead"),
                       cpu);
  cpuRow.absoluteLimit = 2.0;
  rows.append(cpuRow);
}

// 5: stepping within the last map (monster searches at the far end of the table) and
// between two maps with the 1024 x 1024 pictures.
void MeasureSteps(QList<Row>& rows, MainWindow& window, const BenchDialogs& dialogs) {
  auto* monsters = Find<ListBox>(window, "List1B2");
  const std::vector<double> sameMap = StepTimes(window, kSameMapFirst, kSameMapLast);
  if (monsters->CurrentRow() != (kSameMapLast % 2 == 0 ? kLastRecord : kLastRecord - 1)) {
    Abort(QStringLiteral("the monster search did not follow the steps"));
  }
  Row same = MakeRow(QStringLiteral("5a"),
                     QStringLiteral("\">>\", same map, monster the last of the table (median of ") +
                         QString::number(sameMap.size()) + QStringLiteral(")"),
                     Median(sameMap));
  same.absoluteLimit = 2.0;
  rows.append(same);

  const QSize area = window.Map().Picture()->DrawingSize();
  const struct {
    const char* id;
    const char* format;
    int first;
    int last;
    QString picture;
  } blocks[] = {{"5b", "PNG", kOtherMapFirst, kOtherMapLast, PictureFileOf(kPngMapA)},
                {"5c", "BMP", kOtherMapBmpFirst, kOtherMapBmpLast, PictureFileOf(kBmpMapA)}};
  for (const auto& block : blocks) {
    const std::vector<double> steps = StepTimes(window, block.first, block.last);
    Row other =
        MakeRow(QString::fromLatin1(block.id),
                QStringLiteral("\">>\" to another map, 1024 × 1024 ") +
                    QString::fromLatin1(block.format) + QStringLiteral(" picture (median of ") +
                    QString::number(steps.size()) + QStringLiteral(")"),
                Median(steps));
    other.baselineName =
        QStringLiteral("read + scale to %1 × %2").arg(area.width()).arg(area.height());
    other.baseline = PictureAloneMs(block.picture, area);
    other.ratioLimit = 1.5;
    rows.append(other);
  }
  MeasurePictureSteps(rows, window);
  if (dialogs.messageCount != 0) {
    Abort(QStringLiteral("the editor showed a message while stepping: ") + dialogs.lastMessage);
  }
}

// 5o: Ctrl+S on a line of the open 9,999-line script, its X going from one value to the other
// (set outside the timing) so that every update changes the line, the repaint included. The
// line gets its own text back afterwards.
void MeasureUpdate(QList<Row>& rows, MainWindow& window, const BenchDialogs& dialogs) {
  auto* page = Find<QLineEdit>(window, "Text0");
  auto* spawnX = Find<QLineEdit>(window, "Text1(0)");
  auto* update = Find<QAction>(window, "mnuRenw");
  page->setText(QString::number(kSameMapFirst));
  QCoreApplication::processEvents();
  const QString line = window.Document().Store().GetLine(kSameMapFirst);
  const QString x = spawnX->text();
  std::vector<double> samples;
  for (int run = 0; run < kUpdateRuns; ++run) {
    spawnX->setText(run % 2 == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    QCoreApplication::processEvents();
    samples.push_back(ElapsedMs([update] {
      update->trigger();
      QCoreApplication::processEvents();
    }));
  }
  const bool stored = window.Document().Store().GetLine(kSameMapFirst) != line;
  spawnX->setText(x);
  update->trigger();
  QCoreApplication::processEvents();
  if (!stored || window.Document().Store().GetLine(kSameMapFirst) != line ||
      dialogs.messageCount != 0) {
    Abort(QStringLiteral("the updates did not store the line, or the editor showed a message"));
  }
  // In microseconds: the update only replaces a line and rebuilds the monster part's box.
  Row row = MakeRow(QStringLiteral("5o"),
                    QStringLiteral("Ctrl+S on a line of the 9,999-line script, X changed, the "
                                   "repaint included (median of ") +
                        QString::number(samples.size()) + QStringLiteral(")"),
                    1000.0 * Median(samples), QStringLiteral("µs"));
  row.absoluteLimit = 2000.0;
  rows.append(row);
}

// 7e: Ctrl+S that changes a line of the open 9,999-line script while the check window is open,
// which then shows the check of the whole store, the repaint included (the same Ctrl+S with the
// window closed costs microseconds: the update only replaces a line).
Row MeasureCheckWindow(MainWindow& window, const BenchDialogs& dialogs) {
  Find<QAction>(window, "mnuCheckScript")->trigger();
  CheckWindow* checkWindow = window.findChild<ScriptChecking*>()->Window();
  if (checkWindow == nullptr) {
    Abort(QStringLiteral("the check window did not open"));
  }
  ShowAndWaitExposed(*checkWindow);
  auto* update = Find<QAction>(window, "mnuRenw");
  // Each Ctrl+S stores another X, so that the line changes and the check runs again.
  QLineEdit* spawnX = window.Ui().spawnXBox;
  const QString x = spawnX->text();
  int run = 0;
  const double ms = MedianMs(kRuns, [&] {
    spawnX->setText(++run % 2 == 0 ? x : x + QStringLiteral("1"));
    update->trigger();
    QCoreApplication::processEvents();
  });
  spawnX->setText(x);
  update->trigger();
  const int findings = checkWindow->Findings().rowCount();
  checkWindow->close();
  if (findings == 0 || dialogs.messageCount != 0) {
    Abort(QStringLiteral("the check window showed no findings, or the editor a message"));
  }
  Row row = MakeRow(QStringLiteral("7e"),
                    QStringLiteral("Ctrl+S with the check window open: the update, the check of "
                                   "the 9,999 lines, its %1 rows shown and painted")
                        .arg(findings),
                    ms);
  row.absoluteLimit = 20.0;
  return row;
}

// 5d to 5g: the spawn-area overlay switched on from its menu item, with all 9,999 lines on
// the map shown (the one-map script), the main window driving it: an update that changes the
// line shown (the store changes, so the overlay gathers the lines' areas again and hands the
// map's to the map window), the repaints of the map window, and ">>" on that map; each
// against the same with the overlay off.
void MeasureOverlay(QList<Row>& rows, BenchDialogs& dialogs, const QString& folder) {
  std::unique_ptr<MainWindow> window = NewEditor(dialogs);
  OpenScript(*window, dialogs, QDir(folder).filePath(QString::fromLatin1(kOneMapScriptName)));
  CheckOpened(*window, dialogs, kLastRecord);
  MapWindow& map = window->Map();
  const SpawnOverlay& overlay = *map.Overlay();
  const MapOverlay& feed = *window->findChild<MapOverlay*>();
  auto* overlaySwitch = Find<QAction>(*window, "mnuSpawnAreas");
  auto* update = Find<QAction>(*window, "mnuRenw");
  auto* spawnX = Find<QLineEdit>(*window, "Text1(0)");
  ShowAndWaitExposed(map);

  // Ctrl+S with X going from one value to the other, so that every update changes the line;
  // then the repaint that follows it.
  const auto updates = [&](std::vector<double>& commands, std::vector<double>* repaints) {
    for (int run = 0; run < kRuns; ++run) {
      spawnX->setText(spawnX->text() == QStringLiteral("1") ? QStringLiteral("2")
                                                            : QStringLiteral("1"));
      QCoreApplication::processEvents();
      commands.push_back(ElapsedMs([update] { update->trigger(); }));
      if (repaints != nullptr) {
        repaints->push_back(ElapsedMs([&map] { map.repaint(); }));
      }
    }
    QCoreApplication::processEvents();
  };
  std::vector<double> updatesOff;
  updates(updatesOff, nullptr);
  overlaySwitch->trigger();
  if (!map.OverlayEnabled() || overlay.OtherAreas().size() != std::size_t{kScriptDataLines}) {
    Abort(QStringLiteral("the overlay did not take up the 9,999 areas of the one-map script"));
  }
  const int gatherings = feed.Gatherings();
  std::vector<double> updatesOn;
  std::vector<double> firstPaints;
  updates(updatesOn, &firstPaints);
  if (feed.Gatherings() != gatherings + kRuns) {
    Abort(QStringLiteral("the overlay did not gather the areas once per update"));
  }
  Row updateRow = MakeRow(QStringLiteral("5d"),
                          QStringLiteral("overlay on, 9,999 areas on the map: an update that "
                                         "changes the line (the areas gathered again and handed "
                                         "to the map window)"),
                          Median(updatesOn));
  updateRow.baselineName = QStringLiteral("the same update, overlay off");
  updateRow.baseline = Median(updatesOff);
  rows.append(updateRow);

  const int drawings = overlay.OutlineDrawings();
  const double repaint = MedianMs(3 * kRuns, [&map] { map.repaint(); });
  overlaySwitch->trigger();
  const double repaintOff = MedianMs(3 * kRuns, [&map] { map.repaint(); });
  const std::vector<double> stepsOff = StepTimes(*window, kSameMapFirst, kSameMapLast);
  overlaySwitch->trigger();
  const int gatheringsBeforeSteps = feed.Gatherings();
  const std::vector<double> steps = StepTimes(*window, kSameMapFirst, kSameMapLast);
  if (overlay.OutlineDrawings() != drawings || feed.Gatherings() != gatheringsBeforeSteps) {
    Abort(QStringLiteral("the overlay gathered or laid out its areas again while stepping"));
  }
  if (overlay.ShownLine() != kSameMapLast + 1 || !overlay.CurrentPlace()) {
    Abort(QStringLiteral("the overlay did not follow the steps"));
  }

  Row repaintRow = MakeRow(QStringLiteral("5e"),
                           QStringLiteral("overlay on, 9,999 areas on the map: repaint of the map "
                                          "window"),
                           repaint);
  repaintRow.baselineName = QStringLiteral("the same repaint, overlay off");
  repaintRow.baseline = repaintOff;
  repaintRow.absoluteLimit = 4.0;
  rows.append(repaintRow);
  Row firstRow = MakeRow(QStringLiteral("5f"),
                         QStringLiteral("the first repaint after an update (the areas laid out "
                                        "and drawn into the overlay's image)"),
                         Median(firstPaints));
  firstRow.baselineName = repaintRow.baselineName;
  firstRow.baseline = repaintOff;
  rows.append(firstRow);
  Row stepRow =
      MakeRow(QStringLiteral("5g"),
              QStringLiteral("\">>\", same map, 9,999 areas on it, overlay on and following "
                             "the boxes (median of ") +
                  QString::number(steps.size()) + QStringLiteral(")"),
              Median(steps));
  stepRow.baselineName = QStringLiteral("the same steps, overlay off");
  stepRow.baseline = Median(stepsOff);
  stepRow.absoluteLimit = 2.0;
  rows.append(stepRow);
  if (dialogs.messageCount != 0) {
    Abort(QStringLiteral("the editor showed a message: ") + dialogs.lastMessage);
  }
}

// 7a to 7c: the check of the whole script against the full tables, on a store just loaded
// (so the check decodes every line, as its first run after an open does) and again on the
// same store (as after every update); the indexes of the tables, made once, for information.
void MeasureCheck(QList<Row>& rows, const QString& folder) {
  QDir::setCurrent(folder);
  auto maps = std::make_shared<MapTable>();
  auto monsters = std::make_shared<MonsterTable>();
  maps->Load();
  monsters->Load();
  std::unique_ptr<ScriptCheck> check;
  std::vector<double> builds;
  for (int run = 0; run < kRuns; ++run) {
    check.reset();
    builds.push_back(ElapsedMs([&] { check = std::make_unique<ScriptCheck>(maps, monsters); }));
  }
  const QString script = QDir(folder).filePath(QString::fromLatin1(kScriptName));
  std::vector<double> firsts;
  std::vector<double> agains;
  qsizetype findings = -1;
  for (int run = 0; run < kRuns; ++run) {
    ScriptStore store;
    store.Load(script);
    QList<Finding> first;
    QList<Finding> again;
    firsts.push_back(ElapsedMs([&] { first = check->Check(store); }));
    agains.push_back(ElapsedMs([&] { again = check->Check(store); }));
    if (again.size() != first.size() || (findings >= 0 && first.size() != findings)) {
      Abort(QStringLiteral("the check gave different findings from one run to the next"));
    }
    findings = first.size();
  }
  Row row = MakeRow(QStringLiteral("7a"),
                    QStringLiteral("check the 9,999-line script against the full tables, first "
                                   "after the open (%1 findings)")
                        .arg(findings),
                    Median(firsts));
  row.absoluteLimit = 20.0;
  rows.append(row);
  Row again =
      MakeRow(QStringLiteral("7b"),
              QStringLiteral("the same check again, its lines decoded (as after an update)"),
              Median(agains));
  again.absoluteLimit = 20.0;
  rows.append(again);
  rows.append(MakeRow(QStringLiteral("7c"),
                      QStringLiteral("build the check's indexes of both tables (once)"),
                      Median(builds)));
}

// Wall-clock milliseconds of one run of `program` in `folder`, from its start to its end;
// its output is read and dropped.
double ProcessMs(const QString& program, const QStringList& arguments, const QString& folder,
                 int expectedStatus) {
  QProcess child;
  child.setWorkingDirectory(folder);
  QElapsedTimer timer;
  timer.start();
  child.start(program, arguments);
  if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
      child.exitCode() != expectedStatus) {
    Abort(QStringLiteral("%1 %2 failed: %3")
              .arg(program, arguments.join(QLatin1Char(' ')),
                   QString::fromLocal8Bit(child.readAllStandardError())));
  }
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  child.readAllStandardOutput();
  return ms;
}

// 7d: "mobloc --check" on the script, a fresh process each run, against a fresh process that
// only reads the two tables; the two take turns.
void MeasureCheckCommand(QList<Row>& rows, const QString& folder) {
  const QString mobloc = QStringLiteral(MOBLOC_EXECUTABLE);
  std::vector<double> command;
  std::vector<double> tables;
  for (int run = -1; run < kRuns; ++run) {  // run -1 warms the file cache up
    const double tablesMs = ProcessMs(QCoreApplication::applicationFilePath(),
                                      {QStringLiteral("--read-tables"), folder}, folder, 0);
    // Warnings only: the status is 0.
    const double commandMs =
        ProcessMs(mobloc, {QStringLiteral("--check"), QString::fromLatin1(kScriptName)}, folder, 0);
    if (run >= 0) {
      tables.push_back(tablesMs);
      command.push_back(commandMs);
    }
  }
  Row row = MakeRow(QStringLiteral("7d"),
                    QStringLiteral("mobloc --check on the 9,999-line script, fresh process"),
                    Median(command));
  row.baselineName = QStringLiteral("read both tables, fresh process");
  row.baseline = Median(tables);
  row.ratioLimit = 1.5;
  rows.append(row);
}

// 7f: "mobloc --check --format=sarif" against the same check in the compilers' form, fresh
// processes taking turns: how much longer the SARIF log takes.
void MeasureSarif(QList<Row>& rows, const QString& folder) {
  const QString mobloc = QStringLiteral(MOBLOC_EXECUTABLE);
  const QString script = QString::fromLatin1(kScriptName);
  std::vector<double> gnu;
  std::vector<double> sarif;
  for (int run = -1; run < kRuns; ++run) {
    const double gnuMs = ProcessMs(mobloc, {QStringLiteral("--check"), script}, folder, 0);
    const double sarifMs = ProcessMs(
        mobloc, {QStringLiteral("--check"), QStringLiteral("--format=sarif"), script}, folder, 0);
    if (run >= 0) {
      gnu.push_back(gnuMs);
      sarif.push_back(sarifMs);
    }
  }
  Row row = MakeRow(QStringLiteral("7f"),
                    QStringLiteral("mobloc --check --format=sarif on the 9,999-line script: time "
                                   "beyond the same check printed in the compilers' form"),
                    Median(sarif) - Median(gnu));
  row.absoluteLimit = 10.0;
  rows.append(row);
}

// 6 and 6b: each in a process of its own, so that nothing else the benchmark did counts.
void MeasureMemory(QList<Row>& rows, const QString& full) {
  const double kb = ChildNumber({QStringLiteral("--memory-child"), full});
  Row row = MakeRow(QStringLiteral("6"),
                    QStringLiteral("peak memory (VmHWM): full tables, full script open, a 2048 × "
                                   "2048 PNG map shown"),
                    kb / 1024.0, QStringLiteral("MB"));
  row.absoluteLimit = 200.0;
  rows.append(row);
  const double fullKb = ChildNumber({QStringLiteral("--memory-child-full"), full});
  Row fullRow = MakeRow(QStringLiteral("6b"),
                        QStringLiteral("the same with the map picture cache full (%1 MiB)")
                            .arg(MapPictureCache::kDefaultCapacityBytes >> 20),
                        fullKb / 1024.0, QStringLiteral("MB"));
  fullRow.absoluteLimit = 150.0;
  rows.append(fullRow);
}

// With `fillCache`, the map window shows kFillPictures pictures of its own files first, more
// than the picture cache holds.
int MemoryChild(const QString& folder, bool fillCache) {
  QDir::setCurrent(folder);
  BenchDialogs dialogs;
  std::unique_ptr<MainWindow> window = NewEditor(dialogs);
  OpenScript(*window, dialogs, QDir(folder).filePath(QString::fromLatin1(kScriptName)));
  CheckOpened(*window, dialogs, kSmallMap);
  MapPictureCache& pictures = window->Map().Pictures();
  if (fillCache) {
    for (int i = 0; i < kFillPictures; ++i) {
      window->Map().DisplayMap(QStringLiteral("400"), QStringLiteral("300"), FillFile(i));
    }
    const QSize area = window->Map().Picture()->DrawingSize();
    const qint64 onePicture = qint64(area.width()) * area.height() * 4;
    const MapPictureCache::Statistics counts = pictures.Counts();
    if (counts.keptBytes + onePicture <= counts.capacityBytes) {
      Abort(QStringLiteral("the picture cache is not full"));
    }
  }
  Find<QLineEdit>(*window, "Text0")->setText(QString::number(kLargeMapLine));
  QCoreApplication::processEvents();
  pictures.WaitForPrefetches();
  QCoreApplication::processEvents();
  QTextStream(stdout) << PeakResidentKb() << Qt::endl;
  return 0;
}

// 8a and 8b: the journal of unsaved changes. A journal of all 9,999 lines of the script (each
// with another X), as an earlier run leaves it in `journals`: the open restores them, so that
// every line is changed and journaled from then on.
void WriteFullJournal(const QString& script, const QString& journals) {
  ScriptStore store;
  store.Load(script);
  JournalContent content{QDir::cleanPath(QFileInfo(script).absoluteFilePath()),
                         store.Baseline().size(),
                         ContentDigest(store.Baseline()),
                         {}};
  for (int i = 0; i < store.Count(); ++i) {
    QStringList pieces = store.GetLine(i).split(QLatin1Char(','));
    pieces[1] = QString::number(pieces[1].toInt() + 1);
    content.lines.append({i, pieces.join(QLatin1Char(','))});
  }
  const QString file =
      journals + QLatin1Char('/') + StateNameFor(script, QStringLiteral(".journal"));
  QFile out(file);
  if (!QDir().mkpath(journals) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      out.write(JournalBytes(content)) < 0 || !out.flush()) {
    Abort(QStringLiteral("cannot write the journal ") + file);
  }
}

void MeasureJournal(QList<Row>& rows, BenchDialogs& dialogs, const QString& folder,
                    const QString& journals) {
  const QString script = QDir(folder).filePath(QString::fromLatin1(kScriptName));
  WriteFullJournal(script, journals);
  // The open, on fresh editors with and without the journal; the question is answered Yes.
  std::vector<double> without;
  std::vector<double> with;
  std::unique_ptr<MainWindow> window;
  for (int run = 0; run < kOpenRuns; ++run) {
    for (const bool journal : {false, true}) {
      window.reset();
      DeleteLater();
      window = std::make_unique<MainWindow>(dialogs, journal ? journals : QString());
      ReferenceTablesRead tables;
      window->Load(tables);
      ShowAndWaitExposed(*window);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10000);
      dialogs.openPath = script;
      dialogs.messageCount = 0;
      QAction* open = Find<QAction>(*window, "munFileOpen");
      (journal ? with : without).push_back(ElapsedMs([open] { open->trigger(); }));
      const bool restored = window->Document().Store().IsChanged(kScriptDataLines - 1);
      if (dialogs.messageCount != (journal ? 1 : 0) || restored != journal) {
        Abort(QStringLiteral("the open did not restore the journal as it should: ") +
              dialogs.lastMessage);
      }
      QCoreApplication::processEvents();
    }
  }
  Row open = MakeRow(QStringLiteral("8b"),
                     QStringLiteral("open the 9,999-line script with a journal of 9,999 changed "
                                    "lines (question answered Yes, all restored)"),
                     Median(with));
  open.baselineName = QStringLiteral("the same open, no journal");
  open.baseline = Median(without);
  open.ratioLimit = 2.0;

  // Ctrl+S on the last editor, every line changed and journaled, against the same update on an
  // editor without a journal. Each update finds the journal's writer idle, as a user's do.
  const auto updates = [&dialogs](MainWindow& editor) {
    auto* spawnX = Find<QLineEdit>(editor, "Text1(0)");
    QAction* update = Find<QAction>(editor, "mnuRenw");
    std::vector<double> samples;
    for (int run = 0; run < 3 * kRuns; ++run) {
      spawnX->setText(spawnX->text() == QStringLiteral("1") ? QStringLiteral("2")
                                                            : QStringLiteral("1"));
      QCoreApplication::processEvents();
      QThread::msleep(30);
      samples.push_back(ElapsedMs([update] { update->trigger(); }));
    }
    if (dialogs.messageCount != 0) {
      Abort(QStringLiteral("the update showed a message: ") + dialogs.lastMessage);
    }
    return Median(samples);
  };
  dialogs.messageCount = 0;
  const double journaled = updates(*window);
  std::unique_ptr<MainWindow> plain = NewEditor(dialogs);
  OpenScript(*plain, dialogs, script);
  const double unjournaled = updates(*plain);
  Row update = MakeRow(QStringLiteral("8a"),
                       QStringLiteral("Ctrl+S with the journal on, 9,999 changed lines journaled "
                                      "(the journal written on its own thread)"),
                       journaled);
  update.baselineName = QStringLiteral("the same update, no journal");
  update.baseline = unjournaled;
  update.absoluteLimit = unjournaled + 1.0;
  rows.append(update);
  rows.append(open);
}

// A script whose line 0 holds a piece of `megabytes` MB (0: none) in the place `where` names:
// "map" (the map name), "name" (the monster's name in the monster part) or "tail" (a tenth
// piece, which no box shows); a sound line follows it.
QByteArray LongLineScript(int megabytes, const QString& where) {
  const QByteArray piece(qint64{megabytes} * 1024 * 1024, 'a');
  QByteArray map = "prt_fild_00000";
  const QByteArray slime =
      "\x83"
      "X\x83\x89\x83"
      "C\x83\x80";  // スライム
  QByteArray name = slime;
  QByteArray tail;
  if (where == QStringLiteral("map")) {
    map += piece;
  } else if (where == QStringLiteral("name")) {
    name += piece;
  } else {
    tail = "," + piece;
  }
  const QByteArray sound =
      "prt_fild_00000,10,10,0,0\tmonster\t\"" + slime + "\" 1001,1,60000,30000,0\r\n";
  return map + ",120,85,5,5\tmonster\t\"" + name + "\" 1001,10,60000,30000,0" + tail + "\r\n" +
         sound;
}

// Opens a script with a long line 0 (LongLineScript) in the one-record folder and prints the
// time of the open and the repaint that follows it, and the peak memory, as "ms kB".
int LongLineChild(const QString& folder, int megabytes, const QString& where) {
  QDir::setCurrent(folder);
  const QString script = QDir(folder).filePath(QStringLiteral("long_line.txt"));
  QFile file(script);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(LongLineScript(megabytes, where)) < 0 || !file.flush()) {
    Abort(QStringLiteral("cannot write ") + script);
  }
  file.close();
  BenchDialogs dialogs;
  std::unique_ptr<MainWindow> window = NewEditor(dialogs);
  dialogs.openPath = script;
  QAction* open = Find<QAction>(*window, "munFileOpen");
  const double ms = ElapsedMs([open] {
    open->trigger();
    QCoreApplication::processEvents();
  });
  if (dialogs.messageCount != 0 || window->Document().Count() != 2) {
    Abort(QStringLiteral("the long line did not open: ") + dialogs.lastMessage);
  }
  QTextStream(stdout) << ms << ' ' << PeakResidentKb() << Qt::endl;
  return 0;
}

// 8c to 8e: the open of a script whose line 0 holds a map name of 20 MB (the map name's box is
// in view, so it is the worst place for a long piece) and one of 60 MB, each in a fresh process
// with the full tables; the memory against the same process opening a script without it.
void MeasureLongLine(QList<Row>& rows, const QString& full) {
  const auto child = [&full](int megabytes) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--long-line-child"), full, QString::number(megabytes),
                   QStringLiteral("map")});
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
      Abort(QStringLiteral("the long line's child failed: ") +
            QString::fromLocal8Bit(process.readAllStandardError()));
    }
    const QStringList numbers =
        QString::fromLatin1(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    return std::pair{numbers.value(0).toDouble(), numbers.value(1).toDouble() / 1024.0};
  };
  std::vector<double> opens;
  std::vector<double> grown;
  for (int run = 0; run < 3; ++run) {
    const auto [baseMs, baseMb] = child(0);
    const auto [ms, mb] = child(20);
    opens.push_back(ms);
    grown.push_back(mb - baseMb);
  }
  Row open = MakeRow(QStringLiteral("8c"),
                     QStringLiteral("open a script whose line 0 holds a map name of 20 MB, line 0 "
                                    "shown and painted, fresh process"),
                     Median(opens));
  open.absoluteLimit = 1000.0;
  rows.append(open);
  rows.append(MakeRow(QStringLiteral("8d"),
                      QStringLiteral("the memory that open takes (VmHWM against the same open of a "
                                     "script without the long line; the line is 20 MB)"),
                      Median(grown), QStringLiteral("MB")));
  const auto [base60Ms, base60Mb] = child(0);
  const auto [ms60, mb60] = child(60);
  Row sixty = MakeRow(QStringLiteral("8e"),
                      QStringLiteral("the same open with a map name of 60 MB (memory taken: %1 MB)")
                          .arg(mb60 - base60Mb, 0, 'f', 0),
                      ms60);
  sixty.absoluteLimit = 1000.0;
  rows.append(sixty);
}

// Steps through the same-map lines `rounds` times and prints the median step, for a profiler
// to watch nothing but stepping.
int StepsChild(const QString& folder, int rounds) {
  QDir::setCurrent(folder);
  BenchDialogs dialogs;
  std::unique_ptr<MainWindow> window = NewEditor(dialogs);
  OpenScript(*window, dialogs, QDir(folder).filePath(QString::fromLatin1(kScriptName)));
  CheckOpened(*window, dialogs, kSmallMap);
  std::vector<double> samples;
  for (int round = 0; round < rounds; ++round) {
    const std::vector<double> steps = StepTimes(*window, kSameMapFirst, kSameMapLast);
    samples.insert(samples.end(), steps.begin(), steps.end());
  }
  QTextStream(stdout) << Median(samples) << " ms" << Qt::endl;
  return 0;
}

// Opens the folder's script and measures rows 5h to 5n alone, for a profiler; prints them.
int PictureStepsChild(const QString& folder) {
  QDir::setCurrent(folder);
  BenchDialogs dialogs;
  std::unique_ptr<MainWindow> window = NewEditor(dialogs);
  OpenScript(*window, dialogs, QDir(folder).filePath(QString::fromLatin1(kScriptName)));
  CheckOpened(*window, dialogs, kSmallMap);
  QList<Row> rows;
  MeasurePictureSteps(rows, *window);
  QTextStream out(stdout);
  PrintTable(rows, out);
  return 0;
}

// Checks the folder's script `rounds` times, each on a store just loaded, and prints the
// median check, for a profiler.
int ChecksChild(const QString& folder, int rounds) {
  QDir::setCurrent(folder);
  auto maps = std::make_shared<MapTable>();
  auto monsters = std::make_shared<MonsterTable>();
  maps->Load();
  monsters->Load();
  const ScriptCheck check(maps, monsters);
  std::vector<double> samples;
  for (int round = 0; round < rounds; ++round) {
    ScriptStore store;
    store.Load(QDir(folder).filePath(QString::fromLatin1(kScriptName)));
    samples.push_back(ElapsedMs([&] { check.Check(store); }));
  }
  QTextStream(stdout) << Median(samples) << " ms" << Qt::endl;
  return 0;
}

// Starts the editor on the folder `rounds` times and prints the median time of each stage of
// a start-up (build the window while the tables are read; wait for them and fill the lists;
// show), for a profiler.
int StartUpsChild(const QString& folder, int rounds) {
  QDir::setCurrent(folder);
  BenchDialogs dialogs;
  std::vector<double> construct;
  std::vector<double> load;
  std::vector<double> show;
  for (int round = 0; round < rounds; ++round) {
    std::unique_ptr<MainWindow> window;
    std::optional<ReferenceTablesRead> tables;
    construct.push_back(ElapsedMs([&] {
      tables.emplace();
      window = std::make_unique<MainWindow>(dialogs);
    }));
    load.push_back(ElapsedMs([&] { window->Load(*tables); }));
    show.push_back(ElapsedMs([&] { ShowAndWaitExposed(*window); }));
    window.reset();
    DeleteLater();
  }
  QTextStream(stdout) << "construct " << Median(construct) << " ms, load " << Median(load)
                      << " ms, show " << Median(show) << " ms" << Qt::endl;
  return 0;
}

int Run() {
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 4 && arguments[1] == QStringLiteral("--start-ups")) {
    return StartUpsChild(arguments[2], arguments[3].toInt());
  }
  if (arguments.size() == 4 && arguments[1] == QStringLiteral("--steps")) {
    return StepsChild(arguments[2], arguments[3].toInt());
  }
  if (arguments.size() == 3 && arguments[1] == QStringLiteral("--picture-steps")) {
    return PictureStepsChild(arguments[2]);
  }
  if (arguments.size() == 4 && arguments[1] == QStringLiteral("--checks")) {
    return ChecksChild(arguments[2], arguments[3].toInt());
  }
  if (arguments.size() == 5 && arguments[1] == QStringLiteral("--long-line-child")) {
    return LongLineChild(arguments[2], arguments[3].toInt(), arguments[4]);
  }
  if (arguments.size() == 3 && arguments[1] == QStringLiteral("--memory-child")) {
    return MemoryChild(arguments[2], false);
  }
  if (arguments.size() == 3 && arguments[1] == QStringLiteral("--memory-child-full")) {
    return MemoryChild(arguments[2], true);
  }
  if (arguments.size() == 3 && arguments[1] == QStringLiteral("--line-table-memory-child")) {
    return LineTableMemoryChild(arguments[2]);
  }
  if (arguments.size() == 3 && arguments[1] == QStringLiteral("--line-table")) {
    // Only the line table's rows, on a folder that --generate wrote.
    QDir::setCurrent(arguments[2]);
    QList<Row> rows;
    MeasureLineTable(rows, arguments[2]);
    MeasureLineTableMemory(rows, arguments[2]);
    QTextStream out(stdout);
    PrintTable(rows, out);
    return 0;
  }
  if (arguments.size() == 4 && arguments[1] == QStringLiteral("--tables-child")) {
    return TablesChild(arguments[2], arguments[3]);
  }
  if (arguments.size() == 3 && arguments[1] == QStringLiteral("--generate")) {
    // Only writes the working folder, for profiling the editor in it by hand.
    QString error;
    if (!QDir().mkpath(arguments[2]) || !WriteFullFolder(arguments[2], &error)) {
      Abort(error);
    }
    return 0;
  }
  if (arguments.size() == 3 && arguments[1] == QStringLiteral("--generate-one-record")) {
    QString error;
    if (!QDir().mkpath(arguments[2]) || !WriteOneRecordFolder(arguments[2], &error)) {
      Abort(error);
    }
    return 0;
  }
  QTemporaryDir root;
  if (!root.isValid()) {
    Abort(QStringLiteral("no temporary folder"));
  }
  const QString full = root.filePath(QStringLiteral("full"));
  const QString tiny = root.filePath(QStringLiteral("one_record"));
  QString error;
  Err() << "generating the working folder in " << root.path() << " ..." << Qt::endl;
  if (!QDir().mkpath(full) || !QDir().mkpath(tiny) || !WriteFullFolder(full, &error) ||
      !WriteOneRecordFolder(tiny, &error)) {
    Abort(error);
  }
  const QString script = QDir(full).filePath(QString::fromLatin1(kScriptName));
  QDir::setCurrent(full);

  QList<Row> rows;
  Err() << "tables ..." << Qt::endl;
  MeasureTables(rows, full);
  Err() << "start-up ..." << Qt::endl;
  MeasureStartUp(rows, full, tiny);
  Err() << "open and save ..." << Qt::endl;
  BenchDialogs dialogs;
  std::unique_ptr<MainWindow> window = MeasureOpenAndSave(rows, dialogs, full);
  Err() << "save keeping comments ..." << Qt::endl;
  MeasureKeepCommentsSave(rows, dialogs, full);
  Err() << "steps ..." << Qt::endl;
  MeasureSteps(rows, *window, dialogs);
  Err() << "check window ..." << Qt::endl;
  const Row checkWindowRow = MeasureCheckWindow(*window, dialogs);
  Err() << "update ..." << Qt::endl;
  MeasureUpdate(rows, *window, dialogs);
  window.reset();
  DeleteLater();
  Err() << "overlay ..." << Qt::endl;
  MeasureOverlay(rows, dialogs, full);
  DeleteLater();
  Err() << "memory ..." << Qt::endl;
  MeasureMemory(rows, full);
  Err() << "check ..." << Qt::endl;
  MeasureCheck(rows, full);
  MeasureCheckCommand(rows, full);
  MeasureSarif(rows, full);
  rows.append(checkWindowRow);
  Err() << "journal ..." << Qt::endl;
  MeasureJournal(rows, dialogs, full, root.filePath(QStringLiteral("state/journal")));
  DeleteLater();
  Err() << "long line ..." << Qt::endl;
  MeasureLongLine(rows, full);
  Err() << "line table ..." << Qt::endl;
  MeasureLineTable(rows, full);
  MeasureLineTableMemory(rows, full);

  QTextStream out(stdout);
  out << "mobloc_bench " << QDateTime::currentDateTime().toString(Qt::ISODate) << ", "
      << QThread::idealThreadCount() << " CPUs (nproc), " << CpuModel() << ", Qt " << qVersion()
      << ", " << QGuiApplication::platformName() << ", " << QSysInfo::prettyProductName() << "\n"
      << "tables " << QFileInfo(QStringLiteral("mapnametable.dat")).size() / 1024 << " KB + "
      << QFileInfo(QStringLiteral("mob_stat_db.txt")).size() / 1024 << " KB, script "
      << QFileInfo(script).size() / 1024 << " KB\n\n";
  // In the order of their numbers, whatever the order of measuring.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.id < b.id; });
  PrintTable(rows, out);
  bool all = true;
  for (const Row& row : rows) {
    all = all && Passes(row);
  }
  return all ? 0 : 1;
}

}  // namespace

}  // namespace mobloc::bench

// A process that reads both tables from FOLDER as start-up does, and nothing else: the
// baseline of row 7d, made without a GUI application as "mobloc --check" is.
int ReadTablesChild(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
  const mobloc::ReferenceTables tables = mobloc::ReferenceTablesRead().Take();
  return tables.maps->Count() == mobloc::bench::kTableRecords &&
                 tables.monsters->Count() == mobloc::bench::kTableRecords
             ? 0
             : 2;
}

int main(int argc, char* argv[]) {
  if (argc == 3 && std::strcmp(argv[1], "--read-tables") == 0) {
    return ReadTablesChild(argc, argv);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("mobloc"));
  mobloc::InstallFontSubstitutions();
  return mobloc::bench::Run();
}
