#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <memory>

namespace mobloc {

// The field rules of the comma field reader (see FieldScanner::Next) applied to decoded text
// from any position: where each field lies, without the file or the records around it. A
// position right after a line feed that ends a field is the start of a field like any other,
// so a scanner started there reads the same fields as one that arrived there.
class FieldScanner {
 public:
  struct Field {
    enum class Kind : quint8 {
      kStretch,  // the text from `begin`, `length` characters (maybe none)
      kNull,     // a quoted field with nothing in it: a null string rather than an empty one
      kMade,     // no one stretch of the text (doubled quotes, text after the closing quote)
    };
    Kind kind = Kind::kNull;
    qsizetype begin = 0;
    qsizetype length = 0;
    QString made;  // the field's text when it is kMade; left as it was otherwise
  };

  FieldScanner() = default;
  // Reads `text` from `pos` on; `text` must outlive the scanner.
  explicit FieldScanner(QStringView text, qsizetype pos = 0)
      : m_text(text.utf16()), m_size(text.size()), m_pos(pos) {}

  bool AtEnd() const { return m_pos >= m_size; }
  qsizetype Pos() const { return m_pos; }
  qsizetype Size() const { return m_size; }

  // Reads the next field and steps past the comma or line end after it. False when nothing
  // but blanks is left: no field begins, and the scanner is at the end.
  bool Next(Field& field);
  // The same without making the text of a kMade field.
  bool Skip();
  // True when the last field read was a quoted one that the text ended before it closed.
  bool RanOut() const { return m_ranOut; }

 private:
  template <bool kMakeText>
  bool Read(Field* field);
  // The first character at or below the comma from `pos` on, or the end of the text.
  qsizetype NextAtOrBelowComma(qsizetype pos);
  // The end of the text from `pos` up to the next delimiter, and that text's end without the
  // blanks before the delimiter.
  struct Span {
    qsizetype end;
    qsizetype trimmedEnd;
  };
  Span ScanToDelimiter(qsizetype pos);

  const char16_t* m_text = nullptr;
  qsizetype m_size = 0;
  qsizetype m_pos = 0;
  bool m_ranOut = false;

  // Which of the kScanBlock characters from m_scanBase on are at or below the comma (bit i
  // for character m_scanBase + i): every field end is among them.
  static constexpr qsizetype kScanBlock = 32;
  qsizetype m_scanBase = -kScanBlock;
  quint32 m_scanBits = 0;
};

// Reads a code page 932 text file as a stream of comma-separated text fields, a fixed
// number of them per record, wherever the line ends fall: a line end (CR LF, or a lone
// CR or LF) ends a field exactly as a comma does. Fields are delivered as text and are
// never converted.
//
// The whole file is read and decoded when it is opened; no file handle stays open, so
// Close() only releases the decoded text. A reader that is not open behaves as a file
// with nothing left in it.
class CommaFieldReader {
 public:
  // Opens `path` unchanged (a bare name is taken from the current folder) and replaces
  // whatever was open before. Raises 53 when the file does not exist, 75 when it exists
  // but is no regular file (a folder, a pipe, a device) or cannot be opened, 7 (out of
  // memory) when it is larger than kMaxTableFileBytes, 57 when reading it fails.
  void Open(const QString& path);

  // True when no character is left to read.
  bool AtEnd() const { return m_scanner.AtEnd(); }

  // The next `count` fields in file order. Raises 62 when the file ends before all
  // `count` fields have begun; the fields of that partial record are not delivered and
  // the reader is then at the end.
  QStringList ReadFields(int count);

  // The same into out[0] .. out[count - 1], without building a list (for bulk loads). On 62
  // the contents of `out` are unspecified.
  void ReadFields(int count, QString* out);

  // Characters not read yet: an upper bound for sizing what the rest of the file fills.
  qsizetype CharactersLeft() const { return m_scanner.Size() - m_scanner.Pos(); }

  void Close();

 private:
  QString ReadField();
  QString MakeField(const char16_t* begin, qsizetype size);

  // Most fields of a table are small whole numbers, and the same ones recur in every record.
  // A field of one to kShareableDigits decimal digits shares the text of the first equal
  // field instead of allocating its own: there is one slot for each such text (10 of one
  // digit, 100 of two, ...), so finding it takes no search and no comparison. The slots come
  // in blocks of kNumberBlock, each made when a field first needs one of its slots, so that a
  // file with a few numbers makes a few small blocks rather than all the slots.
  static constexpr qsizetype kShareableDigits = 4;
  static constexpr std::size_t kNumberSlots = 10 + 100 + 1000 + 10000;
  static constexpr std::size_t kNumberBlock = 256;

  QString m_path;
  QString m_text;
  FieldScanner m_scanner;
  FieldScanner::Field m_field;
  std::array<std::unique_ptr<QString[]>, (kNumberSlots + kNumberBlock - 1) / kNumberBlock>
      m_numbers;
};

// The largest table file read: 64 MiB, as for scripts. A table holds at most 32,767 records;
// 64 MiB is 2 KiB for each of them (some 70 bytes for each of the 29 fields of a monster, 400
// for each of the 5 of a map), where a full monster table of ordinary records takes about
// 4 MB. A larger file is no table the editor can use, and reading one of gigabytes would
// cost seconds and three times its size in memory before it was refused.
inline constexpr qint64 kMaxTableFileBytes = qint64{64} * 1024 * 1024;

// The bytes of the file at `path` (taken unchanged; a bare name from the current folder),
// with the errors of CommaFieldReader::Open: 53, 75, 7, 57. A file that grows while it is read
// is read no further than one block beyond the limit.
QByteArray ReadFileBytes(const QString& path);

namespace testing {
// Replaces kMaxTableFileBytes for every table read; 0 restores it.
void SetMaxTableFileBytes(qint64 bytes);
}  // namespace testing

// kMaxTableFileBytes, or what testing::SetMaxTableFileBytes set.
qint64 MaxTableFileBytes();

}  // namespace mobloc
