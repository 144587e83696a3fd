#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace mobloc {

class CheckWindow;
class MapTable;
class MonsterTable;
class ScriptCheck;
class ScriptStore;
struct Controls;

// The script check: the menu item that opens the check window, the check of the open script
// against the reference tables, and the window, which follows the store while it is open.
// Owns the check, made from the tables when the window is first opened, and the window, a
// separate top-level window made then.
//
// Choosing a finding in the window chooses its line in the line list as a press on the entry
// does, so the line list's own handling shows the line; a finding whose number the list does
// not hold chooses nothing.
class ScriptChecking : public QObject {
 public:
  // Connects the menu item of `ui`; checks the lines of `store`, which, like the controls, must
  // outlive the script check.
  ScriptChecking(const Controls& ui, const ScriptStore& store);
  ~ScriptChecking() override;

  // The tables to check against, from the load step; shared with the pickers.
  void SetTables(std::shared_ptr<const MapTable> maps,
                 std::shared_ptr<const MonsterTable> monsters);

  // What the store holds, or where its lines stand in the file, may have changed: while the
  // window is open it shows the check of the store as it is now. Nothing runs while it is closed.
  void OnScriptChanged();

  // The check window; null until it is first opened.
  CheckWindow* Window() const { return m_window.get(); }
  bool IsWindow(const QWidget* window) const;

 private:
  // The menu item: makes the check and the window when they are first needed, shows the check
  // of the store and brings the window to the front.
  void OnOpenWindow();
  void ShowCheck();
  void OnFindingChosen(int number);

  const Controls& m_ui;
  const ScriptStore& m_store;
  std::shared_ptr<const MapTable> m_maps;
  std::shared_ptr<const MonsterTable> m_monsters;
  std::unique_ptr<ScriptCheck> m_check;
  std::unique_ptr<CheckWindow> m_window;
};

}  // namespace mobloc
