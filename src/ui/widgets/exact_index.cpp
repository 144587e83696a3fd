#include "ui/widgets/exact_index.h"

#include "core/folded_text.h"

#include <QHash>

#include <system_error>

namespace mobloc {

namespace {

// How many rows the worker indexes between two looks at its cancel flag.
constexpr qsizetype kRowsPerCancelCheck = 1024;

}  // namespace

struct ExactIndex::Table {
  QHash<FoldedText, int> firstRow;
};

std::shared_ptr<const ExactIndex::Table> ExactIndex::Build(const TextColumn& texts,
                                                           const std::atomic<bool>* cancel) {
  auto table = std::make_shared<Table>();
  table->firstRow.reserve(texts.size());
  // From the last row to the first, so that the first row holding a text stays.
  for (qsizetype row = texts.size() - 1; row >= 0; --row) {
    if (cancel != nullptr && row % kRowsPerCancelCheck == 0 &&
        cancel->load(std::memory_order_relaxed)) {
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
  if (m_table || m_build.valid()) {
    return;
  }
  m_cancel = std::make_shared<std::atomic<bool>>(false);
  try {
    // The worker keeps its own share of the texts and of the flag: SetTexts replaces ours.
    m_build =
        std::async(std::launch::async | std::launch::deferred,
                   [texts = m_texts, cancel = m_cancel] { return Build(texts, cancel.get()); });
  } catch (const std::system_error&) {
    m_cancel.reset();  // no thread to be had: Find builds the index itself
  }
}

int ExactIndex::Find(const QString& text) {
  if (!m_table && m_build.valid()) {
    try {
      m_table = m_build.get();
    } catch (const std::bad_alloc&) {
      m_table.reset();  // the worker ran out of memory; the build below tries once more
    }
    m_cancel.reset();
  }
  if (!m_table) {
    m_table = Build(m_texts, nullptr);
  }
  return m_table->firstRow.value(FoldedText(text), -1);
}

void ExactIndex::CancelBuild() {
  if (!m_build.valid()) {
    return;
  }
  m_cancel->store(true, std::memory_order_relaxed);
  m_build.wait();  // a deferred build runs here, sees the flag in its first rows and stops
  m_build = {};
  m_cancel.reset();
}

}  // namespace mobloc
