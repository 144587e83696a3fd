#include "bench_line_table.h"

#include "bench_data.h"
#include "bench_dialogs.h"
#include "bench_measure.h"

#include "script/script_document.h"
#include "tables/reference_tables.h"
#include "ui/check_window/check_window.h"
#include "ui/check_window/findings_model.h"
#include "ui/line_table/batch_dialog.h"
#include "ui/line_table/line_columns.h"
#include "ui/line_table/line_table_view.h"
#include "ui/line_table/line_table_window.h"
#include "ui/line_table/lines_model.h"
#include "ui/main_window/line_table_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/script_checking.h"
#include "ui/map_window/map_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace mobloc::bench {

namespace {

// Each run of 9a starts an editor and opens the script first.
constexpr int kOpenRuns = 5;
constexpr int kBatchRuns = 7;

[[noreturn]] void Fail(const QString& why) {
  QTextStream(stderr) << "mobloc_bench: line table: " << why << Qt::endl;
  std::exit(2);
}

// An editor started on the folder's tables with `script` opened through its menu item, and
// everything it leaves to the event loop done.
std::unique_ptr<MainWindow> EditorOn(BenchDialogs& dialogs, const QString& script) {
  ReferenceTablesRead tables;
  auto window = std::make_unique<MainWindow>(dialogs);
  window->Load(tables);
  ShowAndWaitExposed(*window);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10000);
  dialogs.openPath = script;
  window->Ui().openAction->trigger();
  QCoreApplication::processEvents();
  if (window->Document().Count() != kScriptDataLines || dialogs.messageCount != 0) {
    Fail(QStringLiteral("the script did not open: ") + dialogs.lastMessage);
  }
  return window;
}

LineTableWindow* TableOf(const MainWindow& window) {
  return window.findChild<LineTableCommands*>()->Window();
}

// "行の一覧" from its menu item, until its window is shown and painted.
LineTableWindow& OpenTable(MainWindow& window) {
  window.Ui().lineTableAction->trigger();
  LineTableWindow* table = TableOf(window);
  if (table == nullptr) {
    Fail(QStringLiteral("the window did not open"));
  }
  ShowAndWaitExposed(*table);
  return *table;
}

// One key pressed and let go in `target`, then the repaint that follows.
void Keystroke(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
  QCoreApplication::processEvents();
}

QString Script(const QString& folder, const char* name) {
  return QDir(folder).filePath(QString::fromLatin1(name));
}

// The times of kBatchRuns batch changes of every line of `window`'s script through the table
// window `lines`, each followed by its undo.
struct BatchTimes {
  std::vector<double> opens;     // "一括変更…" until the dialog is shown
  std::vector<double> previews;  // a count typed, until the preview is shown
  std::vector<double> applies;   // "適用" and the repaint after it
  std::vector<double> undos;     // Ctrl+Z in the table window and the repaint after it
};

BatchTimes BatchRuns(const MainWindow& window, LineTableWindow& lines) {
  BatchTimes times;
  const ScriptStore& store = window.Document().Store();
  auto* batchButton = lines.findChild<QPushButton*>(QStringLiteral("CommandBatch"));
  for (int run = 0; run < kBatchRuns; ++run) {
    times.opens.push_back(ElapsedMs([&] {
      batchButton->click();
      QCoreApplication::processEvents();
    }));
    BatchDialog* dialog = lines.Batch();
    if (dialog == nullptr) {
      Fail(QStringLiteral("the batch dialog did not open"));
    }
    auto* count = dialog->findChild<QLineEdit*>(QStringLiteral("TextBatchCount"));
    dialog->findChild<QCheckBox*>(QStringLiteral("CheckBatchCount"))->setChecked(true);
    // A count that no line of the script has, so that every line changes; the undo after each
    // batch brings the lines back.
    times.previews.push_back(ElapsedMs([&] {
      count->setText(QStringLiteral("0"));
      QCoreApplication::processEvents();
    }));
    if (dialog->Plan().changes.size() != kScriptDataLines) {
      Fail(QStringLiteral("the batch would not change every line: ") + dialog->Refusal());
    }
    auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("CommandBatchApply"));
    times.applies.push_back(ElapsedMs([&] {
      apply->click();
      QCoreApplication::processEvents();
    }));
    if (!store.IsChanged(kScriptDataLines - 1)) {
      Fail(QStringLiteral("the batch did not reach the last line"));
    }
    times.undos.push_back(ElapsedMs([&] {
      lines.UndoAction()->trigger();
      QCoreApplication::processEvents();
    }));
    if (store.IsChanged(kScriptDataLines - 1)) {
      Fail(QStringLiteral("the undo did not take the batch back"));
    }
  }
  return times;
}

}  // namespace

