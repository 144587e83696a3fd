// The spawn line parse and the joins. Every input is taken three ways as a line: decoded from
// code page 932, as UTF-8 and as raw UTF-16. Properties of any line: the values come in the
// fixed order, a parse either delivers all 12 or stops with error 9 exactly where a model of
// the line's pieces says, and every value equals the model's; an exception thrown by the
// callback comes out unchanged. For a well-formed line built from the input's pieces, the
// parse gives the pieces back, and the update and new-placement joins of the parsed values
// give the line back.

#include "fuzz_support.h"

#include "core/code_page.h"
#include "core/runtime_error.h"
#include "script/spawn_compose.h"
#include "script/spawn_fields.h"
#include "script/spawn_line.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

using namespace mobloc;
using mobloc::fuzz::Require;

namespace {

using Delivery = QList<std::pair<SpawnValue, QString>>;

// What the callback throws to test that the parse lets it through.
struct CallbackStop {
  int at;
};

// The values a parse of `line` must deliver, in order, worked out from the comma pieces.
Delivery ModelDelivery(const QString& line) {
  Delivery out;
  QStringList pieces;
  if (!line.isEmpty()) {
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
      if (i == line.size() || line[i] == u',') {
        pieces.append(line.mid(start, i - start));
        start = i + 1;
      }
    }
  }
  if (pieces.size() < 5) {
    return out;
  }
  const std::array<std::pair<SpawnValue, int>, 8> plain = {{{SpawnValue::MapName, 0},
                                                            {SpawnValue::SpawnX, 1},
                                                            {SpawnValue::SpawnY, 2},
                                                            {SpawnValue::RangeX, 3},
                                                            {SpawnValue::PlaceCount, 5},
                                                            {SpawnValue::SpawnInterval1, 6},
                                                            {SpawnValue::SpawnInterval2, 7},
                                                            {SpawnValue::KindFlag, 8}}};
  for (const auto& [value, index] : plain) {
    if (index >= pieces.size()) {
      return out;
    }
    out.append({value, pieces[index]});
  }
  const QString& part = pieces[4];
  out.append({SpawnValue::MonsterPart, part});
  out.append({SpawnValue::MonsterId, part.size() <= 4 ? part : part.mid(part.size() - 4)});
  out.append({SpawnValue::MonsterType, QStringLiteral("monster")});
  if (part.isEmpty()) {
    return out;
  }
  qsizetype headEnd = 0;
  while (headEnd < part.size() && part[headEnd] != u'm') {
    ++headEnd;
  }
  QString head = part.left(headEnd);
  if (!head.isEmpty() && head.back() == u'\t') {
    qsizetype tab = 0;
    while (head[tab] != u'\t') {
      ++tab;
    }
    head = head.left(tab);
  }
  out.append({SpawnValue::RangeY, head});
  return out;
}

// Parses `line`, returning what was delivered; aborts unless the parse completes or stops
// with error 9.
Delivery Parse(const QString& line) {
  Delivery got;
  bool stopped = false;
  try {
    ParseSpawnLine(line, [&](SpawnValue value, const QString& text) { got.append({value, text}); });
  } catch (const RuntimeError& e) {
    Require(e.Number() == err::kSubscriptOutOfRange, "the parse raised an error other than 9");
    stopped = true;
  }
  for (qsizetype i = 0; i < got.size(); ++i) {
    Require(got[i].first == static_cast<SpawnValue>(i), "values delivered out of order");
  }
  Require(stopped == (got.size() != kSpawnValueCount), "a parse stopped without error 9");
  return got;
}

QString FieldValue(const SpawnFields& f, SpawnValue value) {
  switch (value) {
    case SpawnValue::MapName:
      return f.mapName;
    case SpawnValue::SpawnX:
      return f.spawnX;
    case SpawnValue::SpawnY:
      return f.spawnY;
    case SpawnValue::RangeX:
      return f.rangeX;
    case SpawnValue::PlaceCount:
      return f.placeCount;
    case SpawnValue::SpawnInterval1:
      return f.spawnInterval1;
    case SpawnValue::SpawnInterval2:
      return f.spawnInterval2;
    case SpawnValue::KindFlag:
      return f.kindFlag;
    case SpawnValue::MonsterPart:
      return f.monsterPart;
    case SpawnValue::MonsterId:
      return f.monsterId;
    case SpawnValue::MonsterType:
      return f.monsterType;
    case SpawnValue::RangeY:
      return f.rangeY;
  }
  return {};
}

