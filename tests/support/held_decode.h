#pragma once

#include "ui/map_window/map_picture_cache.h"

#include <QSemaphore>
#include <QString>

#include <atomic>

namespace mobloc::test {

// Holds the worker of the map picture cache in the decode of one picture (named by its file
// name) until released, or for ten seconds at most, which then counts as timed out. Going, it
// lets the worker go and waits for the cache's decodes to end. One at a time.
class HeldDecode {
 public:
  HeldDecode(MapPictureCache& pictures, const QString& fileName) : m_pictures(pictures) {
    testing::SetBeforePrefetchDecode([this, fileName](const QString& path) {
      if (path.endsWith(QLatin1Char('/') + fileName)) {
        m_started.release();
        m_timedOut = !m_release.tryAcquire(1, 10000);
        m_finished = true;
      }
    });
  }
  ~HeldDecode() {
    m_release.release(100);
    m_pictures.WaitForPrefetches();
    testing::SetBeforePrefetchDecode({});
  }
  HeldDecode(const HeldDecode&) = delete;
  HeldDecode& operator=(const HeldDecode&) = delete;

  // Whether the worker reached the decode within ten seconds.
  bool WaitUntilStarted() { return m_started.tryAcquire(1, 10000); }
  void Release() { m_release.release(); }
  bool Finished() const { return m_finished; }
  bool TimedOut() const { return m_timedOut; }

 private:
  MapPictureCache& m_pictures;
  QSemaphore m_started;
  QSemaphore m_release;
  std::atomic<bool> m_finished{false};
  std::atomic<bool> m_timedOut{false};
};

}  // namespace mobloc::test
