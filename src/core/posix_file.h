#pragma once

#include <QString>
#include <QtGlobal>

namespace mobloc {

// The few POSIX file steps that the writes share: a descriptor closed when it goes, writes
// that write everything, copies between descriptors, and a folder's sync.

// Closes its descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return m_fd; }
  bool valid() const { return m_fd >= 0; }

 private:
  int m_fd;
};

// open() of `path` with `flags` and close-on-exec, never making it the controlling terminal
// and never waiting (a pipe would otherwise block the open).
int OpenFile(const QString& path, int flags);

// "<path>: <the system's text for code>".
QString SystemDetail(const QString& path, int code);

// Writes all of data[0, size) at `offset`; false with errno set when a write fails.
bool WriteAllAt(int fd, const char* data, qint64 size, qint64 offset);

// Copies `size` bytes of `from`, starting at `fromOffset`, to `to` at `toOffset` (which it does
// not shorten); a negative size copies up to the end of `from`. Returns the number of bytes
// copied, fewer than `size` only when `from` ends first; -1 with errno set when a read or write
// fails.
qint64 CopyContent(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size = -1);

// Makes a new file's name in the folder of `path` last through a crash. Some file systems
// cannot sync a folder; the file's own content is synced either way.
void SyncFolderOf(const QString& path);

// Removes the file at `path`, if any.
void RemoveFile(const QString& path);

}  // namespace mobloc
