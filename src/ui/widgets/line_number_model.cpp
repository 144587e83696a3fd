#include "ui/widgets/line_number_model.h"

#include <algorithm>

namespace mobloc {

void LineNumberModel::SetCount(int count) {
  count = std::max(count, 0);
  if (count > m_count) {
    beginInsertRows(QModelIndex(), m_count, count - 1);
    m_count = count;
    endInsertRows();
  } else if (count < m_count) {
    beginRemoveRows(QModelIndex(), count, m_count - 1);
    m_count = count;
    endRemoveRows();
  }
}

int LineNumberModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_count;
}

QString LineNumberModel::TextAt(int row) const {
  return QString::number(row + 1);
}

// Each number appears once and has no letter case: the text names its row when it is a
// number of the list written as TextAt writes it.
int LineNumberModel::FindExact(const QString& text) {
  bool ok = false;
  const int number = text.toInt(&ok);
  if (!ok || number < 1 || number > m_count || QString::number(number) != text) {
    return -1;
  }
  return number - 1;
}

void LineNumberModel::Clear() {
  SetCount(0);
}

}  // namespace mobloc
