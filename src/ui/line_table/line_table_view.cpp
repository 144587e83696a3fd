#include "ui/line_table/line_table_view.h"

#include "ui/line_table/lines_model.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace mobloc {

LineTableView::LineTableView(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setAlternatingRowColors(true);
  setCornerButtonEnabled(false);
  setSortingEnabled(false);  // the window turns it on once the model is set
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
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
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  return selected;
}

void LineTableView::RememberLines() {
  const QModelIndex current = currentIndex();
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
    selectionModel()->setCurrentIndex(m_lines->index(row, kNumberColumn),
                                      QItemSelectionModel::NoUpdate);
  }
}

void LineTableView::focusInEvent(QFocusEvent* event) {
  if (currentIndex().isValid()) {
    QTableView::focusInEvent(event);
    return;
  }
  // Skip the item view's step that picks a current row; keep the focus frame drawn.
  QAbstractScrollArea::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call)
  viewport()->update();
}

void LineTableView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && currentIndex().isValid()) {
    emit rowChosen(currentIndex().row());
    event->accept();
    return;
  }
  const int before = currentIndex().row();
  QTableView::keyPressEvent(event);
  const int after = currentIndex().row();
  if (after >= 0 && after != before) {
    emit rowChosen(after);
  }
}

void LineTableView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex pressed = indexAt(event->position().toPoint());
  QTableView::mousePressEvent(event);
  if (pressed.isValid() && event->button() == Qt::LeftButton) {
    emit rowChosen(pressed.row());
  }
}

}  // namespace mobloc
