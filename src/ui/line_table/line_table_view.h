#pragma once

#include <QList>
#include <QTableView>

namespace mobloc {

class LinesModel;

// The line table's view: whole rows, several of them selectable, nothing editable, rows of one
// height (nothing measures them one by one).
//
// rowChosen reports every choice of a row by the user: a press on a row (the current one too),
// a key that moves to another row, and Enter on the current row. Nothing else chooses: not a
// change of the model, not the table getting the keyboard focus (QAbstractItemView would make
// the first row current then).
//
// Across a reset of its model (a new filter, sort, or lines) the view keeps the current line and
// the selected lines where the model still shows them, by their lines, and spans the text of
// each line without values over the value columns.
class LineTableView : public QTableView {
  Q_OBJECT

 public:
  explicit LineTableView(QWidget* parent = nullptr);

  // Shows `model`, which must outlive the view.
  void SetLines(LinesModel& model);

  // The lines of the selected lines, in the order of the store.
  QList<int> SelectedSlots() const;

 signals:
  void rowChosen(int row);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void RememberLines();
  void RestoreLines();

  LinesModel* m_lines = nullptr;
  int m_currentSlot = -1;
  QList<int> m_selectedSlots;
};

}  // namespace mobloc
