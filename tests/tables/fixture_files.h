#pragma once

#include "error_of.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace mobloc::test {

// Writes `bytes` to `name` inside `dir` and returns the file's path; an empty path when the
// file cannot be written (callers check it with QVERIFY).
QString WriteFixture(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

// Code page 932 bytes of a UTF-8 text literal; every character must have a mapping.
QByteArray Cp932(const char* utf8);

}  // namespace mobloc::test
