#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QAction;

namespace mobloc {

class CheckWindow;
class ListBox;
class MapTable;
class MonsterTable;
class PictureFolder;
class ScriptCheck;
class ScriptDocument;

// The script check: the menu item that opens the check window, the check of the open script
// against the reference tables, and the window, which follows the document while it is open:
// after every load, every change of its lines and every save to its file (which renumbers the
// file's lines) it shows the check of the document as it is then. Nothing runs while it is closed.
// Owns the check, made from the tables when the window is first opened, and the window, a
// separate top-level window made then.
//
// Choosing a finding in the window chooses its line in the line list as a press on the entry
// does, so the line list's own handling shows the line; a finding whose number the list does
// not hold chooses nothing. After a change of the lines or a save the window keeps the user's
// place (see CheckWindow::Place::Kept); after a load it starts afresh. The main window's menu
// keys (update, next and previous line, save, map switch) work in the window as in the main
// window. The maps' pictures are looked for in MAPDATA of the working folder, listed afresh
// each time the window is opened from the menu.
class ScriptChecking : public QObject {
  Q_OBJECT

 public:
  // The controls the script check works with.
  struct Ui {
    QAction* checkScriptAction = nullptr;  // opens the window
    ListBox* lineList = nullptr;           // where a chosen finding's line is chosen
    // The menu items whose keys work in the window too.
    QList<QAction*> sharedActions;
  };

  // Connects the menu item of `ui`; checks the lines of `document`, which, like the controls,
  // must outlive the script check.
  ScriptChecking(const Ui& ui, const ScriptDocument& document, QObject* parent);
  ~ScriptChecking() override;

  // The tables to check against, from the load step; shared with the pickers.
  void SetTables(std::shared_ptr<const MapTable> maps,
                 std::shared_ptr<const MonsterTable> monsters);

  // The check window; null until it is first opened. For a look from outside.
  CheckWindow* Window() const { return m_window.get(); }

 private:
  // What the document holds, or where its lines stand in the file, has changed: another
  // script (Fresh) or the same one (Kept).
  void OnScriptChanged(int place);
  // The menu item: makes the check and the window when they are first needed, shows the check
  // of the store and brings the window to the front.
  void OnOpenWindow();
  void ShowCheck(int place);
  void OnFindingChosen(int number);

  const Ui m_ui;
  const ScriptDocument& m_document;
  std::shared_ptr<const MapTable> m_maps;
  std::shared_ptr<const MonsterTable> m_monsters;
  std::unique_ptr<ScriptCheck> m_check;
  std::shared_ptr<const PictureFolder> m_pictures;
  std::unique_ptr<CheckWindow> m_window;
};

}  // namespace mobloc
