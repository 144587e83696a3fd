#pragma once

#include "script/spawn_areas.h"

#include <QObject>
#include <QString>

#include <optional>

class QAction;
class QLineEdit;

namespace mobloc {

class LineIndex;
class ListBox;
class MapWindow;
class ScriptDocument;

// The map window's overlay of spawn areas as the form drives it: the menu switch, and what
// the overlay is given to draw while the switch is on.
//   - The current placement follows the four placement boxes, at every Change of X, Y and
//     the two ranges (typing, a press on the map, a line shown, the clear button), while the
//     map list's selection is the map shown; while it has none (the form's map is not in the
//     table, and the map window still shows the map before) nothing of it is drawn.
//   - The line shown follows the page number: the current line index.
//   - The document's lines on the map shown (the map list's item at the last map display,
//     compared ignoring letter case) are gathered once per change of its lines (its revision
//     tells), looked at whenever the document tells of a load or a change of its lines, and
//     whenever the page number changes.
//
// A line chosen in the map window's menu of the lines under the pointer is chosen in the line
// list, as a press on its entry would.
//
// Off, nothing is gathered and the map window is given nothing; turning it on brings the
// overlay up to date first. Its slots are connected after those of the other concerns, so
// each runs once the handler it follows has finished; it sets no control and blocks nothing.
class MapOverlay : public QObject {
  Q_OBJECT

 public:
  // The controls the overlay follows.
  struct Ui {
    QAction* spawnAreasSwitchAction = nullptr;
    QLineEdit* spawnXBox = nullptr;
    QLineEdit* spawnYBox = nullptr;
    QLineEdit* rangeXBox = nullptr;
    QLineEdit* rangeYBox = nullptr;
    QLineEdit* pageBox = nullptr;  // the line shown changes
    ListBox* mapList = nullptr;    // the map shown changes
    ListBox* lineList = nullptr;   // where a line chosen on the map is chosen
  };

  // Connects to the controls of `ui` and to `document`. `document` and `lineIndex` must outlive
  // the overlay.
  MapOverlay(const Ui& ui, const ScriptDocument& document, const LineIndex& lineIndex,
             QObject* parent);
  ~MapOverlay() override;

  // The map window, when the main window has created it (on its first use).
  void Attach(MapWindow& map);

  // How often the lines have been gathered from the document. For a look from outside.
  int Gatherings() const { return m_gatherings; }

 private:
  // The switch is on and there is a map window to draw on.
  bool Active() const;
  void OnSwitch(bool on);
  void OnMapListClick(int row);
  void FollowPlacement();
  void FollowShownLine();
  // Gathers the areas again when the document's lines changed since the last gather, and hands
  // the map window those of the map shown when it does not have them yet.
  void FollowStore();
  // The document told of a load or a change of its lines.
  void OnLinesChanged();

  const Ui m_ui;
  const ScriptDocument& m_document;
  const LineIndex& m_lineIndex;
  MapWindow* m_map = nullptr;

  SpawnAreas m_areas;
  std::optional<quint64> m_gatheredRevision;  // none before the first gather
  int m_gatherings = 0;
  QString m_mapShown;     // the map list's item at the last map display
  bool m_handed = false;  // the map window holds the areas of m_mapShown as gathered last
};

}  // namespace mobloc
