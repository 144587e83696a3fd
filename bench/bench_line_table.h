#pragma once

#include "bench_report.h"

#include <QList>
#include <QString>

namespace mobloc::bench {

// Rows 9a to 9g: the line table window ("行の一覧") on the 9,999-line script with the full
// tables: opening and painting it, one keystroke in its filter box, a batch change of every
// line and its undo with the check window and the overlay open; `folder` is the generated
// working folder, the current folder while it runs.
void MeasureLineTable(QList<Row>& rows, const QString& folder);

// Row 9h: the memory that the open table adds to the editor, measured in a process of its own.
void MeasureLineTableMemory(QList<Row>& rows, const QString& folder);

// The child process of row 9h ("--line-table-memory-child FOLDER"): prints the kilobytes of
// resident memory that opening the table window and filtering and sorting its lines added.
int LineTableMemoryChild(const QString& folder);

}  // namespace mobloc::bench
