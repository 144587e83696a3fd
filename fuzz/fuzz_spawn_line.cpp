// The spawn line parse and the joins. The first byte of an input says how the rest is taken as
// a line: by its value modulo 3, decoded from code page 932, read as UTF-8 or taken as raw
// UTF-16; the value divided by 3 says where a throwing callback stops. Properties of any line:
// the values come in the fixed order, a parse either delivers all 12 or stops with error 9
// exactly where a model of the line's pieces says, and every value equals the model's; an
// exception thrown by the callback comes out unchanged. For a well-formed line built from the
// input's pieces, the parse gives the pieces back, and the update and new-placement joins of
// the parsed values give the line back.

#include "fuzz_support.h"

#include "core/code_page.h"
#include "core/runtime_error.h"
#include "script/spawn_compose.h"
#include "script/spawn_fields.h"
#include "script/spawn_line.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

using namespace mobloc;
using mobloc::fuzz::Fail;
using mobloc::fuzz::Require;

namespace {

// What the callback throws to test that the parse lets it through.
struct CallbackStop {
  int at;
};

// The values a parse of `line` must deliver, in order, worked out from the comma pieces. They
// are views of `line`, or of the type word, which the parse never reads from the line.
class ModelDelivery {
 public:
  explicit ModelDelivery(QStringView line) {
    std::array<QStringView, 9> pieces;
    qsizetype count = 0;
    if (!line.isEmpty()) {
      qsizetype start = 0;
      for (qsizetype i = 0; i <= line.size() && count < 9; ++i) {
        if (i == line.size() || line[i] == u',') {
          pieces[static_cast<std::size_t>(count++)] = line.sliced(start, i - start);
          start = i + 1;
        }
      }
    }
    if (count < 5) {
      return;
    }
    for (const int index : {0, 1, 2, 3, 5, 6, 7, 8}) {
      if (index >= count) {
        return;
      }
      Add(pieces[static_cast<std::size_t>(index)]);
    }
    const QStringView part = pieces[4];
    Add(part);
    Add(part.size() <= 4 ? part : part.last(4));
    Add(kMonster);
    if (part.isEmpty()) {
      return;
    }
    const qsizetype m = part.indexOf(u'm');
    QStringView head = m < 0 ? part : part.first(m);
    if (!head.isEmpty() && head.back() == u'\t') {
      head = head.first(head.indexOf(u'\t'));
    }
    Add(head);
  }

  int size() const { return m_size; }
  QStringView operator[](int i) const { return m_values[static_cast<std::size_t>(i)]; }

 private:
  static constexpr QStringView kMonster = u"monster";

  void Add(QStringView value) { m_values[static_cast<std::size_t>(m_size++)] = value; }

  std::array<QStringView, kSpawnValueCount> m_values;
  int m_size = 0;
};

// What a parse delivered, in order.
struct Delivery {
  std::array<QString, kSpawnValueCount> values;
  int size = 0;
};

// Parses `line`, returning what was delivered; aborts unless the values come in order and the
// parse completes or stops with error 9.
Delivery Parse(const QString& line) {
  Delivery got;
  bool stopped = false;
  try {
    ParseSpawnLine(line, [&](SpawnValue value, const QString& text) {
      Require(got.size < kSpawnValueCount && value == static_cast<SpawnValue>(got.size),
              "values delivered out of order");
      got.values[static_cast<std::size_t>(got.size++)] = text;
    });
  } catch (const RuntimeError& e) {
    Require(e.Number() == err::kSubscriptOutOfRange, "the parse raised an error other than 9");
    stopped = true;
  }
  Require(stopped == (got.size != kSpawnValueCount), "a parse stopped without error 9");
  return got;
}

void RequireModel(const Delivery& got, const ModelDelivery& model) {
  Require(got.size == model.size(), "the parse delivered another number of values than the model");
  for (int i = 0; i < got.size; ++i) {
    Require(got.values[static_cast<std::size_t>(i)] == model[i],
            "parsed values differ from the model");
  }
}

const QString& FieldValue(const SpawnFields& f, SpawnValue value) {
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
  Fail("a value outside the SpawnValue order");
}

void CheckAnyLine(const QString& line, int stop) {
  const Delivery got = Parse(line);
  RequireModel(got, ModelDelivery(line));

  // The fields overload: same count, same values, and untouched fields keep their text.
  SpawnFields fields;
  const QString untouched = QStringLiteral("\u3042untouched");
  fields = SpawnFields{untouched, untouched, untouched, untouched, untouched, untouched, untouched,
                       untouched, untouched, untouched, untouched, untouched, untouched};
  Require(ParseSpawnLine(line, fields) == got.size, "the fields parse counts differently");
  for (int i = 0; i < kSpawnValueCount; ++i) {
    const QString& value = FieldValue(fields, static_cast<SpawnValue>(i));
    Require(value == (i < got.size ? got.values[static_cast<std::size_t>(i)] : untouched),
            "the fields parse stored a wrong value");
  }
  Require(fields.monsterName == untouched, "the parse wrote the monster name");

  // A callback that throws at its n-th value: the exception passes unchanged.
  if (got.size > 0) {
    const int at = stop % got.size;
    int calls = 0;
    bool caught = false;
    try {
      ParseSpawnLine(line, [&](SpawnValue, const QString&) {
        if (calls++ == at) {
          throw CallbackStop{at};
        }
      });
    } catch (const CallbackStop& thrown) {
      caught = thrown.at == at;
    }
    Require(caught && calls == at + 1, "the callback's exception did not pass unchanged");
  }
}

// `text` without any character of `banned`.
QString Without(QStringView text, QStringView banned) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    if (!banned.contains(c)) {
      kept += c;
    }
  }
  return kept;
}

