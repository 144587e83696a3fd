// Record navigation: the page number, the line list, "<<" and ">>".

#include "ui/main_window/frmobloc.h"

namespace mobloc {

void FrMobLoc::ConnectNavigation() {}

}  // namespace mobloc
