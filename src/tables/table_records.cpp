#include "tables/table_records.h"

#include "core/file_to_read.h"
#include "core/worker_team.h"
#include "tables/field_pieces.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <optional>

namespace mobloc::table_records {

namespace {

// The bytes of an open regular file, read in chunks of about equal size, each chunk on any
// thread at its own offset.
class ChunkedFile {
 public:
  ChunkedFile(QString path, int fd, qsizetype size, int chunks)
      : m_path(std::move(path)), m_fd(fd), m_bytes(size, Qt::Uninitialized), m_chunks(chunks) {}

  int Chunks() const { return m_chunks; }

  void Read(int i) {
    const qsizetype size = m_bytes.size();
    const qsizetype begin = size / m_chunks * i;
    const qsizetype end = i + 1 < m_chunks ? size / m_chunks * (i + 1) : size;
    // Not m_bytes.data(), which checks for sharing: the array is not shared, and this runs on
    // several threads at once.
    char* const out = const_cast<char*>(m_bytes.constData()) + begin;
    bool whole = ReadAt(out, end - begin, begin) == end - begin;
    if (whole && i + 1 == m_chunks) {
      char more = 0;
      whole = ReadAt(&more, 1, size) == 0;  // the file has not grown since its size was taken
    }
    if (!whole) {
      m_incomplete = true;
    }
  }

  // After every chunk is read: the bytes, or when the file could not be read in chunks (it
  // changed, or a read failed), the file read anew at once, with the errors of ReadFileBytes.
  QByteArray Take() { return m_incomplete ? ReadFileBytes(m_path) : std::move(m_bytes); }

 private:
  // Up to `size` bytes at `offset` into `out`: fewer only at the end of the file; -1 when a read
  // fails.
  qsizetype ReadAt(char* out, qsizetype size, qsizetype offset) const {
    return static_cast<qsizetype>(ReadFully(m_fd, out, size, offset));
  }

  QString m_path;
  int m_fd;
  QByteArray m_bytes;
  int m_chunks;
  std::atomic<bool> m_incomplete{false};
};

}  // namespace

// In phases, on the worker threads: the file is read in chunks while the helpers start; its
// pieces are measured, then decoded and their fields counted; once they are joined the count
// gives the errors and the number of records, and the records that begin in each piece are
// read as one run, on any thread.
QString ReadRecords(const QString& path, int fieldCount, Sink& sink) {
  // A file beyond the limit is refused before anything is read; one that grows past it
  // afterwards is read anew (Take), and refused there.
  QFile opened(path);
  OpenToRead(opened, kTableReadErrors, MaxTableFileBytes());
  const qint64 size = opened.size();
  const int expected = FieldPieces::PiecesFor(size);
  ChunkedFile file(path, opened.handle(), size, expected);

  enum Phase { kRead, kMeasure, kDecode, kRecords, kPhases };
  std::optional<FieldPieces> pieces;
  int count = 0;
  qsizetype records = 0;

  // The records whose first field lies in piece i.
  const auto readRecords = [&](int i) {
    const qsizetype first = pieces->FirstField(i);
    const qsizetype last = std::min(pieces->FirstField(i + 1), records * fieldCount);
    const qsizetype firstRecord = (first + fieldCount - 1) / fieldCount;
    const qsizetype endRecord = (last + fieldCount - 1) / fieldCount;
    if (firstRecord >= endRecord) {
      return;
    }
    const QString& all = pieces->Text();
    FieldScanner scanner(all, pieces->FieldStart(i));
    // The fields of a record that an earlier piece began are that piece's to read.
    for (qsizetype f = first; f < firstRecord * fieldCount; ++f) {
      scanner.Skip();
    }
    sink.Read(i, firstRecord, endRecord, scanner,
              reinterpret_cast<const char16_t*>(all.constData()));
  };

  const auto tasksOf = [&](int phase) {
    switch (phase) {
      case kRead:
        return file.Chunks();
      case kRecords:
        return records > 0 ? count + 1 : 0;  // the last one frees the bytes
      default:
        return count;
    }
  };

  const auto task = [&](int phase, int i) {
    switch (phase) {
      case kRead:
        file.Read(i);
        break;
      case kMeasure:
        pieces->Measure(i);
        break;
      case kDecode:
        pieces->Read(i);
        break;
      default:
        // Freeing the bytes takes a while (the memory goes back to the system): a task of its
        // own, while the other threads read records.
        if (i == count) {
          pieces->ReleaseBytes();
        } else {
          readRecords(i);
        }
    }
  };

  const auto after = [&](int phase) {
    if (phase == kRead) {
      QByteArray bytes = file.Take();
      const int pieceCount = FieldPieces::PiecesFor(bytes.size());
      // The bytes go back to the system as the pieces are decoded; should the text have to be
      // decoded again as a whole, the file is read anew.
      pieces.emplace(std::move(bytes), pieceCount, [&path] { return ReadFileBytes(path); });
      count = pieces->Count();
    } else if (phase == kMeasure) {
      pieces->Place();
    } else if (phase == kDecode) {
      pieces->Join();
      count = pieces->Count();  // one piece when the text had to be decoded again as a whole
      const qsizetype fields = pieces->FieldCount();
      // A file that ends inside a record, or in blanks where a record would begin, ends inside
      // a record, whichever record that is: 62. Only a complete record beyond the limit is 6.
      if (fields / fieldCount > kMaxTableRecords) {
        throw RuntimeError(err::kOverflow, path);
      }
      if (fields % fieldCount != 0 || pieces->EndsInBlanks()) {
        throw RuntimeError(err::kInputPastEnd, path);
      }
      records = fields / fieldCount;
      if (records > 0) {
        sink.Begin(records, count);
      }
    } else if (phase == kRecords && records > 0) {
      sink.End(pieces->Text().size());
    }
  };

  RunPhases(std::min(expected, WorkerThreads()) - 1, kPhases, tasksOf, task, after);
  return pieces->Text();
}

}  // namespace mobloc::table_records
