#pragma once

#include "script/script_document.h"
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
class Journal;
class LineHistory;
class LineTableCommands;
class MapOverlay;
class MapPictureCache;
class MapWindow;
class Navigation;
class Pickers;
class ReferenceTablesRead;
class ScriptChecking;

// The editor's main window (objectName "FrMobLoc"): a shell over the concerns. It builds the
// form from the control table, owns the open script (the document), creates one object per
// concern (the file commands, navigation, field editing, the pickers, the script check, the line
// table and the map window's overlay of spawn areas) and the undo history of the script's
// lines, hands each the controls it works with, and keeps the
// window-level handlers itself: the load step, the resize and minimise rule, the map and
// debug switches, the drop and the close. It owns the controls (through Qt parents), the
// concerns, and the map window, which it creates on first use as a separate top-level
// window and which reaches it through MapHost.
//
// The concerns tell the window what they need through their signals; the views among them
// follow the document's signals. Each concern is a child of the window.
class MainWindow : public QMainWindow, public MapHost {
  Q_OBJECT

 public:
  // Builds the form in its initial state and creates every concern. `dialogs` must outlive
  // the window. The tables are not read yet: call Load() before showing it. With a
  // `journalFolder`, the unsaved changes of the open script are journaled there and offered
  // when it is opened again (see Journal); without one nothing is journaled.
  explicit MainWindow(Dialogs& dialogs, const QString& journalFolder = QString());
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

  // The open command from the point where its dialog has yielded `path` (see
  // FileCommands::OpenScript).
  void OpenScript(const QString& path);

  // Checks the item "コメントと空行を残して保存" as a choice of it would: from here on save and
  // save as keep the file's layout, until the user unchecks it.
  void CheckKeepComments();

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
  // The open script, for reading and for following its changes.
  const ScriptDocument& Document() const { return *m_document; }
  // The line shown and stepped from.
  const LineIndex& CurrentLineIndex() const;

  // MapHost
  void SetPlacementText(PlacementBox box, const QString& text) override;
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
  // Go after the concerns, which follow them.
  std::unique_ptr<ScriptDocument> m_document;
  std::unique_ptr<LineHistory> m_history;  // every change of the lines that is not a load
  // Goes after the file commands, which use it, and before the document it follows; null
  // without a journal folder.
  std::unique_ptr<Journal> m_journal;
  // The concerns go before the map window and the controls: their connections go with them.
  std::unique_ptr<FileCommands> m_files;
  std::unique_ptr<Navigation> m_navigation;
  std::unique_ptr<FieldEditing> m_fieldEditing;
  std::unique_ptr<Pickers> m_pickers;
  std::unique_ptr<ScriptChecking> m_checking;
  std::unique_ptr<LineTableCommands> m_lineTable;
  // Last: its slots follow those of the other concerns.
  std::unique_ptr<MapOverlay> m_mapOverlay;
};

}  // namespace mobloc
