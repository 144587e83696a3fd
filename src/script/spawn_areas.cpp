/*
 * Turns the script's data lines into map rectangles that can be looked up by map name. Gather
 * parses each line, has SpawnPlaceOf turn its four placement texts into numbers, and files the
 * result under the folded map name. Of folds its argument the same way, so both sides meet on one
 * key.
 */
#include "script/spawn_areas.h"

#include "core/number_text.h"
#include "script/script_store.h"
#include "script/spawn_fields.h"
#include "script/spawn_line.h"

#include <cmath>

namespace mobloc {

namespace {

std::optional<double> FiniteNumber(const QString& text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value || !std::isfinite(*value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<SpawnPlace> SpawnPlaceOf(const QString& x, const QString& y, const QString& rangeX,
                                       const QString& rangeY) {
  const std::optional<double> px = FiniteNumber(x);
  const std::optional<double> py = FiniteNumber(y);
  const std::optional<double> rx = FiniteNumber(rangeX);
  const std::optional<double> ry = FiniteNumber(rangeY);
  if (!px || !py || !rx || !ry) {
    return std::nullopt;
  }
  return SpawnPlace{*px, *py, *rx, *ry};
}

void SpawnAreas::Gather(const ScriptStore& store) {
  m_byMap.clear();
  const int count = store.Count();
  for (int line = 0; line < count; ++line) {
    SpawnFields fields;
    if (ParseSpawnLine(store.GetLine(line), fields) != kSpawnValueCount) {
      continue;
    }
    const std::optional<SpawnPlace> place =
        SpawnPlaceOf(fields.spawnX, fields.spawnY, fields.rangeX, fields.rangeY);
    if (!place) {
      continue;
    }
    // The first line of a map creates its group, and the ascending loop keeps each group in line
    // order. Slot 0 is stored as line number 1.
    m_byMap[FoldedText(fields.mapName)].push_back(
        SpawnArea{line + 1, *place, fields.monsterId, fields.placeCount});
  }
}

const std::vector<SpawnArea>& SpawnAreas::Of(const QString& mapName) const {
  // One lasting empty list lets a map without lines be answered by reference, without adding a
  // group.
  static const std::vector<SpawnArea> kNone;
  const auto found = m_byMap.constFind(FoldedText(mapName));
  return found == m_byMap.cend() ? kNone : *found;
}

}  // namespace mobloc
