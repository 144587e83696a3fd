#pragma once

#include "script/spawn_areas.h"
#include "ui/map_window/spawn_geometry.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QEvent;
class QMenu;
class QPaintEvent;

namespace mobloc {

class PictureBox;

// The overlay's colours. Every stroke is a line of its colour between two lines of the casing
// colour: the light colours stand out on dark pictures, the casing on light and middling ones,
// so that on any background one of the two tones keeps a contrast of at least 3:1.
inline constexpr QRgb kCurrentAreaColour = qRgb(0xff, 0xc2, 0x1a);  // amber
inline constexpr QRgb kOtherAreaColour = qRgb(0x9e, 0xe6, 0xff);    // pale sky blue
inline constexpr QRgb kAreaCasingColour = qRgb(0x00, 0x00, 0x00);
// The current placement is filled with its colour at this opacity (of 255).
inline constexpr int kCurrentAreaFillAlpha = 72;
// Half the length of each bar of the cross that marks a place with both ranges 0.
inline constexpr int kCrossArm = 4;
// The most lines a tooltip names, and a menu of the lines under the pointer holds; more are
// counted in one last line.
inline constexpr int kToolTipLines = 12;
inline constexpr int kMenuLines = 30;

// The spawn areas drawn over a picture box: a child widget covering the box's drawing area,
// transparent to the mouse, painting over whatever the box shows and never into its surface.
// Hidden, it draws nothing and the box looks as without it; shown, it draws
//   - the other lines' places, outlined in kOtherAreaColour (a cross for a place of no
//     extent, a diagonal cross on its point for one whose range is below 0), from an image drawn
//     once per change of the places or of the frame;
//   - the shown line's stored place over them, dashed in kCurrentAreaColour and the casing
//     colour (a ring round a small place), so that an edited but not updated line is seen
//     against it;
//   - the current placement on top, filled translucent with a solid outline (or a cross).
// Places are laid out by a PlaceLayout in the frame of the box's scale and of the MaxY that
// maxYText gives (read at each paint, as a press reads it); while there is no frame (the MaxY
// text is no number) nothing is drawn. While shown it answers tooltip requests over the box
// with the lines under the pointer, their monsters named by monsterNameOf as they are asked,
// and on request it offers those lines in a menu.
class SpawnOverlay : public QWidget {
  Q_OBJECT

 public:
  // A hidden overlay over `picture`, which must outlive it (it is its parent).
  SpawnOverlay(PictureBox& picture, std::function<QString()> maxYText,
               std::function<QString(const QString& monsterId)> monsterNameOf);

  // The form's placement texts (X, Y, X range, Y range); nothing is drawn for them while any
  // is no number.
  void SetCurrentPlacement(const QString& x, const QString& y, const QString& rangeX,
                           const QString& rangeY);
  // The line list's number of the line shown; 0 for none. Its place is looked up among the
  // other areas.
  void SetShownLine(int lineNumber);
  // The places of the store's lines on the map shown, in any order.
  void SetOtherAreas(std::vector<SpawnArea> areas);
  // Whether the picture box shows a picture of another map than the one whose frame it is in:
  // after a map display that failed before its picture was drawn, the box keeps the picture it
  // had. Meanwhile nothing is drawn and no line is named under the pointer, since every place
  // would land on the wrong map.
  void SetPictureOfAnotherMap(bool another);

  // What it was given last: the current placement's place (none while a text is no number),
  // the line shown, and the other areas in line order.
  const std::optional<SpawnPlace>& CurrentPlace() const { return m_current; }
  int ShownLine() const { return m_shownLine; }
  const std::vector<SpawnArea>& OtherAreas() const { return m_areas; }

  // The other areas under a drawing-area pixel (or near it, for a small place), in line order.
  std::vector<const SpawnArea*> AreasAt(QPoint pixel) const;
  // The tooltip over a drawing-area pixel: one line per area under it, in line order, as
  // "Ｎｏ．12　name　30体　X 120 ± 5, Y 85 ± 5" (the monster ID where monsterNameOf finds no
  // name), at most kToolTipLines of them and then "ほか n 件" for the rest; empty text when
  // there is none.
  QString ToolTipAt(QPoint pixel) const;
  // Opens a menu (objectName "MenuSpawnLines") at a drawing-area pixel of the lines under it,
  // one item each, "No.12 name 30体 (120, 85)", at most kMenuLines of them; an item chosen
  // reports its line through lineChosen. A disabled item says so where there are none. The menu
  // deletes itself when it closes; it is returned for a look from outside.
  QMenu* ShowLinesMenu(QPoint pixel);

  // How often the other areas have been drawn into the cached image: once after each change
  // of the areas or of the frame, and never for a paint alone.
  int OutlineDrawings() const { return m_outlineDrawings; }

 signals:
  // A line of ShowLinesMenu was chosen: its number as the line list shows it.
  void lineChosen(int lineNumber);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Brings the layout, the areas' pixel rectangles and the cached image up to the frame in
  // force.
  void Sync() const;
  void DrawOutlines() const;
  const SpawnArea* ShownArea() const;
  QString NameOf(const SpawnArea& area) const;

  PictureBox& m_picture;
  std::function<QString()> m_maxYText;
  std::function<QString(const QString&)> m_monsterNameOf;
  std::optional<SpawnPlace> m_current;
  int m_shownLine = 0;
  std::vector<SpawnArea> m_areas;  // in line order
  bool m_pictureOfAnotherMap = false;

  // What the last Sync laid out; the rectangles run parallel to m_areas.
  mutable bool m_areasChanged = true;
  mutable std::optional<PlaceLayout> m_layout;  // none while there is no frame
  mutable std::vector<std::optional<QRect>> m_rects;
  mutable QImage m_outlines;
  mutable int m_outlineDrawings = 0;
};

}  // namespace mobloc
