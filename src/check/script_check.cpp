#include "check/script_check.h"

#include "check/check_messages.h"
#include "check/check_sources.h"
#include "check/first_row_index.h"
#include "check/monster_part.h"
#include "check/picture_folder.h"
#include "check/script_encoding.h"
#include "check/suppressions.h"
#include "core/in_stretches.h"
#include "core/number_text.h"
#include "script/line_rules.h"
#include "script/script_store.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <QHash>
#include <QSet>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace mobloc {

namespace msg = check_messages;
using msg::Piece;

namespace {

// The store keeps its last slot for the end marker.
constexpr int kMostDataLines = ScriptStore::kSlotCount - 1;

// A text that refers to `view`'s characters in place, for a look-up that ends before they go.
QString InPlace(QStringView view) {
  return QString::fromRawData(view.data(), view.size());
}

// How a numeric piece is written. Whole: an optional minus and ASCII digits, nothing else.
// NotWhole: anything else that the field check still takes for a number (spaces around it,
// a plus sign, a fraction, an exponent): the form would keep it, but it is no whole number
// as written. NoNumber: what the field check turns into "0" (the empty text included).
enum class Form { NoNumber, NotWhole, Whole };

Form FormOf(QStringView text, double* value) {
  // Up to 15 digits the sum is exact; longer ones are read as the field check reads them.
  constexpr qsizetype kExactDigits = 15;
  const qsizetype start = !text.isEmpty() && text.front() == u'-' ? 1 : 0;
  const bool exact = text.size() - start <= kExactDigits;
  bool whole = start < text.size();
  qint64 digits = 0;
  for (qsizetype i = start; whole && i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    whole = c >= u'0' && c <= u'9';
    if (exact) {
      digits = digits * 10 + (c - u'0');
    }
  }
  if (whole && exact) {
    *value = start == 1 ? -static_cast<double>(digits) : static_cast<double>(digits);
    return Form::Whole;
  }
  const std::optional<double> number = ParseNumber(text.toString());
  if (!number) {
    return Form::NoNumber;
  }
  *value = *number;
  return whole ? Form::Whole : Form::NotWhole;
}

// A map's extent from the table: whatever the field check takes for a number, or none.
std::optional<double> BoundOf(QStringView text) {
  double value = 0;
  return FormOf(text, &value) == Form::NoNumber ? std::nullopt : std::optional<double>(value);
}

}  // namespace

struct ScriptCheck::MapIndex {
  std::shared_ptr<const MapTable> table;
  FirstRowIndex rows;  // reads the table's texts: it is shared above, so they stay valid
  // Every spelling of the script names that the table spells in more than one way.
  QSet<QString> sharedSpellings;

  // Whether the table holds `name` exactly as written, given the row its search finds.
  bool HoldsAsWritten(QStringView name, const FirstRowIndex::Hit& found,
                      QStringView foundName) const {
    return name == foundName || (found.otherSpellings && sharedSpellings.contains(InPlace(name)));
  }
};

struct ScriptCheck::MonsterIndex {
  std::shared_ptr<const MonsterTable> table;
  FirstRowIndex rows;  // reads the table's texts: it is shared above, so they stay valid
};

struct ScriptCheck::Index {
  std::shared_ptr<const MapIndex> maps;
  std::shared_ptr<const MonsterIndex> monsters;

  // The findings of one line but a repeat of an earlier one or its map's missing picture,
  // errors first, appended to `findings`. Gives the row of the line's map in the map table, or
  // -1 when the line names none that it holds.
  int CheckLine(int number, const QString& text, int fileLine, QList<Finding>& findings) const;

  // The findings of lines 1..texts.size(), line i + 1 being *texts[i] from file line
  // fileLines[i], in order: the lines are cut into stretches that are checked at the same
  // time, on this thread and on others, which read the texts in place. The first line on a
  // map whose picture `pictures` lacks has a warning for it.
  QList<Finding> CheckAll(const std::vector<const QString*>& texts,
                          const std::vector<int>& fileLines, const PictureFolder* pictures) const;
};

