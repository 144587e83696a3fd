// The map and monster pickers: the searches and the selections that keep them in step.

#include "ui/main_window/frmobloc.h"

namespace mobloc {

void FrMobLoc::ConnectPickers() {}

}  // namespace mobloc
