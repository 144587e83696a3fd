/*
 * Reads and writes whole files as raw bytes for the tests, with code page 932 as the text
 * encoding. The writers report a failure to QTest themselves and also return it, so a caller can
 * stop early.
 */
#include "support/bytes.h"

#include "core/code_page.h"

#include <QFile>
#include <QTest>

#include <optional>

namespace mobloc::test {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return QByteArrayLiteral("<unreadable>");
  }
  return file.readAll();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    // QVERIFY returns without a value and does not fit a bool function, so qVerify is called
    // directly; it records the failure with the path and the system's error text.
    return QTest::qVerify(false, "file.open(QIODevice::WriteOnly | QIODevice::Truncate)",
                          qPrintable(path + QStringLiteral(": ") + file.errorString()), __FILE__,
                          __LINE__);
  }
  const qint64 written = file.write(bytes);
  return QTest::qVerify(written == bytes.size(), "file.write(bytes) == bytes.size()",
                        qPrintable(path + QStringLiteral(": ") + file.errorString()), __FILE__,
                        __LINE__);
}

bool WriteSparseFile(const QString& path, qint64 size) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return QTest::qVerify(false, "file.open(QIODevice::WriteOnly | QIODevice::Truncate)",
                          qPrintable(path + QStringLiteral(": ") + file.errorString()), __FILE__,
                          __LINE__);
  }
  return QTest::qVerify(file.resize(size), "file.resize(size)",
                        qPrintable(path + QStringLiteral(": ") + file.errorString()), __FILE__,
                        __LINE__);
}

QByteArray Cp932(const QString& text) {
  // For a text without a mapping the optional is empty, and value() throws.
  return EncodeCp932(text).value();
}

QByteArray Cp932(const char* utf8) {
  return Cp932(QString::fromUtf8(utf8));
}

bool WriteCp932(const QString& path, const QString& text) {
  // Encoding comes before the file is opened, so a text that fails leaves an existing file as it
  // was.
  const std::optional<QByteArray> bytes = EncodeCp932(text);
  if (!QTest::qVerify(bytes.has_value(), "EncodeCp932(text).has_value()", qPrintable(path),
                      __FILE__, __LINE__)) {
    return false;
  }
  return WriteBytes(path, *bytes);
}

}  // namespace mobloc::test
