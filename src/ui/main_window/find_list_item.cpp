#include "ui/main_window/find_list_item.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QListWidget>
#include <QObject>

namespace mobloc {

namespace {

// The exact-match index of one list, kept as a child of the list so that it lives and
// dies with it. Any change of the list's items marks it stale; the next search rebuilds it.
class ExactIndex : public QObject {
  Q_OBJECT

 public:
  explicit ExactIndex(QListWidget& list) : QObject(&list), m_list(list) {
    const QAbstractItemModel* model = list.model();
    const auto stale = [this] { m_stale = true; };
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
      Rebuild();
    }
    return m_firstRow.value(text.toCaseFolded(), -1);
  }

 private:
  void Rebuild() {
    const int count = m_list.count();
    m_firstRow.clear();
    m_firstRow.reserve(count);
    // From the last row to the first, so that the first row holding a text stays.
    for (int row = count - 1; row >= 0; --row) {
      m_firstRow.insert(m_list.item(row)->text().toCaseFolded(), row);
    }
    m_builtCount = count;
    m_stale = false;
  }

  QListWidget& m_list;
  QHash<QString, int> m_firstRow;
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

QString ListItemText(const QListWidget& list, int position) {
  const QListWidgetItem* item = position >= 0 ? list.item(position) : nullptr;
  return item != nullptr ? item->text() : QString();
}

QString SelectedListText(const QListWidget& list) {
  return ListItemText(list, list.currentRow());
}

}  // namespace mobloc

#include "find_list_item.moc"
