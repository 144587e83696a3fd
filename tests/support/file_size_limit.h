#pragma once

#include <sys/resource.h>

namespace mobloc::test {

// Lowers this process's file-size limit for its lifetime, with SIGXFSZ ignored, so that a
// write past the limit fails with EFBIG the way a write to a full disk fails. Needs no
// privileges; ok() tells whether the limit took effect. The old limit and the old handler
// come back on destruction.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return m_ok; }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_ok = false;
};

}  // namespace mobloc::test
