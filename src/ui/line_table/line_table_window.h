#pragma once

#include "script/script_document.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mobloc {

class BatchDialog;
class LineNames;
class LineTableView;
class LinesModel;

// The line table window (objectName "FrLineTable", caption "行の一覧"): a separate, non-modal
// top-level window with one row per data line of the open script, a filter box above the
// table, "変更した行だけ", and beneath it the count of the lines shown, "一括変更…" and the
// undo history's two buttons. It follows the document by itself (LinesModel), keeping the
// filter, the sort, the current line and the selection.
//
// It changes nothing outside itself: choosing a row reports the row's line through
// lineChosen, a batch change reports its lines through batchApplied, and the two history
// actions are for whoever keeps the history to wire (their keys: Ctrl+Z and Ctrl+Shift+Z).
// Esc closes the window.
class LineTableWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows the lines of `document` with the names of `names`; the document must outlive the
  // window.
  LineTableWindow(const ScriptDocument& document, std::shared_ptr<const LineNames> names,
                  QWidget* parent = nullptr);
  ~LineTableWindow() override;

  QAction* UndoAction() const { return m_undo; }
  QAction* RedoAction() const { return m_redo; }

  // What it shows and holds, for a look from outside.
  const LinesModel& Lines() const { return *m_model; }
  LineTableView* Table() const { return m_table; }
  QLineEdit* FilterBox() const { return m_filter; }
  QCheckBox* ChangedOnlyBox() const { return m_changedOnly; }
  QString CountText() const;
  // The batch change dialog while it is open; null otherwise.
  BatchDialog* Batch() const;

 signals:
  // The user chose the row of the line in `slot`.
  void lineChosen(int slot);
  // A batch change named `name` gives these lines new texts.
  void batchApplied(const QString& name, const QList<ScriptDocument::LineText>& lines);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void OnChangedOnly(bool on);
  void OnBatch();
  void ShowCount();

  const ScriptDocument& m_document;
  std::shared_ptr<const LineNames> m_names;
  LinesModel* m_model = nullptr;
  LineTableView* m_table = nullptr;
  QLineEdit* m_filter = nullptr;
  QCheckBox* m_changedOnly = nullptr;
  QLabel* m_count = nullptr;
  QPushButton* m_batchButton = nullptr;
  QAction* m_undo = nullptr;
  QAction* m_redo = nullptr;
};

}  // namespace mobloc
