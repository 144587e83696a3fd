#pragma once

#include "check/finding_kinds.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

namespace mobloc {

// The suppression comments of a script's file: a comment line (one that starts with "/")
//   // mobloc-check: disable-next-line KIND[,KIND...] [-- why]
// leaves the findings of those kinds out on the line that follows it in the file. The kinds are
// the names of FindingKind, separated by commas or spaces; what follows " --" is the reason,
// for the reader. The store drops comment lines, so no directive is ever a data line itself.
struct Suppressions {
  // The kinds left out on each file line (1 for the first line) that has some.
  QHash<int, FindingKinds> byLine;
  // A comment that starts with "mobloc-check:" but names no kind, an unknown kind, or says
  // something else: the file line and the message for it.
  struct Fault {
    int fileLine = 0;
    QString message;
  };
  QList<Fault> faults;
};

// Reads the suppression comments of `file` (a script's bytes, lines counted as the store counts
// them: CR LF, LF and CR each end one). Costs one search of the bytes when there are none.
Suppressions ReadSuppressions(QByteArrayView file);

}  // namespace mobloc
