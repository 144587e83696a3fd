#pragma once

#include "script/spawn_areas.h"

#include <QObject>
#include <QString>

#include <optional>

namespace mobloc {

class LineIndex;
class MapWindow;
class ScriptStore;
struct Controls;

// The map window's overlay of spawn areas as the form drives it: the menu switch, and what
// the overlay is given to draw while the switch is on.
//   - The current placement follows the four placement boxes, at every Change of X, Y and
//     the two ranges (typing, a press on the map, a line shown, the clear button).
//   - The line shown follows the page number: the current line index.
//   - The store's lines on the map shown (the map list's item at the last map display,
//     compared ignoring letter case) are gathered from the store once per change of its lines
//     (the store's revision tells), checked after each command that may change them (open,
//     drop, update, save, save as, new placement) and whenever the page number changes.
//
// Off, nothing is gathered and the map window is given nothing; turning it on brings the
// overlay up to date first. Its slots are connected after those of the other concerns, so
// each runs once the handler it follows has finished; it sets no control and blocks nothing.
class MapOverlay : public QObject {
 public:
  // Connects to the controls of `ui`. `store` and `lineIndex` must outlive the overlay.
  MapOverlay(const Controls& ui, const ScriptStore& store, const LineIndex& lineIndex);
  ~MapOverlay() override;

  // The map window, when the main window has created it (on its first use).
  void Attach(MapWindow& map);

  // After a command whose end no control reports (a drop): gathers again if the store's lines
  // changed.
  void AfterStoreCommand();

  // How often the lines have been gathered from the store.
  int Gatherings() const { return m_gatherings; }

 private:
  // The switch is on and there is a map window to draw on.
  bool Active() const;
  void OnSwitch(bool on);
  void OnMapListClick(int row);
  void FollowPlacement();
  void FollowShownLine();
  // Gathers the areas again when the store's lines changed since the last gather, and hands
  // the map window those of the map shown when it does not have them yet.
  void FollowStore();

  const Controls& m_ui;
  const ScriptStore& m_store;
  const LineIndex& m_lineIndex;
  MapWindow* m_map = nullptr;

  SpawnAreas m_areas;
  std::optional<quint64> m_gatheredRevision;  // none before the first gather
  int m_gatherings = 0;
  QString m_mapShown;     // the map list's item at the last map display
  bool m_handed = false;  // the map window holds the areas of m_mapShown as gathered last
};

}  // namespace mobloc
