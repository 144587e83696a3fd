#pragma once

#include "script/script_store.h"

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace mobloc {

class Dialogs;
class LineNumberModel;
struct Controls;

// The script file commands: open, drop, save, save as and the new placement. Owns the open
// script (the store), the common file dialog's memory and the line list's contents.
//
// A load that fails never ends the program: its message is shown and the editor goes on
// with what the load left. A store whose last load failed part-way is never written: the
// commands that write refuse before they start.
class FileCommands : public QObject {
 public:
  // What the commands ask of the rest of the window.
  struct Hooks {
    std::function<void()> showMap;  // shows the map window (an open does, a drop does not)
    std::function<void(int max)> setLastLineIndex;  // after a complete load: Count - 1
    // After an open, a drop, a save or a new placement, whether it succeeded or not: what the
    // store holds, or where its lines stand in the file, may have changed.
    std::function<void()> scriptChanged;
    // During an open or a drop, as soon as line 0 of the new script is stored, before the
    // rest is and before it is shown.
    std::function<void()> firstLineStored;
  };

  // Connects the file commands' controls of `ui`; `window` is the parent of their dialogs.
  // `dialogs` must outlive the commands.
  FileCommands(const Controls& ui, Dialogs& dialogs, QWidget* window, Hooks hooks);
  ~FileCommands() override;

  // The open script: the commands load and write it, navigation shows it, the update command
  // replaces its lines.
  ScriptStore& Store() { return m_store; }
  const ScriptStore& Store() const { return m_store; }

  // Whether an open or a drop has loaded a script completely; it stays so, whatever fails
  // later.
  bool ScriptLoaded() const { return m_scriptLoaded; }

  // What a complete load enables: the editing frame, the edit menu, save as, the
  // new-placement switch and the script check. From then on a script counts as loaded.
  void EnableEditing();

  // The open command from the point where its dialog has yielded `path`: the dialog
  // remembers the name as if it had been chosen there, and the script is loaded, shown and
  // reported on as the open command does (the map window shown, the same messages).
  void OpenScript(const QString& path);

  // The drop command; `dropped` is what was dropped on the window (may carry no files).
  void OnDrop(const QMimeData* dropped);

 private:
  void OnOpen();
  // The open command around its dialog: `choose` shows the dialog, or stands for it, and
  // yields the chosen name ("" when cancelled).
  void Open(const std::function<QString()>& choose);
  void OnSave();
  void OnSaveAs();
  void OnNewPlacement();
  // Clears the line list, loads `path` into the store and gives the list one entry per stored
  // line, also when the load fails part-way (the entries then match the lines stored). Raises
  // the load's RuntimeError. Sets the line index's maximum only after a complete load. With
  // `showsLineZero` (an open, a drop) runs the firstLineStored hook.
  void LoadIntoLineList(const QString& path, bool showsLineZero = false);
  // False, after telling the user, when the last load failed part-way: writing that copy
  // would lose the lines it lacks.
  bool MayWriteScript();

  const Controls& m_ui;
  Dialogs& m_dialogs;
  QWidget* m_window;
  Hooks m_hooks;
  ScriptStore m_store;
  bool m_scriptLoaded = false;
  // The common file dialog's memory: its file name and its flags stay from one use to
  // the next, across the open and the save-as dialog.
  QString m_dialogFileName;
  bool m_dialogOverwritePrompt = false;
  bool m_dialogPathMustExist = false;
  // The line list's contents, the numbers of the stored lines (a child of the list).
  LineNumberModel* m_lineNumbers = nullptr;
};

}  // namespace mobloc
