#include "ui/main_window/line_history.h"

#include "ui/dialogs/line_table_texts.h"

#include <QAction>
#include <QUndoCommand>

#include <utility>

namespace mobloc {

namespace {

using Lines = QList<ScriptDocument::LineText>;

QList<int> IndexesOf(const Lines& lines) {
  QList<int> indexes;
  indexes.reserve(lines.size());
  for (const ScriptDocument::LineText& line : lines) {
    indexes.append(line.index);
  }
  return indexes;
}

// One step: the texts its slots had before it and the texts it gave them. It is pushed once it
// has been made, so the redo that pushing runs does nothing.
class LineStep : public QUndoCommand {
 public:
  LineStep(LineHistory& history, const QString& name, Lines before, Lines after)
      : QUndoCommand(name),
        m_history(history),
        m_before(std::move(before)),
        m_after(std::move(after)) {}

  void undo() override { m_history.Replace(m_before); }
  void redo() override {
    if (m_made) {
      m_made = false;
      return;
    }
    m_history.Replace(m_after);
  }

 private:
  LineHistory& m_history;
  const Lines m_before;
  const Lines m_after;
  bool m_made = true;
};

}  // namespace

LineHistory::LineHistory(ScriptDocument& document, QObject* parent)
    : QObject(parent), m_document(document) {
  m_stack.setUndoLimit(kStepLimit);
  connect(&m_stack, &QUndoStack::indexChanged, this, &LineHistory::stepsChanged);
  // A load replaces every line: no step before it means anything after it.
  connect(&m_document, &ScriptDocument::reloaded, this, [this] { m_stack.clear(); });
}

LineHistory::~LineHistory() = default;

void LineHistory::Change(const QString& name, const Lines& lines, Form form) {
  const ScriptStore& store = m_document.Store();
  Lines before;
  Lines after;
  for (const ScriptDocument::LineText& line : lines) {
    const QString& now = store.LineText(line.index);  // 9 before anything changes
    if (now != line.text) {
      // The bytes the line is written from, so that taking the step back after a save writes
      // them again, not the text encoded anew.
      before.append({line.index, now, store.HeldBytes(line.index)});
      after.append(line);
    }
  }
  if (after.isEmpty()) {
    return;
  }
  m_document.SetLines(after);
  const QList<int> changed = form == Form::MayDiffer ? IndexesOf(after) : QList<int>();
  m_stack.push(new LineStep(*this, name, std::move(before), std::move(after)));
  if (form == Form::MayDiffer) {
    emit linesReplaced(changed);
  }
}

void LineHistory::Undo() {
  m_stack.undo();
}

void LineHistory::Redo() {
  m_stack.redo();
}

void LineHistory::Replace(const Lines& lines) {
  m_document.SetLines(lines);
  emit linesReplaced(IndexesOf(lines));
}

void ActOnHistory(LineHistory& history, QAction* undo, QAction* redo) {
  QObject::connect(undo, &QAction::triggered, &history, &LineHistory::Undo);
  QObject::connect(redo, &QAction::triggered, &history, &LineHistory::Redo);
  const auto follow = [&history, undo, redo] {
    undo->setEnabled(history.CanUndo());
    undo->setText(UndoCaption(history.UndoName()));
    redo->setEnabled(history.CanRedo());
    redo->setText(RedoCaption(history.RedoName()));
  };
  QObject::connect(&history, &LineHistory::stepsChanged, undo, follow);
  follow();
}

}  // namespace mobloc
