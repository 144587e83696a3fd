#pragma once

#include "core/text_column.h"
#include "tables/table_slots.h"

#include <QString>
#include <QStringList>

namespace mobloc {

// One record of the map name table, every field exactly as read (not trimmed, not
// converted): maxX and maxY are decimal text that callers convert themselves.
struct MapEntry {
  QString scriptName;   // the map's name in spawn lines
  QString displayName;  // the name the map drop-down shows
  QString pictureFile;  // the picture's file name inside the MAPDATA folder
  QString maxX;
  QString maxY;
};

// The maps the editor knows, read once from a file of 5 comma fields per record. Data
// only: it knows nothing of the lists that show it.
//
// The table keeps the decoded text of its file, and the fields of its entries (and so the
// columns) refer to that text instead of holding copies: a load allocates next to nothing per
// field. Whatever keeps a field or a column keeps the table with it: a list shares the table
// with the column it shows (SharedColumn), and a text kept apart from both is its OwnCopy.
class MapTable {
 public:
  // Reads the file (default: the bare name "mapnametable.dat", from the current folder).
  // Raises 53 (missing file), 7 (a file larger than kMaxTableFileBytes, refused before it is
  // read), 62 (the file ends inside a record, the 32,768th included) and 6 for a complete
  // 32,768th record. A failed load leaves the table as it was.
  void Load(const QString& path = QStringLiteral("mapnametable.dat"));

  // N, the number of records.
  int Count() const;

  // Slot 0 is an empty placeholder, slots 1..N the records in file order. Raises 9 for any
  // other k; a table without records has no slot at all, not even 0.
  const MapEntry& Slot(int k) const;

  // One column each, one item per record in file order (position p is slot p + 1), read in
  // place: a list shows a whole table through SharedColumn.
  TextColumn ScriptNameColumn() const;
  TextColumn DisplayNameColumn() const;
  TextColumn PictureFileColumn() const;

 private:
  TableSlots<MapEntry> m_slots;
  QString m_text;  // what the fields refer to
};

}  // namespace mobloc
