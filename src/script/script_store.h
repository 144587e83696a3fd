#pragma once

#include "core/file_identity.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace mobloc {

// How a save lays out the file it writes.
enum class SaveLayout {
  // The data lines alone, in order, each followed by CR LF: comment lines and blank lines are
  // left out, and every line end becomes CR LF.
  DataLines,
  // The file as the last load read it or the last Save wrote it, with each data line whose text
  // changed replaced in place: comment lines, blank lines, every line's own line end (CR LF, LF
  // or CR), a final line end or its absence, and every unchanged data line stay byte for byte,
  // and every line keeps its line number.
  KeepLayout,
};

// The open script in memory: 10000 text slots, the number of data lines of the last load
// (in slots 0..Count-1, followed by the sentinel "EOF") and the path of the file.
//
// Files are code page 932. A loaded line keeps its original bytes and is written back from
// them until a different text replaces it, so saving an unchanged script reproduces every
// data line byte for byte; a line given its loaded text back has its original bytes back. A save
// writes the data lines alone, each ending with CR LF, or keeps the file's layout (SaveLayout).
// After a Save the file's new bytes are what each line is compared with and written back from,
// as if the file had just been loaded.
//
// Failures throw RuntimeError: 9 for a slot index outside 0..9999 or a file too long for
// the slots; 7 for a file larger than kMaxFileBytes; 52 (empty path), 53, 75 (path is a folder,
// pipe or device), 76, 70 (cannot open) and 57 (read failure) for reading; 52, 75 and 76 likewise
// (a save refuses a pipe or a device, an append only a pipe), 70 (cannot create, or cannot read the
// file to replace), 61 (write failure, full disk) and 75 (cannot rename into place) for writing;
// kUnmappableCharacter for a replaced line that code page 932 cannot hold (a save gives the first
// such line as the error's line, counted from 1); kLoadIncomplete when writing after a load that
// failed. A failed write changes neither the store nor the file.
//
// A file that is replaced whole keeps its owner, group, mode bits, extended attributes and
// hard links (see WriteWholeFile).
class ScriptStore {
 public:
  static constexpr int kSlotCount = 10000;
  // The largest file Load reads: far above any script of 9999 lines, and small enough that
  // the file and its decoded lines fit in memory together.
  static constexpr qint64 kMaxFileBytes = qint64{64} * 1024 * 1024;

  // All slots empty, Count 0, CurrentPath empty.
  ScriptStore();

  int Count() const { return m_count; }
  const QString& CurrentPath() const { return m_currentPath; }
  void SetCurrentPath(const QString& path) { m_currentPath = path; }

  // True after a Load that threw, until a later Load succeeds.
  bool LastLoadFailed() const { return m_lastLoadFailed; }

  // A number that changes whenever the lines may have changed: at each Load (one that fails
  // too) and at each SetLine that changes a slot's text. What is worked out from the lines
  // can be kept for as long as it stays the same. Writing the file changes no line.
  quint64 Revision() const { return m_revision; }

  // Replaces slots 0..Count with the data lines of the file (lines that are not empty and
  // do not start with "/") and the sentinel; slots above keep their texts. CR LF, LF and
  // CR each end a line. onLine(newCount) runs after each stored line. On failure Count is
  // the number of lines stored before it; a file of 10000 or more data lines fails with 9
  // leaving Count 10000 and no sentinel. Does not change CurrentPath.
  void Load(const QString& path, const std::function<void(int)>& onLine = {});

  // Writes slots 0..Count-1, laid out as `layout` says, to CurrentPath (Save) or to `path`
  // (SaveTo, CurrentPath unchanged) through a temporary file that replaces the target only when
  // complete. A symbolic link that Save finds at CurrentPath where the last load found none is
  // replaced by the file written, never written through; a link that was there at the load, and
  // any link SaveTo finds, is followed.
  void Save(SaveLayout layout = SaveLayout::DataLines);
  void SaveTo(const QString& path, SaveLayout layout = SaveLayout::DataLines);

  // Whether the file at CurrentPath no longer holds what the last load read there or the
  // last write through the store left there: other bytes (whether written into it or
  // brought by another file renamed over it), a symbolic link put where the load found a
  // file, a link that leads elsewhere than at the load, or a file the store never read. False when
  // nothing is there (a save creates it afresh) and for a folder, a pipe or a device, which a save
  // refuses. Reads the file to compare its bytes: timestamps are too coarse to show a change made
  // just after a load or a save. Never throws.
  bool ChangedOnDisk() const;

  // Adds text and CR LF at the end of the file at CurrentPath, creating it if needed; when
  // the file's last byte is no line break, CR LF goes first. Slots and Count unchanged. A
  // symbolic link found at CurrentPath where the last load found a file is never appended
  // through: a file takes the link's place, holding what the link leads to (nothing when it
  // leads nowhere) and the new line, and what the link led to stays untouched.
  void AppendLine(const QString& text);

  // The bytes the lines are compared with and written back from: the file's at the last
  // complete load, or what the last Save wrote.
  const QByteArray& Baseline() const { return m_loaded; }

