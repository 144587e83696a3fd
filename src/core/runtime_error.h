#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace mobloc {

// Run-time error numbers used throughout the editor.
namespace err {
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kBadFileName = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kPathNotFound = 76;
inline constexpr int kInvalidPropertyValue = 380;
inline constexpr int kInvalidPicture = 481;
// File failures of writes and unusual reads.
inline constexpr int kDeviceIo = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
// The editor's own numbers, above the platform's range.
inline constexpr int kLoadIncomplete = 1000;       // the last load of the script did not complete
inline constexpr int kUnmappableCharacter = 1001;  // a character code page 932 cannot hold
// An update refused because fields hold values that the line shown did not deliver.
inline constexpr int kFieldsOfAnotherLine = 1002;
// A line not composed because the monster's name holds a comma.
inline constexpr int kMonsterNameBreaksLine = 1003;
}  // namespace err

// A failure carrying its run-time error number. `detail` is an optional extra text for logs
// (for example the file concerned); it never replaces the number, and nothing reads data back
// out of it. `line`, when the failure concerns one line of a script, is that line's number
// counted from 1, as the line list shows it.
class RuntimeError : public std::exception {
 public:
  explicit RuntimeError(int number, QString detail = {}, std::optional<int> line = std::nullopt);

  int Number() const noexcept { return m_number; }
  // The standard description of the number ("Overflow", "File not found", ...);
  // "Application-defined or object-defined error" for a number without one.
  QString Description() const;
  const QString& Detail() const noexcept { return m_detail; }
  std::optional<int> Line() const noexcept { return m_line; }
  // "number: description[, line n] (detail)", made on the first call: most errors are handled
  // by their number and never asked for the text. Not to be called on one error from two
  // threads at once.
  const char* what() const noexcept override;

 private:
  int m_number;
  QString m_detail;
  std::optional<int> m_line;
  mutable std::string m_what;  // empty until what() makes it
};

}  // namespace mobloc
