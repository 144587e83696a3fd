#pragma once

#include "check/finding_kinds.h"

#include <QList>
#include <QString>

#include <memory>

namespace mobloc {

class MapTable;
class MonsterTable;
class PictureFolder;
class ScriptStore;

// One fault of one data line.
struct Finding {
  int number = 0;    // the line's number as List1 shows it: its slot + 1
  int fileLine = 0;  // its line in the file, 1 for the first, comments counted; 0 for none
  FindingKind kind = FindingKind::MissingPieces;
  Severity severity = Severity::Error;  // the kind's
  QString message;  // Japanese, short; values quoted from the line are cut and made visible

  static Finding Of(int number, int fileLine, FindingKind kind, QString message) {
    return {number, fileLine, kind, SeverityOf(kind), std::move(message)};
  }
};

// What a check of a store looks at beyond the lines and the tables.
struct CheckSettings {
  FindingKinds disabled;  // kinds left out of the findings
  // Where the maps' pictures are looked for; null: not looked for.
  std::shared_ptr<const PictureFolder> pictures;
};

// A data line to check and where it stood in its file (0: nowhere).
struct CheckedLine {
  QString text;
  int fileLine = 0;
};

// Checks data lines against the two reference tables: the map and the monster must be in
// them (by the searches' rule: equal ignoring letter case), the numbers whole and within the
// form's limits, the position on the map, the monster part in its shape. A store's check also
// looks at its file's bytes (the encoding, and the suppression comments
// "// mobloc-check: disable-next-line KIND,..." that leave the next line's findings of those
// kinds out) and, when it is given a picture folder, at the maps' pictures. Never changes a
// line, a table or anything else.
//
// The slot of the first of the store's data lines (0..Count-1) that holds a NUL character,
// or -1. Text in code page 932 never holds one, so a script that does is a binary file or
// UTF-16 text, whose lines would only give a finding each.
int FirstLineWithNul(const ScriptStore& store);

// Made once: it indexes both tables when it is made, or is given them indexed (they never
// change after start-up), and shares them, so they stay valid for as long as it lives; a
// check then costs time in proportion to the lines' length. Both are done in stretches on
// the calling thread and on the worker threads that the table loads share. Check is const
// and may run on any thread while nothing changes what it reads; the store's lines are read
// through GetLine, which decodes a line the first time, so nothing else may use the store
// meanwhile. Raises std::bad_alloc when memory runs out, and nothing else.
class ScriptCheck {
 public:
  // One table made ready for checks: its index, which shares the table. Each is made from its
  // own table alone, so that it can be made as soon as that table is read, on the thread that
  // read it, while the other table is still being read; the checks made from it share it.
  // Raise std::bad_alloc when memory runs out, and nothing else.
  struct MapIndex;
  struct MonsterIndex;
  static std::shared_ptr<const MapIndex> IndexMaps(std::shared_ptr<const MapTable> maps);
  static std::shared_ptr<const MonsterIndex> IndexMonsters(
      std::shared_ptr<const MonsterTable> monsters);

  // Indexes both tables, the two at the same time.
  ScriptCheck(std::shared_ptr<const MapTable> maps, std::shared_ptr<const MonsterTable> monsters);
  // Checks against tables indexed already; neither may be null.
  ScriptCheck(std::shared_ptr<const MapIndex> maps, std::shared_ptr<const MonsterIndex> monsters);
  ~ScriptCheck();
  ScriptCheck(const ScriptCheck&) = delete;
  ScriptCheck& operator=(const ScriptCheck&) = delete;

  // The findings of `lines` (line i has the number i + 1), line by line in order, a line's
  // errors before its warnings. Empty when every line is sound.
  QList<Finding> Check(const QList<CheckedLine>& lines) const;

  // The findings of the store's data lines (slots 0..Count-1, each with its file line), with
  // the kinds `settings` disables left out, and those a suppression comment names for its next
  // line. A store whose load stopped at its limit (Count 10000) has its first 9999 lines
  // checked and one error on line 10000 for everything from there on. A store that holds a
  // NUL character (FirstLineWithNul) gives that one error on the first such line and nothing
  // else, and so does one whose file is UTF-8 text (or begins with its byte order mark),
  // unless the encoding's kind is disabled. A suppression comment that names no kind or an
  // unknown one is a finding on its own line, with the number of the data line it stands
  // before.
  QList<Finding> Check(const ScriptStore& store, const CheckSettings& settings = {}) const;

 private:
  struct Index;
  std::unique_ptr<const Index> m_index;
};

}  // namespace mobloc
