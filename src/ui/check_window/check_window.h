#pragma once

#include "check/script_check.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QRadioButton;

namespace mobloc {

class FindingsFilter;
class FindingsModel;
class FindingsView;

// The script check window (objectName "FrScriptCheck", caption "スクリプト検査"): a separate,
// non-modal top-level window that lists the findings of a check, one a row, below a line that
// names the script and counts its errors and warnings, or says that there are none. Three
// options above the table show all findings, the errors only or the warnings only; a click on
// a column's heading sorts by it; Ctrl+C copies the selected rows as "SCRIPT:LINE: error:
// MESSAGE" lines, as the command line's check prints them.
//
// Choosing a row (a press, a key that moves to it, Enter) reports the finding's line through
// findingChosen with its number as the line list shows it; the window changes nothing
// outside itself. Esc closes it. Without a parent it is owned by whoever made it.
class CheckWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CheckWindow(QWidget* parent = nullptr);
  ~CheckWindow() override;

  // How the new findings take the place of the old ones.
  enum class Place {
    Fresh,  // another check (another script): no row current
    Kept,   // the same check again: the current finding stays current, and where it is gone
            // (mended), the row that now stands in its place, the next one, becomes current
  };
  // Shows the findings of the script `scriptName` (its file name) in place of the ones shown;
  // `lineTexts[k]` is the text of the line of findings[k]. The table keeps its scroll
  // position as far as the new rows reach. Making a row current here chooses nothing.
  void ShowFindings(const QString& scriptName, QList<Finding> findings, QList<QString> lineTexts,
                    Place place = Place::Fresh);

  // What it shows, for a look from outside: every finding in the check's order, and the rows
  // as the table shows them.
  const FindingsModel& Findings() const { return *m_model; }
  const FindingsFilter& Shown() const { return *m_filter; }
  QString SummaryText() const;
  FindingsView* Table() const { return m_table; }
  // The selected rows as Ctrl+C copies them, in the table's order.
  QString SelectedRowsText() const;

 signals:
  void findingChosen(int number);

 private:
  void OnFilterChosen();
  // The finding of the table's row `row`.
  const Finding& FindingAt(int row) const;

  FindingsModel* m_model = nullptr;
  FindingsFilter* m_filter = nullptr;
  FindingsView* m_table = nullptr;
  QLabel* m_summary = nullptr;
  QRadioButton* m_all = nullptr;
  QRadioButton* m_errorsOnly = nullptr;
  QRadioButton* m_warningsOnly = nullptr;
  QString m_scriptName;
};

}  // namespace mobloc
