#pragma once

#include "core/text_column.h"

#include <QListView>
#include <QStringList>

namespace mobloc {

class ListContents;
class TextListModel;

// The form's list box: a list view of ListContents, which make each row's text when it is
// drawn instead of holding an object per row, with the part of QListWidget's interface the
// window uses. One row is selected at most, and the selected row is the current one. All rows
// have one size (uniform item sizes), so nothing measures them one by one.
//
// currentRowChanged keeps QListWidget's rules: emitted whenever the current row changes, by
// code or by the user, also to -1 (Clear() and SetTexts() with a row current included), and
// never when it stays. Changing the contents behind the list (its model reset) leaves it
// without a current row without emitting it.
//
// A mouse press on the row that is already current changes nothing, so currentRowChanged
// stays silent; currentRowClicked reports it instead. Every press on a row is thus reported
// once, by one of the two: currentRowChanged when it makes the row current, else
// currentRowClicked. Changes made from code and keys never emit currentRowClicked, apart from
// ChooseRow, which stands for such a press.
//
// It also stays without a current item when it gets the keyboard focus. QAbstractItemView
// would make the first item current on focus-in, which changes the current row (and runs the
// list's selection handling) although the user chose nothing.
class ListBox : public QListView {
  Q_OBJECT

 public:
  // Shows texts of its own, none at first.
  explicit ListBox(QWidget* parent = nullptr);

  ListContents& Contents() const { return *m_contents; }
  // Shows `contents` from now on (which must outlive the list, as a child of it for one),
  // with no current row and no selection; emits nothing, as QAbstractItemView::setModel.
  void SetContents(ListContents& contents);

  int Count() const;
  // -1 when there is no current row.
  int CurrentRow() const;
  // Makes `row` current and the only selected row; any row outside 0..Count() - 1 leaves
  // none current and none selected.
  void SetCurrentRow(int row);
  // What a user's press on `row` does, for a choice made elsewhere (another window choosing a
  // line): makes it current, or reports currentRowClicked when it is current already, and
  // scrolls it into view. Nothing for a row outside 0..Count() - 1.
  void ChooseRow(int row);
  // The text of `row`, or empty text for any row outside 0..Count() - 1. The text is a copy
  // of its own, valid whatever becomes of the contents (and of the table they read).
  QString ItemText(int row) const;

  // Clears the current row and the selection, then the contents (QListWidget::clear).
  void Clear();
  // Clear(), then shows `texts` (shared, not copied, with whatever they keep alive) in a
  // TextListModel, the list's own unless it shows another one already, and returns that model.
  TextListModel& SetTexts(const TextColumn& texts);
  TextListModel& SetTexts(const QStringList& texts) { return SetTexts(TextColumn(texts)); }

 signals:
  void currentRowChanged(int row);
  // The user pressed the mouse on `row`, which was current before and stays so.
  void currentRowClicked(int row);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TextListModel* m_ownTexts = nullptr;
  ListContents* m_contents = nullptr;
};

}  // namespace mobloc
