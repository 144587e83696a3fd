#pragma once

#include <QString>
#include <QtGlobal>

namespace mobloc {

class ListBox;

// How FindListItem compares: the whole text of an item, or how it begins.
enum class FindMode : qint16 { Prefix = 0, Exact = 1 };

// Searches `list` for the first item that equals `text` (Exact) or begins with it (Prefix,
// or any other value), ignoring letter case (Unicode case folding: A-Z, full-width letters and
// the other cased letters of the code page alike). Sets the list's current row to the
// result, which emits currentRowChanged when the row changes, and returns the position,
// or -1 when no item matches (the list is then left without a current row).
//
// The exact search asks the list's contents, which answer from an index of their texts
// (ExactIndex), so it costs the same for 3 items as for 32,767. The prefix search walks
// the texts. Positions beyond the 16-bit range cannot be returned; the reference tables
// never hold more than 32,767 records.
qint16 FindListItem(ListBox& list, const QString& text, FindMode mode);

// The text of the item at `position`, or empty text for -1 or any other position the list
// does not hold.
QString ListItemText(const ListBox& list, int position);

// The text of the list's current item; empty when it has none.
QString SelectedListText(const ListBox& list);

}  // namespace mobloc
