#pragma once

#include <QString>
#include <QStringView>

#include <bitset>
#include <optional>

namespace mobloc {

// What a finding is about: one kind for each rule of the check. A kind has a name, which the
// command line's --disable and the script's suppression comments use, and a severity that all
// its findings share. The order is the order of the README's table.
enum class FindingKind {
  // Errors.
  InterruptedSave,  // a save in place was stopped part-way and left the file torn (--check)
  Encoding,         // bytes that are not code page 932, a UTF-8 file, an unwritable character
  TooManyLines,     // more data lines than the editor holds
  IndentedComment,  // a line of spaces, or spaces before "//": a data line all the same
  MissingPieces,    // fewer than nine comma pieces
  MonsterPart,      // piece 4 not in its shape: its separators, type word, quotes
  MonsterId,        // an ID that is not four characters at the end of piece 4
  UnknownMap,       // the map is not in the map table
  UnknownMonster,   // the monster ID is not in the monster table
  NotANumber,       // a numeric piece that is no number
  NotWhole,         // a number not written as a whole number
  Negative,         // a position, range, count or interval below 0
  AboveLimit,       // a count or interval above the form's limit
  KindFlag,         // a kind flag neither 0 nor 1
  PositionOffMap,   // X or Y beyond the map's MaxX or MaxY
  // Warnings.
  TrailingSpace,     // spaces after a number, which the form takes away
  ZeroCount,         // a count of 0
  ExtraPieces,       // more than nine pieces
  MapLetterCase,     // the map found only ignoring letter case
  MonsterName,       // the quoted name is not the table's
  MonsterNameComma,  // the table's name for the monster holds a comma
  MissingPicture,    // the map's picture is not in MAPDATA
  AreaOffMap,        // the spawn rectangle reaches beyond the map
  RepeatedLine,      // the same line stands earlier
  Directive,         // a suppression comment that names no kind, or an unknown one
};
inline constexpr int kFindingKindCount = static_cast<int>(FindingKind::Directive) + 1;

// A set of kinds, such as the ones a check leaves out.
using FindingKinds = std::bitset<kFindingKindCount>;

inline void Add(FindingKinds& kinds, FindingKind kind) {
  kinds.set(static_cast<std::size_t>(kind));
}
inline bool Holds(const FindingKinds& kinds, FindingKind kind) {
  return kinds.test(static_cast<std::size_t>(kind));
}

// How bad a finding is: an error is a line that the server or the form cannot use as
// written; a warning is a line that is legal but probably not meant.
enum class Severity { Error, Warning };

Severity SeverityOf(FindingKind kind);

// The kind's name: lowercase ASCII words joined by "-" ("missing-pieces").
QString NameOf(FindingKind kind);
// The kind of that name, exactly as NameOf spells it; none for any other text.
std::optional<FindingKind> KindNamed(QStringView name);

}  // namespace mobloc
