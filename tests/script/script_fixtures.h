#pragma once

#include "error_of.h"

// Helpers shared by the script layer's tests: error capture, byte files, generated
// scripts and a simulated full disk.

#include "core/runtime_error.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace mobloc::test {

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The file's bytes, or "<unreadable>".
inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return QByteArray("<unreadable>");
  }
  return file.readAll();
}

inline QByteArray DataLine(int n) {
  return "map" + QByteArray::number(n) + ",10,20,3,3\tmonster\t\"Mob\" 1001,5,60000,30000,0";
}

// A script of `dataLines` data lines (DataLine(1) first) with a comment line before every
// hundredth.
inline QByteArray Script(int dataLines) {
  QByteArray bytes;
  bytes.reserve(qsizetype{dataLines} * 64);
  for (int i = 1; i <= dataLines; ++i) {
    if (i % 100 == 1) {
      bytes += "// block\r\n";
    }
    bytes += DataLine(i) + "\r\n";
  }
  return bytes;
}

// Lowers this process's file-size limit for its lifetime, with SIGXFSZ ignored, so that a
// write past the limit fails with EFBIG the way a write to a full disk fails. Needs no
// privileges; ok() tells whether the limit took effect.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return m_ok; }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_ok = false;
};

}  // namespace mobloc::test
