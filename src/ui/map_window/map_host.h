#pragma once

#include <QString>

namespace mobloc {

// The four placement boxes of the main window that the map window writes.
enum class PlacementBox { SpawnX, SpawnY, RangeX, RangeY };

// What the map window may do to the main window: write the placement boxes, read the selected
// map's MaxY, look a monster's name up, and hand the keyboard focus to the spawn X box. Writes
// from here run no field check.
class MapHost {
 public:
  virtual ~MapHost() = default;
  virtual void SetPlacementText(PlacementBox box, const QString& text) = 0;
  virtual QString MaxYText() const = 0;
  // The name of the monster whose ID the monster search finds for `monsterId`; empty when it
  // finds none.
  virtual QString MonsterNameOf(const QString& monsterId) const = 0;
  virtual void FocusSpawnX() = 0;  // activates the main window, focus into the spawn X box
};

}  // namespace mobloc
