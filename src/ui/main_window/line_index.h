#pragma once

namespace mobloc {

// The current line index: the line that the window shows and that "<<" and ">>" step
// from. It holds a value between Min (always 0) and Max. Max is the number of data lines
// minus one, so a script without data lines gives Max -1, below Min, and then every value
// is refused.
class LineIndex {
 public:
  static constexpr int kMin = 0;

  int Value() const { return m_value; }
  int Min() const { return kMin; }
  int Max() const { return m_max; }

  // Throws RuntimeError(380) when value lies outside Min..Max; the index is unchanged then.
  void SetValue(int value);

  // A new upper bound (any value, -1 for no lines). A value above the new bound moves down
  // to it; when the bound lies below Min the value becomes Min.
  void SetMax(int max);

 private:
  int m_value = kMin;
  int m_max = -1;
};

}  // namespace mobloc