std::shared_ptr<const ScriptCheck::MapIndex> ScriptCheck::IndexMaps(
    std::shared_ptr<const MapTable> maps) {
  auto index = std::make_shared<MapIndex>();
  index->table = std::move(maps);
  const MapTable& table = *index->table;
  const int count = MapCount(table);
  // Kept by the index: it holds the table itself, which the index shares.
  const auto nameAt = [table = &table](int row) { return MapScriptNameAt(*table, row); };
  index->rows = FirstRowIndex(count, nameAt);
  // The spellings of names that several rows spell otherwise, which only a table that is
  // itself at fault has.
  for (int row = 0; index->rows.AnyOtherSpellings() && row < count; ++row) {
    const QStringView name = nameAt(row);
    if (index->rows.Find(name).otherSpellings) {
      index->sharedSpellings.insert(name.toString());
    }
  }
  return index;
}

std::shared_ptr<const ScriptCheck::MonsterIndex> ScriptCheck::IndexMonsters(
    std::shared_ptr<const MonsterTable> monsters) {
  auto index = std::make_shared<MonsterIndex>();
  index->table = std::move(monsters);
  const MonsterTable& table = *index->table;
  index->rows = FirstRowIndex(MonsterCount(table),
                              [table = &table](int row) { return MonsterIdAt(*table, row); });
  return index;
}

ScriptCheck::ScriptCheck(std::shared_ptr<const MapTable> maps,
                         std::shared_ptr<const MonsterTable> monsters) {
  // The monster index on a thread of its own while this one makes the map index (where no
  // thread can be had, in get()).
  std::future<std::shared_ptr<const MonsterIndex>> monsterIndex =
      std::async(std::launch::async | std::launch::deferred,
                 [&monsters] { return IndexMonsters(std::move(monsters)); });
  std::shared_ptr<const MapIndex> mapIndex = IndexMaps(std::move(maps));
  m_index = std::make_unique<Index>(Index{std::move(mapIndex), monsterIndex.get()});
}

ScriptCheck::ScriptCheck(std::shared_ptr<const MapIndex> maps,
                         std::shared_ptr<const MonsterIndex> monsters)
    : m_index(std::make_unique<Index>(Index{std::move(maps), std::move(monsters)})) {}

ScriptCheck::~ScriptCheck() = default;

