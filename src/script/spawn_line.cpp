#include "script/spawn_line.h"

#include "core/runtime_error.h"
#include "script/split_text.h"

namespace mobloc {

namespace {

constexpr qsizetype kMonsterIdLength = 4;

[[noreturn]] void ThrowMissing(const QString& what) {
  throw RuntimeError(err::kSubscriptOutOfRange, what);
}

const QString& PieceAt(const QStringList& pieces, qsizetype index) {
  if (index >= pieces.size()) {
    ThrowMissing(QStringLiteral("comma piece %1").arg(index));
  }
  return pieces[index];
}

// The Y range from piece 4. The head is the text before the first "m"; it does not exist
// when piece 4 is empty (splitting the empty text gives no pieces).
QString RangeYOfPart(const QString& part) {
  if (part.isEmpty()) {
    ThrowMissing(QStringLiteral("text before \"m\" in comma piece 4"));
  }
  const qsizetype m = part.indexOf(u'm');
  const QString head = m < 0 ? part : part.left(m);
  if (head.isEmpty() || head.back() != u'\t') {
    return head;
  }
  return head.left(head.indexOf(u'\t'));
}

}  // namespace

QString MonsterIdOfPart(const QString& monsterPart) {
  return monsterPart.right(kMonsterIdLength);
}

void ParseSpawnLine(const QString& line,
                    const std::function<void(SpawnValue, const QString&)>& deliver) {
  const QStringList pieces = SplitText(line, u',');
  // The ID is read first, so a line without piece 4 delivers nothing at all.
  const QString monsterId = MonsterIdOfPart(PieceAt(pieces, 4));

  deliver(SpawnValue::MapName, PieceAt(pieces, 0));
  deliver(SpawnValue::SpawnX, PieceAt(pieces, 1));
  deliver(SpawnValue::SpawnY, PieceAt(pieces, 2));
  deliver(SpawnValue::RangeX, PieceAt(pieces, 3));
  deliver(SpawnValue::PlaceCount, PieceAt(pieces, 5));
  deliver(SpawnValue::SpawnInterval1, PieceAt(pieces, 6));
  deliver(SpawnValue::SpawnInterval2, PieceAt(pieces, 7));
  deliver(SpawnValue::KindFlag, PieceAt(pieces, 8));
  const QString& part = PieceAt(pieces, 4);
  deliver(SpawnValue::MonsterPart, part);

  deliver(SpawnValue::MonsterId, monsterId);
  // The type word of the line is never read.
  deliver(SpawnValue::MonsterType, QStringLiteral("monster"));
  deliver(SpawnValue::RangeY, RangeYOfPart(part));
}

int ParseSpawnLine(const QString& line, SpawnFields& fields) {
  int delivered = 0;
  try {
    ParseSpawnLine(line, [&](SpawnValue value, const QString& text) {
      FieldOf(fields, value) = text;
      ++delivered;
    });
  } catch (const RuntimeError& e) {
    if (e.Number() != err::kSubscriptOutOfRange) {
      throw;
    }
  }
  return delivered;
}

}  // namespace mobloc
