#include "script/spawn_line.h"

#include "core/runtime_error.h"
#include "script/line_rules.h"

#include <optional>

namespace mobloc {

namespace {

// Where a parse stopped: the comma piece it did not find, or kNoHead when piece 4 is empty and
// so has no text before its "m".
constexpr int kNoHead = -1;

struct Stop {
  int delivered = 0;
  int missing = 0;  // only when fewer than kSpawnValueCount values were delivered
};

// Delivers the values of `line` in order up to the first one whose piece does not exist, and
// says how many it delivered and what was missing. Throws nothing of its own.
template <typename Deliver>
Stop DeliverValues(const QString& line, Deliver&& deliver) {
  // The cut reads the line in place: a share of its text keeps the characters whatever the
  // values delivered make their receivers do to the line.
  const QString text = line;  // NOLINT(performance-unnecessary-copy-initialization)
  const LineValues cut(text);
  // The ID is read first, so a line without piece 4 delivers nothing at all.
  if (cut.Count() <= kMonsterPartPiece) {
    return {0, kMonsterPartPiece};
  }
  const QString monsterId = cut.MonsterId().toString();
  int delivered = 0;
  for (const int i : {kMapNamePiece, kSpawnXPiece, kSpawnYPiece, kRangeXPiece, kPlaceCountPiece,
                      kInterval1Piece, kInterval2Piece, kKindFlagPiece}) {
    if (i >= cut.Count()) {
      return {delivered, i};
    }
    deliver(static_cast<SpawnValue>(delivered++), cut.Piece(i).toString());
  }
  deliver(SpawnValue::MonsterPart, cut.Piece(kMonsterPartPiece).toString());
  deliver(SpawnValue::MonsterId, monsterId);
  // The type word of the line is never read.
  deliver(SpawnValue::MonsterType, MonsterTypeWord());
  const std::optional<QStringView> rangeY = cut.RangeY();
  if (!rangeY) {
    return {kSpawnValueCount - 1, kNoHead};
  }
  deliver(SpawnValue::RangeY, rangeY->toString());
  return {kSpawnValueCount, 0};
}

}  // namespace

void ParseSpawnLine(const QString& line,
                    const std::function<void(SpawnValue, const QString&)>& deliver) {
  const Stop stop = DeliverValues(line, deliver);
  if (stop.delivered == kSpawnValueCount) {
    return;
  }
  throw RuntimeError(
      err::kSubscriptOutOfRange,
      stop.missing == kNoHead
          ? QStringLiteral("text before \"m\" in comma piece %1").arg(kMonsterPartPiece)
          : QStringLiteral("comma piece %1").arg(stop.missing));
}

int ParseSpawnLine(const QString& line, SpawnFields& fields) {
  return DeliverValues(line, [&fields](SpawnValue value,
                                       const QString& text) { FieldOf(fields, value) = text; })
      .delivered;
}

}  // namespace mobloc
