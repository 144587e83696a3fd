#pragma once

#include <QStringView>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <vector>

namespace mobloc {

// Where the list searches find a text in a column of a table: the first row whose text
// equals it ignoring letter case (the rule of FoldedText), and whether other rows spell it
// otherwise. An open-addressing table of hashes and rows, 8 bytes a slot, in one allocation;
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
  // 0 for an empty slot; else the row + 1, with kOtherSpellings set when another row holds
  // the text in other letter case.
  struct Slot {
    quint32 check = 0;  // bits of the text's hash
    quint32 entry = 0;
  };
  static constexpr quint32 kOtherSpellings = 0x80000000u;
  static int RowOf(const Slot& slot) {
    return static_cast<int>((slot.entry & ~kOtherSpellings) - 1);
  }

  std::vector<Slot> m_slots;  // a power of two of them, at most half of them used
  std::function<QStringView(int)> m_textAt;
  bool m_anyOtherSpellings = false;
};

}  // namespace mobloc
