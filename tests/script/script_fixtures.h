#pragma once

// Generated scripts shared by the script layer's tests.

#include <QByteArray>
#include <QtGlobal>

namespace mobloc::test {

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

}  // namespace mobloc::test
