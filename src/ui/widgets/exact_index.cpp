#include "ui/widgets/exact_index.h"

#include "core/folded_text.h"

#include <QHash>
#include <QtConcurrentRun>

namespace mobloc {

namespace {

// How many rows a build indexes between two looks at whether it is canceled.
constexpr qsizetype kRowsPerCancelCheck = 1024;

}  // namespace

struct ExactIndex::Table {
  QHash<FoldedText, int> firstRow;
};

std::shared_ptr<const ExactIndex::Table> ExactIndex::Build(const TextColumn& texts,
                                                           const TablePromise* promise) {
  auto table = std::make_shared<Table>();
  table->firstRow.reserve(texts.size());
  // From the last row to the first, so that the first row holding a text stays.
  for (qsizetype row = texts.size() - 1; row >= 0; --row) {
    if (promise != nullptr && row % kRowsPerCancelCheck == 0 && promise->isCanceled()) {
      return nullptr;
    }
    table->firstRow.insert(FoldedText(texts.at(row)), static_cast<int>(row));
  }
  return table;
}

ExactIndex::ExactIndex() = default;

ExactIndex::~ExactIndex() {
  CancelBuild();
}

void ExactIndex::SetTexts(const TextColumn& texts) {
  CancelBuild();
  m_table.reset();
  m_texts = texts;
}

void ExactIndex::BuildInBackground() {
  if (m_table || m_building) {
    return;
  }
  // The build keeps its own share of the texts: SetTexts replaces ours.
  m_build = QtConcurrent::run([texts = m_texts](TablePromise& promise) {
    if (std::shared_ptr<const Table> table = Build(texts, &promise)) {
      promise.addResult(std::move(table));
    }
  });
  m_building = true;
}

int ExactIndex::Find(const QString& text) {
  if (!m_table && m_building) {
    m_building = false;
    try {
      // Runs the build here when no thread of the pool has taken it yet.
      m_build.waitForFinished();
      if (m_build.resultCount() > 0) {
        m_table = m_build.result();
      }
    } catch (...) {
      m_table.reset();  // the build ran out of memory; the one below tries once more
    }
    m_build = {};
  }
  if (!m_table) {
    m_table = Build(m_texts, nullptr);
  }
  return m_table->firstRow.value(FoldedText(text), -1);
}

void ExactIndex::CancelBuild() {
  if (!m_building) {
    return;
  }
  m_building = false;
  m_build.cancel();
  try {
    // A build that has not begun is taken from the pool's queue here and ends at once; a
    // running one sees the cancel within its next rows.
    m_build.waitForFinished();
  } catch (...) {
    // A build that failed has nothing to leave behind.
  }
  m_build = {};
}

}  // namespace mobloc
