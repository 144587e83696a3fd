#include "app/check_command.h"

#include "app/command_line_texts.h"
#include "app/finding_output.h"
#include "check/picture_folder.h"
#include "check/script_check.h"
#include "core/in_stretches.h"
#include "core/runtime_error.h"
#include "core/save_mark.h"
#include "script/script_store.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <QDir>
#include <QFile>
#include <QString>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <new>
#include <optional>

namespace mobloc {

namespace {

const char kMapTableName[] = "mapnametable.dat";
const char kMonsterTableName[] = "mob_stat_db.txt";

void WriteOut(std::FILE* stream, const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void WriteLine(std::FILE* stream, const QString& text) {
  WriteOut(stream, text.toUtf8() + '\n');
}

void ReportIndexOutOfMemory() {
  WriteLine(stderr, QStringLiteral("mobloc: ") +
                        CommandLineText(
                            QT_TRANSLATE_NOOP("CommandLine", "error %1: %2 (indexing the tables)"))
                            .arg(err::kOutOfMemory)
                            .arg(ErrorDescription(err::kOutOfMemory)));
}

// "mobloc: PATH: error N: DESCRIPTION (DETAIL)" on standard error; the detail only when it
// says more than the path.
void ReportUnreadable(const QByteArray& path, const RuntimeError& error) {
  QString line = CommandLineText(QT_TRANSLATE_NOOP("CommandLine", "error %1: %2"))
                     .arg(error.Number())
                     .arg(ErrorDescription(error.Number()));
  const QString& detail = error.Detail();
  if (!detail.isEmpty() && detail != QFile::decodeName(path)) {
    line += QStringLiteral(" (") + QString::fromUtf8(ShownName(QFile::encodeName(detail))) + u')';
  }
  WriteOut(stderr, "mobloc: " + ShownName(path) + ": " + line.toUtf8() + '\n');
}

// Reads a table from `folder`; nothing, after the reason on standard error, when it cannot be
// read.
template <typename Table>
std::shared_ptr<const Table> LoadTable(const QString& folder, const char* name) {
  const QString path = QDir(folder).absoluteFilePath(QLatin1String(name));
  auto table = std::make_shared<Table>();
  try {
    table->Load(path);
  } catch (const RuntimeError& error) {
    ReportUnreadable(QFile::encodeName(path), error);
    return nullptr;
  } catch (const std::bad_alloc&) {
    ReportUnreadable(QFile::encodeName(path), RuntimeError(err::kOutOfMemory));
    return nullptr;
  }
  return table;
}

// A table read and indexed for the check.
template <typename Index>
struct IndexedTable {
  bool read = false;             // false: it could not be read, and the reason is out
  std::shared_ptr<Index> index;  // null when memory ran out while indexing it
};

// Reads a table and indexes it at once, on the calling thread, while the other table may
// still be read elsewhere.
template <typename Table, typename Index>
IndexedTable<Index> LoadAndIndex(const QString& folder, const char* name,
                                 std::shared_ptr<Index> (*indexOf)(std::shared_ptr<const Table>)) {
  std::shared_ptr<const Table> table = LoadTable<Table>(folder, name);
  if (!table) {
    return {};
  }
  try {
    return {true, indexOf(std::move(table))};
  } catch (const std::bad_alloc&) {
    return {true, nullptr};
  }
}

// "SCRIPT: 3 error(s), 1 warning(s)", or that there are none, in the user's language.
QString Summary(const QByteArray& script, const QList<Finding>& findings) {
  const auto errors = std::count_if(findings.cbegin(), findings.cend(),
                                    [](const Finding& f) { return f.severity == Severity::Error; });
  const QString name = QString::fromUtf8(ShownName(script));
  if (findings.isEmpty()) {
    return CommandLineText(QT_TRANSLATE_NOOP("CommandLine", "%1: no errors or warnings")).arg(name);
  }
  return CommandLineText(QT_TRANSLATE_NOOP("CommandLine", "%1: %2 error(s), %3 warning(s)"))
      .arg(name)
      .arg(errors)
      .arg(findings.size() - errors);
}

// A script loaded as the open command loads it, or why it could not be.
struct LoadedScript {
  std::unique_ptr<ScriptStore> store;  // null when the script could not be read
  std::optional<RuntimeError> failure;
  // A save of it that was interrupted and left it torn.
  std::optional<InterruptedSave> interrupted;
};

// The error of a script that an interrupted save left torn, ahead of its lines' findings.
Finding InterruptedSaveFinding(const InterruptedSave& save) {
  return Finding::Of(
      0, 0, FindingKind::InterruptedSave,
      QStringLiteral("保存が途中で中断されたため、ファイルが壊れています（保存前の内容: %1）")
          .arg(save.markPath));
}

LoadedScript LoadScript(const QByteArray& script) {
  LoadedScript loaded;
  try {
    auto store = std::make_unique<ScriptStore>();
    try {
      store->Load(QFile::decodeName(script));
    } catch (const RuntimeError& error) {
      // A script of more data lines than the store holds is still checked: the check reports
      // what lies beyond as one error.
      if (error.Number() != err::kSubscriptOutOfRange || store->Count() < ScriptStore::kSlotCount) {
        loaded.failure = error;
        return loaded;
      }
    }
    // Every line now, so that the store decodes it here rather than in the check: in
    // stretches, on this thread and on any thread of the pool that the table loads leave.
    constexpr int kLinesPerThread = 2500;
    constexpr int kMostThreads = 4;
    const ScriptStore& lines = *store;
    InStretches<int>(lines.Count(), kLinesPerThread, kMostThreads, [&lines](int begin, int end) {
      lines.DecodeLines(begin, end);
      return end - begin;
    });
    loaded.store = std::move(store);
    loaded.interrupted = FindInterruptedSave(QFile::decodeName(script), false);
  } catch (const std::bad_alloc&) {
    loaded.failure = RuntimeError(err::kOutOfMemory);
  }
  return loaded;
}

// Where a run ends, once its output is out: the process ends here with `status`, while the
// tables and their indexes are still held. Freeing them (tens of thousands of blocks, which
// the system takes back at once) and stopping the pool's threads would take about as long as
// the check itself. A build for the leak checker returns `status` instead, so that everything
// is freed and the checker sees it.
int Finish(int status) {
#if !defined(__SANITIZE_ADDRESS__)
  std::_Exit(status);
#endif
  return status;
}

// Hands the memory freed since to the system. The lines of a script are decoded on several
// threads, so their memory lies in the allocator's arenas of those threads; freed, it would stay
// there, and the next script's lines, decoded on threads of their own choosing, would take new
// memory beside it: without this, checking one large script again and again takes more and
// more memory.
void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

std::future<LoadedScript> StartLoading(const QByteArray& script) {
  return std::async(std::launch::async | std::launch::deferred,
                    [script] { return LoadScript(script); });
}

}  // namespace

int RunCheck(const CheckRun& run) {
  const QList<QByteArray>& scripts = run.scripts;
  if (scripts.isEmpty()) {
    return kCheckClean;
  }
  const QString folder = run.tablesFolder.isEmpty() ? QDir::currentPath() : run.tablesFolder;
  // Both tables at the same time, as at start-up, and the first script meanwhile; each
  // failure is reported with its file. Each table is indexed as soon as it is read, while the
  // other one may still be read. The scripts after the first are read one at a time, each once
  // the one before has been let go.
  std::future<LoadedScript> first = StartLoading(scripts.front());
  std::future<IndexedTable<const ScriptCheck::MonsterIndex>> monsterRead =
      std::async(std::launch::async | std::launch::deferred, [&folder] {
        return LoadAndIndex<MonsterTable>(folder, kMonsterTableName, &ScriptCheck::IndexMonsters);
      });
  const IndexedTable<const ScriptCheck::MapIndex> maps =
      LoadAndIndex<MapTable>(folder, kMapTableName, &ScriptCheck::IndexMaps);
  const IndexedTable<const ScriptCheck::MonsterIndex> monsters = monsterRead.get();
  if (!maps.read || !monsters.read) {
    return Finish(kCheckUnreadable);
  }
  if (!maps.index || !monsters.index) {
    ReportIndexOutOfMemory();
    return Finish(kCheckUnreadable);
  }

  std::optional<ScriptCheck> check;
  CheckSettings settings;
  try {
    check.emplace(maps.index, monsters.index);
    settings.disabled = run.disabled;
    settings.pictures =
        std::make_shared<const PictureFolder>(QDir(folder).filePath(QStringLiteral("MAPDATA")));
  } catch (const std::bad_alloc&) {
    ReportIndexOutOfMemory();
    return Finish(kCheckUnreadable);
  }
  bool anyError = false;
  bool anyWarning = false;
  bool anyUnreadable = false;
  FindingOutput output(run.format);
  WriteOut(stdout, output.Begin());
  // The last script's store, findings and output are never freed (see Finish).
  LoadedScript loaded;
  QList<Finding> findings;
  QByteArray out;
  for (qsizetype k = 0; k < scripts.size(); ++k) {
    const QByteArray& script = scripts[k];
    if (k > 0) {
      loaded = LoadedScript();
      findings = QList<Finding>();
      out = QByteArray();
      GiveBackFreedMemory();
    }
    loaded = k == 0 ? first.get() : LoadScript(script);
    if (!loaded.store) {
      ReportUnreadable(script, *loaded.failure);
      anyUnreadable = true;
      continue;
    }
    if (const int nul = FirstLineWithNul(*loaded.store); nul >= 0) {
      WriteLine(stderr,
                QStringLiteral("mobloc: ") +
                    CommandLineText(
                        QT_TRANSLATE_NOOP(
                            "CommandLine",
                            "%1:%2: not a text script: the line holds a NUL byte (a binary or "
                            "UTF-16 file)"))
                        .arg(QString::fromUtf8(ShownName(script)))
                        .arg(loaded.store->FileLine(nul)));
      anyUnreadable = true;
      continue;
    }
    QString summary;
    try {
      findings = check->Check(*loaded.store, settings);
      if (loaded.interrupted && !Holds(run.disabled, FindingKind::InterruptedSave)) {
        findings.prepend(InterruptedSaveFinding(*loaded.interrupted));
      }
      out = output.Script(script, findings);
      summary = Summary(script, findings);
    } catch (const std::bad_alloc&) {
      ReportUnreadable(script, RuntimeError(err::kOutOfMemory));
      anyUnreadable = true;
      continue;
    }
    for (const Finding& finding : findings) {
      (finding.severity == Severity::Error ? anyError : anyWarning) = true;
    }
    WriteOut(stdout, out);
    std::fflush(stdout);
    WriteLine(stderr, summary);
  }
  WriteOut(stdout, output.End());
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    WriteLine(stderr, QStringLiteral("mobloc: ") +
                          CommandLineText(QT_TRANSLATE_NOOP(
                              "CommandLine", "cannot write the findings to standard output")));
    return Finish(kCheckUnreadable);
  }
  if (anyUnreadable) {
    return Finish(kCheckUnreadable);
  }
  return Finish(anyError || (run.warningsAsErrors && anyWarning) ? kCheckErrors : kCheckClean);
}

}  // namespace mobloc
