#pragma once

#include <QString>

namespace mobloc {

// What the map window may do to the main window: write the four placement boxes
// Text1(0) .. Text1(3), read the selected map's MaxY (Text6), and hand the keyboard focus
// to Text1(0). Writes from here run no field check.
class MapHost {
 public:
  virtual ~MapHost() = default;
  virtual void SetPlacementText(int index, const QString& text) = 0;  // index 0..3
  virtual QString MaxYText() const = 0;
  virtual void FocusSpawnX() = 0;  // activates the main window, focus into Text1(0)
};

}  // namespace mobloc