int ScriptCheck::Index::CheckLine(int number, const QString& text, int fileLine,
                                  QList<Finding>& findings) const {
  QList<Finding> warnings;
  const auto error = [&](FindingKind kind, QString message) {
    findings.append(Finding::Of(number, fileLine, kind, std::move(message)));
  };
  const auto warning = [&](FindingKind kind, QString message) {
    warnings.append(Finding::Of(number, fileLine, kind, std::move(message)));
  };
  // Errors go straight to `findings`, warnings after them once the line is done.
  const auto finish = [&] { findings += warnings; };

  // A line that looks like a comment or a blank one, but is neither for the store.
  if (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t')) {
    const QStringView rest = QStringView(text).trimmed();
    if (rest.isEmpty() || rest.front() == u'/') {
      error(FindingKind::IndentedComment,
            rest.isEmpty() ? msg::SpacesOnly() : msg::IndentedComment());
      return -1;
    }
  }
  const LineValues values(text);
  if (values.Count() < kLinePieceCount) {
    error(FindingKind::MissingPieces, msg::TooFewPieces(values.Count(), kLinePieceCount));
    return -1;
  }
  if (const int pieces = values.CountAll(); pieces > kLinePieceCount) {
    warning(FindingKind::ExtraPieces, msg::ExtraPieces(pieces, kLinePieceCount));
  }

  // The map, by the map search's rule; its extent when the table gives it as numbers.
  const QStringView mapName = values.Piece(kMapNamePiece);
  std::optional<double> maxX;
  std::optional<double> maxY;
  MapFacts map;
  const FirstRowIndex::Hit mapFound = maps->rows.Find(mapName);
  if (mapFound.row < 0) {
    error(FindingKind::UnknownMap, msg::MapNotInTable(mapName));
  } else {
    map = MapAt(*maps->table, mapFound.row);
    if (!maps->HoldsAsWritten(mapName, mapFound, map.scriptName)) {
      warning(FindingKind::MapLetterCase, msg::MapCaseDiffers(mapName, map.scriptName));
    }
    maxX = BoundOf(map.maxX);
    maxY = BoundOf(map.maxY);
  }

  // The monster part, each departure from its shape once, and the monster by the monster
  // search's rule where the ID the form reads is the one written.
  const MonsterPart part(values.Piece(kMonsterPartPiece));
  for (const MonsterPart::Problem& problem : part.problems) {
    const bool id = problem.fault == MonsterPart::Fault::IdLength ||
                    problem.fault == MonsterPart::Fault::IdTrailing;
    error(id ? FindingKind::MonsterId : FindingKind::MonsterPart,
          msg::MonsterPartProblem(problem, part, values.MonsterId()));
  }
  if (part.idAsRead || part.problems.empty() ||
      part.problems.front().fault == MonsterPart::Fault::NoTypeWord) {
    const QStringView monsterId = values.MonsterId();
    const FirstRowIndex::Hit monsterFound = monsters->rows.Find(monsterId);
    if (monsterFound.row < 0) {
      error(FindingKind::UnknownMonster, msg::MonsterNotInTable(monsterId));
    } else {
      const QStringView tableName = MonsterNameAt(*monsters->table, monsterFound.row);
      if (tableName.contains(u',')) {
        warning(FindingKind::MonsterNameComma, msg::MonsterNameHasComma(tableName));
      } else if (tableName.contains(u'\r') || tableName.contains(u'\n')) {
        warning(FindingKind::MonsterNameComma, msg::MonsterNameHasLineBreak(tableName));
      } else if (part.quotedName && *part.quotedName != tableName) {
        warning(FindingKind::MonsterName, msg::MonsterNameDiffers(*part.quotedName, tableName));
      }
    }
  }

  // The numbers, each as the form would keep it; a value only when written whole (spaces
  // after it, which the form takes away, are only warned of).
  const auto whole = [&](Piece piece, QStringView written) -> std::optional<double> {
    double value = 0;
    qsizetype end = written.size();
    while (end > 0 && written[end - 1] == u' ') {
      --end;
    }
    const QStringView digits = written.first(end);
    switch (FormOf(end < written.size() && end > 0 ? digits : written, &value)) {
      case Form::Whole:
        if (end < written.size()) {
          warning(FindingKind::TrailingSpace, msg::TrailingSpace(piece, written));
        }
        return value;
      case Form::NotWhole:
        error(FindingKind::NotWhole, msg::NotWhole(piece, written));
        return std::nullopt;
      case Form::NoNumber:
        error(FindingKind::NotANumber, msg::NotANumber(piece, written));
        return std::nullopt;
    }
    return std::nullopt;
  };
  // A range, count or interval below 0, as written.
  const auto notBelowZero = [&](Piece piece, const std::optional<double>& value,
                                QStringView written) {
    if (value && *value < 0) {
      error(FindingKind::Negative, msg::BelowZero(piece, written));
      return false;
    }
    return value.has_value();
  };
  const std::optional<double> x = whole(Piece::X, values.Piece(kSpawnXPiece));
  const std::optional<double> y = whole(Piece::Y, values.Piece(kSpawnYPiece));
  const std::optional<double> rangeX = whole(Piece::RangeX, values.Piece(kRangeXPiece));
  const bool rangeXSound = notBelowZero(Piece::RangeX, rangeX, values.Piece(kRangeXPiece));
  // Without a type word piece 4 has no Y range to tell: its shape's error says it all.
  std::optional<double> rangeY;
  bool rangeYSound = false;
  if (part.rangeY) {
    rangeY = whole(Piece::RangeY, *part.rangeY);
    rangeYSound = notBelowZero(Piece::RangeY, rangeY, *part.rangeY);
  }
  const std::optional<double> count = whole(Piece::Count, values.Piece(kPlaceCountPiece));
  const std::optional<double> interval1 = whole(Piece::Interval1, values.Piece(kInterval1Piece));
  const std::optional<double> interval2 = whole(Piece::Interval2, values.Piece(kInterval2Piece));
  const std::optional<double> kind = whole(Piece::Kind, values.Piece(kKindFlagPiece));

  if (notBelowZero(Piece::Count, count, values.Piece(kPlaceCountPiece))) {
    if (*count > kMaxPlaceCount) {
      error(FindingKind::AboveLimit,
            msg::CountAboveLimit(values.Piece(kPlaceCountPiece), kMaxPlaceCount));
    } else if (*count == 0) {
      warning(FindingKind::ZeroCount, msg::ZeroCount());
    }
  }
  if (notBelowZero(Piece::Interval1, interval1, values.Piece(kInterval1Piece)) &&
      *interval1 > kMaxSpawnInterval) {
    error(FindingKind::AboveLimit,
          msg::IntervalAboveLimit(Piece::Interval1, values.Piece(kInterval1Piece),
                                  kMaxSpawnInterval));
  }
  if (notBelowZero(Piece::Interval2, interval2, values.Piece(kInterval2Piece)) &&
      *interval2 > kMaxSpawnInterval) {
    error(FindingKind::AboveLimit,
          msg::IntervalAboveLimit(Piece::Interval2, values.Piece(kInterval2Piece),
                                  kMaxSpawnInterval));
  }
  if (kind && *kind != 0 && *kind != kMaxKindFlag) {
    error(FindingKind::KindFlag, msg::KindNotAFlag(values.Piece(kKindFlagPiece), kMaxKindFlag));
  }

  // The position on the map: 0..MaxX and 0..MaxY; a bound the table does not give as a
  // number is not checked.
  const auto onMap = [&](Piece piece, const std::optional<double>& value, QStringView written,
                         const std::optional<double>& max, QStringView maxText) {
    if (!value) {
      return false;
    }
    if (*value < 0) {
      error(FindingKind::Negative, msg::BelowZero(piece, written));
      return false;
    }
    if (max && *value > *max) {
      error(FindingKind::PositionOffMap, msg::AboveMax(piece, written, maxText));
      return false;
    }
    return true;
  };
  const bool xOnMap = onMap(Piece::X, x, values.Piece(kSpawnXPiece), maxX, map.maxX);
  const bool yOnMap = onMap(Piece::Y, y, values.Piece(kSpawnYPiece), maxY, map.maxY);

  // The spawn rectangle, X ± X range by Y ± Y range, within the map.
  if (xOnMap && yOnMap && rangeXSound && rangeYSound) {
    const double left = *x - *rangeX;
    const double right = *x + *rangeX;
    const double top = *y - *rangeY;
    const double bottom = *y + *rangeY;
    if (left < 0 || top < 0 || (maxX && right > *maxX) || (maxY && bottom > *maxY)) {
      // A bound the check does not know is shown as "?".
      const QStringView unknown = u"?";
      warning(FindingKind::AreaOffMap,
              msg::OutsideMap(left, right, top, bottom, maxX ? map.maxX : unknown,
                              maxY ? map.maxY : unknown));
    }
  }
  finish();
  return mapFound.row;
}

