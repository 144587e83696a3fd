#pragma once

#include <QStringView>

namespace mobloc {

class MapTable;
class MonsterTable;

// What the check reads from the tables, and the one place that names the tables' fields. The
// lines it reads by their own rules (script/line_rules.h).

// Record `row` (0-based; table slot row + 1) of the map table; its fields in place, valid for
// as long as the table is.
struct MapFacts {
  QStringView scriptName;
  QStringView maxX;
  QStringView maxY;
  QStringView pictureFile;
};
int MapCount(const MapTable& maps);
MapFacts MapAt(const MapTable& maps, int row);
QStringView MapScriptNameAt(const MapTable& maps, int row);

// Record `row` (0-based) of the monster table; its fields in place, valid for as long as
// the table is.
int MonsterCount(const MonsterTable& monsters);
QStringView MonsterIdAt(const MonsterTable& monsters, int row);
QStringView MonsterNameAt(const MonsterTable& monsters, int row);

}  // namespace mobloc
