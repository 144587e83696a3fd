/*
 * Builds the window around the line table and wires its controls to the model and to the outside.
 * The filter box and the check box change the model, the model answers with a reset, and the reset
 * renews the count label here and the selection in the view. What the user does to a line leaves
 * as a signal that carries slots, because row numbers hold only until the next reset. Showing and
 * hiding the window switches the model's folding ahead on and off.
 */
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
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace mobloc {

namespace {

// What each column is made wide enough for, beside its heading: what it holds as a rule
// (five-digit numbers, seven-digit intervals, a map's script name, a name in Japanese).
struct ColumnWidth {
  int column;
  const char* sample;
};
// The constructor uses `column` both as the header section to size and as the index into
// LineTableHeadings(), so the headings must stand in the order of the column numbers. The samples
// are read as UTF-8.
constexpr ColumnWidth kColumnWidths[] = {
    {kMarkColumn, "●"},
    {kNumberColumn, "99999"},
    {kFileLineColumn, "99999"},
    {kMapColumn, "prt_fild01_0000"},
    {kMapNameColumn, "地下洞窟 地下１階"},
    {kXColumn, "9999"},
    {kYColumn, "9999"},
    {kRangeXColumn, "999"},
    {kRangeYColumn, "999"},
    {kMonsterColumn, "グリーンスライム亜種"},
    {kMonsterIdColumn, "9999"},
    {kCountColumn, "200"},
    {kInterval1Column, "8640000"},
    {kInterval2Column, "8640000"},
    {kKindColumn, "0"},
    {kFileTextColumn, "forest01,120,85,5,5 monster \"グリーンスライム\" 1001,10,60000,30000,0"},
    {kNowTextColumn, "forest01,120,85,5,5 monster \"グリーンスライム\" 1001,10,60000,30000,0"},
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
  m_filter->setAccessibleName(LineFilterName());
  m_filter->setAccessibleDescription(LineFilterHelp());
  m_filter->setClearButtonEnabled(true);
  m_changedOnly = new QCheckBox(ChangedOnlyCaption(), this);
  m_changedOnly->setObjectName(QStringLiteral("CheckChangedOnly"));

  m_model = new LinesModel(m_document, m_names, this);
  m_table = new LineTableView(this);
  m_table->setObjectName(QStringLiteral("GridLines"));
  m_table->setAccessibleName(LineTableTitle());
  // Comes before the sizing below: the header has no sections to resize until the view has its
  // model.
  m_table->SetLines(*m_model);
  // Turning sorting on sorts at once by the header's indicator. The view has set that to -1, which
  // LinesModel::sort takes as no sort, so the lines keep the store's order.
  m_table->setSortingEnabled(true);
  // Tab leaves the table: its cells are read, never edited.
  m_table->setTabKeyNavigation(false);
  const QFontMetrics cells = m_table->fontMetrics();
  QHeaderView* header = m_table->horizontalHeader();
  const QFontMetrics headings = header->fontMetrics();
  const QStringList titles = LineTableHeadings();
  // Padding around a cell's text; a heading has the sort indicator beside it too.
  const int padding = 2 * cells.averageCharWidth();
  int width = 0;
  for (const ColumnWidth& column : kColumnWidths) {
    // The wider of the sample and the heading wins. With an average character 7 pixels wide,
    // padding is 14: the sample gets 14 more pixels and the heading 28.
    const int size = std::max(cells.horizontalAdvance(QString::fromUtf8(column.sample)) + padding,
                              headings.horizontalAdvance(titles.at(column.column)) + 2 * padding);
    header->resizeSection(column.column, size);
    // The two text columns are sized as well, ready for when they are shown, but they start hidden
    // and do not count towards the window's width.
    width += column.column < kFileTextColumn ? size : 0;
  }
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
  // Both actions start disabled; whoever keeps the history enables them through UndoAction() and
  // RedoAction().
  m_undo->setEnabled(false);
  m_redo = new QAction(RedoCaption(), this);
  m_redo->setObjectName(QStringLiteral("actLineRedo"));
  m_redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  m_redo->setEnabled(false);
  // An action's shortcut works only once the action belongs to a widget; the tool buttons below
  // share the same two actions, so they follow their enabled state.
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
  // Wide enough for every column but the two of the changed lines' texts.
  const QMargins margins = layout->contentsMargins();
  resize(width + m_table->verticalScrollBar()->sizeHint().width() + 2 * m_table->frameWidth() +
             margins.left() + margins.right(),
         620);

  // Esc closes the window, as it closes a dialog.
  auto* close = new QShortcut(QKeySequence::Cancel, this);
  connect(close, &QShortcut::activated, this, &QWidget::close);

  connect(m_filter, &QLineEdit::textChanged, m_model, &LinesModel::SetFilter);
  connect(m_changedOnly, &QCheckBox::toggled, this, &LineTableWindow::OnChangedOnly);
  // Filter, switch, sort and document changes all end in a model reset, so this one connection
  // keeps the count right.
  connect(m_model, &QAbstractItemModel::modelReset, this, &LineTableWindow::ShowCount);
  // The row is turned into a slot at once, while the row numbers still fit what the user chose.
  connect(m_table, &LineTableView::rowChosen, this,
          [this](int row) { emit lineChosen(m_model->SlotAt(row)); });
  connect(m_batchButton, &QPushButton::clicked, this, &LineTableWindow::OnBatch);
  // The model filled its rows in its own constructor, before the connection above existed, so the
  // first count is set by hand.
  ShowCount();
}

LineTableWindow::~LineTableWindow() = default;

QString LineTableWindow::CountText() const {
  return m_count->text();
}

BatchDialog* LineTableWindow::Batch() const {
  const QList<BatchDialog*> dialogs = findChildren<BatchDialog*>();
  for (BatchDialog* dialog : dialogs) {
    // A closed dialog is deleted later, from the event loop, and is still a child until then; the
    // visibility test passes over it.
    if (dialog->isVisible()) {
      return dialog;
    }
  }
  return nullptr;
}

void LineTableWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Picks up where folding stopped: hiding the window stops the timer but keeps the lines folded
  // so far.
  m_model->SetFoldAhead(true);
}

void LineTableWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_model->SetFoldAhead(false);
}

