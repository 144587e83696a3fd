#pragma once

#include "core/folded_text.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace mobloc {

class ScriptStore;

// Where a data line places its monsters: the rectangle X ± X range by Y ± Y range, in map
// units, Y counted from the bottom edge of the map. The ranges keep their sign: a range below 0
// is a fault of the line (the check reports it), which spans no rectangle.
struct SpawnPlace {
  double x = 0.0;
  double y = 0.0;
  double rangeX = 0.0;
  double rangeY = 0.0;
  bool operator==(const SpawnPlace&) const = default;
  // A range below 0: the place is its point alone, marked as faulty.
  bool NegativeRange() const { return rangeX < 0.0 || rangeY < 0.0; }
};

// The place of the four placement texts (X, Y, X range, Y range, as the form's boxes hold
// them); none when any of them is no number, or a number beyond the double range.
std::optional<SpawnPlace> SpawnPlaceOf(const QString& x, const QString& y, const QString& rangeX,
                                       const QString& rangeY);

// One data line's place, with what names the line to the user.
struct SpawnArea {
  int lineNumber = 0;  // as the line list shows it: the line's index plus one
  SpawnPlace place;
  QString monsterId;
  QString count;  // the count's text as the line holds it
};

// The places of an open script's data lines, grouped by map, so that a change of the map
// shown only picks a group. Map names are compared as the map search compares them: equal
// when they are equal ignoring letter case (FoldedText). Gathered from the store as a whole;
// nothing here follows the store by itself, so the owner gathers again after each change of the
// store's lines.
class SpawnAreas {
 public:
  // Replaces what was gathered by the places of lines 0 .. Count-1 of `store`. A line that
  // does not parse whole, or whose X, Y or ranges are not numbers, has no place and is left
  // out. Never throws.
  void Gather(const ScriptStore& store);

  // The places of the lines whose map name equals `mapName` ignoring letter case, in line
  // order; empty when there are none. Valid until the next Gather.
  const std::vector<SpawnArea>& Of(const QString& mapName) const;

 private:
  QHash<FoldedText, std::vector<SpawnArea>> m_byMap;
};

}  // namespace mobloc
