/*
 * Serves map pictures stretched to a drawing size from a store bounded in bytes, which both the
 * calling thread and one worker thread fill. Picture opens the file, compares its status with the
 * kept entry, and then returns the kept picture, takes the result of a running prefetch or decodes
 * the file itself. Prefetch enters tasks in a table by path and size and hands them to the pool,
 * where State::Run decodes them. One mutex guards the store, the table, the task stages and the
 * counts; it is not held during a decode.
 */
#include "ui/map_window/map_picture_cache.h"

#include "core/byte_bounded_lru.h"
#include "core/runtime_error.h"
#include "ui/map_window/map_picture.h"
#include "ui/map_window/picture_box.h"

#include <QFile>
#include <QHash>
#include <QThreadPool>

#include <sys/stat.h>

#include <condition_variable>
#include <ctime>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace mobloc {

namespace {

// Made on first use. Neither Run nor the setter takes the mutex for it, so it must not be replaced
// while a task may read it.
std::function<void(const QString&)>& BeforePrefetchDecode() {
  static std::function<void(const QString&)> hook;
  return hook;
}

struct PictureKey {
  QString path;
  QSize size;
  friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

// Hashes the same values that operator== compares, so equal keys hash alike. QHash finds it by
// argument-dependent lookup, so it has to stay in the namespace of PictureKey.
size_t qHash(const PictureKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.path, key.size.width(), key.size.height());
}

// What the status of an open file says of the content it holds.
struct PictureIdentity {
  bool known = false;  // false when the status could not be read: matches nothing
  quint64 device = 0;
  quint64 inode = 0;
  qint64 bytes = 0;
  qint64 modifiedNs = 0;
  qint64 changedNs = 0;

