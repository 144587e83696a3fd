/*
 * Builds the text of a spawn line from its values. ComposeMonsterPart makes the one piece that has
 * inner structure, and ComposeSpawnLine joins it with the other eight. UpdateJoin and
 * NewPlacementJoin both go through these two and differ only in which form values they pass.
 */
#include "script/spawn_compose.h"

namespace mobloc {

QString ComposeMonsterPart(const QString& rangeY, const QString& typeWord,
                           const QString& monsterName, const QString& monsterId) {
  QString part;
  // The 5 counts two TABs, two quotes and one space.
  part.reserve(rangeY.size() + typeWord.size() + monsterName.size() + monsterId.size() + 5);
  part += rangeY;
  part += u'\t';
  part += typeWord;
  part += u'\t';
  part += u'"';
  part += monsterName;
  part += u'"';
  part += u' ';
  part += monsterId;
  return part;
}

QString ComposeSpawnLine(const std::array<QString, kLinePieceCount>& pieces) {
  // Starts with the commas: nine pieces need eight.
  qsizetype length = static_cast<qsizetype>(pieces.size()) - 1;
  for (const QString& piece : pieces) {
    length += piece.size();
  }
  QString line;
  line.reserve(length);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) {
      line += u',';
    }
    line += pieces[i];
  }
  return line;
}

QString TrimSpaces(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') {
    ++begin;
  }
  // For a text of spaces alone the first loop has already brought begin up to end, so this one
  // stops at once and the result is empty.
  while (end > begin && text[end - 1] == u' ') {
    --end;
  }
  return text.sliced(begin, end - begin);
}

UpdateJoinResult UpdateJoin(const SpawnFields& form, const QString& selectedMapName) {
  UpdateJoinResult result;
  result.trimmedRangeY = TrimSpaces(form.rangeY);
  result.monsterPart =
      ComposeMonsterPart(result.trimmedRangeY, form.monsterType, form.monsterName, form.monsterId);
  // The order in the braces is the order of the pieces in the line; swapping two would still
  // compile, as all are strings.
  result.line =
      ComposeSpawnLine({selectedMapName, form.spawnX, form.spawnY, form.rangeX, result.monsterPart,
                        form.placeCount, form.spawnInterval1, form.spawnInterval2, form.kindFlag});
  return result;
}

QString NewPlacementJoin(const SpawnFields& form) {
  const QString part =
      ComposeMonsterPart(form.rangeY, MonsterTypeWord(), form.monsterName, form.monsterId);
  return ComposeSpawnLine({form.mapName, form.spawnX, form.spawnY, form.rangeX, part,
                           form.placeCount, form.spawnInterval1, form.spawnInterval2,
                           form.kindFlag});
}

bool MonsterNameFitsLine(const QString& monsterName) {
  return !monsterName.contains(u',') && !monsterName.contains(u'\r') &&
         !monsterName.contains(u'\n');
}

}  // namespace mobloc
