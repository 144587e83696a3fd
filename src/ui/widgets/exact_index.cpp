#include "ui/widgets/exact_index.h"

#include <QHash>
#include <QStringView>
#include <QtConcurrentRun>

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

// How many rows a build indexes between two looks at whether it is canceled.
constexpr qsizetype kRowsPerCancelCheck = 1024;

}  // namespace

struct ExactIndex::Table {
  QHash<FoldedKey, int> firstRow;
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
  return m_table->firstRow.value(FoldedKey(text), -1);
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