  // Slot i; 9 outside 0..9999.
  QString GetLine(int i) const;
  // The same text where the store holds it, without a copy: valid until slot i changes or
  // the store is loaded again.
  const QString& LineText(int i) const;
  // Decodes slots begin..end-1 now, as reading each of them would (0 <= begin <= end <= 10000).
  // Calls for ranges that do not overlap may run at the same time, on several threads, while
  // nothing else uses the store: each one touches only its own slots.
  void DecodeLines(int begin, int end) const;
  // Where data line i stood in the file of the last load: its line number there, comment and
  // blank lines counted, 1 for the first line. An updated line keeps its number. 0 for any i
  // outside 0..Count-1 (a line beyond Count stood nowhere). After a Save of the data lines alone
  // line i is line i + 1 of the file; a Save that keeps the layout and SaveTo change no number.
  // Never throws.
  int FileLine(int i) const;
  // Replaces slot i (9 outside 0..9999); Count unchanged. A text equal to the slot's
  // current one changes nothing; a text equal to the one its file held (BaselineText) gives the
  // slot its original bytes back. With `bytes` that read as `text` (a line's HeldBytes taken
  // earlier), the line is written back from those bytes while it holds that text, whether they
  // are its file's or not; bytes that read as another text are ignored.
  void SetLine(int i, const QString& text, const QByteArray& bytes = {});
  // The bytes slot i is written from as it stands: its file's while it is not changed, those
  // SetLine gave it with its text otherwise; null when its text is encoded when written. A
  // copy. Never throws; null outside 0..9999.
  QByteArray HeldBytes(int i) const;

  // Whether slot i's text differs from what the file held for it at the last load or Save: a line
  // replaced by another text, or a slot that holds no line of the file. Never throws; false
  // outside 0..9999.
  bool IsChanged(int i) const;
  // The text the file held for slot i at the last load or Save, decoded from its bytes; empty
  // for a slot that holds no line of the file. Never throws; empty outside 0..9999.
  QString BaselineText(int i) const;

  // The bytes slot i holds its text from: its file's bytes while it is not changed (IsChanged),
  // a null view otherwise. Valid until the next Load or Save. Never throws.
  QByteArrayView OriginalBytes(int i) const;
  // The whole file of the last Load that read one (comment and blank lines included), or what
  // the last Save wrote: what the FileLine numbers count in. Empty before any load.
  const QByteArray& FileBytes() const { return m_loaded; }

 private:
  static void CheckIndex(int i);
  void CheckWritable() const;
  // AppendLine where a link has taken the file's place: `line` is the encoded line and its
  // break.
  void AppendInPlaceOfLink(const QByteArray& line);
  // Where each of slots 0..Count-1 lies in what EncodeLines gives: its offset and length.
  struct Placed {
    qsizetype offset;
    qsizetype length;
  };
  // The file's bytes for slots 0..Count-1 in `layout`; each line's place in them goes into
  // `placed` when it is given.
  QByteArray Encode(SaveLayout layout, std::vector<Placed>* placed) const;
  // The two layouts of Encode, which has emptied `placed`: the data lines alone, each followed
  // by CR LF; the loaded bytes with each replaced line's bytes swapped for its encoded text.
  QByteArray EncodeLines(std::vector<Placed>* placed) const;
  QByteArray EncodeInPlace(std::vector<Placed>* placed) const;
  // The bytes slot `slot` (one that is not written from its file's bytes) is written as: the
  // bytes it holds (HeldBytes), or its text encoded; raises kUnmappableCharacter for a text
  // code page 932 cannot hold.
  QByteArray EncodedLine(std::size_t slot) const;
  // Takes `written`, just written to CurrentPath, as the bytes the lines now come from.
  void Rebase(const QByteArray& written, const std::vector<Placed>& placed);
  // Takes `written`, just put into `file`, as what CurrentPath holds when CurrentPath leads
  // to that file now; otherwise, when the write was meant for CurrentPath, forgets what it
  // held.
  void RememberWrite(const QByteArray& written, const FileIdentity& file, bool intoCurrentPath);

  // Where a slot's original bytes lie in m_loaded; length -1 for a slot that holds no line of
  // the file (its text was set otherwise, or came from an earlier file). `replaced` when another
  // text took the line's place; the bytes stay known, so the line's own text brings them back.
  // A loaded line is decoded when its text is first asked for: a load only finds the lines, and
  // most of them are never shown.
  struct Span {
    qsizetype offset = 0;
    qsizetype length = -1;
    bool decoded = true;
    bool replaced = false;
    // Whether the slot's text is written from the bytes it was read from.
    bool Original() const { return length >= 0 && !replaced; }
  };
  QByteArrayView BytesOf(const Span& span) const;

  const QString& Text(std::size_t slot) const;
  // Makes room for slots 0 .. count-1.
  void Reach(std::size_t count);

  // Slots 0 .. size-1, as far as any text has reached; every slot beyond is empty and has no
  // original bytes. So a new store costs nothing to make, and a load touches only the slots
  // that it or an earlier one reached, not all 10000.
  mutable std::vector<QString> m_slots;
  mutable std::vector<Span> m_original;
  QList<int> m_fileLines;  // the file line of each of slots 0..Count-1
  QByteArray m_loaded;     // the whole file of the last load that read its file
  // The bytes of replaced lines that are written from bytes of their own (SetLine with bytes),
  // by slot; emptied by every load and save.
  QHash<int, QByteArray> m_heldBytes;
  int m_count = 0;
  quint64 m_revision = 0;
  QString m_currentPath;
  bool m_lastLoadFailed = false;

  // What the store knows to be in its file: the bytes of the last load, or of the last write
  // through the store to that file. The bytes are kept rather than a digest: after a load
  // they share m_loaded, and comparing them costs less than hashing them.
  struct OnDisk {
    QString path;           // empty: nothing known
    bool link = false;      // the path was a symbolic link
    QByteArray linkTarget;  // what that link held
    QByteArray bytes;
  };
  OnDisk m_onDisk;
};

namespace testing {
// Replaces the number of slots of every store (kSlotCount) for indexes and loads, so that a
// test reaches the limit with a few lines; 0 restores it. Only while no store is in use.
void SetSlotCount(int count);
}  // namespace testing

}  // namespace mobloc
