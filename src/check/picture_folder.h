#pragma once

#include <QSet>
#include <QString>
#include <QStringView>

namespace mobloc {

// What the map window would find in the picture folder ("MAPDATA" below the working folder),
// read once when this is made: whether the folder is there, and the names it holds. The map
// window takes a map's picture from "MAPDATA/" and the table's picture file, with "\" read as
// "/"; without the folder it shows its pattern without a word, but with the folder and without
// the file it reports error 53.
class PictureFolder {
 public:
  // Lists `folder` (the picture folder itself) now.
  explicit PictureFolder(const QString& folder);

  // Whether the map window would report the picture `pictureFile` missing (error 53): the folder
  // it would be in is there, and the file is not. False without the folder (no message then),
  // and for a name that is there, whatever it is. Reads nothing from the disk for a plain file
  // name; one with a folder part is looked up on the disk.
  bool Lacks(QStringView pictureFile) const;

 private:
  QString m_folder;
  bool m_exists = false;
  QSet<QString> m_names;
};

}  // namespace mobloc
