#pragma once

#include "core/runtime_error.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace mobloc::fuzz {

// Prints `what` to stderr and aborts, so libFuzzer records the input as a crash.
[[noreturn]] void Fail(const char* what);

// Fail(what) unless `condition` holds. Properties are checked with this, never with assert,
// so they stay active in every build type.
inline void Require(bool condition, const char* what) {
  if (!condition) {
    Fail(what);
  }
}

// The run-time error number `action` raises; 0 when it returns.
template <typename Action>
int ErrorOf(Action&& action) {
  try {
    action();
  } catch (const RuntimeError& e) {
    return e.Number();
  }
  return 0;
}

inline QByteArray BytesOf(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A path in the temporary folder that belongs to this process alone (the process id is part
// of the name), so parallel fuzzing jobs never share a file. `name` tells the files of one
// harness apart. The file is removed when the process exits normally.
QString ProcessTempPath(const char* name);

// Writes `bytes` to `path`, replacing it; aborts on any failure, which is never the code
// under test's fault.
void WriteFileOrDie(const QString& path, const QByteArray& bytes);

// The whole file; aborts when it cannot be read.
QByteArray ReadFileOrDie(const QString& path);

// Removes the file at `path`, if there is one.
void RemoveFile(const QString& path);

}  // namespace mobloc::fuzz
