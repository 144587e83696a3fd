/*
 * Turns a run-time error's number into text. A table gives each known number an English
 * description, and Description() returns it untranslated. what() joins that description to the
 * number, line and detail, then keeps the result in the object, so later calls return the same
 * text.
 */
#include "core/runtime_error.h"

#include <QtGlobal>

namespace mobloc {

namespace {

// Marked for lupdate: the command line shows them in the user's language.
const char* StandardDescription(int number) {
  switch (number) {
    case err::kOverflow:
      // The macro only marks the literal for extraction and yields it unchanged; a translation is
      // found by this context and this exact text.
      return QT_TRANSLATE_NOOP("RuntimeError", "Overflow");
    case err::kOutOfMemory:
      return QT_TRANSLATE_NOOP("RuntimeError", "Out of memory");
    case err::kSubscriptOutOfRange:
      return QT_TRANSLATE_NOOP("RuntimeError", "Subscript out of range");
    case err::kTypeMismatch:
      return QT_TRANSLATE_NOOP("RuntimeError", "Type mismatch");
    case err::kBadFileName:
      return QT_TRANSLATE_NOOP("RuntimeError", "Bad file name or number");
    case err::kFileNotFound:
      return QT_TRANSLATE_NOOP("RuntimeError", "File not found");
    case err::kInputPastEnd:
      return QT_TRANSLATE_NOOP("RuntimeError", "Input past end of file");
    case err::kPathNotFound:
      return QT_TRANSLATE_NOOP("RuntimeError", "Path not found");
    case err::kInvalidPropertyValue:
      return QT_TRANSLATE_NOOP("RuntimeError", "Invalid property value");
    case err::kInvalidPicture:
      return QT_TRANSLATE_NOOP("RuntimeError", "Invalid picture");
    case err::kDeviceIo:
      return QT_TRANSLATE_NOOP("RuntimeError", "Device I/O error");
    case err::kDiskFull:
      return QT_TRANSLATE_NOOP("RuntimeError", "Disk full");
    case err::kPermissionDenied:
      return QT_TRANSLATE_NOOP("RuntimeError", "Permission denied");
    case err::kPathFileAccess:
      return QT_TRANSLATE_NOOP("RuntimeError", "Path/File access error");
    case err::kLoadIncomplete:
      return QT_TRANSLATE_NOOP("RuntimeError", "The last load of this script did not complete");
    case err::kUnmappableCharacter:
      return QT_TRANSLATE_NOOP("RuntimeError", "Character not available in code page 932");
    default:
      return QT_TRANSLATE_NOOP("RuntimeError", "Application-defined or object-defined error");
  }
}

}  // namespace

RuntimeError::RuntimeError(int number, QString detail, std::optional<int> line)
    : m_number(number), m_detail(std::move(detail)), m_line(line) {}

QString RuntimeError::Description() const {
  return QString::fromLatin1(StandardDescription(m_number));
}

const char* RuntimeError::what() const noexcept {
  // Text once made begins with the number, so it is never empty and emptiness can mean "not made
  // yet".
  if (m_what.empty()) {
    try {
      QString text = QString::number(m_number) + QLatin1String(": ") + Description();
      if (m_line) {
        text += QLatin1String(", line ") + QString::number(*m_line);
      }
      if (!m_detail.isEmpty()) {
        text += QLatin1String(" (") + m_detail + QLatin1Char(')');
      }
      // Stored last: if building the text throws, m_what stays empty and the next call tries
      // again.
      m_what = text.toStdString();
    } catch (...) {
      // An exception leaving a noexcept function would end the program; a literal needs no
      // allocation.
      return "run-time error";  // no memory for the text
    }
  }
  return m_what.c_str();
}

}  // namespace mobloc
