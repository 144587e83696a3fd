/*
 * Recreates on disk the state between the steps of an interrupted write, reporting any failure to
 * the running test and returning an empty path.
 */
#include "support/stopped_write.h"

#include "core/posix_file.h"
#include "core/runtime_error.h"
#include "core/save_mark.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mobloc::test {

QString LeaveStoppedWrite(const QString& path, const QByteArray& newBytes, const QByteArray& now) {
  const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC));
  struct stat status {};
  if (!file.valid() || ::fstat(file.fd(), &status) != 0) {
    QTest::qFail("the file to leave torn cannot be opened", __FILE__, __LINE__);
    return {};
  }
  try {
    // The mark is made while the file still has its old content and `status` its old size;
    // overwriting first would lose both.
    const SaveMark mark = SaveMark::Write(path, file.fd(), status.st_size, newBytes);
    if (!WriteAllAt(file.fd(), now.constData(), now.size(), 0) ||
        ::ftruncate(file.fd(), static_cast<off_t>(now.size())) != 0) {
      QTest::qFail("the torn content cannot be written", __FILE__, __LINE__);
      return {};
    }
    return mark.Path();
  } catch (const RuntimeError& error) {
    QTest::qFail(error.what(), __FILE__, __LINE__);
    return {};
  }
}

}  // namespace mobloc::test
