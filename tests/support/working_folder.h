#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace mobloc::test {

// A temporary working folder that is the current folder for the fixture's lifetime (the
// previous current folder comes back on destruction): the one temporary folder of the tests.
// A test class that wants a fresh one for each test function holds it in a std::optional
// and emplaces it from init(). Writes the reference tables and scripts as the program
// reads them: code page 932, CR LF after each line. For as long as it lives it also gives the
// program a state folder of its own, apart from the working folder: XDG_STATE_HOME names a
// second temporary folder (and is set back afterwards), so that nothing a test does reaches
// the user's real one. A write that fails returns false and
// fails the running test function (tests check with QVERIFY); a text without a code page
// 932 form returns false too.
class WorkingFolder {
 public:
  WorkingFolder();
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  bool IsValid() const { return m_dir.isValid() && m_entered; }
  QString Path() const { return m_dir.path(); }
  QString FilePath(const QString& name) const { return m_dir.filePath(name); }
  // XDG_STATE_HOME while the folder lives; the program's own folder is "mobloc" in it.
  QString StateHome() const { return m_stateHome.path(); }

  // Writes `lines` with CR LF after each (after the last too unless `finalLineEnd` is false).
  bool WriteLines(const QString& name, const QStringList& lines, bool finalLineEnd = true) const;

  bool WriteBytes(const QString& name, const QByteArray& bytes) const;
  // Writes `bytes` as `name` and returns the file's path; "" (with the test function failed,
  // as WriteBytes does) when the file cannot be written.
  QString WriteFixture(const QString& name, const QByteArray& bytes) const;

  // The two reference tables from records made with MapRecord / MonsterRecord.
  bool WriteMapTable(const QStringList& records) const;
  bool WriteMonsterTable(const QStringList& records) const;

  // A one-colour picture MAPDATA/<fileName>, in the format its suffix names.
  bool WritePicture(const QString& fileName, QSize size = QSize(40, 30),
                    QColor colour = QColor(40, 160, 60)) const;

  bool MakeFolder(const QString& name) const;

  // Sets the modification time of `name` an hour back, as of a file written long ago.
  bool Backdate(const QString& name) const;

  // One record line of each table.
  static QString MapRecord(const QString& scriptName, const QString& displayName,
                           const QString& pictureFile, const QString& maxX, const QString& maxY);
  // 29 fields: the ID, a sprite name, the monster's name, then numbers.
  static QString MonsterRecord(const QString& id, const QString& name);

 private:
  QTemporaryDir m_dir;
  QTemporaryDir m_stateHome;
  QString m_previous;
  QByteArray m_previousStateHome;
  bool m_stateHomeWasSet = false;
  bool m_entered = false;
};

}  // namespace mobloc::test