void LineTableWindow::ShowCount() {
  // The total counts all data lines, the second number those that pass the filter and the switch.
  m_count->setText(LineCountText(m_model->Total(), m_model->rowCount()));
}

void LineTableWindow::OnChangedOnly(bool on) {
  m_model->SetChangedOnly(on);
  // The text in the file and now, side by side, for the changed lines.
  m_table->setColumnHidden(kFileTextColumn, !on);
  m_table->setColumnHidden(kNowTextColumn, !on);
}

void LineTableWindow::OnBatch() {
  // Without a selection the change is offered for all lines shown. The dialog is told which of the
  // two cases it has through `selected`.
  QList<int> targets = m_table->SelectedSlots();
  const bool selected = !targets.isEmpty();
  if (!selected) {
    const std::vector<int>& shown = m_model->ShownSlots();
    targets = QList<int>(shown.cbegin(), shown.cend());
    // ShownSlots follows the table's sort; sorting puts the slots in the store's order, as
    // SelectedSlots gives them. Rows showing slots 7, 2, 5 become 2, 5, 7.
    std::sort(targets.begin(), targets.end());
  }
  // Made a child of this window, which is how Batch() finds it.
  auto* dialog = new BatchDialog(m_document, m_names, std::move(targets), selected, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Nothing else changes the lines while the change is being made up.
  dialog->setWindowModality(Qt::ApplicationModal);
  // open() returns at once, so the result comes back through this signal. The step's name is made
  // from the number of lines changed.
  connect(dialog, &BatchDialog::applied, this,
          [this](const QList<ScriptDocument::LineText>& lines) {
            emit batchApplied(BatchStepName(static_cast<int>(lines.size())), lines);
          });
  dialog->open();
}

}  // namespace mobloc
