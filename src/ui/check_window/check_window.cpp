/*
 * Builds the window that lists a check's findings and passes the user's choices on. Findings go
 * from ShowFindings into the model, through the filter that sorts and hides rows, and on to the
 * table. Row numbers that come from the table are therefore rows of the filter, and FindingAt maps
 * them back before a finding is read. The radio buttons change just the filter, so the model keeps
 * the full list and the summary counts stay the same whichever option is on.
 */
#include "ui/check_window/check_window.h"

#include "check/check_messages.h"
#include "ui/check_window/findings_filter.h"
#include "ui/check_window/findings_model.h"
#include "ui/check_window/findings_view.h"
#include "ui/dialogs/messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include <utility>

namespace mobloc {

// Qt::Window keeps this a window of its own even when it has a parent, which then only owns it.
CheckWindow::CheckWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FrScriptCheck"));
  setWindowTitle(CheckWindowTitle());

  m_summary = new QLabel(this);
  m_summary->setObjectName(QStringLiteral("LabelCheckSummary"));
  m_summary->setTextFormat(Qt::PlainText);  // a file name is never read as markup

  m_model = new FindingsModel(this);
  m_filter = new FindingsFilter(this);
  m_filter->setSourceModel(m_model);
  m_table = new FindingsView(this);
  m_table->setObjectName(QStringLiteral("GridFindings"));
  // The columns come from the model, so this has to precede the resizeSection calls below: a
  // header without sections ignores them.
  m_table->setModel(m_filter);

  // Which findings the table shows.
  const QStringList filters = CheckFilterCaptions();
  m_all = new QRadioButton(filters.value(0), this);
  m_all->setObjectName(QStringLiteral("OptionAllFindings"));
  m_errorsOnly = new QRadioButton(filters.value(1), this);
  m_errorsOnly->setObjectName(QStringLiteral("OptionErrorsOnly"));
  m_warningsOnly = new QRadioButton(filters.value(2), this);
  m_warningsOnly->setObjectName(QStringLiteral("OptionWarningsOnly"));
  // Checked before the signals are connected, so OnFilterChosen does not run here. The filter
  // starts without a severity, which already shows all rows.
  m_all->setChecked(true);
  auto* group = new QButtonGroup(this);
  for (QRadioButton* option : {m_all, m_errorsOnly, m_warningsOnly}) {
    group->addButton(option);
    // Choosing another option toggles two buttons, the old one off and the new one on. Acting on
    // the second alone filters the rows once.
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (on) {
        OnFilterChosen();
      }
    });
  }
  // Read aloud by the window's title; the summary line above it describes it.
  m_table->setAccessibleName(CheckWindowTitle());

  // The number columns fit five digits, the kind its longer word; the message gets room for
  // most messages and the line's text the rest.
  const QFontMetrics metrics = m_table->fontMetrics();
  const int padding = 3 * metrics.averageCharWidth();
  QHeaderView* header = m_table->horizontalHeader();
  const int number = metrics.horizontalAdvance(QStringLiteral("00000")) + padding;
  header->resizeSection(FindingsModel::kNumber, number);
  header->resizeSection(FindingsModel::kFileLine, number);
  header->resizeSection(FindingsModel::kSeverity,
                        qMax(metrics.horizontalAdvance(CheckErrorWord()),
                             metrics.horizontalAdvance(CheckWarningWord())) +
                            2 * padding);
  // The last column gets no width here, since FindingsView stretches it over what is left.
  header->resizeSection(FindingsModel::kMessage, 92 * metrics.averageCharWidth());

  auto* top = new QHBoxLayout;
  top->addWidget(m_summary, 1);
  top->addWidget(m_all);
  top->addWidget(m_errorsOnly);
  top->addWidget(m_warningsOnly);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_table, 1);
  resize(1100, 420);

  // Esc closes the window, as it closes a dialog.
  auto* close = new QShortcut(QKeySequence::Cancel, this);
  connect(close, &QShortcut::activated, this, &QWidget::close);

  // Sorting and filtering move rows about, so the signal carries the finding's own number, not its
  // row.
  connect(m_table, &FindingsView::rowChosen, this,
          [this](int row) { emit findingChosen(FindingAt(row).number); });
  connect(m_table, &FindingsView::copyWanted, this,
          [this] { QApplication::clipboard()->setText(SelectedRowsText()); });
}

CheckWindow::~CheckWindow() = default;

// With a warning in model row 0, an error in row 1 and errors only shown, table row 0 maps to
// model row 1. The row must exist in the table: an invalid index maps to row -1, which At does not
// accept. The reference points into the model's list and ends with the next SetFindings.
const Finding& CheckWindow::FindingAt(int row) const {
  return m_model->At(m_filter->mapToSource(m_filter->index(row, 0)).row());
}

void CheckWindow::ShowFindings(const QString& scriptName, QList<Finding> findings,
                               QList<QString> lineTexts, Place place) {
  // The finding the user stands on, and where.
  const int currentRow = m_table->currentIndex().row();
  // A copy, because SetFindings replaces the list that a reference from FindingAt would point
  // into.
  std::optional<Finding> current;
  if (place == Place::Kept && currentRow >= 0) {
    current = FindingAt(currentRow);
  }
  m_scriptName = scriptName;
  // The table view keeps its scroll position across the model's reset.
  m_model->SetFindings(std::move(findings), std::move(lineTexts));
  if (current) {
    // The fallback when the finding is gone is the same row, or the last one if the table got
    // shorter: from row 4 with three rows left it is row 2. With no rows left it is -1, which
    // PlaceCurrentRow takes as none.
    int row = std::min(currentRow, m_filter->rowCount() - 1);
    for (int r = 0; r < m_filter->rowCount(); ++r) {
      const Finding& shown = FindingAt(r);
      // The file line and the line's text are not compared, so a finding is still recognised after
      // these change. The first match in the table's present order wins.
      if (shown.number == current->number && shown.kind == current->kind &&
          shown.message == current->message) {
        row = r;
        break;
      }
    }
    m_table->PlaceCurrentRow(row);
  }
  // Set after the model has the new findings, since the counts are read from it.
  m_summary->setText(CheckSummary(scriptName, m_model->ErrorCount(), m_model->WarningCount()));
  m_table->setAccessibleDescription(m_summary->text());
}

QString CheckWindow::SummaryText() const {
  return m_summary->text();
}

void CheckWindow::OnFilterChosen() {
  m_filter->ShowOnly(m_errorsOnly->isChecked()     ? std::optional(Severity::Error)
                     : m_warningsOnly->isChecked() ? std::optional(Severity::Warning)
                                                   : std::nullopt);
}

QString CheckWindow::SelectedRowsText() const {
  QList<int> rows;
  for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
    rows.append(index.row());
  }
  // The selection model gives the rows in no promised order, so they are sorted to follow the
  // table.
  std::sort(rows.begin(), rows.end());
  QString text;
  for (const int row : rows) {
    // Each finding becomes one line that ends in a newline, the last one too. With no row selected
    // the text stays empty.
    const Finding& finding = FindingAt(row);
    text += check_messages::Shown(m_scriptName, m_scriptName.size()) + u':' +
            QString::number(finding.fileLine) +
            (finding.severity == Severity::Error ? QStringLiteral(": error: ")
                                                 : QStringLiteral(": warning: ")) +
            finding.message + u'\n';
  }
  return text;
}

}  // namespace mobloc
