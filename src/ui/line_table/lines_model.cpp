/*
 * Turns the document's lines into table rows, going through slots: m_rows maps a row to its slot
 * and m_rowOfSlot maps back. Rebuild makes both anew from the store, the changed-only switch, the
 * filter and the sort, and everything that alters what is shown ends there. Display texts are
 * split from the line whenever they are asked for, while filter and sort read folded texts cached
 * by slot in m_folded. That cache is filled on demand by FoldedOf, or ahead of need by FoldSome on
 * a timer, and a changed line has to be forgotten before the next Rebuild reads it.
 */
#include "ui/line_table/lines_model.h"

#include "check/check_messages.h"
#include "core/number_text.h"
#include "script/line_rules.h"
#include "script/script_document.h"
#include "ui/dialogs/line_table_texts.h"
#include "ui/line_table/line_names.h"

#include <QColor>

#include <algorithm>
#include <utility>

namespace mobloc {

namespace {

// Between two values of a folded line: no text of a line holds it, and folding keeps it.
constexpr char16_t kValueSeparator = u'\x1f';

// How many lines one turn of the event loop folds ahead: a few milliseconds' work.
constexpr int kFoldStretch = 500;

// How much of a line a cell shows; its tooltip shows more.
constexpr qsizetype kShownLineLength = 200;
constexpr qsizetype kTooltipLineLength = 2000;

// The mark of a changed line stands out.
const QColor kMarkColour(176, 0, 0);

// For values known to be zero or more: -1 would become a huge index, so RowOf tests the sign
// first.
std::size_t Index(int i) {
  return static_cast<std::size_t>(i);
}

// The string borrows the view's characters instead of copying them, which is enough for the length
// of the call.
std::optional<double> NumberOf(QStringView text) {
  return ParseNumber(QString::fromRawData(text.data(), text.size()));
}

// The value columns of a line whose text stands in the map column alone.
std::array<QString, kValueColumnCount> WholeLine(const QString& line) {
  std::array<QString, kValueColumnCount> values;
  values[Index(kMapColumn - kFirstValueColumn)] = line;
  return values;
}

}  // namespace

LinesModel::LinesModel(const ScriptDocument& document, std::shared_ptr<const LineNames> names,
                       QObject* parent)
    : QAbstractTableModel(parent),
      m_document(document),
      m_names(std::move(names)),
      m_headings(LineTableHeadings()) {
  // A single shot with no delay fires once when the event loop next comes round; FoldSome asks for
  // the next one itself, so input is handled between stretches.
  m_foldTimer.setSingleShot(true);
  m_foldTimer.setInterval(0);
  connect(&m_foldTimer, &QTimer::timeout, this, &LinesModel::FoldSome);
  connect(&m_document, &ScriptDocument::reloaded, this, [this] {
    m_folded.clear();
    FoldAgainFrom(0);
    Rebuild();
  });
  connect(&m_document, &ScriptDocument::linesChanged, this, [this](int first, int last) {
    // The old folded texts must go before Rebuild, which may filter or sort by them. Lines outside
    // the range keep theirs.
    Forget(first, last);
    FoldAgainFrom(first);
    Rebuild();
  });
  // A save to the script's own file gives its lines new numbers in the file and clears every
  // mark; a copy elsewhere changes nothing shown here.
  connect(&m_document, &ScriptDocument::saved, this, [this](const QString& path) {
    if (path == m_document.CurrentPath()) {
      Rebuild();
    }
  });
  Rebuild();
}

LinesModel::~LinesModel() = default;

// Also serves to start the timer again: FoldSome and FoldAgainFrom call it with the present
// setting, and it does nothing more once all lines are folded.
void LinesModel::SetFoldAhead(bool on) {
  m_foldAhead = on;
  if (on && !AllFolded()) {
    m_foldTimer.start();
  } else if (!on) {
    m_foldTimer.stop();
  }
}

bool LinesModel::AllFolded() const {
  // Goes by m_foldNext alone. Lines that a filter or a sort has folded beyond it do not count
  // until FoldSome has passed them.
  return m_foldNext >= m_document.Count();
}

void LinesModel::FoldAgainFrom(int slot) {
  // Moves back, not forward: with m_foldNext at 1500, a change at slot 700 gives 700, and one at
  // slot 2000 leaves 1500.
  m_foldNext = std::min(m_foldNext, std::max(slot, 0));
  SetFoldAhead(m_foldAhead);
}

void LinesModel::FoldSome() {
  // With 1200 lines the turns cover slots 0-499, 500-999 and 1000-1199, and then the timer rests.
  const int end = std::min(m_foldNext + kFoldStretch, m_document.Count());
  for (; m_foldNext < end; ++m_foldNext) {
    // Called for its effect on the cache; a line already folded costs only the look.
    FoldedOf(m_foldNext);
  }
  SetFoldAhead(m_foldAhead);
}

void LinesModel::SetFilter(const QString& query) {
  m_filter = LineFilter(query);
  Rebuild();
}

void LinesModel::SetChangedOnly(bool on) {
  m_changedOnly = on;
  Rebuild();
}

int LinesModel::Total() const {
  return m_document.Count();
}

int LinesModel::RowOf(int slot) const {
  // Slots out of range are allowed and give -1; the view passes -1 when it had no current line.
  return slot >= 0 && Index(slot) < m_rowOfSlot.size() ? m_rowOfSlot[Index(slot)] : -1;
}

std::optional<std::array<QString, kValueColumnCount>> LinesModel::ValuesOf(
    const QString& line) const {
  const LineValues values(line);
  if (values.CountAll() != kLinePieceCount) {
    return std::nullopt;
  }
  const auto piece = [&values](LinePiece i) { return values.Piece(i).toString(); };
  const QStringView id = values.MonsterId();
  const int monsterRow = m_names->MonsterRow(id);
  QString monster;
  // The monster table's name comes first, then the name quoted in the line; with neither, the cell
  // is empty.
  if (monsterRow >= 0) {
    monster = m_names->MonsterName(monsterRow);
  } else if (const std::optional<QStringView> quoted = values.QuotedName()) {
    monster = quoted->toString();
  }
  const std::optional<QStringView> rangeY = values.RangeY();
  // The order here must match the value columns from kFirstValueColumn on, since DisplayOf and
  // FoldedOf's readers find a value by its column's offset.
  return std::array<QString, kValueColumnCount>{
      piece(kMapNamePiece),
      m_names->MapDisplayName(values.Piece(kMapNamePiece)),
      piece(kSpawnXPiece),
      piece(kSpawnYPiece),
      piece(kRangeXPiece),
      rangeY ? rangeY->toString() : QString(),
      monster,
      id.toString(),
      piece(kPlaceCountPiece),
      piece(kInterval1Piece),
      piece(kInterval2Piece),
      piece(kKindFlagPiece),
  };
}

const LinesModel::Folded& LinesModel::FoldedOf(int slot) const {
  // Growing the vector moves the entries but not the characters their strings hold, so the views
  // SortRows has taken of earlier lines stay good while later ones are folded. A reference to an
  // entry does not outlast the growth.
  if (m_folded.size() <= Index(slot)) {
    m_folded.resize(Index(slot) + 1);
  }
  Folded& folded = m_folded[Index(slot)];
  if (folded.made) {
    return folded;
  }
  const QString& line = m_document.Store().LineText(slot);
  const std::array<QString, kValueColumnCount> values = ValuesOf(line).value_or(WholeLine(line));
  // One string and one folding a line: most lines are ASCII, which folds at once.
  QString joined;
  // Starts with one separator per value, so the reserve fits the joined text exactly.
  qsizetype length = kValueColumnCount;
  for (const QString& value : values) {
    length += value.size();
  }
  joined.reserve(length);
  for (const QString& value : values) {
    joined += value;
    joined += QChar(kValueSeparator);
  }
  folded.text = LineFilter::Fold(joined);
  std::size_t k = 0;
  folded.starts[0] = 0;
  // The starts are looked up in the folded text, so a value may change its length in folding. The
  // values "ab", "" and "c" begin at 0, 3 and 4, and the start after them is 6, one past the last
  // separator.
  for (qsizetype at = 0; at < folded.text.size() && k < kValueColumnCount; ++at) {
    if (folded.text[at] == QChar(kValueSeparator)) {
      folded.starts[++k] = at + 1;
    }
  }
  folded.made = true;
  return folded;
}

// The cells are views into `digits` and the cached text. `digits` must outlive them, and a second
// call with the same array spoils the number cells of the first.
LineFilter::Cells LinesModel::CellsOf(int slot, std::array<QString, 2>& digits) const {
  LineFilter::Cells cells;
  digits[0] = QString::number(slot + 1);
  const int fileLine = m_document.Store().FileLine(slot);
  digits[1] = fileLine > 0 ? QString::number(fileLine) : QString();
  cells[Index(kNumberColumn - kFirstFilterColumn)] = digits[0];
  cells[Index(kFileLineColumn - kFirstFilterColumn)] = digits[1];
  const Folded& folded = FoldedOf(slot);
  for (int k = 0; k < kValueColumnCount; ++k) {
    const qsizetype start = folded.starts[Index(k)];
    // Leaves out the separator: starts 0 and 3 give the two characters at 0 and 1, starts 3 and 4
    // an empty value.
    const qsizetype end = folded.starts[Index(k + 1)] - 1;
    cells[Index(kFirstValueColumn - kFirstFilterColumn + k)] =
        QStringView(folded.text).sliced(start, end - start);
  }
  return cells;
}

void LinesModel::Forget(int first, int last) {
  // Slots past the end of m_folded have not been folded yet, so there is nothing to forget.
  for (int slot = std::max(first, 0); slot <= last && Index(slot) < m_folded.size(); ++slot) {
    m_folded[Index(slot)] = Folded();
  }
}

void LinesModel::Rebuild() {
  // Has to come before m_rows changes: on this signal the view reads the slots of its selected
  // rows from the old m_rows.
  beginResetModel();
  const ScriptStore& store = m_document.Store();
  const int count = m_document.Count();
  std::vector<int> rows;
  rows.reserve(Index(count));
  std::array<QString, 2> digits;
  for (int slot = 0; slot < count; ++slot) {
    // Tested before the filter, so that lines the switch drops need no folding.
    if (m_changedOnly && !store.IsChanged(slot)) {
      continue;
    }
    if (!m_filter.IsEmpty() && !m_filter.Matches(CellsOf(slot, digits))) {
      continue;
    }
    rows.push_back(slot);
  }
  if (m_sortColumn >= 0) {
    SortRows(rows);
  }
  m_rows = std::move(rows);
  // The inverse of m_rows: with five lines and rows showing slots 4 and 1, it becomes -1, 1, -1,
  // -1, 0.
  m_rowOfSlot.assign(Index(count), -1);
  m_rowsWithoutValues.clear();
  for (std::size_t row = 0; row < m_rows.size(); ++row) {
    const int slot = m_rows[row];
    m_rowOfSlot[Index(slot)] = static_cast<int>(row);
    if (LineValues(store.LineText(slot)).CountAll() != kLinePieceCount) {
      m_rowsWithoutValues.append(static_cast<int>(row));
    }
  }
  endResetModel();
}

void LinesModel::sort(int column, Qt::SortOrder order) {
  // A column of -1 means no sort and brings back the store's order.
  m_sortColumn = column;
  m_sortOrder = order;
  Rebuild();
}

void LinesModel::SortRows(std::vector<int>& rows) const {
  const ScriptStore& store = m_document.Store();
  const int column = m_sortColumn;
  struct Key {
    std::optional<double> number;
    QString text;
  };
  // Keys are worked out once per shown line, not in each comparison. They are indexed by slot,
  // hence the size of the whole document even when few rows are shown.
  std::vector<Key> keys(Index(m_document.Count()));
  std::array<QString, 2> digits;
  for (const int slot : rows) {
    Key& key = keys[Index(slot)];
    switch (column) {
      case kMarkColumn:
        key.number = store.IsChanged(slot) ? 1 : 0;
        break;
      case kNumberColumn:
        key.number = slot + 1;
        break;
      case kFileLineColumn:
        key.number = store.FileLine(slot);
        break;
      case kFileTextColumn:
        key.text = store.BaselineText(slot);
        break;
      case kNowTextColumn:
        key.text = store.LineText(slot);
        break;
      default: {
        // The folded cell, read in place: the folded lines stay as they are while rows sort.
        const QStringView cell = CellsOf(slot, digits)[Index(column - kFirstFilterColumn)];
        if (IsNumericColumn(column)) {
          key.number = NumberOf(cell);
        } else {
          key.text = QString::fromRawData(cell.data(), cell.size());
        }
      }
    }
  }
  const bool descending = m_sortOrder == Qt::DescendingOrder;
  const bool numeric = IsNumericColumn(column) || column == kMarkColumn;
  // A cell with no number in a column of numbers, or no text, comes after the others in either
  // order; equal keys keep the lines' order.
  const auto missing = [numeric](const Key& key) {
    return numeric ? !key.number.has_value() : key.text.isEmpty();
  };
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const Key& ka = keys[Index(a)];
    const Key& kb = keys[Index(b)];
    if (missing(ka) || missing(kb)) {
      // Two missing keys compare as equal, which the sort needs for a consistent order and which
      // keeps them in the lines' order.
      return !missing(ka) && missing(kb);
    }
    int order = 0;
    if (numeric) {
      order = *ka.number < *kb.number ? -1 : (*kb.number < *ka.number ? 1 : 0);
    } else {
      order = QStringView(ka.text).compare(kb.text);
    }
    // Descending turns the comparison round instead of reversing the result, so ties stay in
    // place: the values 5, none, 9, 5 in slots 0 to 3 come out as slots 2, 0, 3, 1.
    return descending ? order > 0 : order < 0;
  });
}

