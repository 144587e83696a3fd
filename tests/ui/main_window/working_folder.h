#pragma once

#include "core/code_page.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace mobloc::test {

// A temporary working folder that is the current folder for the fixture's lifetime (the
// previous current folder comes back on destruction). Writes the reference tables and
// scripts as the program reads them: code page 932, CR LF after each line. A write that
// fails returns false (tests check with QVERIFY); a text without a code page 932 form
// fails too.
class WorkingFolder {
 public:
  WorkingFolder() : m_previous(QDir::currentPath()) {
    if (m_dir.isValid()) {
      m_entered = QDir::setCurrent(m_dir.path());
    }
  }
  ~WorkingFolder() { QDir::setCurrent(m_previous); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  bool IsValid() const { return m_dir.isValid() && m_entered; }
  QString Path() const { return m_dir.path(); }
  QString FilePath(const QString& name) const { return m_dir.filePath(name); }

  // Writes `lines` with CR LF after each (after the last too unless `finalLineEnd` is false).
  bool WriteLines(const QString& name, const QStringList& lines, bool finalLineEnd = true) const {
    QString text = lines.join(QStringLiteral("\r\n"));
    if (finalLineEnd && !lines.isEmpty()) {
      text += QStringLiteral("\r\n");
    }
    const std::optional<QByteArray> bytes = EncodeCp932(text);
    return bytes.has_value() && WriteBytes(name, *bytes);
  }

  bool WriteBytes(const QString& name, const QByteArray& bytes) const {
    QFile file(FilePath(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
  }

  // The two reference tables from records made with MapRecord / MonsterRecord.
  bool WriteMapTable(const QStringList& records) const {
    return WriteLines(QStringLiteral("mapnametable.dat"), records);
  }
  bool WriteMonsterTable(const QStringList& records) const {
    return WriteLines(QStringLiteral("mob_stat_db.txt"), records);
  }

  // A one-colour picture MAPDATA/<fileName>, in the format its suffix names.
  bool WritePicture(const QString& fileName, QSize size = QSize(40, 30),
                    QColor colour = QColor(40, 160, 60)) const {
    if (!QDir(m_dir.path()).mkpath(QStringLiteral("MAPDATA"))) {
      return false;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(FilePath(QStringLiteral("MAPDATA/") + fileName));
  }

  bool MakeFolder(const QString& name) const { return QDir(m_dir.path()).mkpath(name); }

  // One record line of each table.
  static QString MapRecord(const QString& scriptName, const QString& displayName,
                           const QString& pictureFile, const QString& maxX, const QString& maxY) {
    return QStringList{scriptName, displayName, pictureFile, maxX, maxY}.join(QLatin1Char(','));
  }
  // 29 fields: the ID, a sprite name, the monster's name, then numbers.
  static QString MonsterRecord(const QString& id, const QString& name) {
    QStringList fields{id, QStringLiteral("SPRITE_") + id, name};
    for (int i = 4; i <= 29; ++i) {
      fields.append(QString::number(i));
    }
    return fields.join(QLatin1Char(','));
  }

 private:
  QTemporaryDir m_dir;
  QString m_previous;
  bool m_entered = false;
};

}  // namespace mobloc::test
