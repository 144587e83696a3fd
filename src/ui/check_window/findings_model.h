#pragma once

#include "check/script_check.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace mobloc {

// The findings of one check as a table: one row a finding, in the check's order, with the
// line's number in the line list, its line in the file (empty for none), the kind of finding,
// the message and the line's text. The cells' texts are made when they are drawn, so showing
// thousands of findings costs little more than keeping them.
class FindingsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kNumber, kFileLine, kSeverity, kMessage, kLineText, kColumnCount };
  // How much of a line its cell shows; the tooltip shows more.
  static constexpr qsizetype kShownLineLength = 200;
  static constexpr qsizetype kTooltipLineLength = 2000;

  explicit FindingsModel(QObject* parent = nullptr);

  // Shows `findings` instead of what was shown (a model reset); `lineTexts[k]` is the text of
  // the line of findings[k], and missing texts count as empty.
  void SetFindings(QList<Finding> findings, QList<QString> lineTexts);

  int ErrorCount() const { return m_errors; }
  int WarningCount() const { return static_cast<int>(m_findings.size()) - m_errors; }
  // Row `row`, 0 <= row < rowCount().
  const Finding& At(int row) const { return m_findings.at(row); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QString LineText(int row) const;

  QList<Finding> m_findings;
  QList<QString> m_lineTexts;
  int m_errors = 0;
};

}  // namespace mobloc