QStringView TrimmedOfSpaces(QStringView text) {
  while (!text.isEmpty() && text.front() == u' ') {
    text = text.sliced(1);
  }
  while (!text.isEmpty() && text.back() == u' ') {
    text.chop(1);
  }
  return text;
}

// Whether `whole` is `parts` one after another.
bool IsConcatenation(QStringView whole, std::initializer_list<QStringView> parts) {
  for (const QStringView part : parts) {
    if (!whole.startsWith(part)) {
      return false;
    }
    whole = whole.sliced(part.size());
  }
  return whole.isEmpty();
}

// Builds a well-formed line from the pieces of `text` (cut at U+001F) and checks the round
// trip through the parse and both joins.
void CheckWellFormed(QStringView text) {
  std::array<QStringView, 11> cut;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    const qsizetype end = text.indexOf(u'\x1f');
    cut[i] = end < 0 ? text : text.first(end);
    text = end < 0 ? QStringView() : text.sliced(end + 1);
  }
  const QStringView comma = u",";
  const QString map = Without(cut[0], comma);
  const QString x = Without(cut[1], comma);
  const QString y = Without(cut[2], comma);
  const QString rangeX = Without(cut[3], comma);
  // The Y range ends at the first "m" or TAB of piece 4, so it holds neither.
  const QString rangeY = Without(cut[4], u",m\t");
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
  Require(IsConcatenation(part, {rangeY, u"\t", monster, u"\t\"", name, u"\" ", id}),
          "the monster part is not its items in order");
  const QString line =
      ComposeSpawnLine({map, x, y, rangeX, part, placeCount, interval1, interval2, kind});
  Require(IsConcatenation(line, {map, comma, x, comma, y, comma, rangeX, comma, part, comma,
                                 placeCount, comma, interval1, comma, interval2, comma, kind}),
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
  const QStringView trimmedY = TrimmedOfSpaces(rangeY);
  Require(updated.trimmedRangeY == trimmedY, "the update join trimmed the Y range wrongly");
  Require(
      IsConcatenation(updated.monsterPart, {trimmedY, u"\t", monster, u"\t\"", name, u"\" ", id}),
      "the update join built another monster part");
  Require(IsConcatenation(updated.line,
                          {map, comma, x, comma, y, comma, rangeX, comma, updated.monsterPart,
                           comma, placeCount, comma, interval1, comma, interval2, comma, kind}),
          "the update join did not give the line back");
  if (trimmedY.size() == rangeY.size()) {
    Require(updated.line == line, "the update join changed an untrimmed line");
  }

  const QString placed = NewPlacementJoin(form);
  Require(placed == line, "the new-placement join did not give the line back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const QByteArrayView bytes(data + 1, static_cast<qsizetype>(size - 1));
  QString line;
  switch (data[0] % 3) {
    case 0:
      line = DecodeCp932(bytes);
      break;
    case 1:
      line = QString::fromUtf8(bytes);
      break;
    default:
      line.resize(bytes.size() / 2);
      std::memcpy(line.data(), bytes.data(), static_cast<std::size_t>(line.size()) * 2);
  }
  CheckAnyLine(line, data[0] / 3);
  CheckWellFormed(line);
  return 0;
}
