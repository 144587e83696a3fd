#pragma once

#include "ui/widgets/choosing_table_view.h"

#include <QList>

namespace mobloc {

class LinesModel;

// The line table's view: several rows selectable; rowChosen reports the user's choices as
// ChoosingTableView says, and a change of the model chooses nothing.
//
// Across a reset of its model (a new filter, sort, or lines) the view keeps the current line and
// the selected lines where the model still shows them, by their lines, and spans the text of
// each line without values over the value columns.
class LineTableView : public ChoosingTableView {
  Q_OBJECT

 public:
  explicit LineTableView(QWidget* parent = nullptr);

  // Shows `model`, which must outlive the view.
  void SetLines(LinesModel& model);

  // The slots of the selected lines, in the order of the store.
  QList<int> SelectedSlots() const;

 private:
  void RememberLines();
  void RestoreLines();

  LinesModel* m_lines = nullptr;
  int m_currentSlot = -1;
  QList<int> m_selectedSlots;
};

}  // namespace mobloc
