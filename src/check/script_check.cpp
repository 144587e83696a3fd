#include "check/script_check.h"

#include "check/check_messages.h"
#include "check/check_sources.h"
#include "core/folded_text.h"
#include "core/number_text.h"
#include "script/script_store.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <QHash>
#include <QSet>
#include <QStringView>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace mobloc {

namespace msg = check_messages;
using msg::Piece;

namespace {

constexpr int kPieceCount = 9;
constexpr double kMaxCount = 200;
constexpr double kMaxInterval = 8640000;
// The store keeps its last slot for the end marker.
constexpr int kMostDataLines = ScriptStore::kSlotCount - 1;

// Written as a whole number: an optional minus and ASCII digits, nothing else. Anything else
// that the field check still takes for a number (spaces around it, a plus sign, a fraction,
// an exponent) is a number the form would keep but the server may read otherwise.
bool IsWrittenWhole(QStringView text) {
  qsizetype i = !text.isEmpty() && text.front() == u'-' ? 1 : 0;
  if (i == text.size()) {
    return false;
  }
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') {
      return false;
    }
  }
  return true;
}

// The piece's value when it is written as a whole number; otherwise the error that says why.
std::optional<double> WholeValue(Piece piece, const QString& text, QList<Finding>& errors,
                                 const Finding& base) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) {
    Finding finding = base;
    finding.message = msg::NotANumber(piece, text);
    errors.append(std::move(finding));
    return std::nullopt;
  }
  if (!IsWrittenWhole(text)) {
    Finding finding = base;
    finding.message = msg::NotWhole(piece, text);
    errors.append(std::move(finding));
    return std::nullopt;
  }
  return value;
}

// Piece 4 as the form writes it: the Y range, TAB, "monster", TAB, the name between double
// quotes, one space and the four characters of the ID (the parse takes the ID as the last
// four characters). Gives the quoted name, or nothing when the piece has another shape.
std::optional<QStringView> QuotedNameOf(QStringView part) {
  const qsizetype firstTab = part.indexOf(u'\t');
  if (firstTab < 0) {
    return std::nullopt;
  }
  const qsizetype secondTab = part.indexOf(u'\t', firstTab + 1);
  if (secondTab < 0 || part.sliced(firstTab + 1, secondTab - firstTab - 1) != u"monster") {
    return std::nullopt;
  }
  const QStringView rest = part.sliced(secondTab + 1);
  // '"', the name, '"', ' ', four characters.
  constexpr qsizetype kAroundName = 7;
  if (rest.size() < kAroundName || rest.front() != u'"' || rest[rest.size() - 6] != u'"' ||
      rest[rest.size() - 5] != u' ') {
    return std::nullopt;
  }
  return rest.sliced(1, rest.size() - kAroundName);
}

}  // namespace

struct ScriptCheck::Index {
  std::shared_ptr<const MapTable> maps;
  std::shared_ptr<const MonsterTable> monsters;
  // The texts refer to the tables' own: they are shared above, so they stay valid.
  QHash<FoldedText, int> mapRow;      // folded script name -> first row holding it
  QSet<QString> mapNames;             // every script name as written
  QHash<FoldedText, int> monsterRow;  // folded ID -> first row holding it

  // The findings of one line, errors first, appended to `findings`; `firstOf` remembers
  // where each text was seen first.
  void CheckLine(int number, const QString& text, int fileLine, QHash<QString, int>& firstOf,
                 const std::function<int(int)>& fileLineOf, QList<Finding>& findings) const;
};

namespace {

// Inserts from the last row to the first, so that the first row holding a text stays: the
// searches select the first of several entries that are equal ignoring case.
template <typename TextAt>
QHash<FoldedText, int> FirstRows(int count, TextAt textAt) {
  QHash<FoldedText, int> rows;
  rows.reserve(count);
  for (int row = count - 1; row >= 0; --row) {
    rows.insert(FoldedText(textAt(row)), row);
  }
  return rows;
}

}  // namespace

