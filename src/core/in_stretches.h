#pragma once

#include "core/worker_team.h"

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace mobloc {

// Cuts `count` items into stretches and runs work(begin, end) for each at the same time, on
// the calling thread and on the threads of the global pool that RunPhases draws on, which a
// bulk load before it (the tables') leaves running: one thread for every `leastStretch`
// items, at most `mostThreads` of them and no more than the worker threads. Each thread takes
// one stretch after another, and there are a few stretches for each thread, so that a thread
// that the system holds back leaves the rest of the work to the others. Returns once every
// stretch has ended; a failure in one is rethrown after all have ended. Gives what the
// stretches give, in order.
template <typename Result, typename Work>
std::vector<Result> InStretches(int count, int leastStretch, int mostThreads, const Work& work) {
  constexpr int kStretchesPerThread = 4;
  const int threads = std::clamp(std::min(count / leastStretch, WorkerThreads()), 1, mostThreads);
  const int stretches = threads == 1 ? 1 : std::min(count, threads * kStretchesPerThread);
  const auto boundary = [&](int k) {
    return static_cast<int>(static_cast<qint64>(count) * k / stretches);
  };
  std::vector<Result> results(static_cast<std::size_t>(stretches));
  RunPhases(
      threads - 1, 1, [stretches](int) { return stretches; },
      [&](int, int k) {
        results[static_cast<std::size_t>(k)] = work(boundary(k), boundary(k + 1));
      },
      [](int) {});
  return results;
}

}  // namespace mobloc
