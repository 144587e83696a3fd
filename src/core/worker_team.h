#pragma once

#include <functional>

namespace mobloc {

// The threads a bulk load may keep busy, the calling one included: one per core, as the
// global thread pool sees it. Every load draws its helpers from that one pool, so loads
// that run at the same time share its threads instead of each starting threads of its own.
int WorkerThreads();

// Runs phases of numbered tasks, phase after phase, on the calling thread and on up to
// `helpers` threads of the global thread pool:
//   tasksOf(p)   the number of tasks of phase p, asked once phase p has begun
//   task(p, i)   task i of phase p; the tasks of a phase run in any order, at the same time
//   after(p)     runs once, when every task of phase p has ended, before phase p + 1 begins
// The calling thread works through the tasks too, so everything is done even when no helper
// ever starts (a busy pool, a single core). A helper that starts late finds the work taken and
// leaves; the call returns only when no helper touches anything of it any more.
//
// A task that throws does not stop the others of its phase: each one runs, so each leaves
// what it owns in order. The phases after it do not run, and the first exception is rethrown
// here. So is one from `after`, which also ends the run.
void RunPhases(int helpers, int phases, const std::function<int(int)>& tasksOf,
               const std::function<void(int, int)>& task, const std::function<void(int)>& after);

}  // namespace mobloc
