#include "core/worker_team.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mobloc {

// Made here rather than from QtConcurrent: a QtConcurrent::blockingMap per phase (Qt 6.4) leaves
// the calling thread waiting instead of working, and lets the pool's threads fall asleep between
// the phases, to be woken for the next one. Measured on the benchmark's full tables, that took
// the read of both tables from 11.2 to 11.9 ms (median of 41 fresh processes) and the start-up's
// wait for the tables and fill of the lists from 4.4 to 5.4 ms (medians of 31 start-ups, four
// times each). Called from a thread of the pool while every other one is busy, it would also
// wait for good unless the caller gave up its place in the pool for the wait.

namespace {

// What the calling thread and its helpers share. The helpers hold it through a shared
// pointer: one that starts after the call has returned still finds it, sees `closed` and
// leaves without touching anything else.
struct Team {
  explicit Team(int phases)
      : tasks(static_cast<std::size_t>(phases)),
        next(static_cast<std::size_t>(phases)),
        done(static_cast<std::size_t>(phases)) {}

  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<int> phase{0};  // the phase under way; `phases` once the run is over
  std::atomic<bool> failed{false};
  std::vector<int> tasks;              // per phase: its tasks, asked once as it begins
  std::vector<std::atomic<int>> next;  // per phase: the next task to take
  std::vector<std::atomic<int>> done;  // per phase: tasks ended
  // Under `mutex`:
  int active = 0;       // helpers inside the work
  bool closed = false;  // the call is returning: a helper that starts now must leave at once
  std::exception_ptr failure;
};

// Counts a helper as active unless the call is returning; false when it is, and the helper
// must leave at once.
bool Enter(Team& team) {
  const std::lock_guard<std::mutex> lock(team.mutex);
  if (team.closed) {
    return false;
  }
  ++team.active;
  return true;
}

void Leave(Team& team) {
  {
    const std::lock_guard<std::mutex> lock(team.mutex);
    --team.active;
  }
  team.changed.notify_all();
}

// Hands `helper` to the global pool; false when there is no memory for it, and the threads
// already at work do it all.
bool Start(const std::function<void()>& helper) {
  try {
    QThreadPool::globalInstance()->start(helper);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

int WorkerThreads() {
  return std::max(1, QThreadPool::globalInstance()->maxThreadCount());
}

void RunPhases(int helpers, int phases, const std::function<int(int)>& tasksOf,
               const std::function<void(int, int)>& task, const std::function<void(int)>& after) {
  if (phases <= 0) {
    return;
  }
  const auto team = std::make_shared<Team>(phases);

  const auto fail = [&team] {
    const std::lock_guard<std::mutex> lock(team->mutex);
    if (!team->failure) {
      team->failure = std::current_exception();
    }
    team->failed = true;
  };
  // Ends phase p: runs after(p), and after() of every phase without tasks that follows, then
  // begins the next phase that has tasks, or ends the run once everything has run or failed.
  const auto advance = [&](int p) {
    for (;;) {
      if (!team->failed) {
        try {
          after(p);
        } catch (...) {
          fail();
        }
      }
      ++p;
      if (p >= phases || team->failed) {
        p = phases;
        break;
      }
      int& tasks = team->tasks[static_cast<std::size_t>(p)];
      try {
        tasks = tasksOf(p);
      } catch (...) {
        fail();
        p = phases;
        break;
      }
      if (tasks > 0) {
        break;
      }
    }
    {
      const std::lock_guard<std::mutex> lock(team->mutex);
      team->phase.store(p, std::memory_order_release);
    }
    team->changed.notify_all();
  };
  // `helper`: a thread of the pool, which has nothing to wait for once every task of the last
  // phase is taken; the calling thread waits until they have all ended.
  const auto work = [&](bool helper) {
    for (;;) {
      const int p = team->phase.load(std::memory_order_acquire);
      if (p >= phases) {
        return;
      }
      const auto slot = static_cast<std::size_t>(p);
      const int count = team->tasks[slot];
      const int i = team->next[slot].fetch_add(1, std::memory_order_relaxed);
      if (i < count) {
        try {
          task(p, i);
        } catch (...) {
          fail();
        }
        if (team->done[slot].fetch_add(1, std::memory_order_acq_rel) + 1 == count) {
          advance(p);
        }
        continue;
      }
      // Every task of the phase is taken: wait for the last one to end. A helper leaves at
      // once after the last phase, so that the pool has the thread back for other work. The
      // wait between two phases is short, so spin first; a thread put to sleep takes long to
      // wake.
      if (helper && p == phases - 1) {
        return;
      }
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
      while (team->phase.load(std::memory_order_acquire) == p &&
             std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
      }
      std::unique_lock<std::mutex> lock(team->mutex);
      team->changed.wait(lock, [&] { return team->phase.load() != p; });
    }
  };

  team->tasks[0] = tasksOf(0);
  if (team->tasks[0] == 0) {
    advance(0);
  }
  // A helper touches `work` (on this thread's stack) only while it counts as active.
  const auto help = [team, &work] {
    if (Enter(*team)) {
      work(true);
      Leave(*team);
    }
  };
  // Starting a thread takes a while: the first helper asks for the others, so that this thread
  // begins to work at once. It touches nothing of the work while it does, and stops asking
  // once everything is done.
  const auto first = [team, help, helpers, phases] {
    for (int h = 1; h < helpers && team->phase.load(std::memory_order_relaxed) < phases; ++h) {
      if (!Start(help)) {
        break;
      }
    }
    help();
  };
  if (helpers > 0) {
    Start(first);
  }
  work(false);
  std::exception_ptr failure;
  {
    std::unique_lock<std::mutex> lock(team->mutex);
    team->closed = true;
    team->changed.wait(lock, [&] { return team->active == 0; });
    // Taken out, so that a helper still waiting in the pool does not keep the exception.
    failure = std::move(team->failure);
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

}  // namespace mobloc
