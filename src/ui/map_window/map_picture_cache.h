#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QThreadPool;

namespace mobloc {

// The map pictures of the maps shown lately, kept stretched to the drawing area they are drawn
// on, and the pictures of maps about to be shown, decoded ahead on a worker thread of its own.
//
// A picture is kept by its path and drawing size, together with what the file's status said of
// it when it was read (device, inode, size, modification and change times); it is used again
// only while the file at that path still has that identity. Every request still opens the
// file by its path first, so a missing folder, a missing file and a file that cannot be opened
// give their errors as without the cache; only the decode is saved. A picture modified less
// than two seconds before it was read is not kept: a change made just after the read could
// leave the file's times as they were. A decode that fails keeps nothing.
//
// The pictures kept cost at most the capacity in bytes; the least recently used go first.
// Picture, Prefetch and PrefetchWhenIdle belong to the thread that made the cache (the
// user-interface thread); the worker only decodes into the cache and never calls back, so
// nothing is ever drawn from it. Without a request the worker uses no processor time.
class MapPictureCache : public QObject {
 public:
  static constexpr qint64 kDefaultCapacityBytes = qint64(64) << 20;

  explicit MapPictureCache(qint64 capacityBytes = kDefaultCapacityBytes);
  // Drops the decodes not started yet and waits for the one running.
  ~MapPictureCache() override;

  // The picture pictureFile (see MapPicturePath) stretched to drawingSize, as
  // PictureBox::PaintPicture draws it on an area of that size (an area of no pixels gets the
  // picture as decoded). The file is opened and checked first, raising the errors of
  // OpenMapPicture; then the picture comes from the cache when the file is the one kept, from
  // the worker when it is decoding this file (the call waits for it), or else is decoded here,
  // raising the errors of DecodeMapPicture, and kept.
  QImage Picture(const QString& pictureFile, QSize drawingSize);

  // Has the worker decode these pictures for drawingSize, in this order, each unless it is kept
  // already (the worker looks at the file) or being decoded; decodes asked for earlier and not
  // started yet are dropped unless asked for again. Returns at once.
  void Prefetch(const QStringList& pictureFiles, QSize drawingSize);
  // Prefetch(pictureFiles(), drawingSize) once the event loop has nothing else to do; a later
  // call before then replaces this one.
  void PrefetchWhenIdle(std::function<QStringList()> pictureFiles, QSize drawingSize);

  struct Statistics {
    int decodes = 0;          // pictures decoded by Picture, on the calling thread
    int asked = 0;            // decodes asked of the worker (by Prefetch)
    int prefetchDecodes = 0;  // pictures decoded by the worker
    int waits = 0;            // Picture calls that waited for the worker's decode
    qsizetype kept = 0;
    qint64 keptBytes = 0;
    qint64 capacityBytes = 0;
  };
  Statistics Counts() const;
  // Returns once no decode asked of the worker is waiting or running.
  void WaitForPrefetches();

 private:
  struct State;

  std::shared_ptr<State> m_state;  // shared with the worker's tasks
  std::unique_ptr<QThreadPool> m_worker;
  QTimer m_idle;
  std::function<QStringList()> m_idleRequest;
  QSize m_idleSize;
};

namespace testing {
// Runs `hook` on the worker just before each decode it starts, with the picture's path; none
// when empty. Only while no decode is asked of a worker.
void SetBeforePrefetchDecode(std::function<void(const QString& path)> hook);
}  // namespace testing

}  // namespace mobloc
