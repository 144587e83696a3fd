#include "ui/check_window/findings_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>

namespace mobloc {

FindingsView::FindingsView(QWidget* parent) : ChoosingTableView(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // the check's order at first
  setSortingEnabled(true);
}

void FindingsView::PlaceCurrentRow(int row) {
  if (row < 0 || model() == nullptr || row >= model()->rowCount()) {
    clearSelection();
    setCurrentIndex(QModelIndex());
  } else {
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
  }
}

void FindingsView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    emit copyWanted();
    event->accept();
    return;
  }
  ChoosingTableView::keyPressEvent(event);
}

}  // namespace mobloc
