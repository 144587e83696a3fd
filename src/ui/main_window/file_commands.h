#pragma once

#include "script/script_store.h"
#include "ui/main_window/form/spawn_binding.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QWidget;

namespace mobloc {

class Dialogs;
class Journal;
class LineNumberModel;
class LineHistory;
class ListBox;
class ScriptDocument;

// The script file commands: open, drop, save, save as and the new placement. They load and
// write the open script (the document), keep the common file dialog's memory and the line
// list's contents.
//
// A load that fails never ends the program: its message is shown and the editor goes on
// with what the load left. A document whose last load failed part-way is never written: the
// commands that write refuse before they start. Save and save as write the data lines alone, or,
// while the keep-comments item is checked, the file as it was read with the changed data lines
// replaced in place.
//
// Opening a script (the dialog, a drop, the command line) first settles a save of it that was
// interrupted (the file left torn, its old content in a mark: restore it, keep the file as it
// is, or do not open it), and once the script is loaded offers the changes that its journal
// kept from an earlier run, before the first line is shown.
class FileCommands : public QObject {
  Q_OBJECT

 public:
  // The controls the file commands work with.
  struct Ui {
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;  // disabled until the first update
    QAction* saveAsAction = nullptr;
    QPushButton* newPlacementButton = nullptr;
    ListBox* lineList = nullptr;   // one entry per stored line
    QLineEdit* pageBox = nullptr;  // set to the line to show after a load
    // What a complete load enables.
    QGroupBox* editFrame = nullptr;
    QMenu* editMenu = nullptr;
    QAction* newPlacementSwitchAction = nullptr;
    QAction* checkScriptAction = nullptr;
    QAction* keepCommentsAction = nullptr;  // checked: save and save as keep the file's layout
    SpawnForm form;                         // the line a new placement appends
  };

  // Connects the controls of `ui`; `window` is the parent of their dialogs. Loads and writes
  // `document`, which, like `dialogs` and `journal`, must outlive the commands; without a
  // journal (null) nothing is offered after a load.
  FileCommands(const Ui& ui, Dialogs& dialogs, QWidget* window, ScriptDocument& document,
               LineHistory& history, Journal* journal = nullptr);
  ~FileCommands() override;

  // The open command from the point where its dialog has yielded `path`: the dialog
  // remembers the name as if it had been chosen there, and the script is loaded, shown and
  // reported on as the open command does (the map window shown, the same messages).
  void OpenScript(const QString& path);

  // The drop command; `dropped` is what was dropped on the window (may carry no files).
  void OnDrop(const QMimeData* dropped);

  // The update command has run: saving is possible from the first update on, whatever it
  // stored.
  void AllowSave();

 signals:
  // The open command wants the map window shown (a drop does not).
  void mapWindowWanted();
  // During an open or a drop, as soon as line 0 of the new script is stored, before the rest
  // is and before it is shown.
  void firstLineStored();

 private:
  void OnOpen();
  // The open command around its dialog: `choose` shows the dialog, or stands for it, and
  // yields the chosen name ("" when cancelled).
  void Open(const std::function<QString()>& choose);
  void OnSave();
  void OnSaveAs();
  // The layout that save and save as write, as the keep-comments item stands.
  SaveLayout Layout() const;
  void OnNewPlacement();
  // Clears the line list, loads `path` into the document and gives the list one entry per
  // stored line, also when the load fails part-way (the entries then match the lines stored).
  // Raises the load's RuntimeError. With `showsLineZero` (an open, a drop) tells firstLineStored.
  void LoadIntoLineList(const QString& path, bool showsLineZero = false);
  // Before `path` is opened: when its last save was interrupted, asks what to do. False when
  // the open is not to go on (the user cancelled it, or the backup could not be restored).
  bool SettleInterruptedSave(const QString& path);
  // After a complete load: offers the changes the script's journal kept, or says why they are
  // not restored.
  void OfferJournal();
  // What a complete load enables: the editing frame, the edit menu, save as, the
  // new-placement switch and the script check.
  void EnableEditing();
  // False, after telling the user, when the last load failed part-way: writing that copy
  // would lose the lines it lacks.
  bool MayWriteScript();

  const Ui m_ui;
  Dialogs& m_dialogs;
  QWidget* m_window;
  ScriptDocument& m_document;
  LineHistory& m_history;  // a journal's lines are restored as one step
  Journal* m_journal;
  // The common file dialog's memory: its file name and its flags stay from one use to
  // the next, across the open and the save-as dialog.
  QString m_dialogFileName;
  bool m_dialogOverwritePrompt = false;
  bool m_dialogPathMustExist = false;
  // The line list's contents, the numbers of the stored lines (a child of the list).
  LineNumberModel* m_lineNumbers = nullptr;
};

}  // namespace mobloc