ScriptCheck::ScriptCheck(std::shared_ptr<const MapTable> maps,
                         std::shared_ptr<const MonsterTable> monsters) {
  auto index = std::make_unique<Index>();
  index->maps = std::move(maps);
  index->monsters = std::move(monsters);
  const MapTable& mapTable = *index->maps;
  const MonsterTable& monsterTable = *index->monsters;
  const int mapCount = MapCount(mapTable);
  index->mapRow = FirstRows(mapCount, [&](int row) { return MapAt(mapTable, row).scriptName; });
  index->mapNames.reserve(mapCount);
  for (int row = 0; row < mapCount; ++row) {
    index->mapNames.insert(MapAt(mapTable, row).scriptName);
  }
  index->monsterRow = FirstRows(MonsterCount(monsterTable),
                                [&](int row) { return MonsterIdAt(monsterTable, row); });
  m_index = std::move(index);
}

ScriptCheck::~ScriptCheck() = default;

void ScriptCheck::Index::CheckLine(int number, const QString& text, int fileLine,
                                   QHash<QString, int>& firstOf,
                                   const std::function<int(int)>& fileLineOf,
                                   QList<Finding>& findings) const {
  const Finding base{number, fileLine, Severity::Error, {}};
  QList<Finding> errors;
  QList<Finding> warnings;
  const auto error = [&](QString message) {
    Finding finding = base;
    finding.message = std::move(message);
    errors.append(std::move(finding));
  };
  const auto warning = [&](QString message) {
    Finding finding = base;
    finding.severity = Severity::Warning;
    finding.message = std::move(message);
    warnings.append(std::move(finding));
  };
  // The same line earlier on.
  const auto seen = firstOf.constFind(text);
  const bool repeated = seen != firstOf.constEnd();
  if (!repeated) {
    firstOf.insert(text, number);
  }
  const auto addRepeat = [&] {
    if (repeated) {
      warning(msg::SameAs(*seen, fileLineOf(*seen)));
    }
  };

  const int pieces = text.isEmpty() ? 0 : static_cast<int>(text.count(u',')) + 1;
  if (pieces < kPieceCount) {
    error(msg::TooFewPieces(pieces));
    addRepeat();
    findings += errors;
    findings += warnings;
    return;
  }
  if (pieces > kPieceCount) {
    warning(msg::ExtraPieces(pieces));
  }
  const LineValues values(text);

  // The map, by the map search's rule; its extent when the table gives it as numbers.
  const QString& mapName = values[SpawnValue::MapName];
  std::optional<double> maxX;
  std::optional<double> maxY;
  QString maxXText;
  QString maxYText;
  const int mapRowFound = mapRow.value(FoldedText(mapName), -1);
  if (mapRowFound < 0) {
    error(msg::MapNotInTable(mapName));
  } else {
    const MapFacts map = MapAt(*maps, mapRowFound);
    if (!mapNames.contains(mapName)) {
      warning(msg::MapCaseDiffers(mapName, map.scriptName));
    }
    maxXText = map.maxX;
    maxYText = map.maxY;
    maxX = ParseNumber(map.maxX);
    maxY = ParseNumber(map.maxY);
  }

  // The monster part and the monster, by the monster search's rule.
  const QString& part = values[SpawnValue::MonsterPart];
  const std::optional<QStringView> quotedName = QuotedNameOf(part);
  if (!quotedName) {
    error(msg::MonsterPartShape());
  }
  const QString& monsterId = values[SpawnValue::MonsterId];
  const int monsterRowFound = monsterRow.value(FoldedText(monsterId), -1);
  if (monsterRowFound < 0) {
    error(msg::MonsterNotInTable(monsterId));
  } else if (quotedName) {
    const QString tableName = MonsterNameAt(*monsters, monsterRowFound);
    if (*quotedName != tableName) {
      warning(msg::MonsterNameDiffers(quotedName->toString(), tableName));
    }
  }

  // The numbers, each as the form would keep it.
  const auto whole = [&](Piece piece, SpawnValue value) {
    return WholeValue(piece, values[value], errors, base);
  };
  const std::optional<double> x = whole(Piece::X, SpawnValue::SpawnX);
  const std::optional<double> y = whole(Piece::Y, SpawnValue::SpawnY);
  const std::optional<double> rangeX = whole(Piece::RangeX, SpawnValue::RangeX);
  // Without its shape piece 4 has no Y range of its own: the shape error says it all.
  const std::optional<double> rangeY =
      quotedName ? whole(Piece::RangeY, SpawnValue::RangeY) : std::nullopt;
  const std::optional<double> count = whole(Piece::Count, SpawnValue::PlaceCount);
  const std::optional<double> interval1 = whole(Piece::Interval1, SpawnValue::SpawnInterval1);
  const std::optional<double> interval2 = whole(Piece::Interval2, SpawnValue::SpawnInterval2);
  const std::optional<double> kind = whole(Piece::Kind, SpawnValue::KindFlag);

  if (count && *count > kMaxCount) {
    error(msg::CountAboveLimit(values[SpawnValue::PlaceCount]));
  }
  if (interval1 && *interval1 > kMaxInterval) {
    error(msg::IntervalAboveLimit(Piece::Interval1, values[SpawnValue::SpawnInterval1]));
  }
  if (interval2 && *interval2 > kMaxInterval) {
    error(msg::IntervalAboveLimit(Piece::Interval2, values[SpawnValue::SpawnInterval2]));
  }
  if (kind && *kind != 0 && *kind != 1) {
    error(msg::KindNotZeroOrOne(values[SpawnValue::KindFlag]));
  }

  // The position on the map: 0..MaxX and 0..MaxY; a bound the table does not give as a
  // number is not checked.
  const auto onMap = [&](Piece piece, const std::optional<double>& value, SpawnValue source,
                         const std::optional<double>& max, const QString& maxText) {
    if (!value) {
      return false;
    }
    if (*value < 0) {
      error(msg::BelowZero(piece, values[source]));
      return false;
    }
    if (max && *value > *max) {
      error(msg::AboveMax(piece, values[source], maxText));
      return false;
    }
    return true;
  };
  const bool xOnMap = onMap(Piece::X, x, SpawnValue::SpawnX, maxX, maxXText);
  const bool yOnMap = onMap(Piece::Y, y, SpawnValue::SpawnY, maxY, maxYText);

  // The spawn rectangle, X ± X range by Y ± Y range, within the map. A range spreads both
  // ways whatever its sign.
  if (xOnMap && yOnMap && rangeX && rangeY) {
    const double left = *x - std::fabs(*rangeX);
    const double right = *x + std::fabs(*rangeX);
    const double top = *y - std::fabs(*rangeY);
    const double bottom = *y + std::fabs(*rangeY);
    const bool outside = left < 0 || top < 0 || (maxX && right > *maxX) || (maxY && bottom > *maxY);
    if (outside) {
      warning(msg::OutsideMap(left, right, top, bottom, maxXText, maxYText));
    }
  }

  addRepeat();
  findings += errors;
  findings += warnings;
}

QList<Finding> ScriptCheck::Check(const QList<CheckedLine>& lines) const {
  QList<Finding> findings;
  QHash<QString, int> firstOf;
  firstOf.reserve(lines.size());
  const auto fileLineOf = [&](int number) { return lines[number - 1].fileLine; };
  for (qsizetype i = 0; i < lines.size(); ++i) {
    m_index->CheckLine(static_cast<int>(i + 1), lines[i].text, lines[i].fileLine, firstOf,
                       fileLineOf, findings);
  }
  return findings;
}

QList<Finding> ScriptCheck::Check(const ScriptStore& store) const {
  QList<Finding> findings;
  const int count = qMin(store.Count(), kMostDataLines);
  QHash<QString, int> firstOf;
  firstOf.reserve(count);
  const auto fileLineOf = [&](int number) { return store.FileLine(number - 1); };
  for (int i = 0; i < count; ++i) {
    m_index->CheckLine(i + 1, store.GetLine(i), store.FileLine(i), firstOf, fileLineOf, findings);
  }
  if (store.Count() > kMostDataLines) {
    findings.append(
        {kMostDataLines + 1, store.FileLine(kMostDataLines), Severity::Error, msg::TooManyLines()});
  }
  return findings;
}

}  // namespace mobloc
