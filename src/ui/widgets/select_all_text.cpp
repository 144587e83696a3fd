/*
 * Selects a line edit's whole text; an empty box selects nothing.
 */
#include "ui/widgets/select_all_text.h"

#include <QLineEdit>

namespace mobloc {

void SelectAllText(QLineEdit& box) {
  box.setSelection(0, static_cast<int>(box.text().size()));
}

}  // namespace mobloc
