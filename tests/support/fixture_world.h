#pragma once

#include "support/working_folder.h"

#include <QString>
#include <QStringList>

// The one set of reference tables and script lines that every window test works with, so that
// a map, a monster or a line means the same thing in every test:
//
//   maps      forest01   "迷いの森"  forest01.png   400 x 300
//             port_town  "港町"      port_town.bmp  200 x 200
//             cave_b1    "地下洞窟"  cave_b1.png    150 x 150
//   monsters  1001 "スライム", 1002 "Forest Rat", 1003 "洞窟コウモリ"
//
// A test that needs something the world lacks (a repeated name, an empty table, a table of
// a given size) writes its own tables, from these records where it can.
namespace mobloc::test::world {

// The records of the two tables, in the order above.
QStringList MapRecords();
QStringList MonsterRecords();

// Writes both tables into `folder`; false when a file could not be written.
bool WriteTables(const WorkingFolder& folder, const QStringList& maps = MapRecords(),
                 const QStringList& monsters = MonsterRecords());

// Data line i: forest01 at X i, Y i + 1, monster 1001 or 1002 by parity, so that every line
// and every X differs from the others.
QString DataLine(int i);
QStringList DataLines(int count);

// The worked example: forest01, 120, 85, ranges 5 and 5, スライム 1001, 10 monsters,
// intervals 60000 and 30000, kind 0.
QString WorkedExample();
// A placement on the second map: port_town, 10, 20, ranges 1 and 2, Forest Rat 1002,
// 5 monsters, intervals 300000 and 150000, kind 1.
QString PortTownPlacement();

}  // namespace mobloc::test::world