int LinesModel::rowCount(const QModelIndex& parent) const {
  // A table has no rows below a cell, so a valid parent gets 0.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int LinesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kLineColumnCount;
}

QVariant LinesModel::DisplayOf(int slot, int column) const {
  const ScriptStore& store = m_document.Store();
  switch (column) {
    case kMarkColumn:
      return store.IsChanged(slot) ? ChangedLineMark() : QString();
    case kNumberColumn:
      return slot + 1;
    case kFileLineColumn: {
      const int fileLine = store.FileLine(slot);
      return fileLine > 0 ? QVariant(fileLine) : QVariant(QString());
    }
    case kFileTextColumn:
      return check_messages::Shown(store.BaselineText(slot), kShownLineLength);
    case kNowTextColumn:
      return check_messages::Shown(store.LineText(slot), kShownLineLength);
    default:
      break;
  }
  const QString& line = store.LineText(slot);
  // Split again at each request; the cached texts are folded and not fit to show.
  const std::optional<std::array<QString, kValueColumnCount>> values = ValuesOf(line);
  if (!values) {
    // Tabs and control characters made visible, as the check window shows a line.
    return column == kMapColumn ? check_messages::Shown(line, kShownLineLength) : QString();
  }
  return (*values)[Index(column - kFirstValueColumn)];
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
  // Guards SlotAt, which does not check its row.
  if (!index.isValid() || Index(index.row()) >= m_rows.size()) {
    return {};
  }
  const int slot = SlotAt(index.row());
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return DisplayOf(slot, column);
    case Qt::ToolTipRole: {
      const ScriptStore& store = m_document.Store();
      if (column == kMarkColumn) {
        return store.IsChanged(slot) ? ChangedMarkToolTip() : QString();
      }
      if (column == kFileTextColumn) {
        return check_messages::Shown(store.BaselineText(slot), kTooltipLineLength);
      }
      // The map column has a tooltip only where it stands for a whole unsplit line, which the cell
      // may have cut short.
      if (column == kNowTextColumn || (column == kMapColumn && !ValuesOf(store.LineText(slot)))) {
        return check_messages::Shown(store.LineText(slot), kTooltipLineLength);
      }
      return {};
    }
    case Qt::TextAlignmentRole:
      if (column == kMarkColumn) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
      }
      if (IsNumericColumn(column)) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
      }
      return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ForegroundRole:
      return column == kMarkColumn ? QVariant(kMarkColour) : QVariant();
    default:
      return {};
  }
}

QVariant LinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    // Row headings are left to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return section >= 0 && section < m_headings.size() ? QVariant(m_headings.at(section))
                                                     : QVariant();
}

}  // namespace mobloc
