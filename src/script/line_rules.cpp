/*
 * Cuts a data line into views in one pass, then answers from those views alone. The three readers
 * of piece 4 work it out afresh on each call. On a line too short to have that piece it is an
 * empty view, which gives an empty ID and neither range nor name.
 */
#include "script/line_rules.h"

namespace mobloc {

LineValues::LineValues(QStringView line) {
  if (line.isEmpty()) {
    return;  // cutting the empty text gives no pieces at all
  }
  // One walk over the characters up to the ninth comma; QStringView::indexOf costs more per
  // call than this per character.
  const QChar* const end = line.data() + line.size();
  const QChar* start = line.data();
  for (const QChar* c = start; c != end; ++c) {
    if (*c == u',') {
      m_pieces[static_cast<std::size_t>(m_count++)] = QStringView(start, c);
      start = c + 1;
      if (m_count == kLinePieceCount) {
        // A ninth comma that ends the line leaves a rest that is empty but not null, so CountAll
        // gives 9 + 1 + 0 = 10.
        m_rest = QStringView(start, end);
        return;
      }
    }
  }
  m_pieces[static_cast<std::size_t>(m_count++)] = QStringView(start, end);
}

int LineValues::CountAll() const {
  if (m_rest.isNull()) {
    return m_count;
  }
  return kLinePieceCount + 1 + static_cast<int>(m_rest.count(u','));
}

QStringView LineValues::MonsterId() const {
  const QStringView part = Piece(kMonsterPartPiece);
  return part.size() <= kMonsterIdLength ? part : part.last(kMonsterIdLength);
}

std::optional<QStringView> LineValues::RangeY() const {
  const QStringView part = Piece(kMonsterPartPiece);
  if (part.isEmpty()) {
    return std::nullopt;
  }
  const qsizetype m = part.indexOf(u'm');
  const QStringView head = m < 0 ? part : part.first(m);
  // "5", TAB, "monster" gives "5"; "5 monster" has no TAB before the "m" and keeps its space.
  if (head.isEmpty() || head.back() != u'\t') {
    return head;
  }
  return head.first(head.indexOf(u'\t'));
}

std::optional<QStringView> LineValues::QuotedName() const {
  const QStringView part = Piece(kMonsterPartPiece);
  const qsizetype firstTab = part.indexOf(u'\t');
  if (firstTab < 0) {
    return std::nullopt;
  }
  const qsizetype secondTab = part.indexOf(u'\t', firstTab + 1);
  if (secondTab < 0 || part.sliced(firstTab + 1, secondTab - firstTab - 1) != MonsterTypeWord()) {
    return std::nullopt;
  }
  const QStringView rest = part.sliced(secondTab + 1);
  // '"', the name, '"', ' ', the ID.
  constexpr qsizetype kAroundName = 3 + kMonsterIdLength;
  // The size test comes first, so neither index falls below 0. Counting from the end lets the name
  // hold quotes itself: in "ab" 1001, 9 characters long, the closing quote is at 3 and the name
  // has 9 - 7 = 2.
  if (rest.size() < kAroundName || rest.front() != u'"' ||
      rest[rest.size() - kMonsterIdLength - 2] != u'"' ||
      rest[rest.size() - kMonsterIdLength - 1] != u' ') {
    return std::nullopt;
  }
  return rest.sliced(1, rest.size() - kAroundName);
}

}  // namespace mobloc
