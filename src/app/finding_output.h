#pragma once

#include "app/check_command.h"
#include "check/script_check.h"

#include <QByteArray>
#include <QList>

namespace mobloc {

// The findings of the scripts of one run as their format writes them, one script after the
// other: what goes before the first script, each script's part, and what ends the output. Only
// a SARIF log has a beginning and an end; each script's part is made and written on its own, so
// that the output is never held whole.
class FindingOutput {
 public:
  explicit FindingOutput(CheckFormat format) : m_format(format) {}

  QByteArray Begin() const;
  // `script` as it was given on the command line.
  QByteArray Script(const QByteArray& script, const QList<Finding>& findings);
  QByteArray End() const;

 private:
  CheckFormat m_format;
  bool m_anyResult = false;  // a SARIF result has been written, so the next needs a comma
};

}  // namespace mobloc
