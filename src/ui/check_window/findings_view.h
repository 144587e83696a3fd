#pragma once

#include <QTableView>

namespace mobloc {

// The check window's table: whole rows, one at most selected, nothing editable, rows of one
// height (nothing measures them one by one).
//
// rowChosen reports every choice of a row by the user: a press on a row (the current one
// too), a key that moves to another row, and Enter on the current row. A change of the model
// (its reset) chooses nothing, and neither does the table getting the keyboard focus:
// QAbstractItemView would make the first row current then, although the user chose nothing.
class FindingsView : public QTableView {
  Q_OBJECT

 public:
  explicit FindingsView(QWidget* parent = nullptr);

 signals:
  void rowChosen(int row);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace mobloc
