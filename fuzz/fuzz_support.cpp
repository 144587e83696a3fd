#include "fuzz_support.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace mobloc::fuzz {

namespace {

// Never destroyed, so that it still exists when the exit handler runs.
std::vector<QString>& CreatedPaths() {
  static auto* paths = new std::vector<QString>;
  return *paths;
}

void RemoveCreatedPaths() {
  for (const QString& path : CreatedPaths()) {
    QFile::remove(path);
  }
}

}  // namespace

void Fail(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

QString ProcessTempPath(const char* name) {
  static std::once_flag cleanup;
  std::call_once(cleanup, [] { std::atexit(RemoveCreatedPaths); });
  const QString path = QDir::tempPath() + QStringLiteral("/mobloc-fuzz-%1-").arg(getpid()) +
                       QString::fromLatin1(name);
  CreatedPaths().push_back(path);
  return path;
}

void WriteFileOrDie(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Unbuffered: the bytes go to the file in one write, without a copy in between.
  Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered),
          "harness: cannot create file");
  Require(file.write(bytes) == bytes.size(), "harness: cannot write file");
  file.close();
  Require(file.error() == QFileDevice::NoError, "harness: cannot close file");
}

QByteArray ReadFileOrDie(const QString& path) {
  QFile file(path);
  Require(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered),
          "harness: cannot open file for reading");
  QByteArray bytes = file.readAll();
  Require(file.error() == QFileDevice::NoError, "harness: cannot read file");
  return bytes;
}

}  // namespace mobloc::fuzz
