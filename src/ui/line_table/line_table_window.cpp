#include "ui/line_table/line_table_window.h"

#include "ui/dialogs/line_table_texts.h"
#include "ui/line_table/batch_dialog.h"
#include "ui/line_table/line_table_view.h"
#include "ui/line_table/lines_model.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace mobloc {

namespace {

// The widths of the columns, in average characters: room for what a column holds as a rule
// (five-digit numbers, a map's script name, a display name of Japanese characters).
struct ColumnWidth {
  int column;
  int characters;
};
constexpr ColumnWidth kColumnWidths[] = {
    {kMarkColumn, 4},       {kNumberColumn, 7},     {kFileLineColumn, 7},  {kMapColumn, 16},
    {kMapNameColumn, 18},   {kXColumn, 6},          {kYColumn, 6},         {kRangeXColumn, 7},
    {kRangeYColumn, 7},     {kMonsterColumn, 22},   {kMonsterIdColumn, 7}, {kCountColumn, 7},
    {kInterval1Column, 10}, {kInterval2Column, 10}, {kKindColumn, 6},      {kFileTextColumn, 60},
};

}  // namespace

LineTableWindow::LineTableWindow(const ScriptDocument& document,
                                 std::shared_ptr<const LineNames> names, QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(document), m_names(std::move(names)) {
  setObjectName(QStringLiteral("FrLineTable"));
  setWindowTitle(LineTableTitle());

  m_filter = new QLineEdit(this);
  m_filter->setObjectName(QStringLiteral("TextLineFilter"));
  m_filter->setPlaceholderText(LineFilterPlaceholder());
  m_filter->setToolTip(LineFilterHelp());
  m_filter->setAccessibleName(LineFilterPlaceholder());
  m_filter->setClearButtonEnabled(true);
  m_changedOnly = new QCheckBox(ChangedOnlyCaption(), this);
  m_changedOnly->setObjectName(QStringLiteral("CheckChangedOnly"));

  m_model = new LinesModel(m_document, m_names, this);
  m_table = new LineTableView(this);
  m_table->setObjectName(QStringLiteral("GridLines"));
  m_table->setAccessibleName(LineTableTitle());
  m_table->SetLines(*m_model);
  m_table->setSortingEnabled(true);
  const int character = m_table->fontMetrics().averageCharWidth();
  QHeaderView* header = m_table->horizontalHeader();
  for (const ColumnWidth& width : kColumnWidths) {
    header->resizeSection(width.column, width.characters * character);
  }
  header->setStretchLastSection(true);
  m_table->setColumnHidden(kFileTextColumn, true);
  m_table->setColumnHidden(kNowTextColumn, true);

  m_count = new QLabel(this);
  m_count->setObjectName(QStringLiteral("LabelLineCount"));
  m_batchButton = new QPushButton(BatchButtonCaption(), this);
  m_batchButton->setObjectName(QStringLiteral("CommandBatch"));

  // The script's history while this window is active; in the filter box the box's own undo
  // takes the keys first.
  m_undo = new QAction(UndoCaption(), this);
  m_undo->setObjectName(QStringLiteral("actLineUndo"));
  m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  m_undo->setEnabled(false);
  m_redo = new QAction(RedoCaption(), this);
  m_redo->setObjectName(QStringLiteral("actLineRedo"));
  m_redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  m_redo->setEnabled(false);
  addAction(m_undo);
  addAction(m_redo);
  auto* undoButton = new QToolButton(this);
  undoButton->setObjectName(QStringLiteral("CommandUndo"));
  undoButton->setDefaultAction(m_undo);
  auto* redoButton = new QToolButton(this);
  redoButton->setObjectName(QStringLiteral("CommandRedo"));
  redoButton->setDefaultAction(m_redo);

  auto* top = new QHBoxLayout;
  top->addWidget(m_filter, 1);
  top->addWidget(m_changedOnly);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_count, 1);
  bottom->addWidget(m_batchButton);
  bottom->addWidget(undoButton);
  bottom->addWidget(redoButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_table, 1);
  layout->addLayout(bottom);
  resize(1240, 620);

  // Esc closes the window, as it closes a dialog.
  auto* close = new QShortcut(QKeySequence::Cancel, this);
  connect(close, &QShortcut::activated, this, &QWidget::close);

  connect(m_filter, &QLineEdit::textChanged, m_model, &LinesModel::SetFilter);
  connect(m_changedOnly, &QCheckBox::toggled, this, &LineTableWindow::OnChangedOnly);
  connect(m_model, &QAbstractItemModel::modelReset, this, &LineTableWindow::ShowCount);
  connect(m_table, &LineTableView::rowChosen, this,
          [this](int row) { emit lineChosen(m_model->SlotAt(row)); });
  connect(m_batchButton, &QPushButton::clicked, this, &LineTableWindow::OnBatch);
  ShowCount();
}

LineTableWindow::~LineTableWindow() = default;

QString LineTableWindow::CountText() const {
  return m_count->text();
}

BatchDialog* LineTableWindow::Batch() const {
  const QList<BatchDialog*> dialogs = findChildren<BatchDialog*>();
  for (BatchDialog* dialog : dialogs) {
    if (dialog->isVisible()) {
      return dialog;
    }
  }
  return nullptr;
}

void LineTableWindow::ShowCount() {
  m_count->setText(LineCountText(m_model->Total(), m_model->rowCount()));
}

void LineTableWindow::OnChangedOnly(bool on) {
  m_model->SetChangedOnly(on);
  // The text in the file and now, side by side, for the changed lines.
  m_table->setColumnHidden(kFileTextColumn, !on);
  m_table->setColumnHidden(kNowTextColumn, !on);
}

void LineTableWindow::OnBatch() {
  QList<int> targets = m_table->SelectedSlots();
  const bool selected = !targets.isEmpty();
  if (!selected) {
    const std::vector<int>& shown = m_model->ShownSlots();
    targets = QList<int>(shown.cbegin(), shown.cend());
    std::sort(targets.begin(), targets.end());
  }
  auto* dialog = new BatchDialog(m_document, m_names, std::move(targets), selected, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Nothing else changes the lines while the change is being made up.
  dialog->setWindowModality(Qt::ApplicationModal);
  connect(dialog, &BatchDialog::applied, this,
          [this](const QList<ScriptDocument::LineText>& lines) {
            emit batchApplied(BatchStepName(static_cast<int>(lines.size())), lines);
          });
  dialog->open();
}

}  // namespace mobloc
