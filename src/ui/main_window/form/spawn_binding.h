#pragma once

#include "script/spawn_fields.h"

#include <QString>

namespace mobloc {

struct Controls;

// The form's side of a data line: which box shows each of its values.

// Shows `line` in the form: parses it and writes each value into its box as soon as the parse
// delivers it, in SpawnValue order, so that each box's Change handling runs nested in the
// assignment, before the next value. Raises the parse's RuntimeError(9) at the first piece the
// line lacks; the boxes written before it keep their values, the others are left alone.
void ShowSpawnLine(const Controls& ui, const QString& line);

// The form as the two joins read it: each value from its box, except the monster's name and ID,
// which come from the selected entries of the monster name and ID lists (empty text for a list
// without a selection).
SpawnFields ReadJoinFields(const Controls& ui);

}  // namespace mobloc
