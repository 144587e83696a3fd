#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QListWidget;

namespace mobloc {

// How FindListItem compares: 1 is an exact match, any other value a prefix match.
inline constexpr qint16 kFindExact = 1;
inline constexpr qint16 kFindPrefix = 0;

// Searches `list` for the first item that equals `text` (mode 1) or begins with it (any
// other mode), ignoring letter case (Unicode case folding: A-Z, full-width letters and
// the other cased letters of the code page alike). Sets the list's current row to the
// result, which emits currentRowChanged when the row changes, and returns the position,
// or -1 when no item matches (the list is then left without a current row).
//
// The exact search looks the text up in an index of the list's items (case-folded text to
// the first row holding it), built on first use and rebuilt after any change of the
// list's items, so it costs the same for 3 items as for 32,767. The prefix search walks
// the items. Positions beyond the 16-bit range cannot be returned; the reference tables
// never hold more than 32,767 records.
qint16 FindListItem(QListWidget& list, const QString& text, qint16 mode);

// Hands the exact search of `list` the texts of its items, which must be the texts of the
// list's items in their order (the string list just given to addItems, say), so that the
// first exact search builds its index from them instead of reading every item back out of
// the list, which costs more. The texts are shared, not copied. Any change of the items
// drops them and the search reads the items as before; texts of another count than the
// list's items are not used.
void KeepTextsForExactIndex(QListWidget& list, const QStringList& texts);

// The text of the item at `position`, or empty text for -1 or any other position the list
// does not hold.
QString ListItemText(const QListWidget& list, int position);

// The text of the list's current item; empty when it has none.
QString SelectedListText(const QListWidget& list);

}  // namespace mobloc
