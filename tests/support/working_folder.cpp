/*
 * Points two pieces of process-wide state, the current folder and XDG_STATE_HOME, at temporary
 * folders from construction to destruction, and writes test files below the first. Text goes
 * through WriteLines(), which encodes it, and then WriteBytes(), which places the name in the
 * folder. As the state belongs to the process, nested instances have to end in reverse order of
 * their creation.
 */
#include "support/working_folder.h"

#include "support/bytes.h"

#include "core/code_page.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <optional>

namespace mobloc::test {

namespace {

constexpr char kStateHomeVariable[] = "XDG_STATE_HOME";

}  // namespace

// The initialisers save the old values before the body replaces them. qgetenv() returns an empty
// array for an unset and for an empty variable alike, hence the separate flag.
WorkingFolder::WorkingFolder()
    : m_previous(QDir::currentPath()),
      m_previousStateHome(qgetenv(kStateHomeVariable)),
      m_stateHomeWasSet(qEnvironmentVariableIsSet(kStateHomeVariable)) {
  if (m_dir.isValid() && m_stateHome.isValid()) {
    qputenv(kStateHomeVariable, QFile::encodeName(m_stateHome.path()));
    m_entered = QDir::setCurrent(m_dir.path());
  }
}

WorkingFolder::~WorkingFolder() {
  // Leaves the folder first: the QTemporaryDir members remove theirs only after this body.
  QDir::setCurrent(m_previous);
  if (m_stateHomeWasSet) {
    qputenv(kStateHomeVariable, m_previousStateHome);
  } else {
    qunsetenv(kStateHomeVariable);
  }
}

bool WorkingFolder::WriteLines(const QString& name, const QStringList& lines,
                               bool finalLineEnd) const {
  QString text = lines.join(QStringLiteral("\r\n"));
  // An empty list gives an empty file, not one blank line.
  if (finalLineEnd && !lines.isEmpty()) {
    text += QStringLiteral("\r\n");
  }
  const std::optional<QByteArray> bytes = EncodeCp932(text);
  return bytes.has_value() && WriteBytes(name, *bytes);
}

bool WorkingFolder::WriteBytes(const QString& name, const QByteArray& bytes) const {
  // Unqualified, the name would find this member instead of the free function.
  return test::WriteBytes(FilePath(name), bytes);
}

QString WorkingFolder::WriteFixture(const QString& name, const QByteArray& bytes) const {
  const QString path = FilePath(name);
  return WriteBytes(name, bytes) ? path : QString();
}

bool WorkingFolder::WriteMapTable(const QStringList& records) const {
  return WriteLines(QStringLiteral("mapnametable.dat"), records);
}

bool WorkingFolder::WriteMonsterTable(const QStringList& records) const {
  return WriteLines(QStringLiteral("mob_stat_db.txt"), records);
}

bool WorkingFolder::WritePicture(const QString& fileName, QSize size, QColor colour) const {
  if (!QDir(m_dir.path()).mkpath(QStringLiteral("MAPDATA"))) {
    return false;
  }
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image.save(FilePath(QStringLiteral("MAPDATA/") + fileName));
}

bool WorkingFolder::MakeFolder(const QString& name) const {
  return QDir(m_dir.path()).mkpath(name);
}

bool WorkingFolder::Backdate(const QString& name) const {
  // The first entry, the access time, is left alone.
  struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  return ::utimensat(AT_FDCWD, QFile::encodeName(FilePath(name)).constData(), times, 0) == 0;
}

QString WorkingFolder::MapRecord(const QString& scriptName, const QString& displayName,
                                 const QString& pictureFile, const QString& maxX,
                                 const QString& maxY) {
  return QStringList{scriptName, displayName, pictureFile, maxX, maxY}.join(QLatin1Char(','));
}

QString WorkingFolder::MonsterRecord(const QString& id, const QString& name) {
  QStringList fields{id, QStringLiteral("SPRITE_") + id, name};
  // Three fields and the numbers 4 to 29 make 29.
  for (int i = 4; i <= 29; ++i) {
    fields.append(QString::number(i));
  }
  return fields.join(QLatin1Char(','));
}

}  // namespace mobloc::test
