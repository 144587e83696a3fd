#pragma once

#include <QString>

#include <array>

namespace mobloc {

// Piece 4 of a line: rangeY, TAB, typeWord, TAB, '"', monsterName, '"', space, monsterId.
// Nothing is checked or escaped; empty texts stay empty in their place.
QString ComposeMonsterPart(const QString& rangeY, const QString& typeWord,
                           const QString& monsterName, const QString& monsterId);

// The nine pieces (map name, X, Y, X range, monster part, count, interval 1, interval 2,
// kind flag) joined by single commas, no comma at either end.
QString ComposeSpawnLine(const std::array<QString, 9>& pieces);

// Removes leading and trailing spaces (code 32 only; TABs and other blanks stay).
QString TrimSpaces(const QString& text);

// The update join: the form's boxes and the selected list entries (empty text when a
// list has no selection). The Y range is trimmed of spaces and, like the monster part,
// handed back so the form can write both into their boxes.
struct UpdateJoinInput {
  QString selectedMapName, spawnX, spawnY, rangeX, rangeY, typeWord, selectedMonsterName,
      selectedMonsterId, placeCount, interval1, interval2, kindFlag;
};
struct UpdateJoinResult {
  QString trimmedRangeY, monsterPart, line;
};
UpdateJoinResult UpdateJoin(const UpdateJoinInput& in);

// The new-placement join: the map name as typed, the Y range untrimmed and the constant
// type word "monster".
struct NewPlacementJoinInput {
  QString mapNameText, spawnX, spawnY, rangeX, rangeY, selectedMonsterName, selectedMonsterId,
      placeCount, interval1, interval2, kindFlag;
};
QString NewPlacementJoin(const NewPlacementJoinInput& in);

}  // namespace mobloc
