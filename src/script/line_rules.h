#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>

namespace mobloc {

// The rules of a data line, in one place: what its comma pieces hold, how its monster ID and
// its Y range are read, and the largest values its numbers may take. The form's parse
// (ParseSpawnLine), the joins and the check all read a line by these.

// A data line has nine comma pieces; whatever follows the ninth comma is never read.
inline constexpr int kLinePieceCount = 9;

// The comma pieces by number. Piece 4 holds the Y range, TAB, the type word, TAB, the
// monster's name between double quotes, a space and the monster ID.
enum LinePiece : int {
  kMapNamePiece = 0,
  kSpawnXPiece = 1,
  kSpawnYPiece = 2,
  kRangeXPiece = 3,
  kMonsterPartPiece = 4,
  kPlaceCountPiece = 5,
  kInterval1Piece = 6,
  kInterval2Piece = 7,
  kKindFlagPiece = 8,
};

// The monster ID is the last kMonsterIdLength characters of piece 4 (all of it when shorter).
inline constexpr qsizetype kMonsterIdLength = 4;

// The type word between the Y range and the name. The parse gives it for every line without
// reading the line's own, and a new placement writes it.
inline QString MonsterTypeWord() {
  return QStringLiteral("monster");
}

// The largest count, interval (both of them, in milliseconds: one day) and kind flag. The field
// check writes the limit into a box that holds more; the check reports a line that holds more.
inline constexpr int kMaxPlaceCount = 200;
inline constexpr int kMaxSpawnInterval = 8640000;
inline constexpr int kMaxKindFlag = 1;

// A data line cut into its values by these rules, without copying a character: the views
// point into the line, which must outlive this. The line is cut at every comma: two commas in
// a row give an empty piece, a line without a comma one piece, the empty line none at all.
// The Y range is the text of piece 4 before its first lowercase "m", and of that, when it
// ends in a TAB, the text before its first TAB.
class LineValues {
 public:
  explicit LineValues(QStringView line);

  // How many of the nine pieces the line has: at most nine.
  int Count() const { return m_count; }
  // The number of comma pieces of the whole line, those after the ninth included: one more
  // than its commas, 0 for the empty line. Counts the rest of the line on each call.
  int CountAll() const;
  // Piece i, 0 <= i < Count().
  QStringView Piece(int i) const { return m_pieces[static_cast<std::size_t>(i)]; }
  // Of a line of more than kMonsterPartPiece pieces.
  QStringView MonsterId() const;
  // Of a line of more than kMonsterPartPiece pieces; none when piece 4 is empty.
  std::optional<QStringView> RangeY() const;
  // Of a line of more than kMonsterPartPiece pieces: the monster's name when piece 4 has the
  // shape the form writes (the Y range, TAB, the type word, TAB, the name between double quotes,
  // one space and the kMonsterIdLength characters of the ID); none for any other shape.
  std::optional<QStringView> QuotedName() const;

 private:
  std::array<QStringView, kLinePieceCount> m_pieces;
  int m_count = 0;
  QStringView m_rest;  // what follows the ninth comma; null when the line has none
};

}  // namespace mobloc
