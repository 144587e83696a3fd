#include "core/runtime_error.h"

namespace mobloc {

namespace {

QString StandardDescription(int number) {
  switch (number) {
    case err::kOverflow:
      return QStringLiteral("Overflow");
    case err::kOutOfMemory:
      return QStringLiteral("Out of memory");
    case err::kSubscriptOutOfRange:
      return QStringLiteral("Subscript out of range");
    case err::kTypeMismatch:
      return QStringLiteral("Type mismatch");
    case err::kBadFileName:
      return QStringLiteral("Bad file name or number");
    case err::kFileNotFound:
      return QStringLiteral("File not found");
    case err::kInputPastEnd:
      return QStringLiteral("Input past end of file");
    case err::kPathNotFound:
      return QStringLiteral("Path not found");
    case err::kInvalidPropertyValue:
      return QStringLiteral("Invalid property value");
    case err::kInvalidPicture:
      return QStringLiteral("Invalid picture");
    case err::kDeviceIo:
      return QStringLiteral("Device I/O error");
    case err::kDiskFull:
      return QStringLiteral("Disk full");
    case err::kPermissionDenied:
      return QStringLiteral("Permission denied");
    case err::kPathFileAccess:
      return QStringLiteral("Path/File access error");
    case err::kLoadIncomplete:
      return QStringLiteral("The last load of this script did not complete");
    case err::kUnmappableCharacter:
      return QStringLiteral("Character not available in code page 932");
    default:
      return QStringLiteral("Application-defined or object-defined error");
  }
}

}  // namespace

RuntimeError::RuntimeError(int number, QString detail, std::optional<int> line)
    : m_number(number), m_detail(std::move(detail)), m_line(line) {}

QString RuntimeError::Description() const {
  return StandardDescription(m_number);
}

const char* RuntimeError::what() const noexcept {
  if (m_what.empty()) {
    try {
      QString text =
          QString::number(m_number) + QLatin1String(": ") + StandardDescription(m_number);
      if (m_line) {
        text += QLatin1String(", line ") + QString::number(*m_line);
      }
      if (!m_detail.isEmpty()) {
        text += QLatin1String(" (") + m_detail + QLatin1Char(')');
      }
      m_what = text.toStdString();
    } catch (...) {
      return "run-time error";  // no memory for the text
    }
  }
  return m_what.c_str();
}

}  // namespace mobloc
