/*
 * Tells whether a picture file is missing, from a listing taken once for bare names and from the
 * disk for names with a folder part.
 */
#include "check/picture_folder.h"

#include <QDir>
#include <QFileInfo>

namespace mobloc {

PictureFolder::PictureFolder(const QString& folder) : m_folder(folder) {
  const QDir dir(folder);
  m_exists = dir.exists();
  if (m_exists) {
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    m_names = QSet<QString>(names.cbegin(), names.cend());
  }
}

bool PictureFolder::Lacks(QStringView pictureFile) const {
  if (!m_exists) {
    return false;
  }
  QString relative = pictureFile.toString();
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!relative.contains(QLatin1Char('/'))) {
    return !relative.isEmpty() && !m_names.contains(relative);
  }
  const QFileInfo file(QDir(m_folder).filePath(relative));
  // exists() follows links, so a dangling link needs isSymLink() to count as there; for bare names
  // the listing's System flag includes it.
  return file.dir().exists() && !file.exists() && !file.isSymLink();
}

}  // namespace mobloc
