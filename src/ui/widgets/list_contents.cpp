/*
 * Answers a view's data and flag queries from the rowCount and TextAt of the derived class.
 */
#include "ui/widgets/list_contents.h"

namespace mobloc {

QVariant ListContents::data(const QModelIndex& index, int role) const {
  // TextAt needs a row in range, so an index past the end stops here.
  if (!index.isValid() || index.row() >= rowCount() ||
      (role != Qt::DisplayRole && role != Qt::EditRole)) {
    return {};
  }
  return TextAt(index.row());
}

Qt::ItemFlags ListContents::flags(const QModelIndex& index) const {
  if (!index.isValid()) {
    return Qt::NoItemFlags;
  }
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

}  // namespace mobloc
