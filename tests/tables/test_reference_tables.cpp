/*
 * Checks how MapTable and MonsterTable load real files: the order of records, the columns, slot
 * access, the limits on bytes and records, and what a failed load leaves behind. Both tables cut
 * one stream of comma fields into records of fixed size, 5 fields for a map and 29 for a monster,
 * so many of the error rows turn on how many fields are left over. Some tests lower limits through
 * the testing functions; cleanup() puts them back, so that the order of the tests does not matter.
 */
#include "support/bytes.h"
#include "support/error_of.h"
#include "support/working_folder.h"

#include "core/runtime_error.h"
#include "tables/comma_field_reader.h"
#include "tables/field_pieces.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

using namespace mobloc;
using mobloc::test::Cp932;
using mobloc::test::ErrorOf;
using mobloc::test::WorkingFolder;
using mobloc::test::WriteSparseFile;

using Records = QList<QStringList>;

namespace {

// Lays an entry out in file order, so that one comparison covers all five fields.
QStringList Row(const MapEntry& e) {
  return {e.scriptName, e.displayName, e.pictureFile, e.maxX, e.maxY};
}

// Reads through at() rather than ToList(), so the tests cover both ways of getting at a column.
QStringList Items(const TextColumn& column) {
  QStringList items;
  for (qsizetype i = 0; i < column.size(); ++i) {
    items.append(column.at(i));
  }
  return items;
}

// Splits at a bar because the expected texts may hold commas. Empty pieces are kept, so "x||x.png"
// has an empty second field. An empty text would give one empty item, which is why rows without
// records use QStringList().
QStringList Split(const char* utf8) {
  return QString::fromUtf8(utf8).split(u'|');
}

// One monster record line of 29 fields: the ID, an internal name, the name and 26 numbers.
QByteArray MonsterLine(const QByteArray& id, const QByteArray& name) {
  QByteArray line = id + ",INTERNAL_" + id + "," + name;
  // Field i, counted from 1, holds i * 10: the fourth is 40 and the 29th is 290. Each number thus
  // tells which position it came from.
  for (int i = 4; i <= 29; ++i) {
    line += ',' + QByteArray::number(i * 10);
  }
  return line + "\r\n";
}

// `records` map records; each ends with CR LF, and `tail` follows the last.
QByteArray ManyMaps(int records, const QByteArray& tail = {}) {
  QByteArray bytes;
  // Only a starting size; the array grows when records are longer, as record 32767 is with its 39
  // bytes.
  bytes.reserve(records * 32);
  for (int i = 1; i <= records; ++i) {
    const QByteArray n = QByteArray::number(i);
    bytes += "map" + n + ",Map " + n + ",m" + n + ".png,400,300\r\n";
  }
  return bytes + tail;
}

QByteArray ManyMonsters(int records, const QByteArray& tail = {}) {
  QByteArray bytes;
  bytes.reserve(records * 120);
  for (int i = 1; i <= records; ++i) {
    // The IDs count from 1 without gaps, so the last ID equals the number of records, which
    // recordLimit() relies on.
    bytes += MonsterLine(QByteArray::number(i), "Monster " + QByteArray::number(i));
  }
  return bytes + tail;
}

// Five lines of 29 fields ("r<line>f<field>"): 5 monster records, or 29 map records.
QByteArray Lines29x5() {
  // The 145 fields divide evenly by 29 and by 5, so the same file loads into both tables with no
  // partial record.
  QByteArray bytes;
  for (int r = 0; r < 5; ++r) {
    for (int f = 0; f < 29; ++f) {
      bytes += (f > 0 ? "," : "") + ("r" + QByteArray::number(r) + "f" + QByteArray::number(f));
    }
    bytes += "\r\n";
  }
  return bytes;
}

// The limit that keeps any file in one piece, read on the calling thread alone.
constexpr qsizetype kOnePiece = qsizetype(1) << 40;

}  // namespace

