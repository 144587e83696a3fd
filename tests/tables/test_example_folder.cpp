/*
 * Checks the example files against each other through the program's own table loaders.
 * initTestCase() finds the folder through MOBLOC_SOURCE_DIR and loads both tables once; the test
 * functions then share them without changing them. They compare parsed records, raw bytes, picture
 * sizes and a plain split of the sample script, whose maps and monsters are looked up in the table
 * columns. When initTestCase() fails, Qt Test runs none of them.
 */
#include "support/bytes.h"

#include "core/code_page.h"
#include "core/number_text.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTest>

#include <memory>

using namespace mobloc;
using mobloc::test::ReadBytes;

// The example working folder: both tables load, the sample script uses only their maps and
// monsters within the limits the editor enforces, and every map but one has a picture.
class TestExampleFolder : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QString source = qEnvironmentVariable("MOBLOC_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "MOBLOC_SOURCE_DIR is not set");
    m_folder = QDir(source).filePath(QStringLiteral("examples"));
    m_maps.Load(QDir(m_folder).filePath(QStringLiteral("mapnametable.dat")));
    m_monsters.Load(QDir(m_folder).filePath(QStringLiteral("mob_stat_db.txt")));
  }

  void tablesLoad() {
    QVERIFY(m_maps.Count() >= 10);
    QVERIFY(m_monsters.Count() >= 50);
    // Records are in slots 1 to Count(); slot 0 is a placeholder.
    for (int k = 1; k <= m_maps.Count(); ++k) {
      const MapEntry& map = m_maps.Slot(k);
      // The loader takes these fields as unchecked text. Both must be above 0 because
      // mapPictures() divides by maxY and then by the ratio.
      QVERIFY2(IsNumber(map.maxX) && IsNumber(map.maxY), qPrintable(map.scriptName));
      QVERIFY(ToDouble(map.maxX) > 0 && ToDouble(map.maxY) > 0);
    }
    for (int k = 1; k <= m_monsters.Count(); ++k) {
      const MonsterEntry& monster = m_monsters.Slot(k);
      // sampleScriptUsesTheTables() cuts the ID off a script line as its last four characters,
      // which relies on this length.
      QCOMPARE(monster.MonsterId().size(), 4);
      QVERIFY(!monster.MonsterName().isEmpty());
      QVERIFY2(IsNumber(monster.fields[28]), qPrintable(monster.MonsterId()));
    }
    const QStringList ids = m_monsters.MonsterIdColumn().ToList();
    // The loader keeps duplicate IDs, so they are looked for here: a repeated ID makes the set
    // smaller than the table.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), m_monsters.Count());
  }

  // Every line of the text files ends in CR LF.
  void lineEnds_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("maps") << QStringLiteral("mapnametable.dat");
    QTest::newRow("monsters") << QStringLiteral("mob_stat_db.txt");
    QTest::newRow("script") << QStringLiteral("scripts/sample.txt");
    QTest::newRow("script with faults") << QStringLiteral("scripts/faults.txt");
  }

  void lineEnds() {
    QFETCH(QString, file);
    const QByteArray bytes = ReadBytes(QDir(m_folder).filePath(file));
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts mean that no LF stands without its CR, and the next check does the same for CR.
    // The bytes "a\r\nb\n" would have two LF but one pair.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
  }

  void sampleScriptUsesTheTables() {
    const QByteArray bytes =
        ReadBytes(QDir(m_folder).filePath(QStringLiteral("scripts/sample.txt")));
    QVERIFY(!bytes.isEmpty());
    const QStringList mapNames = m_maps.ScriptNameColumn().ToList();
    const QStringList ids = m_monsters.MonsterIdColumn().ToList();
    int dataLines = 0;
    for (const QString& line : DecodeCp932(bytes).split(QStringLiteral("\r\n"))) {
      // Skips lines that begin with a slash and the empty piece that split() leaves after the
      // final CR LF.
      if (line.isEmpty() || line.startsWith(u'/')) {
        continue;
      }
      ++dataLines;
      const QStringList pieces = line.split(u',');
      // This split knows nothing of quotes, so a monster name with a comma would add a piece and
      // fail here. The fifth piece is itself three parts separated by tabs.
      QCOMPARE(pieces.size(), 9);
      const QStringList monsterPart = pieces[4].split(u'\t');
      QCOMPARE(monsterPart.size(), 3);
      QCOMPARE(monsterPart[1], QStringLiteral("monster"));
      const QString id = pieces[4].right(4);
      const int map = static_cast<int>(mapNames.indexOf(pieces[0]));
      const int monster = static_cast<int>(ids.indexOf(id));
      QVERIFY2(map >= 0, qPrintable(line));
      QVERIFY2(monster >= 0, qPrintable(line));
      // indexOf() counts from 0 and slots from 1. The checks above have already stopped a -1,
      // which would otherwise select the placeholder slot 0.
      const QString quotedName = u'"' + m_monsters.Slot(monster + 1).MonsterName() + u'"';
      QCOMPARE(monsterPart[2], quotedName + u' ' + id);

      const MapEntry& entry = m_maps.Slot(map + 1);
      const double x = ToDouble(pieces[1]), y = ToDouble(pieces[2]);
      QVERIFY2(x >= 0 && x <= ToDouble(entry.maxX), qPrintable(line));
      QVERIFY2(y >= 0 && y <= ToDouble(entry.maxY), qPrintable(line));
      QVERIFY(IsNumber(pieces[3]) && IsNumber(monsterPart[0]));
      QVERIFY(ToDouble(pieces[5]) >= 1 && ToDouble(pieces[5]) <= 200);
      QVERIFY(ToDouble(pieces[6]) <= 8640000 && ToDouble(pieces[7]) <= 8640000);
      QVERIFY(pieces[8] == QStringLiteral("0") || pieces[8] == QStringLiteral("1"));
    }
    // Keeps a script without data lines from passing unchecked.
    QVERIFY(dataLines >= 35);
  }

  // Each picture reads and has its map's proportions; exactly one map has none.
  void mapPictures() {
    const QDir pictures(QDir(m_folder).filePath(QStringLiteral("MAPDATA")));
    int missing = 0;
    for (int k = 1; k <= m_maps.Count(); ++k) {
      const MapEntry& map = m_maps.Slot(k);
      const QString path = pictures.filePath(map.pictureFile);
      if (!QFile::exists(path)) {
        ++missing;
        continue;
      }
      QImageReader reader(path);
      const QSize size = reader.size();
      QVERIFY2(size.isValid() && reader.canRead(), qPrintable(path));
      const double mapRatio = ToDouble(map.maxX) / ToDouble(map.maxY);
      const double pictureRatio = double(size.width()) / size.height();
      // Allows a relative difference below 2 percent: for a map of 400 by 300, a picture of 404 by
      // 300 is off by 0.01 and passes, while 410 by 300 is off by 0.025 and fails.
      QVERIFY2(qAbs(pictureRatio / mapRatio - 1) < 0.02, qPrintable(path));
    }
    QCOMPARE(missing, 1);
  }

 private:
  QString m_folder;
  MapTable m_maps;
  MonsterTable m_monsters;
};

QTEST_GUILESS_MAIN(TestExampleFolder)

#include "test_example_folder.moc"
