#pragma once

#include "ui/widgets/choosing_table_view.h"

namespace mobloc {

// The check window's table: one finding a row, one row selected at most; rowChosen reports the
// user's choices as ChoosingTableView says.
class FindingsView : public ChoosingTableView {
  Q_OBJECT

 public:
  explicit FindingsView(QWidget* parent = nullptr);
};

}  // namespace mobloc
