#pragma once

#include "core/text_column.h"
#include "ui/widgets/list_contents.h"

#include <QStringList>

#include <memory>

namespace mobloc {

class ExactIndex;

// A list of texts held as one column, shared with whoever gave it (a shared table's column read
// in place, as a rule, which keeps the table alive with the model) rather than copied, row by
// row or at all. Several views may show it at once,
// each with its current row of its own. The exact search answers from an index of the texts, which
// any change of them makes stale.
class TextListModel : public ListContents {
  Q_OBJECT

 public:
  explicit TextListModel(QObject* parent = nullptr);
  // Waits for a background build of the index to stop.
  ~TextListModel() override;

  // Replaces the texts: a model reset, which leaves the views showing it without a current
  // row or a selection and emits no change of their current rows.
  void SetTexts(const TextColumn& texts);
  void SetTexts(const QStringList& texts) { SetTexts(TextColumn(texts)); }

  // Builds the exact-match index of the texts on a worker thread, so that the first search
  // need not; a search that comes sooner waits for it. Until the texts change.
  void BuildIndexInBackground();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QString TextAt(int row) const override;
  int FindExact(const QString& text) override;
  void Clear() override;

 private:
  TextColumn m_texts;
  std::unique_ptr<ExactIndex> m_index;
};

}  // namespace mobloc
