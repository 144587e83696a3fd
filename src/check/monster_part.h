#pragma once

#include <QStringView>

#include <optional>
#include <vector>

namespace mobloc {

// Comma piece 4 read as the check reads it: the shape the form writes (the Y range, TAB, the
// type word "monster", TAB, the name between double quotes, one space, the four characters of
// the ID), each way it departs from that shape, and its values where they can be told.
//
// The type word is the first "monster" in any letter case; what stands before it is the Y range
// and its separator (the spaces and TABs at its end), what follows is the separator to the name,
// the name, the separator to the ID and the ID, which is what follows the last space or TAB.
struct MonsterPart {
  // The separators between the values.
  enum class Gap { RangeType, TypeName, NameId };
  enum class Fault {
    Empty,         // piece 4 is empty
    NoTypeWord,    // no "monster" in any letter case
    TypeWordCase,  // "Monster" or the like
    GapMissing,    // nothing between the two values
    GapSpaces,     // spaces where a TAB belongs
    GapTab,        // a TAB where a space belongs
    GapDoubled,    // more than one separator character
    NameUnquoted,  // the name does not start with a double quote
    NameUnclosed,  // the name's closing double quote is missing
    IdLength,      // the ID is not four characters
    IdTrailing,    // spaces or TABs after the ID
  };
  struct Problem {
    Fault fault;
    Gap gap = Gap::RangeType;  // for the gap faults
    qsizetype count = 0;       // for GapDoubled: how many characters
  };

  explicit MonsterPart(QStringView part);

  std::vector<Problem> problems;  // in the order they stand in the piece
  // The Y range without its separator; none when there is no type word to end it.
  std::optional<QStringView> rangeY;
  QStringView typeWord;                   // as written; empty without one
  std::optional<QStringView> quotedName;  // between its quotes, when it is quoted
  QStringView writtenId;                  // the ID as written, spaces after it included
  // Whether the ID the form reads (the last four characters) is the ID as written, so that a
  // search for it finds what the line means.
  bool idAsRead = false;
};

}  // namespace mobloc
