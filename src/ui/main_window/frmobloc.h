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
class QMimeData;
class QResizeEvent;

namespace mobloc {

class Dialogs;
class FieldEditing;
class FileCommands;
class MapWindow;
class Navigation;
class Pickers;
class ReferenceTablesRead;

// The editor's main window. It owns the reference tables, the controls (through Qt
// parents) and the map window, which it creates on first use as a separate top-level
// window. The handlers live in one file per concern: shell.cpp, file_commands.cpp,
// navigation.cpp, field_editing.cpp, pickers.cpp.
class FrMobLoc : public QMainWindow, public MapHost {
  Q_OBJECT

 public:
  // Builds the form in its initial state and connects every concern. `dialogs` must
  // outlive the window. The tables are not read yet: call Load() before showing it.
  explicit FrMobLoc(Dialogs& dialogs);
  ~FrMobLoc() override;

  // ---- Shell: start-up, window state, map and debug switches, shutdown (shell.cpp) ----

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

  // Displays the map selected in the debug panel under one error trap: runs
  // `readSizes` (which fills Text5/Text6 and may raise 6 or 9), then shows the map of
  // extent Text5 × Text6 with the picture named by List1P's selected item ("" when none).
  // Error 76 (no picture folder) puts up the placeholder pattern without a message; any
  // other error goes to ShowUnknownError. Never raises.
  void DisplaySelectedMap(const std::function<void()>& readSizes = {});

  const Controls& Ui() const { return m_ui; }

  // MapHost
  void SetPlacementText(int index, const QString& text) override;
  QString MaxYText() const override;
  void FocusSpawnX() override;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ConnectShell();
  void ApplyWindowStateRule();  // minimise hides the map window, normal shows it
  void OnMapSwitch(bool checkedNow);
  void OnDebugSwitch(bool checkedNow);
  void SetClientHeight(int twips);

 public:
  // The open script, for a look from outside; the file commands own it.
  const ScriptStore& Store() const;
  // The file commands (what a load enables, for one).
  FileCommands& Files() { return *m_files; }

 private:
 public:
  // The line shown and stepped from, for a look from outside; navigation owns it.
  const LineIndex& CurrentLineIndex() const;

 private:
  // ---- State ----
  Dialogs& m_dialogs;
  Controls m_ui;
  std::unique_ptr<MapWindow> m_map;
  std::unique_ptr<FileCommands> m_files;
  std::unique_ptr<Navigation> m_navigation;
  std::unique_ptr<FieldEditing> m_fieldEditing;
  std::unique_ptr<Pickers> m_pickers;
};

}  // namespace mobloc
