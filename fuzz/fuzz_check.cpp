// The script check, on random lines against small random tables. The input is cut at its first
// two line feeds: the map table's records, the monster table's records (both as code page 932
// text, one record a line, cut to the fields a record needs) and the script's bytes. The check is
// made from the tables' indexes, each made on its own (the other way of making it, which indexes
// both at once on two threads, is compared with this one by the check's tests; a thread for
// each input would halve the harness's speed). Properties of any script: the check never
// fails; a store's findings come in line order, each with its
// kind's severity, a message with no control character, a number of a data line (or the one
// after the last, for a comment at the end) and that line's place in the file; none is of a
// kind that the settings disable; and a line made in the form's own shape from the tables'
// entries, within the form's limits, has no error.

#include "fuzz_support.h"

#include "check/script_check.h"
#include "core/code_page.h"
#include "script/line_rules.h"
#include "script/script_store.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace mobloc;
using mobloc::fuzz::Fail;
using mobloc::fuzz::Require;

namespace {

// At most this many records a table, so that a line often names one of them.
constexpr int kMostRecords = 4;

// The records of a table from `text`, one for each piece of it between "|": the piece (without
// the characters that would end a field or a record) is field `nameField`, the other fields are
// numbers.
QByteArray Records(QByteArrayView text, int fieldCount, int nameField) {
  QByteArray out;
  int records = 0;
  for (const QByteArrayView piece : text.toByteArray().split('|')) {
    if (records++ == kMostRecords) {
      break;
    }
    // The piece is the name; the other fields are fixed, the extent numeric most of the time.
    QByteArray name = piece.toByteArray();
    name.replace(',', ".").replace('"', "'").replace('\r', " ").replace('\n', " ");
    if (name.isEmpty()) {
      name = "m";
    }
    QByteArrayList fields;
    for (int field = 0; field < fieldCount; ++field) {
      fields << (field == nameField ? name : QByteArray::number((records * 97 + field) % 400 + 1));
    }
    out += fields.join(',') + "\r\n";
  }
  return out;
}

bool HasControl(const QString& text) {
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView input(data, static_cast<qsizetype>(size));
  const qsizetype firstBreak = input.indexOf('\n');
  const qsizetype secondBreak = firstBreak < 0 ? -1 : input.indexOf('\n', firstBreak + 1);
  if (secondBreak < 0) {
    return 0;
  }
  static const QString mapPath = fuzz::ProcessTempPath("maps.dat");
  static const QString monsterPath = fuzz::ProcessTempPath("monsters.txt");
  static const QString scriptPath = fuzz::ProcessTempPath("script.txt");
  // Map records: script name, display name, picture, MaxX, MaxY; monsters: ID, sprite, name, ...
  fuzz::WriteFileOrDie(mapPath, Records(input.first(firstBreak), 5, 0));
  fuzz::WriteFileOrDie(monsterPath,
                       Records(input.sliced(firstBreak + 1, secondBreak - firstBreak - 1), 29, 0));
  const QByteArrayView script = input.sliced(secondBreak + 1);
  fuzz::WriteFileOrDie(scriptPath, script.toByteArray());

  auto maps = std::make_shared<MapTable>();
  auto monsters = std::make_shared<MonsterTable>();
  if (fuzz::ErrorOf([&] { maps->Load(mapPath); }) != 0 ||
      fuzz::ErrorOf([&] { monsters->Load(monsterPath); }) != 0) {
    return 0;  // a table the reader refuses is no concern of the check
  }
  const ScriptCheck check(ScriptCheck::IndexMaps(maps), ScriptCheck::IndexMonsters(monsters));

  ScriptStore store;
  if (const int error = fuzz::ErrorOf([&] { store.Load(scriptPath); });
      error != 0 && error != err::kSubscriptOutOfRange) {
    Fail("a script of a few bytes could not be loaded");
  }
  CheckSettings settings;
  // The last byte chooses a kind to leave out.
  const auto disabled = static_cast<FindingKind>(data[size - 1] % kFindingKindCount);
  Add(settings.disabled, disabled);
  const QList<Finding> findings = check.Check(store, settings);
  int number = 0;
  for (const Finding& finding : findings) {
    Require(finding.kind != disabled, "a disabled kind was reported");
    Require(finding.severity == SeverityOf(finding.kind), "a severity is not its kind's");
    Require(!finding.message.isEmpty() && !HasControl(finding.message),
            "a message is empty or holds a control character");
    Require(finding.number >= number, "the findings are out of line order");
    number = finding.number;
    Require(finding.number >= 1 && finding.number <= store.Count() + 1,
            "a finding names no data line");
    if (finding.kind != FindingKind::Directive && finding.number <= store.Count()) {
      Require(finding.fileLine == store.FileLine(finding.number - 1),
              "a finding's file line is not its line's");
    }
  }

  // A line in the form's shape, of the first map and monster, within every limit, is sound.
  if (maps->Count() > 0 && monsters->Count() > 0) {
    const MapEntry& map = maps->Slot(1);
    const QString id = monsters->Slot(1).MonsterId();
    const QString name = monsters->Slot(1).MonsterName();
    const QString line = map.scriptName + QStringLiteral(",0,0,0,0\t") + MonsterTypeWord() +
                         QStringLiteral("\t\"") + name + QStringLiteral("\" ") + id +
                         QStringLiteral(",1,0,0,0");
    if (id.size() == kMonsterIdLength && !name.contains(u',') && !name.contains(u'"') &&
        !id.contains(u' ') && !id.contains(u'\t') && !id.contains(u'"') && !id.contains(u',') &&
        !map.scriptName.contains(u',') && !name.contains(u'\t') &&
        !map.scriptName.startsWith(u' ') && !map.scriptName.startsWith(u'\t')) {
      for (const Finding& finding : check.Check({CheckedLine{line, 1}})) {
        Require(finding.severity == Severity::Warning, "a sound line has an error");
      }
    }
  }
  return 0;
}