class TestReferenceTables : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(m_folder.IsValid()); }
  void cleanup() {
    // Qt Test calls cleanup() after a failed test function too, so a check that returns early
    // cannot pass its limits on to the next one. A 0 asks for the real limit again.
    testing::SetPieceLimits(0, 0);
    testing::SetMaxTableFileBytes(0);
  }

  void mapTable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Records>("entries");
    QTest::addColumn<int>("error");

    // Shared by the first two rows: the same three records are expected with and without a final
    // line end.
    const Records abc{Split("a|A|a.png|400|300"), Split("b|B|b.bmp|200|250"),
                      Split("c|C|c.png|350|120")};
    QTest::newRow("records in file order")
        << QByteArray("a,A,a.png,400,300\r\nb,B,b.bmp,200,250\r\nc,C,c.png,350,120\r\n") << abc
        << 0;
    QTest::newRow("no line end after the last record")
        << QByteArray("a,A,a.png,400,300\r\nb,B,b.bmp,200,250\r\nc,C,c.png,350,120") << abc << 0;
    QTest::newRow("empty file") << QByteArray() << Records{} << 0;
    // The comma inside the quotes belongs to the display name; were it a separator, the line would
    // have six fields.
    QTest::newRow("all fields quoted")
        << Cp932("\"port\",\"港町, 北区\",\"port.png\",\"200\",\"200\"\r\n")
        << Records{Split("port|港町, 北区|port.png|200|200")} << 0;
    QTest::newRow("duplicate script names are both kept")
        << QByteArray("a,First,a.png,1,2\r\na,Second,b.png,3,4\r\n")
        << Records{Split("a|First|a.png|1|2"), Split("a|Second|b.png|3|4")} << 0;
    // The leading zeros of 007, the empty display name and the word in place of a number all come
    // through as they are.
    QTest::newRow("fields are not converted or checked")
        << QByteArray("x,,x.png,007,abc\r\n") << Records{Split("x||x.png|007|abc")} << 0;
    // Lines of four and six fields make ten, which is exactly two records: the 300 that opens the
    // second line completes the first record.
    QTest::newRow("short and long lines shift the records between them")
        << QByteArray("a,A,a.png,400\r\n300,b,B,b.png,200,250\r\n")
        << Records{Split("a|A|a.png|400|300"), Split("b|B|b.png|200|250")} << 0;
    // Four and five fields make nine. The second record gets only four of its five, and the whole
    // load fails, so the complete first record is not kept either.
    QTest::newRow("short line that leaves a partial record")
        << QByteArray("a,A,a.png,400\r\nb,B,b.png,200,250\r\n") << Records{} << 62;
    // The extra CR LF begins a second record that cannot be filled.
    QTest::newRow("empty line at the end")
        << QByteArray("a,A,a.png,400,300\r\n\r\n") << Records{} << 62;
  }

  void mapTable() {
    QFETCH(QByteArray, bytes);
    QFETCH(Records, entries);
    QFETCH(int, error);

    const QString path = m_folder.WriteFixture(QStringLiteral("mapnametable.dat"), bytes);
    QVERIFY(!path.isEmpty());
    MapTable table;
    QCOMPARE(ErrorOf([&] { table.Load(path); }), error);
    // The table is new, so after a failed load it must still be empty; the rows with an error
    // expect no entries for that reason.
    QCOMPARE(table.Count(), entries.size());
    QStringList names;
    for (int k = 1; k <= table.Count(); ++k) {
      QCOMPARE(Row(table.Slot(k)), entries[k - 1]);
      names.append(entries[k - 1][0]);
    }
    QCOMPARE(table.ScriptNameColumn().ToList(), names);
    QCOMPARE(table.DisplayNameColumn().ToList().size(), entries.size());
    QCOMPARE(table.PictureFileColumn().ToList().size(), entries.size());
    // constLast() needs a list that is not empty.
    if (!entries.isEmpty()) {
      QCOMPARE(table.DisplayNameColumn().ToList().constLast(), entries.constLast()[1]);
      QCOMPARE(table.PictureFileColumn().ToList().constLast(), entries.constLast()[2]);
    }

    // The columns read in place give the same texts, also once the table has moved.
    const QStringList displayNames = table.DisplayNameColumn().ToList();
    const QStringList pictureFiles = table.PictureFileColumn().ToList();
    const TextColumn columns[] = {table.ScriptNameColumn(), table.DisplayNameColumn(),
                                  table.PictureFileColumn()};
    // The columns were taken from `table` and are read after the move, so they must not depend on
    // the address of that object. `moved` has to stay alive while they are read.
    const MapTable moved(std::move(table));
    QCOMPARE(Items(columns[0]), names);
    QCOMPARE(Items(columns[1]), displayNames);
    QCOMPARE(Items(columns[2]), pictureFiles);
  }

  void monsterTable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("error");

    // The second name is given in code page 932 and expected as decoded text.
    const QByteArray two = MonsterLine("1001", "Slime") + MonsterLine("1002", Cp932("大ガエル"));
    QTest::newRow("records in file order")
        << two << Split("1001|1002") << Split("Slime|大ガエル") << 0;
    // Cuts off the final CR LF.
    QTest::newRow("no line end after the last record")
        << two.chopped(2) << Split("1001|1002") << Split("Slime|大ガエル") << 0;
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList() << 0;
    QTest::newRow("quoted name with a comma")
        << MonsterLine("1003", "\"Bat, Giant\"") << Split("1003") << Split("Bat, Giant") << 0;
    QTest::newRow("duplicate IDs are both kept")
        << MonsterLine("1001", "Slime") + MonsterLine("1001", "Jelly") << Split("1001|1001")
        << Split("Slime|Jelly") << 0;
    // A line of 28 fields takes its 29th from the next line, so the next entry begins
    // with that line's second field: its internal name becomes the ID.
    QTest::newRow("28-field line shifts the next entry")
        << MonsterLine("1001", "Slime").replace(",290\r\n", "\r\n") + MonsterLine("1002", "Bat") +
               "1003\r\n"
        << Split("1001|INTERNAL_1002") << Split("Slime|40") << 0;
    // The two complete records are dropped along with the failed load.
    QTest::newRow("empty line at the end") << two + "\r\n" << QStringList() << QStringList() << 62;
  }

  void monsterTable() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);
    QFETCH(int, error);

    const QString path = m_folder.WriteFixture(QStringLiteral("mob_stat_db.txt"), bytes);
    QVERIFY(!path.isEmpty());
    MonsterTable table;
    QCOMPARE(ErrorOf([&] { table.Load(path); }), error);
    QCOMPARE(table.Count(), ids.size());
    QCOMPARE(table.MonsterIdColumn().ToList(), ids);
    QCOMPARE(table.MonsterNameColumn().ToList(), names);
    // Slots count from 1 and the expected lists from 0. Slots and columns are two ways to the same
    // records and have to agree.
    for (int k = 1; k <= table.Count(); ++k) {
      QCOMPARE(table.Slot(k).MonsterId(), ids[k - 1]);
      QCOMPARE(table.Slot(k).MonsterName(), names[k - 1]);
    }

    // The columns read in place give the same texts, also once the table has moved.
    const TextColumn idColumn = table.MonsterIdColumn();
    const TextColumn nameColumn = table.MonsterNameColumn();
    const MonsterTable moved(std::move(table));
    QCOMPARE(Items(idColumn), ids);
    QCOMPARE(Items(nameColumn), names);
  }

  // The array counts from 0, so the nth field of the line is fields[n - 1]: the internal name is
  // at 1, the first number, 40, at 3 and the last, 290, at 28.
  void monsterFieldsStoredInOrder() {
    const QString path =
        m_folder.WriteFixture(QStringLiteral("mob.txt"), MonsterLine("1001", "Slime"));
    MonsterTable table;
    table.Load(path);
    const MonsterEntry& entry = table.Slot(1);
    QCOMPARE(entry.fields[1], QStringLiteral("INTERNAL_1001"));
    QCOMPARE(entry.fields[3], QStringLiteral("40"));
    QCOMPARE(entry.fields[28], QStringLiteral("290"));
  }

  // Slot 0 is an empty placeholder once a record exists; anything beyond is error 9, and a
  // table without records has no slot at all.
  void slotAccess() {
    const QString maps = m_folder.WriteFixture(QStringLiteral("m.dat"), "a,A,a.png,1,2\r\n");
    const QString mobs = m_folder.WriteFixture(QStringLiteral("b.txt"), MonsterLine("1001", "S"));
    const QString none = m_folder.WriteFixture(QStringLiteral("empty.txt"), {});
    MapTable mapTable;
    MonsterTable monsterTable;
    // A table that has not loaded anything has no slot 0 either.
    QCOMPARE(ErrorOf([&] { mapTable.Slot(0); }), err::kSubscriptOutOfRange);
    QCOMPARE(ErrorOf([&] { monsterTable.Slot(0); }), err::kSubscriptOutOfRange);
    // An empty file loads without an error but creates no placeholder.
    mapTable.Load(none);
    monsterTable.Load(none);
    QCOMPARE(ErrorOf([&] { mapTable.Slot(0); }), err::kSubscriptOutOfRange);
    QCOMPARE(ErrorOf([&] { monsterTable.Slot(0); }), err::kSubscriptOutOfRange);

    mapTable.Load(maps);
    monsterTable.Load(mobs);
    // QString() compares equal to an empty text, so this asks only that the five fields are empty.
    QCOMPARE(Row(mapTable.Slot(0)), QStringList(5, QString()));
    for (const QString& field : monsterTable.Slot(0).fields) {
      QVERIFY(field.isEmpty());
    }
    // With one record loaded, 2 is the first index past the end; -1 lies below the range and 32767
    // is the last slot that a full table has.
    for (int k : {-1, 2, 32767}) {
      QCOMPARE(ErrorOf([&] { mapTable.Slot(k); }), err::kSubscriptOutOfRange);
      QCOMPARE(ErrorOf([&] { monsterTable.Slot(k); }), err::kSubscriptOutOfRange);
    }
  }

  // A table file larger than the limit is refused with 7 (out of memory) before it is read; one
  // of the limit's size is read. A file longer than its size says (one that grows while it is
  // read, or a file of /proc, whose size is 0) is read no further than the limit allows. So
  // for both tables and for the comma field reader.
  void fileSizeLimit_data() {
    QTest::addColumn<QString>("source");  // "sparse": `size` bytes of NUL; "table"; "proc"
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("limit");  // 0: the real one
    QTest::addColumn<int>("error");

    // The real length of the generated table serves as the limit, then that length less one, so
    // the boundary is tested from both sides with a small file.
    const qint64 table = Lines29x5().size();
    // The limit itself is still allowed: one byte more gives 7, while exactly 64 MiB is read and
    // fails only for its fields.
    QTest::newRow("one byte beyond 64 MiB") << "sparse" << kMaxTableFileBytes + 1 << qint64(0) << 7;
    // NUL bytes are one long field, which no record of five or 29 fields fills.
    QTest::newRow("64 MiB") << "sparse" << kMaxTableFileBytes << qint64(0) << 62;
    QTest::newRow("a table of the limit's size") << "table" << table << table << 0;
    QTest::newRow("a table one byte beyond the limit") << "table" << table << table - 1 << 7;
    // The reported size of 0 passes a check made before reading, so the error has to come from
    // counting the bytes that are read.
    QTest::newRow("a file longer than its size says") << "proc" << qint64(0) << qint64(1000) << 7;
  }

  void fileSizeLimit() {
    QFETCH(QString, source);
    QFETCH(qint64, size);
    QFETCH(qint64, limit);
    QFETCH(int, error);

    // Stands for the "proc" source; the branches below replace it for the other two. The last
    // branch is reached only for "proc" and skips the row where the system has no such file.
    QString path = QStringLiteral("/proc/self/maps");
    if (source == QStringLiteral("table")) {
      path = m_folder.WriteFixture(QStringLiteral("table.txt"), Lines29x5());
    } else if (source == QStringLiteral("sparse")) {
      path = m_folder.FilePath(QStringLiteral("sparse.txt"));
      // The NUL bytes of a sparse file need not be stored on disk, which keeps a file of 64 MiB
      // cheap.
      QVERIFY(WriteSparseFile(path, size));
    } else if (!QFileInfo(path).isFile() || QFileInfo(path).size() != 0) {
      QSKIP("no /proc/self/maps of size 0 here");
    }
    QVERIFY(!path.isEmpty());
    testing::SetMaxTableFileBytes(limit);
    MapTable maps;
    MonsterTable monsters;
    CommaFieldReader reader;
    QCOMPARE(ErrorOf([&] { maps.Load(path); }), error);
    QCOMPARE(ErrorOf([&] { monsters.Load(path); }), error);
    // Open() does not cut the input into records, so a file whose only fault is an incomplete
    // record opens without error 62. The size error, 7, does come from Open().
    QCOMPARE(ErrorOf([&] { reader.Open(path); }), error == 62 ? 0 : error);
    if (error == 0) {
      QCOMPARE(maps.Count(), 29);
      QCOMPARE(monsters.Count(), 5);
      QCOMPARE(monsters.Slot(5).fields[28], QStringLiteral("r4f28"));
    }
  }

  // A load either replaces the whole table or leaves it as it was, whether it fails at opening the
  // file or halfway through.
  void failedLoadKeepsTable() {
    const QString good = m_folder.WriteFixture(QStringLiteral("good.dat"), "a,A,a.png,1,2\r\n");
    // One complete record and two fields of another: "b" is read before the error, yet must not
    // show up in the table.
    const QString cut =
        m_folder.WriteFixture(QStringLiteral("cut.dat"), "b,B,b.png,3,4\r\nc,C\r\n");
    MapTable table;
    table.Load(good);
    QCOMPARE(ErrorOf([&] { table.Load(cut); }), err::kInputPastEnd);
    QCOMPARE(ErrorOf([&] { table.Load(m_folder.FilePath(QStringLiteral("none.dat"))); }),
             err::kFileNotFound);
    QCOMPARE(table.ScriptNameColumn().ToList(), QStringList{QStringLiteral("a")});

    MonsterTable monsters;
    QCOMPARE(ErrorOf([&] { monsters.Load(m_folder.FilePath(QStringLiteral("none.txt"))); }),
             err::kFileNotFound);
    QCOMPARE(monsters.Count(), 0);
  }

  // Without a path both tables read their fixed bare names from the current folder.
  void defaultNamesFromCurrentFolder() {
    // While this second folder lives it is the current one, in place of m_folder. Being local, it
    // goes back to the earlier folder even when a check below returns early.
    const WorkingFolder here;
    QVERIFY(here.IsValid());
    QVERIFY(here.WriteBytes(QStringLiteral("mapnametable.dat"), "here,Here,here.png,10,20\r\n"));
    QVERIFY(here.WriteBytes(QStringLiteral("mob_stat_db.txt"), MonsterLine("2001", "Here")));
    MapTable maps;
    MonsterTable monsters;
    const int mapError = ErrorOf([&] { maps.Load(); });
    const int monsterError = ErrorOf([&] { monsters.Load(); });
    QCOMPARE(mapError, 0);
    QCOMPARE(monsterError, 0);
    QCOMPARE(maps.ScriptNameColumn().ToList(), QStringList{QStringLiteral("here")});
    QCOMPARE(monsters.MonsterIdColumn().ToList(), QStringList{QStringLiteral("2001")});
  }

  // The largest table has 32,767 records; a complete 32,768th is an overflow. A file that
  // ends inside the record after the 32,767th ends inside a record like any other: 62. So it
  // is on one thread and on several.
  void recordLimit_data() {
    QTest::addColumn<bool>("monsters");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("error");

    QTest::newRow("32,767 maps") << false << ManyMaps(32767) << 32767 << 0;
    QTest::newRow("32,768 maps") << false << ManyMaps(32768) << 0 << 6;
    // The empty line begins record 32,768 without completing it, so this is a cut record (62) and
    // not an overflow (6).
    QTest::newRow("32,767 maps and an empty line") << false << ManyMaps(32767, "\r\n") << 0 << 62;
    QTest::newRow("32,767 maps and part of one")
        << false << ManyMaps(32767, "map0,Map 0,m0.png\r\n") << 0 << 62;
    // Here record 32,768 is complete, so the overflow is reported rather than the cut record that
    // follows it.
    QTest::newRow("32,768 maps and part of one")
        << false << ManyMaps(32768, "map0,Map 0\r\n") << 0 << 6;
    QTest::newRow("32,767 monsters") << true << ManyMonsters(32767) << 32767 << 0;
    QTest::newRow("32,768 monsters") << true << ManyMonsters(32768) << 0 << 6;
    QTest::newRow("32,767 monsters and an empty line")
        << true << ManyMonsters(32767, "\r\n") << 0 << 62;
    // The first 40 bytes hold ten fields, 0 to 100, and the comma after them, far short of 29.
    QTest::newRow("32,767 monsters and part of one")
        << true << ManyMonsters(32767, MonsterLine("0", "Zero").left(40)) << 0 << 62;
    QTest::newRow("32,768 monsters and part of one")
        << true << ManyMonsters(32768, "1,INTERNAL_1\r\n") << 0 << 6;
  }

  void recordLimit() {
    QFETCH(bool, monsters);
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(int, error);

    const QString path = m_folder.WriteFixture(QStringLiteral("big.txt"), bytes);
    QVERIFY(!path.isEmpty());
    // The generators number records from 1, so the last one carries the count. Finding it in the
    // last slot shows that none was lost or doubled on the way.
    const QString last = QStringLiteral("%1").arg(count);
    for (const bool onePiece : {true, false}) {
      // The first pass uses a limit beyond the size of the file and one thread; the second uses a
      // limit of 1 and up to 8, so that the file is read in pieces. Both must give the same count
      // and error.
      testing::SetPieceLimits(onePiece ? kOnePiece : 1, onePiece ? 1 : 8);
      if (monsters) {
        // A new table for each pass, so a count of 0 after an error cannot come from the pass
        // before.
        MonsterTable table;
        QCOMPARE(ErrorOf([&] { table.Load(path); }), error);
        QCOMPARE(table.Count(), count);
        if (count > 0) {
          QCOMPARE(table.Slot(count).MonsterId(), last);
          QCOMPARE(table.MonsterNameColumn().ToList().size(), count);
        }
      } else {
        MapTable table;
        QCOMPARE(ErrorOf([&] { table.Load(path); }), error);
        QCOMPARE(table.Count(), count);
        if (count > 0) {
          QCOMPARE(table.Slot(count).scriptName, QStringLiteral("map") + last);
          QCOMPARE(table.ScriptNameColumn().ToList().size(), count);
        }
      }
    }
  }

 private:
  WorkingFolder m_folder;
};

// No window is involved, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestReferenceTables)

#include "test_reference_tables.moc"
