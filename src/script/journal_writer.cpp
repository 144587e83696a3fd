#include "script/journal_writer.h"

#include "core/posix_file.h"
#include "core/state_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <new>

namespace mobloc {

JournalWriter::JournalWriter() : m_thread([this] { Run(); }) {}

JournalWriter::~JournalWriter() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void JournalWriter::Write(const QString& path, std::function<QByteArray()> make) {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_tasks, [&path](const Task& task) { return task.make && task.path == path; });
    m_tasks.push_back({path, std::move(make)});
  }
  m_changed.notify_all();
}

void JournalWriter::Remove(const QString& path) {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_tasks, [&path](const Task& task) { return task.path == path; });
    m_tasks.push_back({path, {}});
  }
  m_changed.notify_all();
}

void JournalWriter::Wait() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_hurry = true;
  m_changed.notify_all();
  m_changed.wait(lock, [this] { return m_tasks.empty() && !m_busy; });
}

void JournalWriter::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
    if (m_tasks.empty()) {
      return;  // stopping, with nothing left to do
    }
    // Before a write a moment's wait, unless someone waits for the writes: the command that
    // asked for it finishes its own work (drawing the form) undisturbed, and a write that a
    // change right after it replaces is never made. A removal is done at once.
    if (m_tasks.front().make) {
      m_changed.wait_for(lock, kSettle, [this] { return m_stopping || m_hurry; });
    }
    const Task task = std::move(m_tasks.front());
    m_tasks.pop_front();
    m_busy = true;
    lock.unlock();
    Do(task);
    lock.lock();
    m_busy = false;
    if (m_tasks.empty()) {
      m_hurry = false;
    }
    m_changed.notify_all();
  }
}

void JournalWriter::Do(const Task& task) {
  if (!task.make) {
    if (!QFile::remove(task.path) && QFileInfo::exists(task.path)) {
      Fail(task.path, QStringLiteral("cannot be removed"));
    }
    return;
  }
  QByteArray bytes;
  try {
    bytes = task.make();
  } catch (const std::bad_alloc&) {
    Fail(task.path, QStringLiteral("out of memory"));
    return;
  }
  if (!MakePrivateFolder(QFileInfo(task.path).absolutePath())) {
    Fail(task.path, QStringLiteral("its folder cannot be made"));
    return;
  }
  QSaveFile file(task.path);
  // QSaveFile syncs the new file before it renames it over the old one.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    Fail(task.path, file.errorString());
    return;
  }
  SyncFolderOf(task.path);
}

void JournalWriter::Fail(const QString& path, const QString& reason) {
  if (m_failureTold) {
    return;
  }
  m_failureTold = true;
  const QByteArray line = "mobloc: cannot keep the journal of unsaved changes " +
                          QFile::encodeName(path) + ": " + reason.toLocal8Bit() +
                          " (unsaved changes are not kept in case the editor ends)\n";
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

}  // namespace mobloc
