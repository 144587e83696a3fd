#pragma once

namespace mobloc {

// The columns of the line table, in the order it shows them: the mark of a changed line, the
// line's number as the line list shows it, its line in the file, its values (the map's display
// name and the monster's table name beside them), and, in the view of changed lines only, its
// text in the file and now.
enum LineColumn : int {
  kMarkColumn,
  kNumberColumn,
  kFileLineColumn,
  kMapColumn,
  kMapNameColumn,
  kXColumn,
  kYColumn,
  kRangeXColumn,
  kRangeYColumn,
  kMonsterColumn,
  kMonsterIdColumn,
  kCountColumn,
  kInterval1Column,
  kInterval2Column,
  kKindColumn,
  kFileTextColumn,
  kNowTextColumn,
  kLineColumnCount
};

// The columns the filter reads, kFirstFilterColumn up to (not including) kFilterColumnEnd;
// of them, the values of a line come from kMapColumn on.
inline constexpr int kFirstFilterColumn = kNumberColumn;
inline constexpr int kFilterColumnEnd = kFileTextColumn;
inline constexpr int kFilterColumnCount = kFilterColumnEnd - kFirstFilterColumn;
inline constexpr int kFirstValueColumn = kMapColumn;
inline constexpr int kValueColumnCount = kFilterColumnEnd - kFirstValueColumn;

// Whether the column holds numbers: it sorts by their values, and the filter compares them.
inline bool IsNumericColumn(int column) {
  switch (column) {
    case kNumberColumn:
    case kFileLineColumn:
    case kXColumn:
    case kYColumn:
    case kRangeXColumn:
    case kRangeYColumn:
    case kMonsterIdColumn:
    case kCountColumn:
    case kInterval1Column:
    case kInterval2Column:
    case kKindColumn:
      return true;
    default:
      return false;
  }
}

}  // namespace mobloc
