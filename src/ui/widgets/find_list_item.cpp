/*
 * A search takes its row from the list's contents, by their index when exact or by a walk here
 * when by prefix, and makes it the current row before returning it.
 */
#include "ui/widgets/find_list_item.h"

#include "ui/widgets/list_box.h"
#include "ui/widgets/list_contents.h"

namespace mobloc {

namespace {

int FindPrefix(const ListContents& contents, const QString& text) {
  const int count = contents.rowCount();
  for (int row = 0; row < count; ++row) {
    if (contents.TextAt(row).startsWith(text, Qt::CaseInsensitive)) {
      return row;
    }
  }
  return -1;
}

}  // namespace

qint16 FindListItem(ListBox& list, const QString& text, FindMode mode) {
  ListContents& contents = list.Contents();
  const int row = mode == FindMode::Exact ? contents.FindExact(text) : FindPrefix(contents, text);
  // For -1 the contents give an invalid index, which clears both current row and selection.
  list.SetCurrentRow(row);
  return static_cast<qint16>(row);
}

QString ListItemText(const ListBox& list, int position) {
  return list.ItemText(position);
}

QString SelectedListText(const ListBox& list) {
  return list.ItemText(list.CurrentRow());
}

}  // namespace mobloc
