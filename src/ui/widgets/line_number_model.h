#pragma once

#include "ui/widgets/list_contents.h"

namespace mobloc {

// The numbers 1..n, one a row: row r shows r + 1, made when it is asked for. Setting n is all
// a change of the list costs, whatever n is.
class LineNumberModel : public ListContents {
  Q_OBJECT

 public:
  using ListContents::ListContents;

  int Count() const { return m_count; }

  // Grows or shrinks the list to `count` rows (0 or more): rows added at the end or taken
  // from it, as adding or taking items at the end of a list would.
  void SetCount(int count);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QString TextAt(int row) const override;
  int FindExact(const QString& text) override;
  void Clear() override;

 private:
  int m_count = 0;
};

}  // namespace mobloc
