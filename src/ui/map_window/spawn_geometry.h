#pragma once

#include "script/spawn_areas.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace mobloc {

// How map units lie on the picture's drawing area: its size in pixels, its scale, and the
// MaxY from which a press counts Y (the map's MaxY text as a number).
struct MapFrame {
  QSize drawingSize;
  double scaleWidth = 0.0;
  double scaleHeight = 0.0;
  double maxY = 0.0;
  bool operator==(const MapFrame&) const = default;
};

// The frame of a drawing area; none when maxYText holds no number (or one beyond the double
// range), as then a press writes no Y either, when a scale is not above zero, or when the
// area is empty.
std::optional<MapFrame> MapFrameOf(QSize drawingSize, float scaleWidth, float scaleHeight,
                                   const QString& maxYText);

// Lays places out in one frame. It holds what a press on each pixel column and row writes, so
// that each place costs a few look-ups.
class PlaceLayout {
 public:
  explicit PlaceLayout(const MapFrame& frame);

  const MapFrame& Frame() const { return m_frame; }

  // The drawing-area pixels of a place: the inverse of the press on the picture, so a press on
  // any pixel of the result writes an X within X ± X range and a Y within Y ± Y range, and a
  // press anywhere else writes values outside them. A place too narrow to hold the centre of a
  // pixel column (or row) gets the one column (row) its middle falls into. A place with a range
  // below 0 spans nothing: it gets the pixel of its point (X, Y).
  //
  // The result may reach one pixel beyond the drawing area on any side (-1, or the width or
  // height): there the place goes on past the edge, and an outline drawn along it falls
  // outside. None when the place lies wholly outside the area.
  std::optional<QRect> Pixels(const SpawnPlace& given) const;

 private:
  MapFrame m_frame;
  // At p + 1 for the pixels p = -1 .. size, one beyond each edge: the X a press on column p
  // writes, and minus the Y a press on row p writes (so that neither falls as p grows).
  std::vector<double> m_pressX;
  std::vector<double> m_negatedPressY;
};

// PlaceLayout(frame).Pixels(place), for a single place.
std::optional<QRect> PlacePixels(const SpawnPlace& place, const MapFrame& frame);

}  // namespace mobloc
