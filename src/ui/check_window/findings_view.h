#pragma once

#include <QTableView>

namespace mobloc {

// The check window's table: whole rows (several may be selected, with Shift and Ctrl as usual),
// nothing editable, rows of one height (nothing measures them one by one), sorted by a click on
// a column's heading.
//
// rowChosen reports every choice of a row by the user: a press on a row (the current one
// too), a key that moves to another row, and Enter on the current row. A change of the model
// (its reset) chooses nothing, and neither does the table getting the keyboard focus:
// QAbstractItemView would make the first row current then, although the user chose nothing;
// nor does PlaceCurrentRow. The copy key (Ctrl+C) asks for the selected rows through
// copyWanted.
class FindingsView : public QTableView {
  Q_OBJECT

 public:
  explicit FindingsView(QWidget* parent = nullptr);

  // Makes `row` the current and only selected row, as the user's place in the table, without
  // choosing it; -1 leaves none current.
  void PlaceCurrentRow(int row);

 signals:
  void rowChosen(int row);
  void copyWanted();

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool m_placing = false;  // PlaceCurrentRow is making a row current
};

}  // namespace mobloc
