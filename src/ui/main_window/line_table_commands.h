#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QAction;

namespace mobloc {

class LineHistory;
class LineTableWindow;
class ListBox;
class MapTable;
class MonsterTable;
class ScriptDocument;

// The line table: the menu item that opens its window, enabled once a script has been loaded,
// and what the window asks for. Choosing a line there chooses its entry in the line list as a
// press on the entry does, so that the list's own handling shows the line; a batch change is
// one step of the undo history; the window's undo and redo take the history's steps; the main
// window's menu keys act in it as in the main window. Owns the window, a separate top-level
// window made when it is first opened, which then follows the document by itself.
class LineTableCommands : public QObject {
  Q_OBJECT

 public:
  // The controls the line table works with.
  struct Ui {
    QAction* lineTableAction = nullptr;  // opens the window
    ListBox* lineList = nullptr;         // where a chosen line is chosen
    QList<QAction*> sharedActions;       // the main window's items whose keys act in the window
  };

  // Connects the menu item of `ui`; shows the lines of `document` and changes them through
  // `history`, which, like the controls, must outlive the line table.
  LineTableCommands(const Ui& ui, const ScriptDocument& document, LineHistory& history,
                    QObject* parent);
  ~LineTableCommands() override;

  // The tables whose names the window shows, from the load step; shared with the pickers.
  void SetTables(std::shared_ptr<const MapTable> maps,
                 std::shared_ptr<const MonsterTable> monsters);

  // The window; null until it is first opened. For a look from outside.
  LineTableWindow* Window() const { return m_window.get(); }

 signals:
  // A batch change has changed lines: saving is possible from now on, as after an update.
  void batchApplied();

 private:
  // The menu item: makes the window when it is first needed and brings it to the front.
  void OnOpenWindow();

  const Ui m_ui;
  const ScriptDocument& m_document;
  LineHistory& m_history;
  std::shared_ptr<const MapTable> m_maps;
  std::shared_ptr<const MonsterTable> m_monsters;
  std::unique_ptr<LineTableWindow> m_window;
};

}  // namespace mobloc
