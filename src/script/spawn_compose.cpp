/*
 * Puts the texts of a form together into one comma-separated spawn line. Both joins build the
 * monster part first and then place it as piece 4 among the nine; they differ in the source of the
 * type word and in whether the Y range is trimmed.
 */
#include "script/spawn_compose.h"

namespace mobloc {

QString ComposeMonsterPart(const QString& rangeY, const QString& typeWord,
                           const QString& monsterName, const QString& monsterId) {
  QString part;
  // The 5 covers the fixed characters: two TABs, two quotes and one space.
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

QString ComposeSpawnLine(const std::array<QString, 9>& pieces) {
  // Nine pieces need eight commas, hence the size less one.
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
  // For a text of spaces only, begin reaches end here, the second loop does not run and the slice
  // is empty.
  while (begin < end && text[begin] == u' ') {
    ++begin;
  }
  while (end > begin && text[end - 1] == u' ') {
    --end;
  }
  return text.sliced(begin, end - begin);
}

UpdateJoinResult UpdateJoin(const UpdateJoinInput& in) {
  UpdateJoinResult result;
  result.trimmedRangeY = TrimSpaces(in.rangeY);
  // Uses the trimmed range, so the line and the returned box text agree: " 5 " becomes "5" in
  // both.
  result.monsterPart = ComposeMonsterPart(result.trimmedRangeY, in.typeWord, in.selectedMonsterName,
                                          in.selectedMonsterId);
  result.line =
      ComposeSpawnLine({in.selectedMapName, in.spawnX, in.spawnY, in.rangeX, result.monsterPart,
                        in.placeCount, in.interval1, in.interval2, in.kindFlag});
  return result;
}

QString NewPlacementJoin(const NewPlacementJoinInput& in) {
  const QString part = ComposeMonsterPart(in.rangeY, QStringLiteral("monster"),
                                          in.selectedMonsterName, in.selectedMonsterId);
  return ComposeSpawnLine({in.mapNameText, in.spawnX, in.spawnY, in.rangeX, part, in.placeCount,
                           in.interval1, in.interval2, in.kindFlag});
}

}  // namespace mobloc
