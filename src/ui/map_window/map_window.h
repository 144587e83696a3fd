#pragma once

#include "script/spawn_areas.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QPushButton;

namespace mobloc {

class MapHost;
class MapPictureCache;
class PictureBox;
class SpawnOverlay;

// The map window (objectName "MAP"): a top-level tool window with no parent, a fixed size, no
// system menu and no close, minimise or maximise button. It shows the picture of the selected
// map stretched over its picture box, whose scale is the map's extent; a press on the picture
// writes the map coordinates into the host's X and Y boxes, but while the overlay of spawn areas
// is on, a press of the right button opens the menu of the lines under the pointer instead
// (SpawnOverlay::ShowLinesMenu), whose choice comes out as lineChosen.
//
// The host and the picture cache must outlive the window. Show and hide are QWidget's own;
// hiding keeps the caption, the scale and the picture.
class MapWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds the window hidden, with an empty caption, the picture box in the scale 10.18797 by
  // 10.18797 and the placeholder pattern on its surface. The pictures come from `pictures`.
  MapWindow(MapHost& host, MapPictureCache& pictures);
  ~MapWindow() override;

  // Shows a map: the caption names maxXText and maxYText as they stand; the scale becomes
  // the two texts as single-precision numbers; the picture "MAPDATA" / pictureFile below the
  // current working folder is stretched over the whole drawing area, taken from the picture
  // cache when the file is the one it keeps.
  // Stops at the first failing step with RuntimeError, leaving the caption (and the scale,
  // as far as it was reached) changed and the surface untouched: 13 (a size that is no
  // number), 6 (a size beyond single precision), 380 (a size of zero), then the errors of
  // OpenMapPicture and DecodeMapPicture: 76 (no such folder), 53 (no such file), 75, 481 (not
  // a readable picture). After such a failure the overlay draws nothing until a picture, or
  // the placeholder pattern, is drawn: the surface still shows another map.
  void DisplayMap(const QString& maxXText, const QString& maxYText, const QString& pictureFile);

  // Clears the picture box and draws the placeholder pattern in the scale in force; the caption
  // and the scale stay. The answer to a missing picture folder, and what the button that
  // releases the picture does.
  void ShowPlaceholder();

  // The picture box that shows the map.
  PictureBox* Picture() const { return m_picture; }
  // The size of its drawing area, the same for every map window: what pictures are decoded
  // ahead for before a window is made.
  static QSize PictureDrawingSize();
  MapPictureCache& Pictures() const { return m_pictures; }

  // The overlay of spawn areas over the picture box (see SpawnOverlay), off at first. While it is
  // off the window draws nothing of it and looks and behaves as without it; what it was given is
  // kept for the next time it is on. It never changes the caption, the scale, the surface or
  // what a press writes.
  void SetOverlayEnabled(bool enabled);
  bool OverlayEnabled() const;
  // The form's X, Y, X range and Y range texts, to follow as they change.
  void SetCurrentPlacement(const QString& x, const QString& y, const QString& rangeX,
                           const QString& rangeY);
  // The line list's number of the line shown (0 for none), whose stored place is marked.
  void SetShownLine(int lineNumber);
  // The places of the store's lines on the map shown, with their monsters' names.
  void SetOtherAreas(std::vector<SpawnArea> areas);
  SpawnOverlay* Overlay() const { return m_overlay; }

 signals:
  // A line was chosen in the menu of the lines under the pointer.
  void lineChosen(int lineNumber);

 private:
  void OnPictureMouseDown(Qt::MouseButton button, QPointF position);
  void OnPictureClick();
  // Writes "0" into the host's four placement boxes.
  void OnClearPlacement();

  MapHost& m_host;
  MapPictureCache& m_pictures;
  PictureBox* m_picture = nullptr;
  SpawnOverlay* m_overlay = nullptr;
  QPushButton* m_clearPlacementButton = nullptr;
  QPushButton* m_releasePictureButton = nullptr;
};

}  // namespace mobloc
