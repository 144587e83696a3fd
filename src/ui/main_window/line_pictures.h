#pragma once

#include <QString>
#include <QStringList>

namespace mobloc {

class ListBox;
class ScriptStore;

// Which map pictures showing a data line would display, worked out without showing it: the
// picture list's item at the row that the map search finds in the map list for the line's
// map name. Nothing is selected or changed.

// Empty when `line` lies outside 0..Count-1, the line has no map name, or the search finds
// no map.
QString PictureOfLine(const ScriptStore& store, int line, const ListBox& mapList,
                      const ListBox& pictureList);

// The pictures of the data lines after and before `shownLine`, in that order, leaving out the
// picture list's selected item (the picture shown) and empty ones: what the next step either
// way would display.
QStringList NeighbourPictures(const ScriptStore& store, int shownLine, const ListBox& mapList,
                              const ListBox& pictureList);

}  // namespace mobloc
