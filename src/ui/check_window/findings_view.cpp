#include "ui/check_window/findings_view.h"

#include <QHeaderView>

namespace mobloc {

FindingsView::FindingsView(QWidget* parent) : ChoosingTableView(parent) {
  horizontalHeader()->setStretchLastSection(true);
}

}  // namespace mobloc
