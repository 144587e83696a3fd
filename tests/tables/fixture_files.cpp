/*
 * Writes fixture files with exact bytes and encodes their text for the table tests.
 */
#include "fixture_files.h"

#include "core/code_page.h"
#include "core/runtime_error.h"

#include <QFile>

namespace mobloc::test {

QString WriteFixture(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  // A short write counts as failure, like a failed open.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    return {};
  }
  return path;
}

QByteArray Cp932(const char* utf8) {
  return EncodeCp932(QString::fromUtf8(utf8)).value();
}

}  // namespace mobloc::test
