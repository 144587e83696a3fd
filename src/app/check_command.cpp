#include "app/check_command.h"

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

#include <charconv>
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
const char kIndexOutOfMemory[] = "mobloc: error 7: Out of memory (indexing the tables)\n";

void WriteOut(std::FILE* stream, const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// "mobloc: PATH: error N: DESCRIPTION (DETAIL)" on standard error.
void ReportUnreadable(const QByteArray& path, const RuntimeError& error) {
  QByteArray line = "mobloc: " + path + ": error " + QByteArray::number(error.Number()) + ": " +
                    error.Description().toUtf8();
  if (!error.Detail().isEmpty()) {
    line += " (" + error.Detail().toUtf8() + ')';
  }
  WriteOut(stderr, line + '\n');
}

// Reads a table from the current folder; nothing, after the reason on standard error, when
// it cannot be read.
template <typename Table>
std::shared_ptr<const Table> LoadTable(const char* name) {
  auto table = std::make_shared<Table>();
  try {
    table->Load(QString::fromLatin1(name));
  } catch (const RuntimeError& error) {
    ReportUnreadable(QFile::encodeName(QDir::current().absoluteFilePath(QLatin1String(name))),
                     error);
    return nullptr;
  } catch (const std::bad_alloc&) {
    ReportUnreadable(QFile::encodeName(QDir::current().absoluteFilePath(QLatin1String(name))),
                     RuntimeError(err::kOutOfMemory));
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
IndexedTable<Index> LoadAndIndex(const char* name,
                                 std::shared_ptr<Index> (*indexOf)(std::shared_ptr<const Table>)) {
  std::shared_ptr<const Table> table = LoadTable<Table>(name);
  if (!table) {
    return {};
  }
  try {
    return {true, indexOf(std::move(table))};
  } catch (const std::bad_alloc&) {
    return {true, nullptr};
  }
}

// The findings as they are printed, one a line: "SCRIPT:LINE: error: MESSAGE" or
// "SCRIPT:LINE: warning: MESSAGE", in UTF-8. Sets *anyError when one is an error.
QByteArray FindingLines(const QByteArray& script, const QList<Finding>& findings, bool* anyError) {
  constexpr qsizetype kAroundMessage = 32;  // the colons, a line number, the severity
  qsizetype size = 0;
  for (const Finding& finding : findings) {
    size += script.size() + kAroundMessage + 3 * finding.message.size();
  }
  QByteArray out;
  out.reserve(size);
  for (const Finding& finding : findings) {
    const bool error = finding.severity == Severity::Error;
    out += script;
    out += ':';
    char number[16];
    const std::to_chars_result written =
        std::to_chars(number, number + sizeof number, finding.fileLine);
    out.append(number, written.ptr - number);
    out += error ? ": error: " : ": warning: ";
    out += finding.message.toUtf8();
    out += '\n';
    *anyError = *anyError || error;
  }
  return out;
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
  return {0, 0, Severity::Error,
          QStringLiteral("保存が途中で中断されたため、ファイルが壊れています（保存前の内容: %1）")
              .arg(save.markPath)};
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

std::future<LoadedScript> StartLoading(const QByteArray& script) {
  return std::async(std::launch::async | std::launch::deferred,
                    [script] { return LoadScript(script); });
}

}  // namespace

int RunCheck(const QList<QByteArray>& scripts) {
  if (scripts.isEmpty()) {
    return kCheckClean;
  }
  // Both tables at the same time, as at start-up, and the first script meanwhile; each
  // failure is reported with its file. Each table is indexed as soon as it is read, while the
  // other one may still be read. Each script after the first is loaded while the one before
  // is checked.
  std::future<LoadedScript> next = StartLoading(scripts.front());
  std::future<IndexedTable<const ScriptCheck::MonsterIndex>> monsterRead = std::async(
      std::launch::async | std::launch::deferred,
      [] { return LoadAndIndex<MonsterTable>(kMonsterTableName, &ScriptCheck::IndexMonsters); });
  const IndexedTable<const ScriptCheck::MapIndex> maps =
      LoadAndIndex<MapTable>(kMapTableName, &ScriptCheck::IndexMaps);
  const IndexedTable<const ScriptCheck::MonsterIndex> monsters = monsterRead.get();
  if (!maps.read || !monsters.read) {
    return Finish(kCheckUnreadable);
  }
  if (!maps.index || !monsters.index) {
    WriteOut(stderr, kIndexOutOfMemory);
    return Finish(kCheckUnreadable);
  }

  std::optional<ScriptCheck> check;
  try {
    check.emplace(maps.index, monsters.index);
  } catch (const std::bad_alloc&) {
    WriteOut(stderr, kIndexOutOfMemory);
    return Finish(kCheckUnreadable);
  }
  bool anyError = false;
  bool anyUnreadable = false;
  // A script's store, findings and output are let go only when the next script's take their
  // place, so that the last ones are never freed (see Finish).
  LoadedScript loaded;
  QList<Finding> findings;
  QByteArray out;
  for (qsizetype k = 0; k < scripts.size(); ++k) {
    const QByteArray& script = scripts[k];
    loaded = next.get();
    if (k + 1 < scripts.size()) {
      next = StartLoading(scripts[k + 1]);
    }
    if (!loaded.store) {
      ReportUnreadable(script, *loaded.failure);
      anyUnreadable = true;
      continue;
    }
    if (const int nul = FirstLineWithNul(*loaded.store); nul >= 0) {
      WriteOut(stderr, "mobloc: " + script + ':' + QByteArray::number(loaded.store->FileLine(nul)) +
                           ": not a text script: the line holds a NUL byte (a binary or UTF-16 "
                           "file)\n");
      anyUnreadable = true;
      continue;
    }
    try {
      findings = check->Check(*loaded.store);
      if (loaded.interrupted) {
        findings.prepend(InterruptedSaveFinding(*loaded.interrupted));
      }
      out = FindingLines(script, findings, &anyError);
    } catch (const std::bad_alloc&) {
      ReportUnreadable(script, RuntimeError(err::kOutOfMemory));
      anyUnreadable = true;
      continue;
    }
    WriteOut(stdout, out);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    WriteOut(stderr, "mobloc: cannot write the findings to standard output\n");
    return Finish(kCheckUnreadable);
  }
  if (anyUnreadable) {
    return Finish(kCheckUnreadable);
  }
  return Finish(anyError ? kCheckErrors : kCheckClean);
}

}  // namespace mobloc
