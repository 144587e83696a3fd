/*
 * Turns measurements into rows, judges them and prints them as a table. MakeRow leaves the
 * baseline and both limits at their absent defaults, so a caller sets those on the returned row
 * before passing it on. PrintTable shows "info" for a row without limits and otherwise takes the
 * verdict from Passes, which compares the unrounded values.
 */
#include "bench_report.h"

#include <QTextStream>

namespace mobloc::bench {

namespace {

// The unrounded value picks the precision: 9.87 gives "9.87", 12.34 gives "12.3", but 9.996 gives
// "10.00".
QString Number(double value) {
  return QString::number(value, 'f', value < 10.0 ? 2 : 1);
}

bool HasLimit(const Row& row) {
  return row.ratioLimit >= 0.0 || row.absoluteLimit >= 0.0;
}

QString TargetText(const Row& row) {
  QStringList parts;
  if (row.absoluteLimit >= 0.0) {
    parts.append(QStringLiteral("< ") + QString::number(row.absoluteLimit) + QLatin1Char(' ') +
                 row.unit);
  }
  if (row.ratioLimit >= 0.0) {
    parts.append(QStringLiteral("≤ ") + QString::number(row.ratioLimit) + QStringLiteral(" ×"));
  }
  return parts.isEmpty() ? QStringLiteral("–") : parts.join(QStringLiteral(" and "));
}

}  // namespace

Row MakeRow(const QString& id, const QString& name, double value, const QString& unit) {
  Row row;
  row.id = id;
  row.name = name;
  row.value = value;
  row.unit = unit;
  return row;
}

bool Passes(const Row& row) {
  // Written as a negated "less than" so that a NaN value fails, as does one equal to the limit.
  if (row.absoluteLimit >= 0.0 && !(row.value < row.absoluteLimit)) {
    return false;
  }
  // A ratio limit without a positive baseline fails the row; testing the baseline first also
  // avoids dividing by zero.
  if (row.ratioLimit >= 0.0 &&
      !(row.baseline > 0.0 && row.value / row.baseline <= row.ratioLimit)) {
    return false;
  }
  return true;
}

void PrintTable(const QList<Row>& rows, QTextStream& out) {
  out << "| # | Measurement | Result | Baseline | Ratio | Target | |\n";
  out << "|---|---|--:|---|--:|---|---|\n";
  for (const Row& row : rows) {
    const bool hasBaseline = row.baseline > 0.0;
    out << "| " << row.id << " | " << row.name << " | " << Number(row.value) << ' ' << row.unit
        << " | "
        << (hasBaseline ? row.baselineName + QLatin1Char(' ') + Number(row.baseline) +
                              QLatin1Char(' ') + row.unit
                        : QStringLiteral("–"))
        << " | "
        << (hasBaseline ? QString::number(row.value / row.baseline, 'f', 2) + QStringLiteral(" ×")
                        : QStringLiteral("–"))
        << " | " << TargetText(row) << " | "
        << (HasLimit(row) ? (Passes(row) ? QStringLiteral("PASS") : QStringLiteral("FAIL"))
                          : QStringLiteral("info"))
        << " |\n";
  }
}

}  // namespace mobloc::bench
