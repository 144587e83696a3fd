#pragma once

#include "check/finding_kinds.h"

#include <QSortFilterProxyModel>

#include <optional>

namespace mobloc {

// The check window's rows as the table shows them: the findings of one severity, or all, sorted
// by the column the user chose (numbers as numbers), or in the check's order until one is chosen.
class FindingsFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit FindingsFilter(QObject* parent = nullptr);

  // Shows only the findings of `severity`; none: all of them.
  void ShowOnly(std::optional<Severity> severity);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  std::optional<Severity> m_only;
};

}  // namespace mobloc
