/*
 * Turns the table's mouse, keyboard and current-row events into one signal for a chosen row and
 * one for copying. currentChanged reports moves to another row, whatever caused them, while the
 * key and mouse handlers add the cases in which the current row stays the same. PlaceCurrentRow
 * holds a flag during its own change so that currentChanged stays silent.
 */
#include "ui/check_window/findings_view.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

namespace mobloc {

FindingsView::FindingsView(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setAlternatingRowColors(true);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSortIndicatorShown(true);
  // Set before sorting is enabled, because setSortingEnabled sorts at once by the marked column.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // the check's order at first
  setSortingEnabled(true);
}

void FindingsView::PlaceCurrentRow(int row) {
  // Changing the current index calls currentChanged before it returns, so the flag must be up for
  // both branches and down again afterwards.
  m_placing = true;
  if (row < 0 || model() == nullptr || row >= model()->rowCount()) {
    clearSelection();
    setCurrentIndex(QModelIndex());
  } else {
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
  }
  m_placing = false;
}

// An invalid previous index has row -1, so going from no current row to row 0 counts as a choice.
void FindingsView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Within a row (Left, Right) nothing new is chosen.
  if (!m_placing && current.isValid() && current.row() != previous.row()) {
    emit rowChosen(current.row());
  }
}

void FindingsView::focusInEvent(QFocusEvent* event) {
  if (currentIndex().isValid()) {
    QTableView::focusInEvent(event);
    return;
  }
  // Skip the item view's step that picks a current row; keep the focus frame drawn.
  QAbstractScrollArea::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call)
  viewport()->update();
}

void FindingsView::keyPressEvent(QKeyEvent* event) {
  // Not passed on, since QAbstractItemView would put just the current cell's text on the
  // clipboard.
  if (event->matches(QKeySequence::Copy)) {
    emit copyWanted();
    event->accept();
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && currentIndex().isValid()) {
    emit rowChosen(currentIndex().row());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void FindingsView::mousePressEvent(QMouseEvent* event) {
  // Read before the base class handles the press, which may move the current row. Pressing row 5
  // while row 2 is current is reported by currentChanged; pressing row 2 again changes no row and
  // is reported below. A press under the last row hits no index and reports nothing.
  const int before = currentIndex().row();
  const QModelIndex pressed = indexAt(event->position().toPoint());
  QTableView::mousePressEvent(event);
  // A press that made its row current has been reported by currentChanged.
  if (pressed.isValid() && pressed.row() == before && currentIndex().row() == before) {
    emit rowChosen(before);
  }
}

}  // namespace mobloc
