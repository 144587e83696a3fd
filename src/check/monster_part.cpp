/*
 * Splits comma piece 4 into its values and records where it departs from the expected shape. The
 * constructor does all the work: it finds the type word first, cuts the blanks on both sides of it
 * off as separators, then sets trailing blanks aside before telling name and ID apart. An empty
 * piece or a missing type word ends the reading at once. The views point into the caller's text,
 * which must outlive them.
 */
#include "check/monster_part.h"

#include "script/line_rules.h"

namespace mobloc {

namespace {

bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

// How many spaces and TABs `text` ends (or, with `atStart`, begins) with.
qsizetype BlankRun(QStringView text, bool atStart) {
  qsizetype n = 0;
  while (n < text.size() && IsBlank(atStart ? text[n] : text[text.size() - 1 - n])) {
    ++n;
  }
  return n;
}

}  // namespace

MonsterPart::MonsterPart(QStringView part) {
  if (part.isEmpty()) {
    problems.push_back({Fault::Empty});
    return;
  }
  const QString word = MonsterTypeWord();
  const qsizetype typeAt = part.indexOf(word, 0, Qt::CaseInsensitive);
  if (typeAt < 0) {
    problems.push_back({Fault::NoTypeWord});
    return;
  }
  // A separator that should be exactly `expected` (a TAB or a space).
  const auto gap = [this](Gap which, QStringView run, QChar expected) {
    if (run.isEmpty()) {
      problems.push_back({Fault::GapMissing, which});
    } else if (run.contains(expected == u'\t' ? u' ' : u'\t')) {
      // The wrong kind is tested before the length, so each gap yields one problem at most: a TAB
      // and a space before the type word give GapSpaces, not GapDoubled.
      problems.push_back({expected == u'\t' ? Fault::GapSpaces : Fault::GapTab, which});
    } else if (run.size() > 1) {
      problems.push_back({Fault::GapDoubled, which, run.size()});
    }
  };

  const QStringView head = part.first(typeAt);
  const qsizetype headRun = BlankRun(head, false);
  rangeY = head.first(head.size() - headRun);
  gap(Gap::RangeType, head.last(headRun), u'\t');
  typeWord = part.sliced(typeAt, word.size());
  if (typeWord != word) {
    problems.push_back({Fault::TypeWordCase});
  }

  QStringView rest = part.sliced(typeAt + word.size());
  const qsizetype typeRun = BlankRun(rest, true);
  gap(Gap::TypeName, rest.first(typeRun), u'\t');
  rest = rest.sliced(typeRun);
  // Blanks after the ID make the form read them as part of it.
  const qsizetype trailing = BlankRun(rest, false);
  QStringView core = rest.first(rest.size() - trailing);

  QStringView afterName;
  // The last quote closes the name, so quotes inside stay part of it: "a"b" 0012 gives a"b. An
  // index of 0 is the opening quote itself, which leaves the name unclosed.
  if (!core.isEmpty() && core.front() == u'"' && core.lastIndexOf(u'"') > 0) {
    const qsizetype closing = core.lastIndexOf(u'"');
    quotedName = core.sliced(1, closing - 1);
    afterName = core.sliced(closing + 1);
    const qsizetype idRun = BlankRun(afterName, true);
    gap(Gap::NameId, afterName.first(idRun), u' ');
    writtenId = afterName.sliced(idRun);
  } else {
    problems.push_back(
        {!core.isEmpty() && core.front() == u'"' ? Fault::NameUnclosed : Fault::NameUnquoted});
    // The ID follows the last blank; without one there is nothing to tell it from the name.
    qsizetype idStart = core.size();
    while (idStart > 0 && !IsBlank(core[idStart - 1])) {
      --idStart;
    }
    if (idStart > 0) {
      qsizetype runStart = idStart;
      while (runStart > 0 && IsBlank(core[runStart - 1])) {
        --runStart;
      }
      gap(Gap::NameId, core.sliced(runStart, idStart - runStart), u' ');
      writtenId = core.sliced(idStart);
    } else {
      // Orc0012 gives 0012; a text shorter than an ID is taken whole and fails the length test
      // below.
      writtenId = core.size() <= kMonsterIdLength ? core : core.last(kMonsterIdLength);
    }
  }
  if (trailing > 0) {
    problems.push_back({Fault::IdTrailing});
    // Each branch above ends writtenId where core ends, so widening it by the trailing blanks
    // stays inside the piece: 0012 and one space give five characters.
    writtenId = QStringView(writtenId.data(), writtenId.size() + trailing);
  } else if (writtenId.size() != kMonsterIdLength) {
    problems.push_back({Fault::IdLength});
  }
  idAsRead = trailing == 0 && writtenId.size() == kMonsterIdLength;
}

}  // namespace mobloc
