// Field editing: the field checks, the interval presets, the update command and the
// new-placement mode.

#include "ui/main_window/frmobloc.h"

namespace mobloc {

void FrMobLoc::ConnectFieldEditing() {}

}  // namespace mobloc
