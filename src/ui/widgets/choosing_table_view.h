#pragma once

#include <QTableView>

namespace mobloc {

// A table whose rows the user reads and chooses from (the check window's findings, the line
// table): whole rows, nothing editable, rows of one height (nothing measures them one by one),
// one row selected at most unless the selection mode is changed.
//
// rowChosen reports every choice of a row by the user: a press on a row (the current one too),
// a key that moves to another row, and Enter on the current row. Nothing else chooses: not a
// change of the current row from code or of the model, and not the table getting the keyboard
// focus (QAbstractItemView would make the first row current then, although the user chose
// nothing).
class ChoosingTableView : public QTableView {
  Q_OBJECT

 public:
  explicit ChoosingTableView(QWidget* parent = nullptr);

 signals:
  void rowChosen(int row);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace mobloc
