#pragma once

#include "ui/line_table/line_columns.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace mobloc {

// The query of the line table's filter box. Both the query and the cells it is matched against
// are folded first (Fold): full-width and half-width forms, and letter case, make no difference.
//
// The query is cut at spaces into terms, all of which a row must pass; a double quote keeps the
// spaces up to the next one ("forest rat", mob:"forest rat"). A term is
//   value          some column contains it;
//   column:value   that column contains it, or, in a column of numbers, equals it as a number;
//   column=value   that column is the value (in a column of numbers, as a number), != is not;
//   column>value   and >=, <, <=: the column's number compares so with the value's.
// A column is named by its heading or a short name (no, 行 or line, map, マップ名 or mapname,
// x, y, 範囲x or rx, 範囲y or ry, モンスター or mob, id, 数 or count or 配置数, 間隔1 or i1,
// 間隔2 or i2, 種類 or kind). A term whose name before the operator names no column is a value.
class LineFilter {
 public:
  // The folded texts of one row's cells, kFirstFilterColumn on.
  using Cells = std::array<QStringView, kFilterColumnCount>;

  LineFilter() = default;
  explicit LineFilter(const QString& query);

  // Whether the query has no term: every row passes.
  bool IsEmpty() const { return m_terms.isEmpty(); }
  bool Matches(const Cells& cells) const;

  // The form both sides are compared in: the text's compatibility normalization (NFKC), then
  // its Unicode case folding.
  static QString Fold(const QString& text);

 private:
  enum class Op { Contains, Equals, NotEquals, Greater, GreaterOrEqual, Less, LessOrEqual };
  struct Term {
    int column = -1;  // -1: any column
    Op op = Op::Contains;
    QString value;
    std::optional<double> number;  // the value as a number, when it is one
  };
  static bool Passes(const Term& term, int column, QStringView cell);

  QList<Term> m_terms;
};

}  // namespace mobloc
