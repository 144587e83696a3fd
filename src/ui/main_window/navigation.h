#pragma once

#include "ui/main_window/form/spawn_binding.h"
#include "ui/main_window/line_index.h"

#include <QObject>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mobloc {

class Dialogs;
class ListBox;
class ScriptDocument;

// Line navigation: the page number, the line list, "<<" and ">>". Owns the current line
// index and runs the show-line procedure.
//
// Every way of moving writes a page number into the page box, and its Change handling
// (OnPageChanged) does the work. Setting a text or a list row from code runs the Change or
// Click handling nested, and only on a change: those two rules end every chain, so nothing
// here blocks signals or guards against re-entry.
class Navigation : public QObject {
  Q_OBJECT

 public:
  // The controls navigation works with.
  struct Ui {
    QLineEdit* pageBox = nullptr;
    ListBox* lineList = nullptr;
    QPushButton* previousLineButton = nullptr;
    QPushButton* nextLineButton = nullptr;
    QAction* previousLineAction = nullptr;
    QAction* nextLineAction = nullptr;
    QLabel* storedLineLabel = nullptr;
    SpawnForm form;  // where the line shown goes
  };

  // Connects the controls of `ui`, which belong to `window`, the parent of its messages. Shows
  // the lines of `document`, which, like `dialogs`, must outlive the navigation; a complete load
  // of the document gives the line index its new maximum.
  Navigation(const Ui& ui, Dialogs& dialogs, QWidget* window, const ScriptDocument& document);

  // The line shown and stepped from; Max is the script's Count - 1 after the last complete load.
  const LineIndex& CurrentLineIndex() const { return m_lineIndex; }

 signals:
  // The show-line procedure has written the line at the current line index into the form: its
  // first `shownValues` values, in SpawnValue order, are in their boxes (all kSpawnValueCount
  // for a complete line); the boxes of the others still hold what they held before. Emitted
  // once per run that reaches the line, nested runs included, after the boxes' own handling.
  void lineShown(int shownValues);

 private:
  // The show-line procedure. Catches every RuntimeError: 9 and 13 end it silently, any
  // other number goes to ShowUnknownError.
  void OnPageChanged();
  // The Click handling of the line list for a selected row (row >= 0).
  void OnLineClick(int row);
  // "<<" and ">>", from their buttons and their menu items.
  void OnPreviousLine();
  void OnNextLine();
  // Selects `row` of the line list, running its Click handling when the row changes; throws
  // RuntimeError(380) for a row outside -1..count-1.
  void SetLineListRow(int row);

  const Ui m_ui;
  Dialogs& m_dialogs;
  QWidget* m_window;
  const ScriptDocument& m_document;
  LineIndex m_lineIndex;
};

}  // namespace mobloc
