// The script file commands: open, drop, save, save as and the new placement.

#include "ui/main_window/frmobloc.h"

#include <QMimeData>

namespace mobloc {

void FrMobLoc::ConnectFileCommands() {}

void FrMobLoc::OnDrop(const QMimeData* dropped) {
  Q_UNUSED(dropped);
}

}  // namespace mobloc
