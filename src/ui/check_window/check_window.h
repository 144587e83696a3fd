#pragma once

#include "check/script_check.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace mobloc {

class FindingsModel;
class FindingsView;

// The script check window (objectName "FrScriptCheck", caption "スクリプト検査"): a separate,
// non-modal top-level window that lists the findings of a check, one a row, below a line that
// names the script and counts its errors and warnings, or says that there are none.
//
// Choosing a row (a press, a key that moves to it, Enter) reports the finding's line through
// findingChosen with its number as the line list shows it; the window changes nothing
// outside itself. Esc closes it. Without a parent it is owned by whoever made it.
class CheckWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CheckWindow(QWidget* parent = nullptr);
  ~CheckWindow() override;

  // Shows the findings of the script `scriptName` (its file name) in place of the ones shown;
  // `lineTexts[k]` is the text of the line of findings[k]. The table keeps its scroll
  // position as far as the new rows reach, and has no row chosen.
  void ShowFindings(const QString& scriptName, QList<Finding> findings, QList<QString> lineTexts);

  // What it shows, for a look from outside.
  const FindingsModel& Findings() const { return *m_model; }
  QString SummaryText() const;
  FindingsView* Table() const { return m_table; }

 signals:
  void findingChosen(int number);

 private:
  FindingsModel* m_model = nullptr;
  FindingsView* m_table = nullptr;
  QLabel* m_summary = nullptr;
};

}  // namespace mobloc
