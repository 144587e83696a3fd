#pragma once

#include "script/script_document.h"

#include <QList>
#include <QString>

#include <optional>

namespace mobloc {

class ScriptStore;

// One change made to many data lines at once. Each value that is set takes the place of the
// line's own; the move adds to X and Y. What is not set stays as the line holds it.
struct BatchEdit {
  std::optional<QString> placeCount;
  std::optional<QString> spawnInterval1;
  std::optional<QString> spawnInterval2;
  std::optional<QString> kindFlag;
  std::optional<QString> rangeX;
  std::optional<QString> rangeY;
  struct Monster {
    QString name;
    QString id;
  };
  std::optional<Monster> monster;
  struct Move {
    int dx = 0;
    int dy = 0;
  };
  std::optional<Move> move;

  // Whether the edit touches piece 4 (the monster or the Y range).
  bool SetsMonsterPart() const { return monster.has_value() || rangeY.has_value(); }
};

// What an edit makes of one line.
struct BatchLine {
  enum class Outcome {
    Changed,        // `line` is the new line
    Same,           // the edit gives the line it had
    NotNinePieces,  // the line has more or fewer than nine comma pieces
    NotFormShape,   // the edit sets the monster part, whose shape the form does not write
    NotWholePlace,  // the edit moves X and Y, which are not both whole numbers
  };
  Outcome outcome = Outcome::Same;
  QString line;
};

// The line `line` with `edit` made, joined as the update joins a line (ComposeSpawnLine, and
// ComposeMonsterPart with the Y range trimmed of spaces and the type word "monster" when the
// edit sets the monster or the Y range). Only a line of exactly nine comma pieces is changed:
// one of fewer has values the form would not show, one of more has pieces an update would drop.
BatchLine ApplyBatchEdit(const QString& line, const BatchEdit& edit);

// What an edit does to the lines in the slots `targets` of `store` (data lines, 0..Count-1), in
// their order: the new texts of the lines it changes, and how many it leaves as they are and why.
struct BatchPlan {
  QList<ScriptDocument::LineText> changes;
  int same = 0;
  int notNinePieces = 0;
  int notFormShape = 0;
  int notWholePlace = 0;
  // The slot of the first new line that code page 932 cannot hold, or -1: such a batch would
  // leave lines that no save can write.
  int firstUnencodable = -1;

  int LeftOut() const { return notNinePieces + notFormShape + notWholePlace; }
};
BatchPlan PlanBatch(const ScriptStore& store, const QList<int>& targets, const BatchEdit& edit);

}  // namespace mobloc
