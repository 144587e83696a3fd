/*
 * Keeps the user's place in the line table while the model rebuilds its rows. A filter or a sort
 * renumbers the rows, so the current and the selected lines are held as slots: RememberLines turns
 * rows into slots just before a reset, and RestoreLines turns them back into rows after it.
 * SetLines has to come first, since both work through m_lines.
 */
#include "ui/line_table/line_table_view.h"

#include "ui/line_table/lines_model.h"

#include <QHeaderView>
#include <QItemSelection>

#include <algorithm>

namespace mobloc {

LineTableView::LineTableView(QWidget* parent) : ChoosingTableView(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  horizontalHeader()->setSortIndicatorShown(true);
  // No sort until the user asks for one: the lines stand in the store's order.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void LineTableView::SetLines(LinesModel& model) {
  m_lines = &model;
  setModel(&model);
  // After the view's own handling of the reset, which forgets the current row and the selection.
  connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, &LineTableView::RememberLines);
  connect(&model, &QAbstractItemModel::modelReset, this, &LineTableView::RestoreLines);
  RestoreLines();
}

QList<int> LineTableView::SelectedSlots() const {
  QList<int> selected;
  if (m_lines == nullptr) {
    return selected;
  }
  const QItemSelection selection = selectionModel()->selection();
  for (const QItemSelectionRange& range : selection) {
    for (int row = range.top(); row <= range.bottom(); ++row) {
      selected.append(m_lines->SlotAt(row));
    }
  }
  // Ranges can meet on one row, which lists its slot twice: rows 2-4 and 4-5 both give row 4.
  // Sorting also undoes the order of the table's own sort.
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  return selected;
}

void LineTableView::RememberLines() {
  const QModelIndex current = currentIndex();
  // The model still has its old rows here, so SlotAt answers for what the user saw.
  m_currentSlot = current.isValid() ? m_lines->SlotAt(current.row()) : -1;
  m_selectedSlots = SelectedSlots();
}

void LineTableView::RestoreLines() {
  clearSpans();
  for (const int row : m_lines->RowsWithoutValues()) {
    setSpan(row, kMapColumn, 1, kValueColumnCount);
  }
  QList<int> rows;
  rows.reserve(m_selectedSlots.size());
  for (const int slot : std::as_const(m_selectedSlots)) {
    if (const int row = m_lines->RowOf(slot); row >= 0) {
      rows.append(row);
    }
  }
  std::sort(rows.begin(), rows.end());
  QItemSelection selection;
  const int lastColumn = m_lines->columnCount() - 1;
  // One range for a run of neighbouring rows: rows 3, 4, 5, 9 give the ranges 3-5 and 9-9.
  for (qsizetype i = 0; i < rows.size();) {
    qsizetype j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) {
      ++j;
    }
    selection.select(m_lines->index(rows[i], 0), m_lines->index(rows[j], lastColumn));
    i = j + 1;
  }
  if (!selection.isEmpty()) {
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }
  if (const int row = m_lines->RowOf(m_currentSlot); row >= 0) {
    // NoUpdate moves the current cell and leaves the selection made above alone.
    selectionModel()->setCurrentIndex(m_lines->index(row, kNumberColumn),
                                      QItemSelectionModel::NoUpdate);
  }
}

}  // namespace mobloc
