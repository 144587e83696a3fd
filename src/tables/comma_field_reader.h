#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace mobloc {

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
  // but is no regular file (a folder, a pipe, a device) or cannot be opened, 57 when
  // reading it fails.
  void Open(const QString& path);

  // True when no character is left to read.
  bool AtEnd() const { return m_pos >= m_text.size(); }

  // The next `count` fields in file order. Raises 62 when the file ends before all
  // `count` fields have begun; the fields of that partial record are not delivered and
  // the reader is then at the end.
  QStringList ReadFields(int count);

  // The same into out[0] .. out[count - 1], without building a list (for bulk loads). On 62
  // the contents of `out` are unspecified.
  void ReadFields(int count, QString* out);

  // Like ReadFields(count, out), but without copying: a field that is one stretch of the file's
  // text (any field but a quoted one with doubled quotes or text after its closing quote)
  // refers to the decoded text of the file, which SharedText() hands out. Such a field, and
  // every copy made of it, stays valid as long as a copy of SharedText() exists.
  void ReadFieldViews(int count, QString* out);

  // The decoded text of the open file, shared rather than copied; null when nothing is open.
  QString SharedText() const { return m_text; }
  // The same as a view, valid while the file is open.
  QStringView Text() const { return m_text; }

  // Characters not read yet: an upper bound for sizing what the rest of the file fills.
  qsizetype CharactersLeft() const { return m_text.size() - m_pos; }

  void Close();

 private:
  QString ReadField(bool view = false);
  QString MakeField(const char16_t* begin, qsizetype size);
  qsizetype NextAtOrBelowComma(const char16_t* text, qsizetype size);

  // Which of the kScanBlock characters from m_scanBase on are at or below the comma (bit i
  // for character m_scanBase + i): every field end is among them.
  static constexpr qsizetype kScanBlock = 32;
  qsizetype m_scanBase = -kScanBlock;
  quint32 m_scanBits = 0;

  // Most fields of a table are small whole numbers, and the same ones recur in every record.
  // A field of one to kShareableDigits decimal digits shares the text of the first equal
  // field instead of allocating its own: m_numbers has one slot for each such text
  // (10 of one digit, 100 of two, ...), so finding it takes no search and no comparison.
  static constexpr qsizetype kShareableDigits = 4;
  static constexpr std::size_t kNumberSlots = 10 + 100 + 1000 + 10000;

  QString m_path;
  QString m_text;
  qsizetype m_pos = 0;
  std::vector<QString> m_numbers;  // kNumberSlots once a copied field needs it
};

}  // namespace mobloc
