/*
 * Points descriptor 2 at a temporary file, keeping a duplicate of the old target to restore.
 */
#include "support/standard_error.h"

#include <unistd.h>

#include <cstdio>

namespace mobloc::test {

StandardErrorCapture::StandardErrorCapture() {
  std::fflush(stderr);
  if (m_file.open()) {
    m_saved = ::dup(STDERR_FILENO);
    ::dup2(m_file.handle(), STDERR_FILENO);
  }
}

StandardErrorCapture::~StandardErrorCapture() {
  std::fflush(stderr);
  if (m_saved >= 0) {
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
  }
}

QByteArray StandardErrorCapture::Text() {
  std::fflush(stderr);
  // The duplicated descriptor shares this file position; reading to the end puts it back where
  // later output continues.
  m_file.seek(0);
  return m_file.readAll();
}

}  // namespace mobloc::test
