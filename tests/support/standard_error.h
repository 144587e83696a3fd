#pragma once

#include <QByteArray>
#include <QTemporaryFile>

namespace mobloc::test {

// Takes what this process writes on standard error (descriptor 2) while it lives, so that a
// test can read the lines the program writes there; gives the descriptor back when it goes.
class StandardErrorCapture {
 public:
  StandardErrorCapture();
  ~StandardErrorCapture();
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // Everything written so far.
  QByteArray Text();

 private:
  QTemporaryFile m_file;
  int m_saved = -1;
};

}  // namespace mobloc::test
