#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace mobloc {

class MapTable;
class MonsterTable;

// What the check reads from the tables and from a line, and the one place that names the
// tables' fields.

// Record `row` (0-based; table slot row + 1) of the map table; its fields in place, valid for
// as long as the table is.
struct MapFacts {
  QStringView scriptName;
  QStringView maxX;
  QStringView maxY;
};
int MapCount(const MapTable& maps);
MapFacts MapAt(const MapTable& maps, int row);
QStringView MapScriptNameAt(const MapTable& maps, int row);

// Record `row` (0-based) of the monster table; its fields in place, valid for as long as
// the table is.
int MonsterCount(const MonsterTable& monsters);
QStringView MonsterIdAt(const MonsterTable& monsters, int row);
QStringView MonsterNameAt(const MonsterTable& monsters, int row);

// A data line cut into its values by the rules of the spawn line parse (ParseSpawnLine),
// without copying a character: the views point into the line, which must outlive this.
// The comma pieces are cut at every comma; the monster ID is the last four characters of
// piece 4 (all of it when shorter); the Y range is the text of piece 4 before its first
// lowercase "m", and of that, when it ends in a TAB, the text before its first TAB.
class LineValues {
 public:
  static constexpr int kPieces = 9;

  explicit LineValues(QStringView line);

  // The number of comma pieces: 0 for the empty line, one more than its commas otherwise.
  int pieceCount() const { return m_count; }
  // Piece i, 0 <= i < 9, of a line of at least nine pieces.
  QStringView piece(int i) const { return m_pieces[static_cast<std::size_t>(i)]; }
  // Of a line of at least nine pieces, as the parse delivers them.
  QStringView monsterId() const;
  // None when piece 4 is empty: the parse then stops before the Y range.
  std::optional<QStringView> rangeY() const;

 private:
  std::array<QStringView, kPieces> m_pieces;
  int m_count = 0;
};

}  // namespace mobloc
