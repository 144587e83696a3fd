#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace mobloc {

// One record of the monster table: its 29 fields exactly as read (not trimmed, not
// converted). Only field 1 (the ID) and field 3 (the name) mean anything to the editor.
struct MonsterEntry {
  static constexpr int kFieldCount = 29;

  std::array<QString, kFieldCount> fields;  // fields[0] is field 1

  const QString& MonsterId() const { return fields[0]; }
  const QString& MonsterName() const { return fields[2]; }
};

// The monsters a spawn line can place, read once from a file of 29 comma fields per
// record. Data only: it knows nothing of the lists that show it.
//
// The table keeps the decoded text of its file, and the fields of its entries (and so the
// columns) refer to that text instead of holding copies: a load allocates next to nothing per
// field. A field, and any copy made of it, is therefore valid while this table or a copy of it
// exists and has not loaded another file; whatever must outlive that makes a deep copy.
class MonsterTable {
 public:
  // Reads the file (default: the bare name "mob_stat_db.txt", from the current folder).
  // Raises 53 (missing file), 62 (the file ends inside a record) and 6 as soon as a
  // 32,768th record begins. A failed load leaves the table as it was.
  void Load(const QString& path = QStringLiteral("mob_stat_db.txt"));

  // N, the number of records.
  int Count() const;

  // Slot 0 is an empty placeholder, slots 1..N the records in file order. Raises 9 for any
  // other k; a table without records has no slot at all, not even 0.
  const MonsterEntry& Slot(int k) const;

  // One column each, one item per record in file order (position p is slot p + 1).
  QStringList MonsterIds() const;
  QStringList MonsterNames() const;

 private:
  std::vector<MonsterEntry> m_slots;
  QString m_text;  // what the fields refer to
};

}  // namespace mobloc
