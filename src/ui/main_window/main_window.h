#pragma once

#include "script/script_store.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/line_index.h"
#include "ui/map_window/map_host.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QResizeEvent;

namespace mobloc {

class Dialogs;
class FieldEditing;
class FileCommands;
class MapOverlay;
class MapPictureCache;
class MapWindow;
class Navigation;
class Pickers;
class ReferenceTablesRead;
class ScriptChecking;

// The editor's main window (objectName "FrMobLoc"): a shell over the concerns. It builds the
// form from the control table, creates one object per concern (the file commands, navigation,
// field editing, the pickers, the script check and the map window's overlay of spawn
// areas), each of which owns its state and connects its controls, and keeps the
// window-level handlers itself: the load step, the resize and minimise rule, the map and
// debug switches, the drop and the close. It owns the controls (through Qt parents), the
// concerns, and the map window, which it creates on first use as a separate top-level
// window and which reaches it through MapHost.
class MainWindow : public QMainWindow, public MapHost {
  Q_OBJECT

 public:
  // Builds the form in its initial state and creates every concern. `dialogs` must outlive
  // the window. The tables are not read yet: call Load() before showing it.
  explicit MainWindow(Dialogs& dialogs);
  ~MainWindow() override;

  // The load step: reads the map table and the monster table from the current folder, at
  // the same time, and fills the seven picker lists in file order, leaving none of them
  // selected and running no handler. Raises the tables' RuntimeError (53 missing, 62 cut
  // short, ...), the map table's when both fail; nothing of a failed load is shown.
  void Load();
  // The same with a read that the caller started before building this window, which then
  // went on while the window was built.
  void Load(ReferenceTablesRead& read);

  // Moves the window to the centre of its screen's available area.
  void CentreOnScreen();

  // The map window, created hidden on first use; it lives until the main window goes.
  MapWindow& Map();
  bool HasMap() const { return m_map != nullptr; }
  void ShowMap();
  void HideMap();

  // Displays the map selected in the debug panel under one error trap: runs `readSizes`
  // (which fills the MaxX and MaxY boxes and may raise 6 or 9), then shows the map of that
  // extent with the picture named by the picture list's selected item ("" when none).
  // Error 76 (no picture folder) puts up the placeholder pattern without a message; any
  // other error goes to ShowUnknownError. Never raises.
  void DisplaySelectedMap(const std::function<void()>& readSizes = {});

  const Controls& Ui() const { return m_ui; }
  // The file commands, which own the open script.
  FileCommands& Files() { return *m_files; }
  // The script check and its window.
  ScriptChecking& Checking() { return *m_checking; }
  // For a look from outside: the open script, the line shown and the overlay's feed.
  const ScriptStore& Store() const;
  const LineIndex& CurrentLineIndex() const;
  const MapOverlay& SpawnAreasOverlay() const { return *m_mapOverlay; }

  // MapHost
  void SetPlacementText(int index, const QString& text) override;
  QString MaxYText() const override;
  QString MonsterNameOf(const QString& monsterId) const override;
  void FocusSpawnX() override;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Once a script is loaded: minimising hides the map window, the normal state shows it.
  void ApplyWindowStateRule();
  // The map and the debug switch; `checkedNow` is the mark Qt has already flipped.
  void OnMapSwitch(bool checkedNow);
  void OnDebugSwitch(bool checkedNow);
  void SetClientHeight(int twips);

  Dialogs& m_dialogs;
  Controls m_ui;
  // Outlives the map window, which draws from it.
  std::unique_ptr<MapPictureCache> m_pictures;
  std::unique_ptr<MapWindow> m_map;
  // The concerns go before the map window and the controls: their connections go with them.
  std::unique_ptr<FileCommands> m_files;
  std::unique_ptr<Navigation> m_navigation;
  std::unique_ptr<FieldEditing> m_fieldEditing;
  std::unique_ptr<Pickers> m_pickers;
  // Goes before the file commands, whose store it reads.
  std::unique_ptr<ScriptChecking> m_checking;
  // Last: its slots follow those of the other concerns.
  std::unique_ptr<MapOverlay> m_mapOverlay;
};

}  // namespace mobloc
