#pragma once

#include <QStringView>

#include <cstddef>
#include <functional>
#include <vector>

namespace mobloc {

// Where the list searches find a text in a column of a table: the first row whose text
// equals it ignoring letter case (the rule of FoldedText), and whether other rows spell it
// otherwise. An open-addressing table of hashes and rows: it is made with one allocation, and
// a look-up reads a row's text only where the hashes agree.
class FirstRowIndex {
 public:
  struct Hit {
    int row = -1;                 // -1: no row holds the text
    bool otherSpellings = false;  // another row holds it in other letter case
  };

  FirstRowIndex() = default;
  // Indexes rows 0..count-1, `textAt(row)` giving each row's text in place. Find reads texts
  // through it again, so what it reads must stay valid as long as the index is used.
  FirstRowIndex(int count, std::function<QStringView(int)> textAt);

  Hit Find(QStringView text) const;

  // Whether any text is spelt in more than one way.
  bool AnyOtherSpellings() const { return m_anyOtherSpellings; }

 private:
  struct Slot {
    std::size_t hash = 0;
    int row = -1;  // -1: empty
    bool otherSpellings = false;
  };

  std::vector<Slot> m_slots;  // a power of two of them, at most half of them used
  std::function<QStringView(int)> m_textAt;
  bool m_anyOtherSpellings = false;
};

}  // namespace mobloc
