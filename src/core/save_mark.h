#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace mobloc {

struct InterruptedSave;

// The mark that a write in place leaves while it runs: a synced copy of the file's old content
// with a header that names the file and gives the size and digest of its content before the
// write and of what the write puts there. It lies beside the file as ".<name>.mobloc-save" or,
// when the folder takes no new files, in the state folder ("saves/"). Only this program writes
// such names. A write that completes removes its mark; one that a kill or a power cut stops
// leaves it, and the next open (or a check) finds it.
class SaveMark {
 public:
  // Writes the mark of a write of `newBytes` over the file at `path`, which is open as `target`
  // and holds `oldSize` bytes, and syncs it and its folder. It replaces any mark an earlier
  // write of the file left: there is one per file. Throws RuntimeError 70 when the mark can be
  // made neither beside the file nor in the state folder, 61 when writing it fails (nothing is
  // left behind then).
  static SaveMark Write(const QString& path, int target, qint64 oldSize, QByteArrayView newBytes);

  const QString& Path() const { return m_path; }
  // Copies the old content back over `target` and cuts it to its old size, synced; false with
  // errno set when that fails.
  bool CopyBack(int target) const;
  // The write is complete, or was taken back: the mark goes.
  void Remove() const;

 private:
  friend void RestoreInterruptedSave(const InterruptedSave& save);
  SaveMark(QString path, qint64 contentOffset, qint64 oldSize)
      : m_path(std::move(path)), m_contentOffset(contentOffset), m_oldSize(oldSize) {}

  QString m_path;
  qint64 m_contentOffset;  // where the old content begins in the mark
  qint64 m_oldSize;
};

// A write in place of `script` that was stopped part-way and left the file torn: it holds
// neither the content from before the write nor what the write was putting there.
struct InterruptedSave {
  QString script;
  QString markPath;  // the mark, which holds the content from before the write
  qint64 oldSize = 0;
};

// Looks for a mark of the file at `path`, beside it and in the state folder, and reports it when
// the file was left torn. A mark whose write completed, or never began on the file (the mark
// itself incomplete, down to its header), or a file that holds its old content again, reports
// nothing: it is stale, and with `removeStale` it is removed. A mark in the state folder that
// names another file is left alone. Never throws.
std::optional<InterruptedSave> FindInterruptedSave(const QString& path, bool removeStale);

// Gives the file its content from before the interrupted write back, in place (every hard link
// of it sees it), synced, then removes the mark. Throws RuntimeError: 70 when the file cannot
// be opened for writing or the mark cannot be read, 61 when the copy fails (the mark stays).
void RestoreInterruptedSave(const InterruptedSave& save);

// Removes the mark and leaves the file as it is.
void DiscardInterruptedSave(const InterruptedSave& save);

}  // namespace mobloc
