#include "script/spawn_line.h"

#include "core/runtime_error.h"

#include <array>
#include <cstddef>

namespace mobloc {

namespace {

constexpr qsizetype kMonsterIdLength = 4;
// The parse reads pieces 0 to 8; whatever follows the ninth comma is never looked at.
constexpr qsizetype kPieceCount = 9;

// The first kPieceCount comma pieces of a line, as cutting the whole line at every comma gives
// them: two commas in a row give an empty piece, a line without a comma one piece, the empty
// line none at all.
struct Pieces {
  std::array<QString, kPieceCount> pieces;
  qsizetype count = 0;
};

Pieces CutPieces(const QString& line) {
  Pieces cut;
  if (line.isEmpty()) {
    return cut;
  }
  qsizetype start = 0;
  while (cut.count < kPieceCount) {
    const qsizetype comma = line.indexOf(u',', start);
    const qsizetype end = comma < 0 ? line.size() : comma;
    cut.pieces[static_cast<std::size_t>(cut.count++)] = line.sliced(start, end - start);
    if (comma < 0) {
      break;
    }
    start = comma + 1;
  }
  return cut;
}

// Where a parse stopped: the comma piece it did not find, or kNoHead when piece 4 is empty and
// so has no text before its "m".
constexpr qsizetype kNoHead = -1;

struct Stop {
  int delivered = 0;
  qsizetype missing = 0;  // only when fewer than kSpawnValueCount values were delivered
};

// The Y range from a piece 4 that is not empty: the text before its first "m", up to the first
// TAB when that text ends in one.
QString RangeYOfPart(const QString& part) {
  const qsizetype m = part.indexOf(u'm');
  const QString head = m < 0 ? part : part.left(m);
  if (head.isEmpty() || head.back() != u'\t') {
    return head;
  }
  return head.left(head.indexOf(u'\t'));
}

// Delivers the values of `line` in order up to the first one whose piece does not exist, and
// says how many it delivered and what was missing. Throws nothing of its own.
template <typename Deliver>
Stop DeliverValues(const QString& line, Deliver&& deliver) {
  const Pieces cut = CutPieces(line);
  const auto piece = [&cut](qsizetype i) -> const QString& {
    return cut.pieces[static_cast<std::size_t>(i)];
  };
  // The ID is read first, so a line without piece 4 delivers nothing at all.
  if (cut.count <= 4) {
    return {0, 4};
  }
  const QString monsterId = MonsterIdOfPart(piece(4));
  int delivered = 0;
  for (const qsizetype i : {0, 1, 2, 3, 5, 6, 7, 8}) {
    if (i >= cut.count) {
      return {delivered, i};
    }
    deliver(static_cast<SpawnValue>(delivered++), piece(i));
  }
  const QString& part = piece(4);
  deliver(SpawnValue::MonsterPart, part);
  deliver(SpawnValue::MonsterId, monsterId);
  // The type word of the line is never read.
  deliver(SpawnValue::MonsterType, QStringLiteral("monster"));
  if (part.isEmpty()) {
    return {kSpawnValueCount - 1, kNoHead};
  }
  deliver(SpawnValue::RangeY, RangeYOfPart(part));
  return {kSpawnValueCount, 0};
}

}  // namespace

QString MonsterIdOfPart(const QString& monsterPart) {
  return monsterPart.right(kMonsterIdLength);
}

void ParseSpawnLine(const QString& line,
                    const std::function<void(SpawnValue, const QString&)>& deliver) {
  const Stop stop = DeliverValues(line, deliver);
  if (stop.delivered == kSpawnValueCount) {
    return;
  }
  throw RuntimeError(err::kSubscriptOutOfRange,
                     stop.missing == kNoHead ? QStringLiteral("text before \"m\" in comma piece 4")
                                             : QStringLiteral("comma piece %1").arg(stop.missing));
}

int ParseSpawnLine(const QString& line, SpawnFields& fields) {
  return DeliverValues(line, [&fields](SpawnValue value,
                                       const QString& text) { FieldOf(fields, value) = text; })
      .delivered;
}

}  // namespace mobloc
