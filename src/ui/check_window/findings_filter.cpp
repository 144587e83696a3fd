#include "ui/check_window/findings_filter.h"

#include "ui/check_window/findings_model.h"

namespace mobloc {

FindingsFilter::FindingsFilter(QObject* parent) : QSortFilterProxyModel(parent) {
  // The number columns hold numbers: they sort as such, and so do the texts as Qt compares them.
  setSortRole(Qt::DisplayRole);
}

void FindingsFilter::ShowOnly(std::optional<Severity> severity) {
  m_only = severity;
  invalidateRowsFilter();
}

bool FindingsFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (!m_only) {
    return true;
  }
  const auto* findings = static_cast<const FindingsModel*>(sourceModel());
  return findings->At(sourceRow).severity == *m_only;
}

}  // namespace mobloc
