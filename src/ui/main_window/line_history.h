#pragma once

#include "script/script_document.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

class QAction;

namespace mobloc {

// The undo history of the open script. Every change of its lines that is not a load is made
// through here as one step (an update, a batch change), so that it can be taken back and made
// again. A step changes the lines through the document (ScriptDocument::SetLines), so whatever
// follows the document follows an undo as it follows the change itself; a line given back its
// text gets back the bytes it was written from before the step, also after a save. A load clears
// the history; a save keeps it, so that after an undo the lines differ from the file again.
//
// The history keeps the last kStepLimit steps; older ones drop out.
class LineHistory : public QObject {
  Q_OBJECT

 public:
  static constexpr int kStepLimit = 200;

  // Changes the lines of `document`, which must outlive the history.
  LineHistory(ScriptDocument& document, QObject* parent);
  ~LineHistory() override;

  // Whether a step leaves the form as it is (an update, whose line the form shows as stored) or
  // may have replaced the line it shows.
  enum class Form { Keep, MayDiffer };

  // Gives the slots of `lines` their texts through the document as one step named `name`. A
  // change that gives every slot the text it has makes no step. Raises the document's
  // RuntimeError (9 for a slot outside 0..9999) before it changes anything.
  void Change(const QString& name, const QList<ScriptDocument::LineText>& lines, Form form);

  // Takes back the last step made, or makes again the last step taken back; nothing when there
  // is none.
  void Undo();
  void Redo();

  bool CanUndo() const { return m_stack.canUndo(); }
  bool CanRedo() const { return m_stack.canRedo(); }
  // The name of the step Undo or Redo would take; empty when there is none.
  QString UndoName() const { return m_stack.undoText(); }
  QString RedoName() const { return m_stack.redoText(); }

  // Gives the slots of `lines` their texts through the document, as a step does, and tells of
  // it through linesReplaced; for the steps themselves.
  void Replace(const QList<ScriptDocument::LineText>& lines);

 signals:
  // What Undo and Redo would do has changed: a step was made, taken back or made again, or the
  // history was cleared.
  void stepsChanged();
  // An undo, a redo or a change that may differ from what the form shows gave the slots `indexes`
  // other texts (the document has told its views already).
  void linesReplaced(const QList<int>& indexes);

 private:
  ScriptDocument& m_document;
  QUndoStack m_stack;
};

// Makes `undo` and `redo` (menu items, a window's keys) take the history's steps, enabled while
// there is a step to take and named after it ("元に戻す: 更新 No.12").
void ActOnHistory(LineHistory& history, QAction* undo, QAction* redo);

}  // namespace mobloc
