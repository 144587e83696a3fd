/*
 * Parses the text of the filter box into terms and tests a row's cells against them. The
 * constructor folds the query, cuts it into tokens and turns each into a term: a column, an
 * operator and a value, or a value alone. Matches then tries the terms in turn on a row and stops
 * at the first that fails, leaving terms with a column to Passes. The cells must come folded by
 * the same Fold, since nothing here folds them.
 */
#include "ui/line_table/line_filter.h"

#include "core/number_text.h"
#include "ui/dialogs/line_table_texts.h"

#include <QHash>

namespace mobloc {

namespace {

// The short names of the columns, beside their headings.
struct ShortName {
  const char* name;
  int column;
};
constexpr ShortName kShortNames[] = {
    {"no", kNumberColumn},       {"line", kFileLineColumn},   {"map", kMapColumn},
    {"mapname", kMapNameColumn}, {"rx", kRangeXColumn},       {"ry", kRangeYColumn},
    {"mob", kMonsterColumn},     {"monster", kMonsterColumn}, {"count", kCountColumn},
    {"数", kCountColumn},        {"i1", kInterval1Column},    {"i2", kInterval2Column},
    {"kind", kKindColumn},
};

// Every name of every column the filter reads, folded.
const QHash<QString, int>& ColumnNames() {
  // Built once, on the first call. The headings go through Fold and the short names do not, so
  // these must stand in their table in folded form to be found.
  static const QHash<QString, int> names = [] {
    QHash<QString, int> all;
    const QStringList headings = LineTableHeadings();
    for (int column = kFirstFilterColumn; column < kFilterColumnEnd; ++column) {
      all.insert(LineFilter::Fold(headings.at(column)), column);
    }
    for (const ShortName& name : kShortNames) {
      all.insert(QString::fromUtf8(name.name), name.column);
    }
    return all;
  }();
  return names;
}

// A term as typed: its text without the quotes, and where the first quoted character stands in
// it (its length when nothing was quoted): a column's name and operator come before that.
struct Token {
  QString text;
  qsizetype quotedFrom = 0;
};

// Cuts the query at spaces outside quotes and drops the quotes. mob:"forest rat" gives the one
// token mob:forest rat with quotedFrom 4; a quote left open runs to the end of the query.
QList<Token> Tokens(const QString& query) {
  QList<Token> tokens;
  Token token;
  bool inToken = false;
  bool quoted = false;
  bool anyQuote = false;
  const auto finish = [&] {
    if (inToken) {
      token.quotedFrom = anyQuote ? token.quotedFrom : token.text.size();
      tokens.append(token);
    }
    token = Token();
    inToken = quoted = anyQuote = false;
  };
  for (const QChar c : query) {
    if (c == u'"') {
      if (!anyQuote) {
        token.quotedFrom = token.text.size();
      }
      inToken = anyQuote = true;
      quoted = !quoted;
    } else if (c == u' ' && !quoted) {
      finish();
    } else {
      token.text += c;
      inToken = true;
    }
  }
  finish();
  return tokens;
}

std::optional<double> NumberOf(QStringView text) {
  return ParseNumber(QString::fromRawData(text.data(), text.size()));
}

}  // namespace

QString LineFilter::Fold(const QString& text) {
  return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

LineFilter::LineFilter(const QString& query) {
  // Folding comes first so that a full-width space, quote or operator acts like its ASCII form.
  const QList<Token> tokens = Tokens(Fold(query));
  for (const Token& token : tokens) {
    Term term;
    term.value = token.text;
    const QStringView head = QStringView(token.text).first(token.quotedFrom);
    // The search starts at 1, so ">5" has no name before its operator and stays a value.
    for (qsizetype at = 1; at < head.size(); ++at) {
      const QChar c = head[at];
      const QChar next = at + 1 < token.text.size() ? token.text[at + 1] : QChar();
      Op op = Op::Contains;
      qsizetype length = 1;
      if (c == u':') {
        op = Op::Contains;
      } else if (c == u'=') {
        op = Op::Equals;
      } else if (c == u'!' && next == u'=') {
        op = Op::NotEquals;
        length = 2;
      } else if (c == u'>') {
        op = next == u'=' ? Op::GreaterOrEqual : Op::Greater;
        length = next == u'=' ? 2 : 1;
      } else if (c == u'<') {
        op = next == u'=' ? Op::LessOrEqual : Op::Less;
        length = next == u'=' ? 2 : 1;
      } else {
        continue;
      }
      // The first operator decides: before it stands the column's name, or no name at all.
      const auto column = ColumnNames().constFind(head.first(at).toString());
      if (column != ColumnNames().cend()) {
        term.column = *column;
        term.op = op;
        // For "x>=100" the operator stands at 1 and is 2 long, which leaves "100"; "foo:3" names
        // no column and keeps its whole text as the value.
        term.value = token.text.sliced(at + length);
      }
      break;
    }
    term.number = NumberOf(term.value);
    m_terms.append(term);
  }
}

bool LineFilter::Passes(const Term& term, int column, QStringView cell) {
  const bool numeric = IsNumericColumn(column);
  const auto cellNumber = [&] { return NumberOf(cell); };
  switch (term.op) {
    case Op::Contains:
      // Compared as numbers, so count:5 passes a cell 5 and not 15; a value that is no number
      // falls through to the text search.
      if (numeric && term.number) {
        const std::optional<double> value = cellNumber();
        return value && *value == *term.number;
      }
      return cell.contains(term.value);
    case Op::Equals:
    case Op::NotEquals: {
      bool equal = false;
      if (numeric && term.number) {
        const std::optional<double> value = cellNumber();
        equal = value ? *value == *term.number : cell == term.value;
      } else {
        equal = cell == term.value;
      }
      // For != this turns the result round, so a cell that is no number passes when its text
      // differs from the value.
      return equal == (term.op == Op::Equals);
    }
    case Op::Greater:
    case Op::GreaterOrEqual:
    case Op::Less:
    case Op::LessOrEqual: {
      const std::optional<double> value = cellNumber();
      if (!term.number || !value) {
        return false;
      }
      switch (term.op) {
        case Op::Greater:
          return *value > *term.number;
        case Op::GreaterOrEqual:
          return *value >= *term.number;
        case Op::Less:
          return *value < *term.number;
        default:
          return *value <= *term.number;
      }
    }
  }
  return false;
}

bool LineFilter::Matches(const Cells& cells) const {
  for (const Term& term : m_terms) {
    if (term.column >= 0) {
      if (!Passes(term, term.column,
                  cells[static_cast<std::size_t>(term.column - kFirstFilterColumn)])) {
        return false;
      }
      continue;
    }
    bool found = false;
    // Without a column the term is a plain text search, in number columns too: 5 alone finds a
    // cell 15.
    for (const QStringView cell : cells) {
      if (cell.contains(term.value)) {
        found = true;
        break;
      }
    }
    if (!found) {
      return false;
    }
  }
  return true;
}

}  // namespace mobloc
