#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace mobloc {

// Writes and removes journal files on a thread of its own, in the order asked, so that the
// command that changed the lines does not wait for the disk. A write begins kSettle after it
// was asked for (at once for Wait and at the end), so that it does not compete with what the
// command does next, and writes that follow each other quickly are written once; a removal
// is done at once. A file is written
// whole: into a new file beside it, synced, renamed over it, and the folder synced, so that a crash
// or a power cut at any moment leaves the previous file or the new one, never a torn one; the
// folder is made (for the user alone) when it is missing. A write asked for while an earlier
// one of the same file still waits replaces it; a removal drops the writes of the file that
// still wait.
//
// The first failure is told once on standard error; later ones of the same run are not.
class JournalWriter {
 public:
  static constexpr std::chrono::milliseconds kSettle{20};

  JournalWriter();
  // Finishes what was asked for, then ends the thread.
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Writes the bytes that `make` gives (it runs on the writer's thread) as the file at `path`.
  void Write(const QString& path, std::function<QByteArray()> make);
  // Removes the file at `path`.
  void Remove(const QString& path);
  // Returns once everything asked for before has been done.
  void Wait();

 private:
  struct Task {
    QString path;
    std::function<QByteArray()> make;  // empty: remove the file
  };
  void Run();
  void Do(const Task& task);
  void Fail(const QString& path, const QString& reason);

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Task> m_tasks;
  bool m_busy = false;
  bool m_stopping = false;
  bool m_hurry = false;        // someone waits: no settling
  bool m_failureTold = false;  // on the writer's thread only
  std::thread m_thread;
};

}  // namespace mobloc
