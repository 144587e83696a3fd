/*
 * Reports the rows a user picks by noting the row before the base class handles a key or press.
 * Enter on a current row skips that handling. Focus arriving with no current row leaves none, so
 * the first arrow key still counts as a move.
 */
#include "ui/widgets/choosing_table_view.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace mobloc {

ChoosingTableView::ChoosingTableView(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setAlternatingRowColors(true);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
}

void ChoosingTableView::focusInEvent(QFocusEvent* event) {
  if (currentIndex().isValid()) {
    QTableView::focusInEvent(event);
    return;
  }
  // Skip the item view's step that picks a current row; keep the focus frame drawn.
  QAbstractScrollArea::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call)
  viewport()->update();
}

void ChoosingTableView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && currentIndex().isValid()) {
    emit rowChosen(currentIndex().row());
    event->accept();
    return;
  }
  // row() is -1 without a current row, so a first move to row 0 is reported, while a key that
  // stays on row 4 is not.
  const int before = currentIndex().row();
  QTableView::keyPressEvent(event);
  const int after = currentIndex().row();
  if (after >= 0 && after != before) {
    emit rowChosen(after);
  }
}

void ChoosingTableView::mousePressEvent(QMouseEvent* event) {
  // Looked up first, since slots run during the base handling may scroll the table under the
  // point.
  const QModelIndex pressed = indexAt(event->position().toPoint());
  QTableView::mousePressEvent(event);
  if (pressed.isValid() && event->button() == Qt::LeftButton) {
    emit rowChosen(pressed.row());
  }
}

}  // namespace mobloc
