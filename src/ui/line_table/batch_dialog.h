#pragma once

#include "script/script_document.h"
#include "script/spawn_batch.h"
#include "ui/dialogs/line_table_texts.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mobloc {

class LineNames;

// The batch change dialog (objectName "FrBatchChange", caption "一括変更"): what to change in
// the lines it was given (set the count, an interval, the kind or a range; replace the
// monster by one of the monster table; move X and Y), a preview of what that does (how many
// lines change, the first of them old and new, how many are left out and why), and "適用".
//
// A value outside what the form allows, a monster whose name or ID a line cannot hold, and a
// new line that the file cannot hold are refused in the dialog itself: "適用" stays disabled
// and the reason stands above the preview. Nothing is clamped. The preview follows every
// change of the dialog's fields and of the document's lines.
class BatchDialog : public QDialog {
  Q_OBJECT

 public:
  // Changes the lines in the slots `targets` of `document`: the selected ones (`selected`) or every
  // line the table shows. The document and the names must outlive the dialog.
  BatchDialog(const ScriptDocument& document, std::shared_ptr<const LineNames> names,
              QList<int> targets, bool selected, QWidget* parent = nullptr);
  ~BatchDialog() override;

  // What "適用" would do now, and why it may not ("" when it may).
  const BatchPlan& Plan() const { return m_plan; }
  QString Refusal() const;

 signals:
  // "適用": the new texts of the lines the change gives other texts, in the store's order.
  void applied(const QList<ScriptDocument::LineText>& changes);

 private:
  // A field that takes a whole number within a range.
  struct NumberField {
    BatchField field;
    int least;
    int most;
    QCheckBox* use = nullptr;
    QLineEdit* value = nullptr;
  };
  void AddNumberField(BatchField field, int least, int most, const char* name);
  // The edit the fields describe, or the refusal of the first field that does not hold.
  std::optional<BatchEdit> ReadEdit(QString* refusal) const;
  // Works the plan, the refusal and the preview out again.
  void Review();
  void ShowPreview();
  void OnApply();

  const ScriptDocument& m_document;
  std::shared_ptr<const LineNames> m_names;
  const QList<int> m_targets;

  std::vector<NumberField> m_numbers;
  QCheckBox* m_monsterUse = nullptr;
  QComboBox* m_monster = nullptr;
  QCheckBox* m_moveUse = nullptr;
  QLineEdit* m_moveX = nullptr;
  QLineEdit* m_moveY = nullptr;
  QLabel* m_refusalLabel = nullptr;
  QLabel* m_summary = nullptr;
  QTableWidget* m_preview = nullptr;
  QPushButton* m_apply = nullptr;

  BatchPlan m_plan;
  QString m_refusal;
};

}  // namespace mobloc
