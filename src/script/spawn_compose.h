#pragma once

#include "script/line_rules.h"
#include "script/spawn_fields.h"

#include <QString>

#include <array>

namespace mobloc {

// Piece 4 of a line: rangeY, TAB, typeWord, TAB, '"', monsterName, '"', space, monsterId.
// Nothing is checked or escaped; empty texts stay empty in their place.
QString ComposeMonsterPart(const QString& rangeY, const QString& typeWord,
                           const QString& monsterName, const QString& monsterId);

// The nine pieces (map name, X, Y, X range, monster part, count, interval 1, interval 2,
// kind flag) joined by single commas, no comma at either end.
QString ComposeSpawnLine(const std::array<QString, kLinePieceCount>& pieces);

// Removes leading and trailing spaces (code 32 only; TABs and other blanks stay).
QString TrimSpaces(const QString& text);

// Whether a line can carry `monsterName` in its monster part: a comma in the name would end
// piece 4 there and shift every piece after it, and a line break (which a quoted field of the
// monster table may hold) would end the line, so that it no longer reads back as written. The
// joins themselves write any name; the commands ask this first.
bool MonsterNameFitsLine(const QString& monsterName);

// The update join of `form`: the form's values, with the monster's name and ID as the
// selected entries of the monster lists give them (empty text when a list has no selection),
// and the type word as its box holds it; the map name is `selectedMapName`, the selected entry
// of the map list, not the form's map name. The Y range is trimmed of spaces and, like the
// monster part, handed back so the form can write both into their boxes.
struct UpdateJoinResult {
  QString trimmedRangeY, monsterPart, line;
};
UpdateJoinResult UpdateJoin(const SpawnFields& form, const QString& selectedMapName);

// The new-placement join of `form` as UpdateJoin reads it, but with the form's map name, the Y
// range untrimmed and the constant type word "monster" (form.monsterType is not read).
QString NewPlacementJoin(const SpawnFields& form);

}  // namespace mobloc