void MeasureLineTable(QList<Row>& rows, const QString& folder) {
  BenchDialogs dialogs;
  std::unique_ptr<MainWindow> window;
  std::vector<double> opens;
  for (int run = 0; run < kOpenRuns; ++run) {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = EditorOn(dialogs, Script(folder, kScriptName));
    opens.push_back(ElapsedMs([&] { OpenTable(*window); }));
  }
  LineTableWindow& table = *TableOf(*window);
  if (table.Lines().rowCount() != kScriptDataLines) {
    Fail(QStringLiteral("the table does not show every line"));
  }
  Row open = MakeRow(QStringLiteral("9a"),
                     QStringLiteral("\"行の一覧\" opened on the 9,999-line script and painted"),
                     Median(opens));
  open.absoluteLimit = 50.0;
  rows.append(open);

  // The folding that the event loop does once the window is painted, as the user reads it.
  const double folding = ElapsedMs([&] {
    while (!table.Lines().AllFolded()) {
      QCoreApplication::processEvents();
    }
  });
  // A query typed key by key and taken back again: a free word, then a number column.
  QLineEdit* filter = table.FilterBox();
  filter->setFocus();
  const QString query = QStringLiteral("prt_fild 数>10");
  std::vector<double> keys;
  for (const QChar c : query) {
    keys.push_back(ElapsedMs([&] { Keystroke(filter, 0, QString(c)); }));
  }
  const int narrowed = table.Lines().rowCount();
  for (qsizetype i = 0; i < query.size(); ++i) {
    keys.push_back(ElapsedMs([&] { Keystroke(filter, Qt::Key_Backspace, QString()); }));
  }
  if (narrowed == 0 || narrowed == kScriptDataLines || !filter->text().isEmpty() ||
      table.Lines().rowCount() != kScriptDataLines) {
    Fail(QStringLiteral("the filter did not narrow the lines and widen them again"));
  }
  Row key = MakeRow(QStringLiteral("9b"),
                    QStringLiteral("one keystroke in the filter box: the filter over 9,999 lines "
                                   "and the repaint (median of %1, the slowest %2 ms)")
                        .arg(keys.size())
                        .arg(*std::max_element(keys.begin(), keys.end()), 0, 'f', 1),
                    Median(keys));
  key.absoluteLimit = 16.0;
  rows.append(key);
  rows.append(MakeRow(QStringLiteral("9c"),
                      QStringLiteral("the folding of every line's values for the filter, done by "
                                     "the event loop after the window is painted (500 lines a "
                                     "turn)"),
                      folding));
  const double sortMs = ElapsedMs([&] {
    table.Table()->sortByColumn(kMonsterColumn, Qt::AscendingOrder);
    QCoreApplication::processEvents();
  });
  rows.append(MakeRow(
      QStringLiteral("9d"),
      QStringLiteral("sort the 9,999 lines by the monster's name, repaint included"), sortMs));
  window.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Every line on the map shown; batches with the table alone open, then with the overlay on and
  // the check window open, so that everything that follows the lines follows the batch.
  window = EditorOn(dialogs, Script(folder, kOneMapScriptName));
  LineTableWindow& lines = OpenTable(*window);
  BatchTimes alone = BatchRuns(*window, lines);
  window->Ui().spawnAreasSwitchAction->trigger();
  window->Ui().checkScriptAction->trigger();
  CheckWindow* check = window->findChild<ScriptChecking*>()->Window();
  if (check == nullptr || !window->Map().OverlayEnabled()) {
    Fail(QStringLiteral("the check window or the overlay did not come up"));
  }
  ShowAndWaitExposed(*check);
  ShowAndWaitExposed(window->Map());
  const int findings = check->Findings().rowCount();
  BatchTimes followed = BatchRuns(*window, lines);
  if (dialogs.messageCount != 0) {
    Fail(QStringLiteral("the editor showed a message: ") + dialogs.lastMessage);
  }
  Row batch = MakeRow(QStringLiteral("9e"),
                      QStringLiteral("\"適用\" of a batch change of all 9,999 lines (the count), "
                                     "the check window (%1 rows) and the overlay open, repaint "
                                     "included")
                          .arg(findings),
                      Median(followed.applies));
  batch.baselineName = QStringLiteral("the same with the table alone open");
  batch.baseline = Median(alone.applies);
  batch.absoluteLimit = 100.0;
  rows.append(batch);
  Row undo = MakeRow(QStringLiteral("9f"),
                     QStringLiteral("its undo (Ctrl+Z in the table window), the same windows "
                                    "following"),
                     Median(followed.undos));
  undo.baselineName = batch.baselineName;
  undo.baseline = Median(alone.undos);
  undo.absoluteLimit = 100.0;
  rows.append(undo);
  followed.opens.insert(followed.opens.end(), alone.opens.begin(), alone.opens.end());
  followed.previews.insert(followed.previews.end(), alone.previews.begin(), alone.previews.end());
  rows.append(MakeRow(QStringLiteral("9g"),
                      QStringLiteral("\"一括変更…\": the dialog opened with the 32,767 monsters, "
                                     "then its preview of 9,999 lines for a typed count"),
                      Median(followed.opens) + Median(followed.previews)));
}

void MeasureLineTableMemory(QList<Row>& rows, const QString& folder) {
  const double kb = ChildNumber({QStringLiteral("--line-table-memory-child"), folder});
  Row row = MakeRow(QStringLiteral("9h"),
                    QStringLiteral("memory (VmRSS) that the open table adds to the editor with "
                                   "the script open: the window, a filter and a sort, settled"),
                    kb / 1024.0, QStringLiteral("MB"));
  row.absoluteLimit = 20.0;
  rows.append(row);
}

int LineTableMemoryChild(const QString& folder) {
  QDir::setCurrent(folder);
  BenchDialogs dialogs;
  std::unique_ptr<MainWindow> window = EditorOn(dialogs, Script(folder, kScriptName));
  const qint64 before = ResidentKb();
  LineTableWindow& table = OpenTable(*window);
  Keystroke(table.FilterBox(), 0, QStringLiteral("1"));
  table.Table()->sortByColumn(kMonsterColumn, Qt::AscendingOrder);
  // What the editor holds once it has settled: the first tenth of a second after the window
  // opens, memory that the folding and the first paint used for a while is still counted.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 300) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  const qint64 after = ResidentKb();
  if (before < 0 || after < 0) {
    Fail(QStringLiteral("no resident size"));
  }
  QTextStream(stdout) << after - before << Qt::endl;
  return 0;
}

}  // namespace mobloc::bench
