/*
 * Tests the way from script lines to the monster areas of one map. A script with good, faulty and
 * oddly spelt lines is written once, and the tests load it into stores of their own.
 * SpawnAreas::Gather then reads a store, and Of returns the areas for a map name. What was
 * gathered is a snapshot, so its owner has to watch the store's revision and gather again.
 * SpawnPlaceOf, which turns four texts into a place, is tested by itself.
 */
#include "script/script_fixtures.h"
#include "script/script_store.h"
#include "script/spawn_areas.h"
#include "support/bytes.h"
#include "support/error_of.h"
#include "support/working_folder.h"

#include <QTest>

using namespace mobloc;
using mobloc::test::ErrorOf;
using mobloc::test::WorkingFolder;
using mobloc::test::WriteBytes;

namespace {

// "number id count x,y,rx,ry" for each area, for a compact comparison.
QStringList Describe(const std::vector<SpawnArea>& areas) {
  QStringList out;
  // The id and the count are texts, and one arg call fills %2 and %3 with them together. The first
  // line of the script comes out as "1 1001 30 296,265,33,6".
  for (const SpawnArea& a : areas) {
    out << QStringLiteral("%1 %2 %3 %4,%5,%6,%7")
               .arg(a.lineNumber)
               .arg(a.monsterId, a.count)
               .arg(a.place.x)
               .arg(a.place.y)
               .arg(a.place.rangeX)
               .arg(a.place.rangeY);
  }
  return out;
}

// Lines on two maps, spelt in several letter cases; numbers as the line list shows them.
const QByteArray kScript =
    "// two maps\r\n"
    "forest01,296,265,33,6\tmonster\t\"Slime\" 1001,30,60000,30000,0\r\n"  // 1
    "port_town,83,171,26,22\tmonster\t\"Gull\" 1012,20,60000,30000,0\r\n"  // 2
    "FOREST01,63,71,0,0\tmonster\t\"Rabbit\" 1004,15,300000,150000,0\r\n"  // 3
    "Forest01,abc,71,11,0\tmonster\t\"Rat\" 1003,20,60000,30000,0\r\n"     // 4: X no number
    "forest01,10,20,3\tmonster\t\"Bat\" 1005,5,60000,30000\r\n"            // 5: kind missing
    "forest01, 12 ,20,-3,4\t\tmonster\t\"Mole\" 1006,7,60000,30000,0\r\n"  // 6
    "\r\n"
    "\xef\xbc\xa6orest01,1,2,3,4\tmonster\t\"Wide\" 1007,1,60000,30000,0\r\n"  // 7: full-width F
    "port_town,197,143,0,23\tmonster\t\"Crab\" 1013,15,300000,150000,0\r\n";   // 8

}  // namespace

class TestSpawnAreas : public QObject {
  Q_OBJECT

 private slots:
  // Runs once for the class. The tests can share the file because they change their stores but
  // never save them.
  void initTestCase() {
    QVERIFY(m_folder.IsValid());
    m_path = m_folder.FilePath(QStringLiteral("two_maps.txt"));
    // The full-width letter is written in code page 932 (0x82 0x65), as a script holds it.
    QByteArray bytes = kScript;
    bytes.replace("\xef\xbc\xa6", "\x82\x65");
    WriteBytes(m_path, bytes);
  }

  // All four texts must be numbers, or there is no place at all. Spaces around a number are
  // accepted, a TAB is not, and a value too large for a double is refused.
  void placeOfTexts_data() {
    QTest::addColumn<QString>("texts");  // X;Y;X range;Y range
    QTest::addColumn<bool>("hasPlace");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("rangeX");
    QTest::addColumn<double>("rangeY");
    QTest::newRow("whole numbers") << QStringLiteral("10;20;3;4") << true << 10.0 << 3.0 << 4.0;
    QTest::newRow("spaces, fraction, exponent")
        << QStringLiteral(" 12.5 ;20;1e1;0") << true << 12.5 << 10.0 << 0.0;
    QTest::newRow("negative ranges keep their sign")
        << QStringLiteral("-5;20;-3;-4") << true << -5.0 << -3.0 << -4.0;
    QTest::newRow("X empty") << QStringLiteral(";20;3;4") << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("Y no number") << QStringLiteral("10;2o;3;4") << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("Y range with its TAB")
        << QStringLiteral("10;20;3;4\t") << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("X range beyond the double range")
        << QStringLiteral("10;20;1e400;4") << false << 0.0 << 0.0 << 0.0;
  }
  void placeOfTexts() {
    QFETCH(QString, texts);
    QFETCH(bool, hasPlace);
    QFETCH(double, x);
    QFETCH(double, rangeX);
    QFETCH(double, rangeY);
    // Empty parts are kept by split, so ";20;3;4" still gives four texts, the first of them empty.
    const QStringList four = texts.split(QLatin1Char(';'));
    const std::optional<SpawnPlace> place = SpawnPlaceOf(four[0], four[1], four[2], four[3]);
    QCOMPARE(place.has_value(), hasPlace);
    if (hasPlace) {
      QCOMPARE(place->x, x);
      // Y has no column, because it is 20 in each row that yields a place.
      QCOMPARE(place->y, 20.0);
      QCOMPARE(place->rangeX, rangeX);
      QCOMPARE(place->rangeY, rangeY);
    }
  }

