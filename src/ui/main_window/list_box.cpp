#include "ui/main_window/list_box.h"

#include <QFocusEvent>

namespace mobloc {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {}

void ListBox::focusInEvent(QFocusEvent* event) {
  if (currentRow() >= 0) {
    QListWidget::focusInEvent(event);
    return;
  }
  // Skip the item view's step that picks a current item; keep the focus frame drawn.
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

}  // namespace mobloc
