#include "ui/check_window/findings_view.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace mobloc {

FindingsView::FindingsView(QWidget* parent) : QTableView(parent) {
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
  horizontalHeader()->setStretchLastSection(true);
}

void FindingsView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Within a row (Left, Right) nothing new is chosen.
  if (current.isValid() && current.row() != previous.row()) {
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
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && currentIndex().isValid()) {
    emit rowChosen(currentIndex().row());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void FindingsView::mousePressEvent(QMouseEvent* event) {
  const int before = currentIndex().row();
  const QModelIndex pressed = indexAt(event->position().toPoint());
  QTableView::mousePressEvent(event);
  // A press that made its row current has been reported by currentChanged.
  if (pressed.isValid() && pressed.row() == before && currentIndex().row() == before) {
    emit rowChosen(before);
  }
}

}  // namespace mobloc
