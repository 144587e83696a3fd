/*
 * Serves one check's findings to the table as cells that are worked out on request from two
 * parallel lists, the findings and the texts of their lines. SetFindings replaces both within a
 * model reset and counts the errors at the same time. The rows keep the order they came in;
 * sorting and hiding happen in the filter above this model, which reads the severity and the
 * display values from here.
 */
#include "ui/check_window/findings_model.h"

#include "check/check_messages.h"
#include "ui/dialogs/messages.h"

#include <QColor>

#include <algorithm>
#include <utility>

namespace mobloc {

namespace {

// Errors stand out from warnings in the kind column.
const QColor kErrorColour(176, 0, 0);

}  // namespace

FindingsModel::FindingsModel(QObject* parent) : QAbstractTableModel(parent) {}

void FindingsModel::SetFindings(QList<Finding> findings, QList<QString> lineTexts) {
  // Views and the filter drop their indexes on the reset, so both lists and the count must change
  // between the two calls, or a reader could see new findings with old texts.
  beginResetModel();
  m_findings = std::move(findings);
  m_lineTexts = std::move(lineTexts);
  // Counted once here. WarningCount is the rest, so a finding that is not an error counts as a
  // warning.
  m_errors =
      static_cast<int>(std::count_if(m_findings.cbegin(), m_findings.cend(), [](const Finding& f) {
        return f.severity == Severity::Error;
      }));
  endResetModel();
}

// The list of texts may be shorter than the findings. Rows past its end get an empty text.
QString FindingsModel::LineText(int row) const {
  return row < m_lineTexts.size() ? m_lineTexts.at(row) : QString();
}

// A valid parent is a cell, and cells have no rows beneath them in a flat table.
int FindingsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_findings.size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_findings.size()) {
    return {};
  }
  const Finding& finding = m_findings.at(index.row());
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      switch (column) {
        case kNumber:
          // Returned as a number, not as text, because the filter sorts by this value: 9 comes
          // before 10, while the text "10" would come before "9".
          return finding.number;
        case kFileLine:
          // A line of 0 or less means that the finding has none in the file, and the cell stays
          // empty.
          return finding.fileLine > 0 ? QVariant(finding.fileLine) : QVariant(QString());
        case kSeverity:
          return finding.severity == Severity::Error ? CheckErrorWord() : CheckWarningWord();
        case kMessage:
          return finding.message;
        case kLineText:
          // Tabs and control characters made visible, as the messages quote a value.
          return check_messages::Shown(LineText(index.row()), kShownLineLength);
        default:
          return {};
      }
    case Qt::ToolTipRole:
      // The cell may cut the message to the column's width, so the tooltip repeats it whole.
      if (column == kMessage) {
        return finding.message;
      }
      if (column == kLineText) {
        return check_messages::Shown(LineText(index.row()), kTooltipLineLength);
      }
      return {};
    case Qt::TextAlignmentRole:
      if (column == kNumber || column == kFileLine) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
      }
      return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ForegroundRole:
      if (column == kSeverity && finding.severity == Severity::Error) {
        return kErrorColour;
      }
      return {};
    default:
      return {};
  }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const QStringList headings = CheckColumnHeadings();
  // The number of headings comes from the texts, not from kColumnCount, so the section is checked
  // against the list itself.
  return section >= 0 && section < headings.size() ? QVariant(headings.at(section)) : QVariant();
}

}  // namespace mobloc
