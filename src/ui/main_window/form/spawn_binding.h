#pragma once

#include "script/spawn_fields.h"

#include <QString>

#include <array>

class QLineEdit;

namespace mobloc {

class ListBox;
struct Controls;

// The form's side of a data line: the box that shows each of its values, and the two monster
// lists that the joins read the monster from. Shared by the concerns that show a line or make
// one (navigation, field editing, the new placement).
struct SpawnForm {
  QLineEdit* mapNameBox = nullptr;
  QLineEdit* spawnXBox = nullptr;
  QLineEdit* spawnYBox = nullptr;
  QLineEdit* rangeXBox = nullptr;
  QLineEdit* rangeYBox = nullptr;
  QLineEdit* countBox = nullptr;
  QLineEdit* interval1Box = nullptr;
  QLineEdit* interval2Box = nullptr;
  QLineEdit* kindFlagBox = nullptr;
  QLineEdit* monsterPartBox = nullptr;  // read-only
  QLineEdit* monsterIdBox = nullptr;
  QLineEdit* typeWordBox = nullptr;  // read-only
  ListBox* monsterNameList = nullptr;
  ListBox* monsterIdList = nullptr;

  // The eight field boxes that the field check makes numbers of, in the order of the form's
  // control array: X, Y, X range, Y range, count, the two intervals, the kind flag.
  std::array<QLineEdit*, 8> FieldBoxes() const {
    return {spawnXBox, spawnYBox,    rangeXBox,    rangeYBox,
            countBox,  interval1Box, interval2Box, kindFlagBox};
  }
};

// The spawn form among the window's controls.
SpawnForm SpawnFormOf(const Controls& ui);

// Shows `line` in the form: parses it and writes each value into its box as soon as the parse
// delivers it, in SpawnValue order, so that each box's Change handling runs nested in the
// assignment, before the next value. Stops at the first piece the line lacks: the boxes written
// before it keep their values, the others are left alone. Returns how many values it wrote, in
// SpawnValue order (kSpawnValueCount for a complete line).
int ShowSpawnLine(const SpawnForm& form, const QString& line);

// The form as the two joins read it: each value from its box, except the monster's name and ID,
// which come from the selected entries of the monster name and ID lists (empty text for a list
// without a selection).
SpawnFields ReadJoinFields(const SpawnForm& form);

}  // namespace mobloc