  // Both sides must be known: two failed status calls give equal identities, which would otherwise
  // match each other.
  bool Matches(const PictureIdentity& other) const {
    return known && other.known && device == other.device && inode == other.inode &&
           bytes == other.bytes && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
  }
};

qint64 Nanoseconds(const struct timespec& time) {
  return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Asks the open descriptor, not the path, so the identity belongs to the very file that is decoded
// even if the path names another one by then.
PictureIdentity IdentityOf(const QFile& file) {
  struct stat status {};
  if (::fstat(file.handle(), &status) != 0) {
    return {};
  }
  return {true,
          static_cast<quint64>(status.st_dev),
          static_cast<quint64>(status.st_ino),
          static_cast<qint64>(status.st_size),
          Nanoseconds(status.st_mtim),
          Nanoseconds(status.st_ctim)};
}

qint64 NowNs() {
  // Wall-clock time, because it is compared with the modification times of files.
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

// A file modified this shortly before its read began may be modified again within the same
// tick of the file system's clock (two seconds on FAT) without its times changing.
constexpr qint64 kSettledNs = 2'000'000'000;

struct KeptPicture {
  PictureIdentity identity;
  QImage picture;
};

// One decode asked of the worker.
struct PrefetchTask {
  // Changes only under the mutex. A task dropped while Queued never reaches Done, so only a task
  // that has started may be waited for.
  enum class Stage { Queued, Running, Done };
  Stage stage = Stage::Queued;
  bool dropped = false;               // no longer wanted before it started
  std::optional<KeptPicture> result;  // once done, when the picture was read
};

}  // namespace

struct MapPictureCache::State {
  explicit State(qint64 capacityBytes) : kept(capacityBytes) {}

  // Keeps `picture` unless its file was modified too shortly before `readStartNs`. Locked.
  void Keep(const PictureKey& key, const KeptPicture& picture, qint64 readStartNs) {
    // For a read begun at 10 s, a file modified at 7.9 s is kept and one modified at 8 s or later
    // is not.
    if (picture.identity.known && picture.identity.modifiedNs < readStartNs - kSettledNs) {
      kept.Insert(key, picture, picture.picture.sizeInBytes());
    } else {
      kept.Remove(key);
    }
  }

  // The picture kept for `key`, when its file still has `identity`. Locked.
  std::optional<QImage> KeptFor(const PictureKey& key, const PictureIdentity& identity) {
    const KeptPicture* found = kept.Find(key);
    if (found != nullptr && found->identity.Matches(identity)) {
      // QImage shares its pixels between copies, so this is cheap and stays valid after the entry
      // is evicted.
      return found->picture;
    }
    return std::nullopt;
  }

  void Run(const PictureKey& key, PrefetchTask& prefetch);

  std::mutex mutex;
  std::condition_variable done;  // a prefetch has ended
  ByteBoundedLru<PictureKey, KeptPicture> kept;
  QHash<PictureKey, std::shared_ptr<PrefetchTask>> prefetches;  // queued or running
  Statistics counts;
};

// On the worker.
void MapPictureCache::State::Run(const PictureKey& key, PrefetchTask& prefetch) {
  {
    // The look at dropped and the step to Running share one lock, so Picture and Prefetch see a
    // task either still droppable or already started.
    const std::lock_guard lock(mutex);
    if (prefetch.dropped) {
      return;
    }
    prefetch.stage = PrefetchTask::Stage::Running;
  }
  std::optional<KeptPicture> result;
  try {
    QFile file(key.path);
    OpenMapPicture(file);
    // Taken before the decode, so a file changed meanwhile is not taken later for the one this
    // picture came from.
    const PictureIdentity identity = IdentityOf(file);
    std::optional<QImage> already;
    {
      const std::lock_guard lock(mutex);
      already = KeptFor(key, identity);
    }
    if (already) {
      result = KeptPicture{identity, *already};
    } else {
      const qint64 readStart = NowNs();
      if (BeforePrefetchDecode()) {
        BeforePrefetchDecode()(key.path);
      }
      result = KeptPicture{identity,
                           StretchPicture(DecodeMapPicture(file, key.path, key.size), key.size)};
      const std::lock_guard lock(mutex);
      ++counts.prefetchDecodes;
      Keep(key, *result, readStart);
    }
  } catch (const RuntimeError&) {
    // Not kept: the request that needs the picture reads the file itself and reports.
  } catch (const std::exception&) {
    // Out of memory, for one: the same.
  }
  // Reached after a failed decode too, with an empty result; without it a Picture call waiting for
  // this task would never wake.
  const std::lock_guard lock(mutex);
  prefetch.result = std::move(result);
  prefetch.stage = PrefetchTask::Stage::Done;
  const auto found = prefetches.constFind(key);
  // Compares addresses so that only this task's own entry goes. The lambda in the pool holds
  // another share, so the task outlives the erase.
  if (found != prefetches.constEnd() && found->get() == &prefetch) {
    prefetches.erase(found);
  }
  // Wakes both kinds of waiter: Picture, which looks at its task's stage, and WaitForPrefetches,
  // which looks at the table.
  done.notify_all();
}

MapPictureCache::MapPictureCache(qint64 capacityBytes)
    : m_state(std::make_shared<State>(capacityBytes)), m_worker(std::make_unique<QThreadPool>()) {
  // One thread: the user-interface thread keeps a processor to itself on a machine of two.
  m_worker->setMaxThreadCount(1);
  m_idle.setSingleShot(true);
  m_idle.setInterval(0);
  connect(&m_idle, &QTimer::timeout, this, [this] {
    // Taken out of the member first, so each request runs once and what it captured is released
    // afterwards.
    const std::function<QStringList()> request = std::exchange(m_idleRequest, {});
    if (request) {
      Prefetch(request(), m_idleSize);
    }
  });
}

MapPictureCache::~MapPictureCache() {
  {
    const std::lock_guard lock(m_state->mutex);
    for (const std::shared_ptr<PrefetchTask>& prefetch : std::as_const(m_state->prefetches)) {
      prefetch->dropped = true;
    }
  }
  // The lock has to be released by now: Run takes it, so waiting with it held would never end.
  m_worker->waitForDone();
}

QImage MapPictureCache::Picture(const QString& pictureFile, QSize drawingSize) {
  const QString path = MapPicturePath(pictureFile);
  QFile file(path);
  OpenMapPicture(file);
  // Nothing is stretched for an area without pixels, so this picture bypasses the store, the
  // prefetches and the counts.
  if (drawingSize.isEmpty()) {
    return DecodeMapPicture(file, path, drawingSize);
  }
  const PictureKey key{path, drawingSize};
  const PictureIdentity identity = IdentityOf(file);
  {
    std::unique_lock lock(m_state->mutex);
    if (std::optional<QImage> kept = m_state->KeptFor(key, identity)) {
      return *kept;
    }
    const auto found = m_state->prefetches.constFind(key);
    if (found != m_state->prefetches.constEnd()) {
      // A share of its own: the worker may drop the task from the table while this waits.
      // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
      const std::shared_ptr<PrefetchTask> prefetch = *found;
      if (prefetch->stage == PrefetchTask::Stage::Queued) {
        // Behind another decode: quicker done here.
        prefetch->dropped = true;
        // The pool still calls Run for this task, which sees dropped and returns at once.
        m_state->prefetches.erase(found);
      } else {
        ++m_state->counts.waits;
        // Waiting releases the mutex, which Run needs to store its result.
        m_state->done.wait(lock, [&] { return prefetch->stage == PrefetchTask::Stage::Done; });
        // Read from the task, not the store, as Keep may have refused the picture. If the worker
        // failed or read another version of the file, control falls through to the decode below,
        // which raises any error to the caller.
        if (prefetch->result && prefetch->result->identity.Matches(identity)) {
          return prefetch->result->picture;
        }
      }
    }
  }
  const qint64 readStart = NowNs();
  const KeptPicture decoded{identity,
                            StretchPicture(DecodeMapPicture(file, path, drawingSize), drawingSize)};
  const std::lock_guard lock(m_state->mutex);
  ++m_state->counts.decodes;
  m_state->Keep(key, decoded, readStart);
  return decoded.picture;
}

void MapPictureCache::Prefetch(const QStringList& pictureFiles, QSize drawingSize) {
  QList<PictureKey> wanted;
  // With an empty size nothing is wanted, so the call only drops the decodes still queued.
  if (!drawingSize.isEmpty()) {
    for (const QString& pictureFile : pictureFiles) {
      const PictureKey key{MapPicturePath(pictureFile), drawingSize};
      if (!wanted.contains(key)) {
        wanted.append(key);
      }
    }
  }
  QList<std::pair<PictureKey, std::shared_ptr<PrefetchTask>>> started;
  {
    const std::lock_guard lock(m_state->mutex);
    for (auto it = m_state->prefetches.begin(); it != m_state->prefetches.end();) {
      // A running decode is left to finish. With A running and C queued, a call for A and B drops
      // C, leaves A alone and starts B, so asked rises by one.
      if ((*it)->stage == PrefetchTask::Stage::Queued && !wanted.contains(it.key())) {
        (*it)->dropped = true;
        it = m_state->prefetches.erase(it);
      } else {
        ++it;
      }
    }
    for (const PictureKey& key : std::as_const(wanted)) {
      if (!m_state->prefetches.contains(key)) {
        auto prefetch = std::make_shared<PrefetchTask>();
        m_state->prefetches.insert(key, prefetch);
        started.append({key, prefetch});
        ++m_state->counts.asked;
      }
    }
  }
  // Started after the table is filled, so Run finds its entry there. Each lambda holds shares of
  // the state and its task, which keeps both alive while it runs.
  for (const auto& task : std::as_const(started)) {
    m_worker->start([state = m_state, key = task.first, prefetch = task.second] {
      state->Run(key, *prefetch);
    });
  }
}

void MapPictureCache::PrefetchWhenIdle(std::function<QStringList()> pictureFiles,
                                       QSize drawingSize) {
  m_idleRequest = std::move(pictureFiles);
  m_idleSize = drawingSize;
  // Starting a timer that is already running restarts it, so several calls in a row end in one
  // timeout with the last request and size.
  m_idle.start();
}

MapPictureCache::Statistics MapPictureCache::Counts() const {
  const std::lock_guard lock(m_state->mutex);
  Statistics counts = m_state->counts;
  // These three are read from the store at the time of the call; the copies inside State stay
  // zero.
  counts.kept = m_state->kept.Count();
  counts.keptBytes = m_state->kept.Bytes();
  counts.capacityBytes = m_state->kept.Capacity();
  return counts;
}

void MapPictureCache::WaitForPrefetches() {
  std::unique_lock lock(m_state->mutex);
  // Run empties the table entry and signals under one lock, so this cannot miss the last task's
  // end.
  m_state->done.wait(lock, [this] { return m_state->prefetches.isEmpty(); });
}

namespace testing {
void SetBeforePrefetchDecode(std::function<void(const QString& path)> hook) {
  BeforePrefetchDecode() = std::move(hook);
}
}  // namespace testing

}  // namespace mobloc