void CheckAnyLine(const QString& line, std::uint8_t stopByte) {
  const Delivery got = Parse(line);
  Require(got == ModelDelivery(line), "parsed values differ from the model");

  // The fields overload: same count, same values, and untouched fields keep their text.
  SpawnFields fields;
  const QString untouched = QStringLiteral("\u3042untouched");
  fields = SpawnFields{untouched, untouched, untouched, untouched, untouched, untouched, untouched,
                       untouched, untouched, untouched, untouched, untouched, untouched};
  Require(ParseSpawnLine(line, fields) == got.size(), "the fields parse counts differently");
  for (int i = 0; i < kSpawnValueCount; ++i) {
    const QString value = FieldValue(fields, static_cast<SpawnValue>(i));
    Require(value == (i < got.size() ? got[i].second : untouched),
            "the fields parse stored a wrong value");
  }
  Require(fields.monsterName == untouched, "the parse wrote the monster name");

  // A callback that throws at its n-th value: the exception passes unchanged.
  if (!got.isEmpty()) {
    const int at = stopByte % static_cast<int>(got.size());
    int calls = 0;
    bool caught = false;
    try {
      ParseSpawnLine(line, [&](SpawnValue, const QString&) {
        if (calls++ == at) {
          throw CallbackStop{at};
        }
      });
    } catch (const CallbackStop& stop) {
      caught = stop.at == at;
    }
    Require(caught && calls == at + 1, "the callback's exception did not pass unchanged");
  }
}

// Removes every character of `banned` from `text`.
QString Without(QString text, const QString& banned) {
  for (const QChar c : banned) {
    text.remove(c);
  }
  return text;
}

QString TrimmedOfSpaces(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') {
    ++begin;
  }
  while (end > begin && text[end - 1] == u' ') {
    --end;
  }
  return text.mid(begin, end - begin);
}

// Builds a well-formed line from the pieces of `text` (cut at U+001F) and checks the round
// trip through the parse and both joins.
void CheckWellFormed(const QString& text) {
  QStringList cut = text.split(u'\x1f');
  while (cut.size() < 11) {
    cut.append(QString());
  }
  const QString comma = QStringLiteral(",");
  const QString map = Without(cut[0], comma);
  const QString x = Without(cut[1], comma);
  const QString y = Without(cut[2], comma);
  const QString rangeX = Without(cut[3], comma);
  // The Y range ends at the first "m" or TAB of piece 4, so it holds neither.
  const QString rangeY = Without(cut[4], QStringLiteral(",m\t"));
  const QString name = Without(cut[5], comma);
  // The parse reads the ID as the last four characters of piece 4.
  QString id = Without(cut[6], comma).left(4);
  while (id.size() < 4) {
    id.prepend(u'0');
  }
  const QString placeCount = Without(cut[7], comma);
  const QString interval1 = Without(cut[8], comma);
  const QString interval2 = Without(cut[9], comma);
  const QString kind = Without(cut[10], comma);
  const QString monster = QStringLiteral("monster");

  const QString part = ComposeMonsterPart(rangeY, monster, name, id);
  Require(part == rangeY + u'\t' + monster + u'\t' + u'"' + name + u'"' + u' ' + id,
          "the monster part is not its items in order");
  const QString line =
      ComposeSpawnLine({map, x, y, rangeX, part, placeCount, interval1, interval2, kind});
  Require(
      line ==
          QStringList({map, x, y, rangeX, part, placeCount, interval1, interval2, kind}).join(u','),
      "the line is not its pieces joined by commas");

  SpawnFields f;
  Require(ParseSpawnLine(line, f) == kSpawnValueCount, "a well-formed line did not parse");
  Require(f.mapName == map && f.spawnX == x && f.spawnY == y && f.rangeX == rangeX &&
              f.monsterPart == part && f.placeCount == placeCount &&
              f.spawnInterval1 == interval1 && f.spawnInterval2 == interval2 &&
              f.kindFlag == kind && f.monsterId == id && f.monsterType == monster &&
              f.rangeY == rangeY,
          "a well-formed line parsed into other values");

  // The update join with the pickers following the line (the name comes from the table).
  SpawnFields form = f;
  form.monsterName = name;
  const UpdateJoinResult updated = UpdateJoin(form, f.mapName);
  const QString trimmedY = TrimmedOfSpaces(rangeY);
  Require(updated.trimmedRangeY == trimmedY, "the update join trimmed the Y range wrongly");
  const QString trimmedPart = ComposeMonsterPart(trimmedY, monster, name, id);
  Require(updated.monsterPart == trimmedPart, "the update join built another monster part");
  Require(updated.line == ComposeSpawnLine({map, x, y, rangeX, trimmedPart, placeCount, interval1,
                                            interval2, kind}),
          "the update join did not give the line back");
  if (trimmedY == rangeY) {
    Require(updated.line == line, "the update join changed an untrimmed line");
  }

  const QString placed = NewPlacementJoin(form);
  Require(placed == line, "the new-placement join did not give the line back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::BytesOf(data, size);
  const std::uint8_t stopByte = size > 0 ? data[0] : 0;
  const QString decoded = DecodeCp932(bytes);
  const QString utf8 = QString::fromUtf8(bytes);
  QString utf16(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  std::memcpy(utf16.data(), bytes.constData(), static_cast<std::size_t>(utf16.size()) * 2);
  for (const QString* line : std::array<const QString*, 3>{&decoded, &utf8, &utf16}) {
    CheckAnyLine(*line, stopByte);
    CheckWellFormed(*line);
  }
  return 0;
}
