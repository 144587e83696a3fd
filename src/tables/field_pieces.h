#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace mobloc {

// A file's text decoded, and its fields counted, a piece at a time on several threads, for
// bulk loads of large tables. The bytes are cut right after line feeds, into pieces of about
// equal size, and each piece is decoded on its own. A cut is made only where the byte before
// the line feed is a single-byte character (below 0x80): no double-byte character can be open
// there, however the decoder treats bytes that do not form one, so the pieces decoded one by
// one and put side by side are exactly the whole text decoded at once. A field begins right
// after a cut unless the cut lies inside a quoted field: each piece's fields are counted from
// its start as if one began there, and Join recounts, from the true position, any piece that
// a quoted field ran into.
//
// The steps, each for every piece (on any threads, each piece on one) before the next:
// Measure, then Place (once), then Read, then Join (once).
class FieldPieces {
 public:
  // How many pieces a file of `bytes` bytes is cut into: a few per worker thread, none under
  // the least piece size (64 KiB), so that a small file is one piece.
  static int PiecesFor(qsizetype bytes);

  // Cuts `bytes` into at most `pieces` pieces (fewer when the places to cut are far apart).
  // With `reread`, which gives the file's bytes anew, the memory of bytes already decoded goes
  // back to the system while a large piece is read (see Read), provided that `bytes` shares its
  // data with no other array; whatever needs the bytes again after that reads them anew
  // through it.
  FieldPieces(QByteArray bytes, int pieces, std::function<QByteArray()> reread = {});

  int Count() const { return static_cast<int>(m_pieces.size()); }

  // Finds how many characters piece i decodes to, from its bytes alone.
  void Measure(int i);
  // Gives each piece its place in the text, right after the piece before it.
  void Place();
  // Decodes piece i into its place and counts the fields that begin in it. With a way to read
  // the bytes anew, a piece of kGiveBackBytes or more gives the memory of its bytes back as it
  // decodes them, so that the bytes and the text are never both held whole: the text alone of
  // a file of single-byte characters takes twice the file's size.
  void Read(int i);
  // Frees the bytes, which nothing needs after Join.
  void ReleaseBytes() { m_bytes = QByteArray(); }
  // Finds where the fields of each piece truly begin.
  void Join();

  // After Join: the decoded text of the whole file, exactly DecodeCp932 of its bytes.
  const QString& Text() const { return m_text; }
  // The number of fields in the file, and whether nothing but blanks follows the last one.
  qsizetype FieldCount() const { return m_firstField.back(); }
  bool EndsInBlanks() const { return m_endsInBlanks; }
  // The fields that begin in piece i are the fields numbered FirstField(i) to
  // FirstField(i + 1) - 1 (from 0), the first of them at FieldStart(i) in the text.
  qsizetype FirstField(int i) const { return m_firstField[static_cast<std::size_t>(i)]; }
  qsizetype FieldStart(int i) const { return m_pieces[static_cast<std::size_t>(i)].fieldStart; }

 private:
  struct Piece {
    qsizetype byteBegin = 0;
    qsizetype byteEnd = 0;
    qsizetype length = 0;     // the characters it decodes to, as measured
    qsizetype textBegin = 0;  // its place in the text
    bool misread = false;     // decoding gave another length than measured
    qsizetype fields = 0;     // counted from its start
    bool ranOut = false;      // its last field is a quoted one still open at its end
    bool endsInBlanks = false;
    qsizetype fieldStart = 0;  // where its first field truly begins
  };

  QByteArrayView Bytes(const Piece& piece) const;

  // Pieces smaller than this keep their bytes until ReleaseBytes: giving memory back costs a
  // call to the system and the other threads' address translations, which only large pieces
  // repay.
  static constexpr qsizetype kGiveBackBytes = qsizetype{256} * 1024;

  QByteArray m_bytes;
  std::function<QByteArray()> m_reread;
  bool m_giveBack = false;
  QString m_text;
  std::vector<Piece> m_pieces;
  std::vector<qsizetype> m_firstField;
  bool m_endsInBlanks = false;
};

namespace testing {
// Replaces the least piece size and the most pieces of FieldPieces::PiecesFor, so that tests
// can cut small files into many pieces; (0, 0) restores both.
void SetPieceLimits(qsizetype leastBytes, int mostPieces);
// Makes Measure give every piece but the first one character too few, so that reading them
// fails and the text is decoded again as a whole.
void SetMismeasure(bool on);
// Replaces the size from which a piece's decoding may end a stretch (8 KiB), so that tests can
// decode small pieces in several stretches; 0 restores it.
void SetStretchBytes(qsizetype bytes);
}  // namespace testing

}  // namespace mobloc
