#include "core/worker_team.h"

#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace mobloc;

namespace {

// Tasks per phase for the runs below: a phase without tasks in the middle, and one with
// more tasks than the pool has threads.
const std::vector<int> kTasks = {3, 0, 1, 40, 2};

}  // namespace

class TestWorkerTeam : public QObject {
  Q_OBJECT

 private slots:
  void phasesRunInOrder_data() {
    QTest::addColumn<int>("helpers");
    QTest::newRow("no helper") << 0;
    QTest::newRow("one helper") << 1;
    QTest::newRow("more helpers than tasks of most phases") << 8;
    QTest::newRow("more helpers than the pool has threads")
        << QThreadPool::globalInstance()->maxThreadCount() + 4;
  }

  // Every task runs once, after(p) runs once when every task of phase p has ended and before
  // any task of phase p + 1 begins, and the call returns only when everything has run.
  void phasesRunInOrder() {
    QFETCH(int, helpers);
    const int phases = static_cast<int>(kTasks.size());
    std::vector<std::unique_ptr<std::atomic<int>[]>> runs;
    for (int tasks : kTasks) {
      runs.push_back(std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(tasks)));
    }
    std::vector<int> afterRuns(kTasks.size(), 0);
    std::atomic<int> lateTasks{0};  // tasks of a phase whose `after` has already run
    std::atomic<int> earlyAfters{0};

    RunPhases(
        helpers, phases, [](int p) { return kTasks[static_cast<std::size_t>(p)]; },
        [&](int p, int i) {
          if (afterRuns[static_cast<std::size_t>(p)] != 0 ||
              (p > 0 && afterRuns[static_cast<std::size_t>(p) - 1] == 0)) {
            ++lateTasks;
          }
          ++runs[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)];
        },
        [&](int p) {
          for (int i = 0; i < kTasks[static_cast<std::size_t>(p)]; ++i) {
            if (runs[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] != 1) {
              ++earlyAfters;
            }
          }
          ++afterRuns[static_cast<std::size_t>(p)];
        });

    for (std::size_t p = 0; p < kTasks.size(); ++p) {
      QCOMPARE(afterRuns[p], 1);
      for (int i = 0; i < kTasks[p]; ++i) {
        QCOMPARE(runs[p][static_cast<std::size_t>(i)].load(), 1);
      }
    }
    QCOMPARE(lateTasks.load(), 0);
    QCOMPARE(earlyAfters.load(), 0);
  }

  // A task that throws: the other tasks of its phase still run (each leaves what it owns in
  // order), nothing of a later phase runs, and the exception reaches the caller. The same for
  // an exception from after().
  void failureStopsLaterPhases_data() {
    QTest::addColumn<int>("helpers");
    QTest::addColumn<bool>("fromAfter");
    QTest::newRow("task, no helper") << 0 << false;
    QTest::newRow("task, helpers") << 6 << false;
    QTest::newRow("after, no helper") << 0 << true;
    QTest::newRow("after, helpers") << 6 << true;
  }

  void failureStopsLaterPhases() {
    QFETCH(int, helpers);
    QFETCH(bool, fromAfter);
    std::atomic<int> phase1Tasks{0};
    std::atomic<int> phase2Tasks{0};
    int afters = 0;
    bool caught = false;
    try {
      RunPhases(
          helpers, 3, [](int) { return 10; },
          [&](int p, int i) {
            if (p == 1) {
              ++phase1Tasks;
              if (!fromAfter && i == 3) {
                throw std::runtime_error("task");
              }
            } else if (p == 2) {
              ++phase2Tasks;
            }
          },
          [&](int p) {
            ++afters;
            if (fromAfter && p == 1) {
              throw std::runtime_error("after");
            }
          });
    } catch (const std::runtime_error& e) {
      caught = true;
      QCOMPARE(QByteArray(e.what()), fromAfter ? QByteArray("after") : QByteArray("task"));
    }
    QVERIFY(caught);
    QCOMPARE(phase1Tasks.load(), 10);
    QCOMPARE(phase2Tasks.load(), 0);
    QCOMPARE(afters, fromAfter ? 2 : 1);
  }

  // Work from inside the pool while every pool thread is busy: no helper can start, so the
  // calling threads do all of it themselves instead of waiting for one.
  void runsInsideABusyPool() {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    std::atomic<int> tasks{0};
    for (int t = 0; t < threads; ++t) {
      pool->start([&tasks, threads] {
        RunPhases(
            threads, 2, [](int) { return 20; }, [&tasks](int, int) { ++tasks; }, [](int) {});
      });
    }
    pool->waitForDone();
    QCOMPARE(tasks.load(), threads * 2 * 20);
  }
};

QTEST_GUILESS_MAIN(TestWorkerTeam)

#include "test_worker_team.moc"
