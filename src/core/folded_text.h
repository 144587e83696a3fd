#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

namespace mobloc {

// A text as a key that ignores letter case, the way the list searches compare: two keys are
// equal when their Unicode case-folded texts are equal (A-Z, full-width letters and the other
// cased letters alike). A text that is all ASCII (map names and IDs, as a rule) folds letter
// by letter while it is hashed and compared, so making and comparing its key allocates
// nothing; any other text goes through QString::toCaseFolded, since a few characters outside
// ASCII fold into it (the Kelvin sign folds to "k").
//
// The key shares the text it is made from (a QString copy), so a text that refers to another
// one's characters in place stays valid only as long as they do.
class FoldedText {
 public:
  explicit FoldedText(const QString& text);

  const QString& Text() const { return m_text; }

  friend bool operator==(const FoldedText& a, const FoldedText& b);
  friend size_t qHash(const FoldedText& key, size_t seed);

 private:
  QString m_text;
  bool m_ascii = true;
};

// The same rule for texts read in place, without making keys: whether the keys of `a` and
// `b` are equal, and the hash that the key of `text` has.
bool FoldedEqual(QStringView a, QStringView b);
size_t FoldedHash(QStringView text, size_t seed);

}  // namespace mobloc