QList<Finding> ScriptCheck::Index::CheckAll(const std::vector<const QString*>& texts,
                                            const std::vector<int>& fileLines,
                                            const PictureFolder* pictures) const {
  const auto count = static_cast<int>(texts.size());
  // Which earlier line each line repeats (0: none), found in one pass in order while the
  // lines are checked.
  std::future<std::vector<int>> repeats =
      std::async(std::launch::async | std::launch::deferred, [&texts, count] {
        std::vector<int> sameAs(static_cast<std::size_t>(count), 0);
        QHash<QStringView, int> firstOf;
        firstOf.reserve(count);
        for (int i = 0; i < count; ++i) {
          int& first = firstOf[*texts[static_cast<std::size_t>(i)]];  // 0 when the text is new
          if (first == 0) {
            first = i + 1;
          } else {
            sameAs[static_cast<std::size_t>(i)] = first;
          }
        }
        return sameAs;
      });
  // Enough lines for a thread that starting it pays.
  constexpr int kLinesPerThread = 1000;
  constexpr int kMostThreads = 8;
  std::vector<QList<Finding>> stretches;
  std::vector<int> mapRows(static_cast<std::size_t>(count), -1);  // each stretch writes its own
  try {
    stretches =
        InStretches<QList<Finding>>(count, kLinesPerThread, kMostThreads, [&](int begin, int end) {
          QList<Finding> found;
          for (int i = begin; i < end; ++i) {
            const auto line = static_cast<std::size_t>(i);
            mapRows[line] = CheckLine(i + 1, *texts[line], fileLines[line], found);
          }
          return found;
        });
  } catch (...) {
    repeats.wait();  // it reads the texts
    throw;
  }
  const std::vector<int> sameAs = repeats.get();

  QList<Finding> found;
  for (QList<Finding>& stretch : stretches) {
    found.append(std::move(stretch));
  }
  // The warnings that depend on the lines before: a missing picture on the first line of its
  // map, then a repeat.
  QHash<int, bool> pictureLacked;  // by map row, once asked
  const auto pictureWarning = [&](int i) -> std::optional<Finding> {
    const int row = mapRows[static_cast<std::size_t>(i)];
    if (pictures == nullptr || row < 0 || pictureLacked.contains(row)) {
      return std::nullopt;
    }
    const MapFacts map = MapAt(*maps->table, row);
    const bool lacked = pictures->Lacks(map.pictureFile);
    pictureLacked.insert(row, lacked);
    if (!lacked) {
      return std::nullopt;
    }
    return Finding::Of(i + 1, fileLines[static_cast<std::size_t>(i)], FindingKind::MissingPicture,
                       msg::MissingPicture(map.scriptName, map.pictureFile));
  };
  if (pictures == nullptr &&
      std::all_of(sameAs.begin(), sameAs.end(), [](int first) { return first == 0; })) {
    return found;
  }
  QList<Finding> findings;
  findings.reserve(found.size() + count);
  qsizetype next = 0;
  for (int i = 0; i < count; ++i) {
    while (next < found.size() && found[next].number == i + 1) {
      findings.append(std::move(found[next++]));
    }
    if (std::optional<Finding> picture = pictureWarning(i)) {
      findings.append(std::move(*picture));
    }
    if (const int first = sameAs[static_cast<std::size_t>(i)]; first > 0) {
      findings.append(
          Finding::Of(i + 1, fileLines[static_cast<std::size_t>(i)], FindingKind::RepeatedLine,
                      msg::SameAs(first, fileLines[static_cast<std::size_t>(first - 1)])));
    }
  }
  return findings;
}

