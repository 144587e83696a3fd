#pragma once

#include <QString>
#include <QtGlobal>

namespace mobloc {

class ListBox;

// How FindListItem compares: 1 is an exact match, any other value a prefix match.
inline constexpr qint16 kFindExact = 1;
inline constexpr qint16 kFindPrefix = 0;

// Searches `list` for the first item that equals `text` (mode 1) or begins with it (any
// other mode), ignoring letter case (Unicode case folding: A-Z, full-width letters and
// the other cased letters of the code page alike). Sets the list's current row to the
// result, which emits currentRowChanged when the row changes, and returns the position,
// or -1 when no item matches (the list is then left without a current row).
//
// The exact search asks the list's contents, which answer from an index of their texts
// (ExactIndex), so it costs the same for 3 items as for 32,767. The prefix search walks
// the texts. Positions beyond the 16-bit range cannot be returned; the reference tables
// never hold more than 32,767 records.
qint16 FindListItem(ListBox& list, const QString& text, qint16 mode);

// The text of the item at `position`, or empty text for -1 or any other position the list
// does not hold.
QString ListItemText(const ListBox& list, int position);

// The text of the list's current item; empty when it has none.
QString SelectedListText(const ListBox& list);

}  // namespace mobloc
