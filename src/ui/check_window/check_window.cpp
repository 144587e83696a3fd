#include "ui/check_window/check_window.h"

#include "ui/check_window/findings_model.h"
#include "ui/check_window/findings_view.h"
#include "ui/dialogs/messages.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

namespace mobloc {

CheckWindow::CheckWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FrScriptCheck"));
  setWindowTitle(CheckWindowTitle());

  m_summary = new QLabel(this);
  m_summary->setObjectName(QStringLiteral("LabelCheckSummary"));
  m_summary->setTextFormat(Qt::PlainText);  // a file name is never read as markup

  m_model = new FindingsModel(this);
  m_table = new FindingsView(this);
  m_table->setObjectName(QStringLiteral("GridFindings"));
  m_table->setModel(m_model);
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
  header->resizeSection(FindingsModel::kMessage, 92 * metrics.averageCharWidth());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_summary);
  layout->addWidget(m_table, 1);
  resize(1100, 420);

  // Esc closes the window, as it closes a dialog.
  auto* close = new QShortcut(QKeySequence::Cancel, this);
  connect(close, &QShortcut::activated, this, &QWidget::close);

  connect(m_table, &FindingsView::rowChosen, this,
          [this](int row) { emit findingChosen(m_model->At(row).number); });
}

CheckWindow::~CheckWindow() = default;

void CheckWindow::ShowFindings(const QString& scriptName, QList<Finding> findings,
                               QList<QString> lineTexts) {
  // The table view keeps its scroll position across the model's reset.
  m_model->SetFindings(std::move(findings), std::move(lineTexts));
  m_summary->setText(CheckSummary(scriptName, m_model->ErrorCount(), m_model->WarningCount()));
  m_table->setAccessibleDescription(m_summary->text());
}

QString CheckWindow::SummaryText() const {
  return m_summary->text();
}

}  // namespace mobloc
