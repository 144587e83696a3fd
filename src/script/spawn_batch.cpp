/*
 * Works out what one edit would do to many script lines, without writing to the store. PlanBatch
 * takes each target slot's text, passes it to ApplyBatchEdit, and sorts the outcome into new texts
 * or counts of lines left alone. ApplyBatchEdit splits the line into pieces, replaces those the
 * edit sets, and joins them again. A line that fails a check is left out whole, never partly
 * edited.
 */
#include "script/spawn_batch.h"

#include "core/code_page.h"
#include "script/line_rules.h"
#include "script/script_store.h"
#include "script/spawn_compose.h"

#include <array>
#include <cstddef>

namespace mobloc {

namespace {

// The most digits a moved coordinate may have: far beyond any map, and a sum that cannot
// overflow.
constexpr qsizetype kMostPlaceDigits = 9;

// A whole number as the form writes one: an optional minus and ASCII digits, nothing else.
std::optional<qint64> WholeNumber(QStringView text) {
  const qsizetype start = !text.isEmpty() && text.front() == u'-' ? 1 : 0;
  // Refuses an empty text and a lone minus, where no digit follows the start. The digit limit
  // leaves out the minus, so "-123456789" still passes.
  if (text.size() == start || text.size() - start > kMostPlaceDigits) {
    return std::nullopt;
  }
  qint64 value = 0;
  for (qsizetype i = start; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') {
      return std::nullopt;
    }
    value = value * 10 + (c - u'0');
  }
  // The sign is applied last: "-120" builds 1, 12, 120 and then gives -120.
  return start == 1 ? -value : value;
}

}  // namespace

BatchLine ApplyBatchEdit(const QString& line, const BatchEdit& edit) {
  const LineValues values(line);
  if (values.CountAll() != kLinePieceCount) {
    return {BatchLine::Outcome::NotNinePieces, {}};
  }
  std::array<QString, kLinePieceCount> pieces;
  for (int i = 0; i < kLinePieceCount; ++i) {
    // The pieces are copied out so that they can be replaced one by one, while `values` still
    // reads the unedited line.
    pieces[static_cast<std::size_t>(i)] = values.Piece(i).toString();
  }
  const auto set = [&pieces](LinePiece piece, const std::optional<QString>& value) {
    if (value) {
      pieces[static_cast<std::size_t>(piece)] = *value;
    }
  };
  if (edit.move) {
    const std::optional<qint64> x = WholeNumber(values.Piece(kSpawnXPiece));
    const std::optional<qint64> y = WholeNumber(values.Piece(kSpawnYPiece));
    if (!x || !y) {
      return {BatchLine::Outcome::NotWholePlace, {}};
    }
    // The sum is written afresh, so leading zeros go: "007" moved by 0 becomes "7", and the line
    // counts as Changed. X and Y are both read before either is replaced.
    pieces[kSpawnXPiece] = QString::number(*x + edit.move->dx);
    pieces[kSpawnYPiece] = QString::number(*y + edit.move->dy);
  }
  set(kRangeXPiece, edit.rangeX);
  set(kPlaceCountPiece, edit.placeCount);
  set(kInterval1Piece, edit.spawnInterval1);
  set(kInterval2Piece, edit.spawnInterval2);
  set(kKindFlagPiece, edit.kindFlag);
  if (edit.SetsMonsterPart()) {
    const std::optional<QStringView> name = values.QuotedName();
    const std::optional<QStringView> rangeY = values.RangeY();
    // Both parts must be found even when the edit replaces them, because the whole piece is
    // rebuilt below and a piece of another shape would lose its text.
    if (!name || !rangeY) {
      return {BatchLine::Outcome::NotFormShape, {}};
    }
    const QString newRangeY = edit.rangeY ? *edit.rangeY : rangeY->toString();
    const QString newName = edit.monster ? edit.monster->name : name->toString();
    const QString newId = edit.monster ? edit.monster->id : values.MonsterId().toString();
    pieces[kMonsterPartPiece] =
        ComposeMonsterPart(TrimSpaces(newRangeY), MonsterTypeWord(), newName, newId);
  }
  QString joined = ComposeSpawnLine(pieces);
  // Compares the whole text, so an edit that sets values the line already has adds no change to
  // the plan.
  if (joined == line) {
    return {BatchLine::Outcome::Same, {}};
  }
  return {BatchLine::Outcome::Changed, std::move(joined)};
}

BatchPlan PlanBatch(const ScriptStore& store, const QList<int>& targets, const BatchEdit& edit) {
  BatchPlan plan;
  plan.changes.reserve(targets.size());
  for (const int slot : targets) {
    BatchLine result = ApplyBatchEdit(store.LineText(slot), edit);
    switch (result.outcome) {
      case BatchLine::Outcome::Changed:
        // Tested before the line is moved into the plan. Once a slot is recorded, later lines are
        // no longer encoded. First means first in the order of `targets`, which need not be the
        // lowest slot.
        if (plan.firstUnencodable < 0 && !EncodeCp932(result.line)) {
          plan.firstUnencodable = slot;
        }
        plan.changes.append({slot, std::move(result.line)});
        break;
      case BatchLine::Outcome::Same:
        ++plan.same;
        break;
      case BatchLine::Outcome::NotNinePieces:
        ++plan.notNinePieces;
        break;
      case BatchLine::Outcome::NotFormShape:
        ++plan.notFormShape;
        break;
      case BatchLine::Outcome::NotWholePlace:
        ++plan.notWholePlace;
        break;
    }
  }
  return plan;
}

}  // namespace mobloc
