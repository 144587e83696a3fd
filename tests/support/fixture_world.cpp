/*
 * Builds the shared test data as plain text. The record functions return ready table lines, and
 * WriteTables puts them into a working folder. DataLine derives a numbered script line from its
 * index alone, and DataLines strings such lines together, so a test can rebuild an expected line
 * without keeping the original.
 */
#include "support/fixture_world.h"

namespace mobloc::test::world {

QStringList MapRecords() {
  return {
      WorkingFolder::MapRecord(QStringLiteral("forest01"), QString::fromUtf8("迷いの森"),
                               QStringLiteral("forest01.png"), QStringLiteral("400"),
                               QStringLiteral("300")),
      WorkingFolder::MapRecord(QStringLiteral("port_town"), QString::fromUtf8("港町"),
                               QStringLiteral("port_town.bmp"), QStringLiteral("200"),
                               QStringLiteral("200")),
      WorkingFolder::MapRecord(QStringLiteral("cave_b1"), QString::fromUtf8("地下洞窟"),
                               QStringLiteral("cave_b1.png"), QStringLiteral("150"),
                               QStringLiteral("150")),
  };
}

QStringList MonsterRecords() {
  return {
      WorkingFolder::MonsterRecord(QStringLiteral("1001"), QString::fromUtf8("スライム")),
      WorkingFolder::MonsterRecord(QStringLiteral("1002"), QStringLiteral("Forest Rat")),
      WorkingFolder::MonsterRecord(QStringLiteral("1003"), QString::fromUtf8("洞窟コウモリ")),
  };
}

bool WriteTables(const WorkingFolder& folder, const QStringList& maps,
                 const QStringList& monsters) {
  // The && chain stops at the first failure: when the map table cannot be written, the monster
  // table is not attempted.
  return folder.IsValid() && folder.WriteMapTable(maps) && folder.WriteMonsterTable(monsters);
}

QString DataLine(int i) {
  const QString monster =
      i % 2 == 0 ? QString::fromUtf8("\"スライム\" 1001") : QStringLiteral("\"Forest Rat\" 1002");
  return QStringLiteral("forest01,%1,%2,3,4\tmonster\t").arg(i).arg(i + 1) + monster +
         QStringLiteral(",%1,60000,30000,%2").arg(i % 200).arg(i % 2);
}

QStringList DataLines(int count) {
  QStringList lines;
  lines.reserve(count);
  for (int i = 0; i < count; ++i) {
    lines.append(DataLine(i));
  }
  return lines;
}

QString WorkedExample() {
  return QString::fromUtf8("forest01,120,85,5,5\tmonster\t\"スライム\" 1001,10,60000,30000,0");
}

QString PortTownPlacement() {
  return QStringLiteral("port_town,10,20,1,2\tmonster\t\"Forest Rat\" 1002,5,300000,150000,1");
}

}  // namespace mobloc::test::world
