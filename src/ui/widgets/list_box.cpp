#include "ui/widgets/list_box.h"

#include "ui/widgets/list_contents.h"
#include "ui/widgets/text_list_model.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>

namespace mobloc {

ListBox::ListBox(QWidget* parent) : QListView(parent), m_ownTexts(new TextListModel(this)) {
  // Thousands of rows of one height: measuring each would make large lists slow.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  SetContents(*m_ownTexts);
}

void ListBox::SetContents(ListContents& contents) {
  m_contents = &contents;
  // The view keeps the selection model of the contents before, in case another view shares
  // it; none does.
  QItemSelectionModel* previous = selectionModel();
  setModel(&contents);
  delete previous;
}

int ListBox::Count() const {
  return m_contents->rowCount();
}

int ListBox::CurrentRow() const {
  return currentIndex().row();
}

// As QListWidget::setCurrentRow: the selection follows the current row.
void ListBox::SetCurrentRow(int row) {
  selectionModel()->setCurrentIndex(m_contents->index(row), QItemSelectionModel::ClearAndSelect);
}

void ListBox::ChooseRow(int row) {
  if (row < 0 || row >= Count()) {
    return;
  }
  if (row == CurrentRow()) {
    scrollTo(m_contents->index(row));
    emit currentRowClicked(row);
    return;
  }
  SetCurrentRow(row);  // the item view scrolls to a new current row itself
}

QString ListBox::ItemText(int row) const {
  return row >= 0 && row < Count() ? OwnCopy(m_contents->TextAt(row)) : QString();
}

void ListBox::Clear() {
  // The selection model signals the move to no row; the reset that follows does not.
  selectionModel()->clear();
  m_contents->Clear();
}

TextListModel& ListBox::SetTexts(const TextColumn& texts) {
  selectionModel()->clear();
  auto* shown = qobject_cast<TextListModel*>(m_contents);
  if (shown == nullptr) {
    shown = m_ownTexts;
    SetContents(*shown);
  }
  shown->SetTexts(texts);
  return *shown;
}

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  emit currentRowChanged(current.row());
}

void ListBox::focusInEvent(QFocusEvent* event) {
  if (CurrentRow() >= 0) {
    QListView::focusInEvent(event);
    return;
  }
  // Skip the item view's step that picks a current item; keep the focus frame drawn.
  QAbstractScrollArea::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call)
  viewport()->update();
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  const int before = CurrentRow();
  const QModelIndex pressed = indexAt(event->position().toPoint());
  QListView::mousePressEvent(event);
  // A press that made its row current has been reported by currentChanged.
  if (pressed.isValid() && pressed.row() == before && CurrentRow() == before) {
    emit currentRowClicked(before);
  }
}

}  // namespace mobloc