QList<Finding> ScriptCheck::Check(const QList<CheckedLine>& lines) const {
  std::vector<const QString*> texts;
  std::vector<int> fileLines;
  texts.reserve(static_cast<std::size_t>(lines.size()));
  fileLines.reserve(static_cast<std::size_t>(lines.size()));
  for (const CheckedLine& line : lines) {
    texts.push_back(&line.text);
    fileLines.push_back(line.fileLine);
  }
  return m_index->CheckAll(texts, fileLines, nullptr);
}

int FirstLineWithNul(const ScriptStore& store) {
  for (int i = 0; i < store.Count(); ++i) {
    if (store.LineText(i).contains(QChar(u'\0'))) {
      return i;
    }
  }
  return -1;
}

namespace {

// Leaves out the findings of the kinds `disabled` names and of those the suppression comments
// name for their lines, and adds a finding for each comment that could not be read, before
// the findings of the data line it stands before.
QList<Finding> Suppressed(QList<Finding> findings, const FindingKinds& disabled,
                          const Suppressions& suppressions, const ScriptStore& store, int count) {
  if (disabled.none() && suppressions.byLine.isEmpty() && suppressions.faults.isEmpty()) {
    return findings;
  }
  QList<Finding> kept;
  kept.reserve(findings.size() + suppressions.faults.size());
  // The data line each fault stands before: the first whose file line is below it.
  int nextLine = 0;
  qsizetype nextFault = 0;
  const auto faultsBefore = [&](int fileLine) {
    while (nextFault < suppressions.faults.size() &&
           (fileLine <= 0 || suppressions.faults[nextFault].fileLine < fileLine)) {
      const Suppressions::Fault& fault = suppressions.faults[nextFault++];
      while (nextLine < count && store.FileLine(nextLine) < fault.fileLine) {
        ++nextLine;
      }
      if (!Holds(disabled, FindingKind::Directive)) {
        kept.append(
            Finding::Of(nextLine + 1, fault.fileLine, FindingKind::Directive, fault.message));
      }
    }
  };
  for (Finding& finding : findings) {
    faultsBefore(finding.fileLine);
    const auto line = suppressions.byLine.constFind(finding.fileLine);
    if (Holds(disabled, finding.kind) ||
        (line != suppressions.byLine.cend() && Holds(*line, finding.kind))) {
      continue;
    }
    kept.append(std::move(finding));
  }
  faultsBefore(0);
  return kept;
}

}  // namespace

