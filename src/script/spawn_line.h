#pragma once

#include "script/spawn_fields.h"

#include <QString>

#include <functional>

namespace mobloc {

// Splits a data line (without its line break) into its values, by the rules of
// script/line_rules.h: a line has nine comma pieces; piece 4 holds the Y range, TAB,
// "monster", TAB, the quoted monster name, a space and the monster ID.
//
// Each value goes to `deliver` as soon as it is known, in SpawnValue order. Pieces are
// needed in this order: piece 4, then pieces 0, 1, 2, 3, 5, 6, 7, 8, 4, then the text of
// piece 4 before its first "m" (absent when piece 4 is empty). At the first piece that
// does not exist the parse throws RuntimeError(9); the values delivered before it stand
// and none after it is delivered. An exception thrown by `deliver` propagates unchanged.
void ParseSpawnLine(const QString& line,
                    const std::function<void(SpawnValue, const QString&)>& deliver);

// The same parse into `fields` (monsterName is left alone). Returns how many values were
// delivered: 12 for a complete line, fewer when the parse stopped; never throws error 9.
int ParseSpawnLine(const QString& line, SpawnFields& fields);

}  // namespace mobloc