  void gatherByMap_data() {
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("areas");
    const QStringList forest = {QStringLiteral("1 1001 30 296,265,33,6"),
                                QStringLiteral("3 1004 15 63,71,0,0"),
                                QStringLiteral("6 1006 7 12,20,-3,4")};
    QTest::newRow("as written") << QStringLiteral("forest01") << forest;
    QTest::newRow("other letter case") << QStringLiteral("fOREST01") << forest;
    QTest::newRow("full-width letters fold among themselves")
        << QStringLiteral("ｆorest01") << QStringList{QStringLiteral("7 1007 1 1,2,3,4")};
    QTest::newRow("second map") << QStringLiteral("PORT_TOWN")
                                << QStringList{QStringLiteral("2 1012 20 83,171,26,22"),
                                               QStringLiteral("8 1013 15 197,143,0,23")};
    // The whole name has to match; the beginning of one finds nothing.
    QTest::newRow("no such map") << QStringLiteral("forest0") << QStringList();
    QTest::newRow("empty name") << QString() << QStringList();
  }
  void gatherByMap() {
    QFETCH(QString, map);
    QFETCH(QStringList, areas);
    ScriptStore store;
    store.Load(m_path);
    // The two faulty lines are counted as well. The store takes any data line, and it is Gather
    // that leaves them out.
    QCOMPARE(store.Count(), 8);
    SpawnAreas gathered;
    gathered.Gather(store);
    QCOMPARE(Describe(gathered.Of(map)), areas);
  }

  // What was gathered stays until the owner gathers again after the store changed; then it
  // is what the store holds now.
  void gatherAgainAfterAnUpdate() {
    ScriptStore store;
    store.Load(m_path);
    SpawnAreas gathered;
    gathered.Gather(store);
    QCOMPARE(Describe(gathered.Of(QStringLiteral("forest01"))).first(),
             QStringLiteral("1 1001 30 296,265,33,6"));

    // The store's revision tells the owner when to gather again: a line set to the text it
    // holds is no change.
    const quint64 loaded = store.Revision();
    store.SetLine(2, store.GetLine(2));
    QCOMPARE(store.Revision(), loaded);
    store.SetLine(0, QStringLiteral("port_town,5,6,7,8\tmonster\t\"Slime\" 1001,9,60000,30000,0"));
    store.SetLine(1, QStringLiteral("port_town,83,171"));  // no longer a whole line
    QVERIFY(store.Revision() != loaded);
    QCOMPARE(Describe(gathered.Of(QStringLiteral("forest01"))).size(), 3);
    gathered.Gather(store);
    QCOMPARE(Describe(gathered.Of(QStringLiteral("forest01"))),
             (QStringList{QStringLiteral("3 1004 15 63,71,0,0"),
                          QStringLiteral("6 1006 7 12,20,-3,4")}));
    QCOMPARE(Describe(gathered.Of(QStringLiteral("port_town"))),
             (QStringList{QStringLiteral("1 1001 9 5,6,7,8"),
                          QStringLiteral("8 1013 15 197,143,0,23")}));

    // A load, even one that fails, may change every line.
    const quint64 updated = store.Revision();
    QCOMPARE(ErrorOf([&] { store.Load(m_folder.FilePath(QStringLiteral("none"))); }),
             err::kFileNotFound);
    QVERIFY(store.Revision() != updated);
    gathered.Gather(store);
    // The failed load left the store without lines, so gathering again clears the earlier areas
    // instead of adding to them.
    QVERIFY(gathered.Of(QStringLiteral("port_town")).empty());
  }

 private:
  // A plain member, so one folder lasts for all tests of the class.
  WorkingFolder m_folder;
  QString m_path;
};

QTEST_GUILESS_MAIN(TestSpawnAreas)
#include "test_spawn_areas.moc"
