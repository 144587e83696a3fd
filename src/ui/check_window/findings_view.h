#pragma once

#include "ui/widgets/choosing_table_view.h"

namespace mobloc {

// The check window's table: one finding a row, several rows selectable (with Shift and Ctrl as
// usual), sorted by a click on a column's heading. rowChosen reports the user's choices as
// ChoosingTableView says: nor does PlaceCurrentRow choose. The copy key (Ctrl+C) asks for the
// selected rows through copyWanted.
class FindingsView : public ChoosingTableView {
  Q_OBJECT

 public:
  explicit FindingsView(QWidget* parent = nullptr);

  // Makes `row` the current and only selected row, as the user's place in the table, without
  // choosing it; -1 leaves none current.
  void PlaceCurrentRow(int row);

 signals:
  void copyWanted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace mobloc