QList<Finding> ScriptCheck::Check(const ScriptStore& store, const CheckSettings& settings) const {
  const bool encoding = !Holds(settings.disabled, FindingKind::Encoding);
  if (const int nul = encoding ? FirstLineWithNul(store) : -1; nul >= 0) {
    return {Finding::Of(nul + 1, store.FileLine(nul), FindingKind::Encoding, msg::NotTextScript())};
  }
  const int count = qMin(store.Count(), kMostDataLines);
  std::vector<const QString*> texts;
  std::vector<int> fileLines;
  texts.reserve(static_cast<std::size_t>(count));
  fileLines.reserve(static_cast<std::size_t>(count));
  // Read here, on the calling thread: the store decodes a line when it is first read. The
  // threads of the check then read the texts where the store holds them.
  for (int i = 0; i < count; ++i) {
    texts.push_back(&store.LineText(i));
    fileLines.push_back(store.FileLine(i));
  }
  const Suppressions suppressions = ReadSuppressions(store.FileBytes());
  EncodingFindings bytes;
  if (encoding) {
    bytes = CheckEncoding(store, count);
    if (bytes.wholeFile) {
      return Suppressed(bytes.lines, settings.disabled, suppressions, store, count);
    }
  }
  QList<Finding> findings = m_index->CheckAll(texts, fileLines, settings.pictures.get());
  if (!bytes.lines.isEmpty()) {
    // Each line's encoding error first among its findings.
    QList<Finding> merged;
    merged.reserve(findings.size() + bytes.lines.size());
    qsizetype next = 0;
    for (Finding& finding : findings) {
      while (next < bytes.lines.size() && bytes.lines[next].number <= finding.number) {
        merged.append(std::move(bytes.lines[next++]));
      }
      merged.append(std::move(finding));
    }
    while (next < bytes.lines.size()) {
      merged.append(std::move(bytes.lines[next++]));
    }
    findings = std::move(merged);
  }
  if (store.Count() > kMostDataLines) {
    findings.append(Finding::Of(kMostDataLines + 1, store.FileLine(kMostDataLines),
                                FindingKind::TooManyLines, msg::TooManyLines(kMostDataLines)));
  }
  return Suppressed(std::move(findings), settings.disabled, suppressions, store, count);
}

}  // namespace mobloc
