#include "ui/widgets/exact_index.h"

#include <QHash>
#include <QStringView>

#include <system_error>

namespace mobloc {

namespace {

// A text as a key of the index: equal when the case-folded texts are equal. A text that is
// all ASCII (map names and IDs, as a rule) folds letter by letter while it is hashed and
// compared, so building the index allocates nothing for it; any other text goes through
// QString::toCaseFolded, since a few characters outside ASCII fold into it (the Kelvin sign
// folds to "k").
struct FoldedKey {
  explicit FoldedKey(const QString& text) : m_text(text), m_ascii(IsAscii(text)) {}

  static bool IsAscii(QStringView text) {
    for (const QChar c : text) {
      if (c.unicode() >= 0x80) {
        return false;
      }
    }
    return true;
  }

  QString m_text;
  bool m_ascii = true;
};

// FNV-1a over the folded UTF-16 units; `foldAscii` lowers A-Z on the way.
size_t HashUnits(QStringView units, bool foldAscii, size_t seed) {
  size_t hash = 14695981039346656037ull ^ seed;
  for (const QChar c : units) {
    char16_t unit = c.unicode();
    if (foldAscii && unit >= u'A' && unit <= u'Z') {
      unit = static_cast<char16_t>(unit + (u'a' - u'A'));
    }
    hash = (hash ^ unit) * 1099511628211ull;
  }
  return hash;
}

size_t qHash(const FoldedKey& key, size_t seed) {
  return key.m_ascii ? HashUnits(key.m_text, true, seed)
                     : HashUnits(key.m_text.toCaseFolded(), false, seed);
}

bool operator==(const FoldedKey& a, const FoldedKey& b) {
  if (a.m_ascii && b.m_ascii) {
    return a.m_text.size() == b.m_text.size() &&
           QStringView(a.m_text).compare(b.m_text, Qt::CaseInsensitive) == 0;
  }
  return a.m_text.toCaseFolded() == b.m_text.toCaseFolded();
}

// How many rows the worker indexes between two looks at its cancel flag.
constexpr qsizetype kRowsPerCancelCheck = 1024;

}  // namespace

struct ExactIndex::Table {
  QHash<FoldedKey, int> firstRow;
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
    table->firstRow.insert(FoldedKey(texts.at(row)), static_cast<int>(row));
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
  return m_table->firstRow.value(FoldedKey(text), -1);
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
