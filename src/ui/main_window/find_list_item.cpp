#include "ui/main_window/find_list_item.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QListWidget>
#include <QObject>
#include <QStringList>

#include <optional>

namespace mobloc {

namespace {

// A list item's text as a key of the exact-match index: equal when the case-folded texts are
// equal. A text that is all ASCII (map names and IDs, as a rule) folds letter by letter while
// it is hashed and compared, so building the index allocates nothing for it; any other text
// goes through QString::toCaseFolded, since a few characters outside ASCII fold into it (the
// Kelvin sign folds to "k").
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

// The exact-match index of one list, kept as a child of the list so that it lives and
// dies with it. Any change of the list's items marks it stale; the next search rebuilds it.
class ExactIndex : public QObject {
  Q_OBJECT

 public:
  explicit ExactIndex(QListWidget& list) : QObject(&list), m_list(list) {
    const QAbstractItemModel* model = list.model();
    const auto stale = [this] {
      m_stale = true;
      m_texts.reset();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(model, &QAbstractItemModel::rowsMoved, this, stale);
    connect(model, &QAbstractItemModel::dataChanged, this, stale);
    connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    connect(model, &QAbstractItemModel::modelReset, this, stale);
  }

  static ExactIndex& Of(QListWidget& list) {
    auto* index = list.findChild<ExactIndex*>(QString(), Qt::FindDirectChildrenOnly);
    return index != nullptr ? *index : *new ExactIndex(list);
  }

  int Find(const QString& text) {
    if (m_stale || m_builtCount != m_list.count()) {
      if (m_texts && m_texts->size() == m_list.count()) {
        const QStringList& texts = *m_texts;
        Rebuild([&texts](int row) { return texts.at(row); });
      } else {
        Rebuild([this](int row) { return m_list.item(row)->text(); });
      }
      m_texts.reset();
    }
    return m_firstRow.value(FoldedKey(text), -1);
  }

  // Kept (shared, not copied) until the first search or the first change of the items.
  void KeepTexts(const QStringList& texts) {
    m_texts = texts;
    m_stale = true;
  }

 private:
  // `textAt` gives the text of a row of the list.
  template <typename TextAt>
  void Rebuild(const TextAt& textAt) {
    const int count = m_list.count();
    m_firstRow.clear();
    m_firstRow.reserve(count);
    // From the last row to the first, so that the first row holding a text stays.
    for (int row = count - 1; row >= 0; --row) {
      m_firstRow.insert(FoldedKey(textAt(row)), row);
    }
    m_builtCount = count;
    m_stale = false;
  }

  QListWidget& m_list;
  QHash<FoldedKey, int> m_firstRow;
  // The texts of the items as they were filled in, when known: reading them from here costs
  // less than reading them back out of the items.
  std::optional<QStringList> m_texts;
  int m_builtCount = -1;
  bool m_stale = true;
};

int FindPrefix(const QListWidget& list, const QString& text) {
  const int count = list.count();
  for (int row = 0; row < count; ++row) {
    if (list.item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
      return row;
    }
  }
  return -1;
}

}  // namespace

qint16 FindListItem(QListWidget& list, const QString& text, qint16 mode) {
  const int row = mode == kFindExact ? ExactIndex::Of(list).Find(text) : FindPrefix(list, text);
  list.setCurrentRow(row);
  return static_cast<qint16>(row);
}

void KeepTextsForExactIndex(QListWidget& list, const QStringList& texts) {
  ExactIndex::Of(list).KeepTexts(texts);
}

QString ListItemText(const QListWidget& list, int position) {
  const QListWidgetItem* item = position >= 0 ? list.item(position) : nullptr;
  return item != nullptr ? item->text() : QString();
}

QString SelectedListText(const QListWidget& list) {
  return ListItemText(list, list.currentRow());
}

}  // namespace mobloc

#include "find_list_item.moc"
