/*
 * Parses a stored line, looks its map name up in the map list and reads the picture list at the
 * same row, so the two lists must match row for row.
 */
#include "ui/main_window/line_pictures.h"

#include "script/script_store.h"
#include "script/spawn_fields.h"
#include "script/spawn_line.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/list_contents.h"

namespace mobloc {

QString PictureOfLine(const ScriptStore& store, int line, const ListBox& mapList,
                      const ListBox& pictureList) {
  if (line < 0 || line >= store.Count()) {
    return {};
  }
  SpawnFields fields;
  if (ParseSpawnLine(store.LineText(line), fields) == 0) {
    return {};
  }
  return pictureList.ItemText(mapList.Contents().FindExact(fields.mapName));
}

QStringList NeighbourPictures(const ScriptStore& store, int shownLine, const ListBox& mapList,
                              const ListBox& pictureList) {
  const QString shown = pictureList.ItemText(pictureList.CurrentRow());
  QStringList pictures;
  for (const int line : {shownLine + 1, shownLine - 1}) {
    const QString picture = PictureOfLine(store, line, mapList, pictureList);
    if (!picture.isEmpty() && picture != shown && !pictures.contains(picture)) {
      pictures.append(picture);
    }
  }
  return pictures;
}

}  // namespace mobloc
