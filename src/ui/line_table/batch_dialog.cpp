/*
 * Lets the user describe one change to many script lines and see its effect before applying it. An
 * edit of a field that alters its value, or a change of the document's lines, runs Review:
 * ReadEdit turns the ticked fields into a BatchEdit or a refusal, PlanBatch works out the new
 * lines, and ShowPreview displays them. The plan and the refusal kept as members are the state
 * that the preview, the apply button and OnApply share. The document is only read here; OnApply
 * closes the dialog and hands the planned texts on through the applied signal.
 */
#include "ui/line_table/batch_dialog.h"

#include "check/check_messages.h"
#include "script/line_rules.h"
#include "script/spawn_compose.h"
#include "ui/dialogs/line_table_texts.h"
#include "ui/line_table/line_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace mobloc {

namespace {

// How many changed lines the preview lists; the summary counts the rest.
constexpr int kPreviewLines = 50;
// How much of a line a preview cell shows.
constexpr qsizetype kPreviewLineLength = 120;
// The most a move may shift X or Y, and the widest range: the form's boxes take three digits.
constexpr int kMostMove = 999;
constexpr int kMostRange = 999;

// A whole number within least..most as typed: full-width digits and spaces around it are
// taken, a fraction or anything else is not.
std::optional<int> WholeIn(const QString& typed, int least, int most) {
  // NFKC turns full-width digits into ASCII ones, so the checks below need to know only '0' to
  // '9'; a typed "１２" reads as 12.
  const QString text = typed.normalized(QString::NormalizationForm_KC).trimmed();
  const qsizetype start = text.startsWith(u'-') ? 1 : 0;
  // An empty text and a lone minus sign are refused. At most nine digits pass, leading zeros
  // included, so toInt() below cannot overflow: 999999999 still fits a 32-bit int.
  if (text.size() == start || text.size() - start > 9) {
    return std::nullopt;
  }
  // A second minus sign, a plus sign, a decimal point or a space inside the number fails here, so
  // toInt() sees digits with at most one leading minus.
  for (qsizetype i = start; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') {
      return std::nullopt;
    }
  }
  const int value = text.toInt();
  if (value < least || value > most) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Builds the widgets first and connects them last, so that filling them does not run Review
// half-way; Review reads widgets that must all exist by then. The list of targets is kept in the
// dialog and stays fixed while it is open.
BatchDialog::BatchDialog(const ScriptDocument& document, std::shared_ptr<const LineNames> names,
                         QList<int> targets, bool selected, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_names(std::move(names)),
      m_targets(std::move(targets)) {
  setObjectName(QStringLiteral("FrBatchChange"));
  setWindowTitle(BatchDialogTitle());

  auto* target = new QLabel(selected ? BatchTargetSelected(static_cast<int>(m_targets.size()))
                                     : BatchTargetShown(static_cast<int>(m_targets.size())),
                            this);
  target->setObjectName(QStringLiteral("LabelBatchTarget"));

  auto* fields = new QGridLayout;
  // The order of these calls is the row order on screen and the order in which ReadEdit looks for
  // a value to refuse.
  AddNumberField(BatchField::Count, 0, kMaxPlaceCount, "Count");
  AddNumberField(BatchField::Interval1, 0, kMaxSpawnInterval, "Interval1");
  AddNumberField(BatchField::Interval2, 0, kMaxSpawnInterval, "Interval2");
  AddNumberField(BatchField::Kind, 0, kMaxKindFlag, "Kind");
  AddNumberField(BatchField::RangeX, 0, kMostRange, "RangeX");
  AddNumberField(BatchField::RangeY, 0, kMostRange, "RangeY");
  int row = static_cast<int>(m_numbers.size());
  // The boxes are as wide as their longest value, the hints beside them.
  const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("86400000000"));
  for (std::size_t i = 0; i < m_numbers.size(); ++i) {
    const NumberField& number = m_numbers[i];
    const int at = static_cast<int>(i);
    number.value->setFixedWidth(boxWidth);
    fields->addWidget(number.use, at, 0);
    fields->addWidget(number.value, at, 1);
    fields->addWidget(new QLabel(BatchRangeHint(number.least, number.most), this), at, 2);
  }
  fields->setColumnStretch(3, 1);

  m_monsterUse = new QCheckBox(BatchFieldName(BatchField::Monster), this);
  m_monsterUse->setObjectName(QStringLiteral("CheckBatchMonster"));
  m_monster = new QComboBox(this);
  m_monster->setObjectName(QStringLiteral("ComboBatchMonster"));
  // Measuring thousands of items would slow the dialog's opening.
  m_monster->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_monster->setMinimumContentsLength(28);
  QStringList monsters;
  monsters.reserve(m_names->MonsterCount());
  // Items are added in table row order, so the combo box's index is the monster's row; ReadEdit
  // passes it straight to MonsterName and MonsterId.
  for (int i = 0; i < m_names->MonsterCount(); ++i) {
    monsters.append(BatchMonsterItem(m_names->MonsterId(i), m_names->MonsterName(i)));
  }
  m_monster->addItems(monsters);
  fields->addWidget(m_monsterUse, row, 0);
  fields->addWidget(m_monster, row++, 1, 1, 3, Qt::AlignLeft);

  m_moveUse = new QCheckBox(BatchMoveLabel(), this);
  m_moveUse->setObjectName(QStringLiteral("CheckBatchMove"));
  m_moveX = new QLineEdit(QStringLiteral("0"), this);
  m_moveX->setObjectName(QStringLiteral("TextBatchMoveX"));
  m_moveY = new QLineEdit(QStringLiteral("0"), this);
  m_moveY->setObjectName(QStringLiteral("TextBatchMoveY"));
  m_moveX->setFixedWidth(boxWidth / 2);
  m_moveY->setFixedWidth(boxWidth / 2);
  auto* move = new QHBoxLayout;
  move->addWidget(new QLabel(BatchMoveXLabel(), this));
  move->addWidget(m_moveX);
  move->addWidget(new QLabel(BatchMoveYLabel(), this));
  move->addWidget(m_moveY);
  move->addWidget(new QLabel(BatchRangeHint(-kMostMove, kMostMove), this));
  move->addStretch(1);
  fields->addWidget(m_moveUse, row, 0);
  fields->addLayout(move, row++, 1, 1, 3);

  m_refusalLabel = new QLabel(this);
  m_refusalLabel->setObjectName(QStringLiteral("LabelBatchRefusal"));
  m_refusalLabel->setTextFormat(Qt::PlainText);
  m_refusalLabel->setWordWrap(true);
  m_refusalLabel->setStyleSheet(QStringLiteral("color: #b00000"));
  m_summary = new QLabel(this);
  m_summary->setObjectName(QStringLiteral("LabelBatchSummary"));
  m_summary->setTextFormat(Qt::PlainText);

  m_preview = new QTableWidget(0, 3, this);
  m_preview->setObjectName(QStringLiteral("GridBatchPreview"));
  m_preview->setHorizontalHeaderLabels(
      {BatchPreviewHeadings(0), BatchPreviewHeadings(1), BatchPreviewHeadings(2)});
  m_preview->verticalHeader()->hide();
  m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_preview->setWordWrap(false);
  m_preview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_preview->verticalHeader()->setDefaultSectionSize(m_preview->fontMetrics().height() + 6);
  // The number as wide as it needs, the old and the new line sharing the rest.
  m_preview->setColumnWidth(0, m_preview->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                                   3 * m_preview->fontMetrics().averageCharWidth());
  m_preview->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_preview->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

  auto* buttons = new QDialogButtonBox(this);
  m_apply = buttons->addButton(BatchApplyCaption(), QDialogButtonBox::AcceptRole);
  m_apply->setObjectName(QStringLiteral("CommandBatchApply"));
  QPushButton* cancel = buttons->addButton(BatchCancelCaption(), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("CommandBatchCancel"));
  connect(m_apply, &QPushButton::clicked, this, &BatchDialog::OnApply);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(target);
  layout->addLayout(fields);
  layout->addWidget(m_refusalLabel);
  layout->addWidget(m_summary);
  layout->addWidget(m_preview, 1);
  layout->addWidget(buttons);
  resize(980, 620);

  // Typing into a field, or choosing a monster, means changing it.
  for (const NumberField& number : m_numbers) {
    QCheckBox* use = number.use;
    // textEdited comes only from the user's typing, while textChanged comes from setText() too.
    // Ticking the box runs Review through toggled; typing beside a box already ticked runs it
    // through textChanged.
    connect(number.value, &QLineEdit::textEdited, use, [use] { use->setChecked(true); });
    connect(number.value, &QLineEdit::textChanged, this, &BatchDialog::Review);
    connect(use, &QCheckBox::toggled, this, &BatchDialog::Review);
  }
  for (QLineEdit* box : {m_moveX, m_moveY}) {
    connect(box, &QLineEdit::textEdited, m_moveUse, [this] { m_moveUse->setChecked(true); });
    connect(box, &QLineEdit::textChanged, this, &BatchDialog::Review);
  }
  connect(m_moveUse, &QCheckBox::toggled, this, &BatchDialog::Review);
  // activated comes from the user's choice even when the item stays the same, so picking the
  // monster already shown also ticks the box.
  connect(m_monster, &QComboBox::activated, m_monsterUse,
          [this] { m_monsterUse->setChecked(true); });
  connect(m_monster, &QComboBox::currentIndexChanged, this, &BatchDialog::Review);
  connect(m_monsterUse, &QCheckBox::toggled, this, &BatchDialog::Review);
  // The plan is worked out from the store's present lines, so a changed line makes it out of date.
  connect(&m_document, &ScriptDocument::linesChanged, this, &BatchDialog::Review);
  // The targets are slots in the document as it was when the dialog opened; a reload may put other
  // lines there, so the dialog closes.
  connect(&m_document, &ScriptDocument::reloaded, this, &QDialog::reject);
  // No signal has run Review yet, so this first call sets the hint, the empty preview and the
  // disabled apply button.
  Review();
  m_numbers.front().value->setFocus();
}

BatchDialog::~BatchDialog() = default;

// Creates the check box and the text box of one number field. The dialog owns both as their
// parent; the NumberField in m_numbers holds plain pointers to them. The name only completes the
// object names: "Count" gives CheckBatchCount and TextBatchCount.
void BatchDialog::AddNumberField(BatchField field, int least, int most, const char* name) {
  NumberField number{field, least, most};
  number.use = new QCheckBox(BatchFieldName(field), this);
  number.use->setObjectName(QStringLiteral("CheckBatch") + QString::fromLatin1(name));
  number.value = new QLineEdit(this);
  number.value->setObjectName(QStringLiteral("TextBatch") + QString::fromLatin1(name));
  m_numbers.push_back(number);
}

QString BatchDialog::Refusal() const {
  return m_refusal;
}

// Unticked fields are skipped whatever they contain. Checks run in the order number fields,
// monster, move, and the first that fails fills the refusal and ends the reading, so a returned
// edit has at least one part and no refused one.
std::optional<BatchEdit> BatchDialog::ReadEdit(QString* refusal) const {
  BatchEdit edit;
  bool any = false;
  for (const NumberField& number : m_numbers) {
    if (!number.use->isChecked()) {
      continue;
    }
    any = true;
    const std::optional<int> value = WholeIn(number.value->text(), number.least, number.most);
    if (!value) {
      *refusal = number.field == BatchField::Kind
                     ? BatchKindRefused()
                     : BatchNotWholeInRange(number.field, number.least, number.most);
      return std::nullopt;
    }
    // The text is made again from the number, so what was typed as " 007" goes into the edit as
    // "7".
    const QString text = QString::number(*value);
    switch (number.field) {
      case BatchField::Count:
        edit.placeCount = text;
        break;
      case BatchField::Interval1:
        edit.spawnInterval1 = text;
        break;
      case BatchField::Interval2:
        edit.spawnInterval2 = text;
        break;
      case BatchField::Kind:
        edit.kindFlag = text;
        break;
      case BatchField::RangeX:
        edit.rangeX = text;
        break;
      default:
        edit.rangeY = text;
        break;
    }
  }
  if (m_monsterUse->isChecked()) {
    any = true;
    const int row = m_monster->currentIndex();
    if (row < 0) {
      *refusal = BatchNoMonster();
      return std::nullopt;
    }
    const QString name = m_names->MonsterName(row);
    const QString id = m_names->MonsterId(row);
    if (!MonsterNameFitsLine(name)) {
      *refusal = BatchMonsterNameBreaksLine(name);
      return std::nullopt;
    }
    // The line's ID is read as its last characters: another length reads as another ID.
    if (id.size() != kMonsterIdLength) {
      *refusal = BatchMonsterIdMisread(id, static_cast<int>(kMonsterIdLength));
      return std::nullopt;
    }
    edit.monster = BatchEdit::Monster{name, id};
  }
  if (m_moveUse->isChecked()) {
    any = true;
    const std::optional<int> dx = WholeIn(m_moveX->text(), -kMostMove, kMostMove);
    const std::optional<int> dy = WholeIn(m_moveY->text(), -kMostMove, kMostMove);
    // One message covers both boxes and names the first at fault: a valid X means that Y is wrong,
    // and when both are wrong X is named.
    if (!dx || !dy) {
      *refusal =
          BatchNotWholeInRange(dx ? BatchField::MoveY : BatchField::MoveX, -kMostMove, kMostMove);
      return std::nullopt;
    }
    edit.move = BatchEdit::Move{*dx, *dy};
  }
  if (!any) {
    *refusal = BatchNothingChosen();
    return std::nullopt;
  }
  return edit;
}

void BatchDialog::Review() {
  m_refusal.clear();
  const std::optional<BatchEdit> edit = ReadEdit(&m_refusal);
  // Without an edit the plan is emptied, so an earlier plan cannot outlive the fields it came
  // from.
  m_plan = edit ? PlanBatch(m_document.Store(), m_targets, *edit) : BatchPlan();
  if (edit && m_plan.firstUnencodable >= 0) {
    m_refusal = BatchUnencodable(m_plan.firstUnencodable + 1);
  }
  // Nothing chosen yet is what the dialog starts with: a hint, not a refusal in red.
  const bool hint = m_refusal == BatchNothingChosen();
  m_refusalLabel->setText(hint ? QString() : m_refusal);
  m_refusalLabel->setVisible(!m_refusal.isEmpty() && !hint);
  m_apply->setEnabled(m_refusal.isEmpty() && !m_plan.changes.isEmpty());
  ShowPreview();
}

// Shows one of three states: the hint alone while nothing is chosen, nothing while a refusal
// stands, or the counts and the first changed lines.
void BatchDialog::ShowPreview() {
  QStringList summary;
  if (m_refusal == BatchNothingChosen()) {
    summary.append(m_refusal);
  } else if (m_refusal.isEmpty()) {
    summary.append(m_plan.changes.isEmpty()
                       ? BatchNoChanges()
                       : BatchChanges(static_cast<int>(m_plan.changes.size())));
    if (m_plan.same > 0) {
      summary.append(BatchSame(m_plan.same));
    }
    if (m_plan.notNinePieces > 0) {
      summary.append(BatchLeftOutPieces(m_plan.notNinePieces));
    }
    if (m_plan.notFormShape > 0) {
      summary.append(BatchLeftOutShape(m_plan.notFormShape));
    }
    if (m_plan.notWholePlace > 0) {
      summary.append(BatchLeftOutPlace(m_plan.notWholePlace));
    }
    // With 73 changes the table lists 50 and this line speaks for the other 23; with 50 or fewer
    // it is left out.
    const qsizetype more = m_plan.changes.size() - kPreviewLines;
    if (more > 0) {
      summary.append(BatchPreviewMore(static_cast<int>(more)));
    }
  }
  m_summary->setText(summary.join(QStringLiteral("\n")));

  const int shown =
      m_refusal.isEmpty()
          ? static_cast<int>(std::min<qsizetype>(m_plan.changes.size(), kPreviewLines))
          : 0;
  m_preview->setRowCount(shown);
  for (int row = 0; row < shown; ++row) {
    const ScriptDocument::LineText& change = m_plan.changes.at(row);
    const QString cells[] = {
        QString::number(change.index + 1),
        check_messages::Shown(m_document.Store().LineText(change.index), kPreviewLineLength),
        check_messages::Shown(change.text, kPreviewLineLength)};
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      item->setToolTip(cells[column]);
      if (column == 0) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      m_preview->setItem(row, column, item);
    }
  }
}

// Disconnecting the document also drops the connection that closes the dialog on a reload, so
// nothing the receivers of applied do to the document calls back into this dialog.
void BatchDialog::OnApply() {
  // The plan follows every change of the fields and the lines, so it is the one shown.
  if (!m_refusal.isEmpty() || m_plan.changes.isEmpty()) {
    return;
  }
  // The lines the change makes are no reason to work the plan out again.
  disconnect(&m_document, nullptr, this, nullptr);
  // A list of its own, independent of m_plan, goes to the receivers. The dialog is closed before
  // the signal, so they run with it already hidden.
  const QList<ScriptDocument::LineText> changes = m_plan.changes;
  accept();
  emit applied(changes);
}

}  // namespace mobloc
