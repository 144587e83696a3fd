#pragma once

#include <QList>
#include <QString>

class QTextStream;

namespace mobloc::bench {

// One row of the result table. A limit below zero is absent; a row without any limit is
// shown for information and neither passes nor fails.
struct Row {
  QString id;
  QString name;
  double value = 0.0;
  QString unit = QStringLiteral("ms");
  QString baselineName;  // what the baseline measures; empty when there is none
  double baseline = -1.0;
  double ratioLimit = -1.0;     // value / baseline must not exceed it
  double absoluteLimit = -1.0;  // value must stay below it
};

Row MakeRow(const QString& id, const QString& name, double value,
            const QString& unit = QStringLiteral("ms"));

// Every limit of the row is met.
bool Passes(const Row& row);

// Prints the rows as one Markdown table: value, baseline, ratio, target and PASS / FAIL.
void PrintTable(const QList<Row>& rows, QTextStream& out);

}  // namespace mobloc::bench
