/*
 * Checks how a script line is parsed into twelve values and how such values are joined into a line
 * again. The parser hands out its values in a fixed order and stops where a piece is missing, so
 * the tests compare both what arrived and what was left alone. Piece 4 gets the closest look,
 * because the Y range and the monster ID are cut out of it by position and not by a strict format.
 * The update join and the new-placement join are then run on parsed or hand-filled fields, and the
 * parse is repeated on what the update join wrote.
 */
#include "support/error_of.h"

#include "core/runtime_error.h"
#include "script/spawn_compose.h"
#include "script/spawn_fields.h"
#include "script/spawn_line.h"

#include <QTest>

#include <array>
#include <utility>

using namespace mobloc;
using mobloc::test::ErrorOf;

namespace {

// The fields in delivery order, to check which ones a stopped parse left alone.
constexpr std::array<QString SpawnFields::*, kSpawnValueCount> kDeliveryOrder = {
    &SpawnFields::mapName,        &SpawnFields::spawnX,      &SpawnFields::spawnY,
    &SpawnFields::rangeX,         &SpawnFields::placeCount,  &SpawnFields::spawnInterval1,
    &SpawnFields::spawnInterval2, &SpawnFields::kindFlag,    &SpawnFields::monsterPart,
    &SpawnFields::monsterId,      &SpawnFields::monsterType, &SpawnFields::rangeY};

const QString kTab = QStringLiteral("\t");

// The worked example: testmap at 120, 85, ranges 5 and 5, ten of Sample (1001).
QString WorkedExample() {
  return QStringLiteral("testmap,120,85,5,5\tmonster\t\"Sample\" 1001,10,60000,30000,0");
}

// Puts a text in as piece 4 of an otherwise complete line, so a test sees the effect of that piece
// alone. The text must hold no comma, which would shift the pieces after it.
QString LineWithPart(const QString& part) {
  return QStringLiteral("m1,1,2,3,") + part + QStringLiteral(",10,60000,30000,0");
}

}  // namespace

class TestSpawnLine : public QObject {
  Q_OBJECT

 private slots:
  void stoppingPoints_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("delivered");
    const QString part = QStringLiteral("5\tmonster\t\"Sample\" 1001");
    // The order of delivery is not the order in the line: pieces 0 to 3 come first, then pieces 5
    // to 8, and last piece 4 with the three values that follow it.
    const QStringList complete = {
        QStringLiteral("testmap"), QStringLiteral("120"),     QStringLiteral("85"),
        QStringLiteral("5"),       QStringLiteral("10"),      QStringLiteral("60000"),
        QStringLiteral("30000"),   QStringLiteral("0"),       part,
        QStringLiteral("1001"),    QStringLiteral("monster"), QStringLiteral("5")};
    QTest::newRow("empty line") << QString() << QStringList();
    QTest::newRow("one piece") << QStringLiteral("testmap") << QStringList();
    // Nothing arrives although four values could be read: the first four are handed out only when
    // a piece 4 exists, even an empty one, as the next row shows.
    QTest::newRow("four pieces") << QStringLiteral("testmap,120,85,5") << QStringList();
    QTest::newRow("four pieces, trailing comma")
        << QStringLiteral("testmap,120,85,5,") << complete.mid(0, 4);
    QTest::newRow("five pieces") << QStringLiteral("testmap,120,85,5,") + part
                                 << complete.mid(0, 4);
    // Piece 5 is the count, the fifth value. Piece 4 is present too, but its turn comes only after
    // pieces 6 to 8, so it is not delivered.
    QTest::newRow("six pieces") << QStringLiteral("testmap,120,85,5,") + part +
                                       QStringLiteral(",10")
                                << complete.mid(0, 5);
    QTest::newRow("eight pieces") << QStringLiteral("testmap,120,85,5,") + part +
                                         QStringLiteral(",10,60000,30000")
                                  << complete.mid(0, 7);
    // Eight values come from the other pieces, then the empty part, an empty ID and the type word,
    // which does not depend on the piece. The parse stops before the Y range, with eleven of
    // twelve.
    QTest::newRow("nine pieces, empty piece 4")
        << QStringLiteral("testmap,120,85,5,,10,60000,30000,0")
        << (complete.mid(0, 8) << QString() << QString() << QStringLiteral("monster"));
    QTest::newRow("nine pieces") << WorkedExample() << complete;
    // A tenth piece is ignored and raises no error.
    QTest::newRow("ten pieces") << WorkedExample() + QStringLiteral(",extra") << complete;
    // An empty last piece still counts as a piece: the kind is delivered empty, and the four
    // values after it follow as usual.
    QTest::newRow("empty last piece")
        << QStringLiteral("testmap,120,85,5,") + part + QStringLiteral(",10,60000,30000,")
        << (complete.mid(0, 7) << QString() << complete.mid(8));
  }
  void stoppingPoints() {
    QFETCH(QString, line);
    QFETCH(QStringList, delivered);

    QList<std::pair<SpawnValue, QString>> got;
    // The callback form reports a short line by raising an error. What it delivered before that
    // stays in the list, so the partial result can be checked.
    const int error = ErrorOf([&] {
      ParseSpawnLine(line, [&](SpawnValue v, const QString& t) { got.append({v, t}); });
    });
    QCOMPARE(error, delivered.size() == kSpawnValueCount ? 0 : err::kSubscriptOutOfRange);
    QCOMPARE(got.size(), delivered.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
      // The number of each SpawnValue has to equal its place in the delivery.
      QCOMPARE(static_cast<int>(got[i].first), static_cast<int>(i));
      QCOMPARE(got[i].second, delivered[i]);
    }

    // The struct form stops at the same point and leaves the fields after it alone.
    SpawnFields fields;
    const QString old = QStringLiteral("old");
    // A marker in every field tells a field the parse skipped from one it set to empty text.
    for (QString SpawnFields::*field : kDeliveryOrder) {
      fields.*field = old;
    }
    // The name is not among the delivered values, so the marker must survive even a complete
    // parse.
    fields.monsterName = old;
    // Unlike the callback form, this one returns the number of values set and lets no error out
    // for a short line.
    QCOMPARE(ParseSpawnLine(line, fields), delivered.size());
    for (qsizetype i = 0; i < kSpawnValueCount; ++i) {
      QCOMPARE(fields.*kDeliveryOrder[static_cast<std::size_t>(i)],
               i < delivered.size() ? delivered[i] : old);
    }
    QCOMPARE(fields.monsterName, old);
  }

  // The rows fit two rules. The ID is the last four characters, or the whole part if it is
  // shorter. The Y range is the text before the first small m, or the whole part without one; if
  // that text ends in a TAB, it is cut at its first TAB. So "5", TAB, "7", TAB before the m gives
  // "5", while "5", TAB, "7 " is kept whole.
  void monsterPart_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("monsterId");
    QTest::addColumn<QString>("rangeY");
    QTest::newRow("worked example") << QStringLiteral("5\tmonster\t\"Sample\" 1001")
                                    << QStringLiteral("1001") << QStringLiteral("5");
    QTest::newRow("space instead of TAB") << QStringLiteral("5 monster\t\"Sample\" 1001")
                                          << QStringLiteral("1001") << QStringLiteral("5 ");
    QTest::newRow("two TABs") << QStringLiteral("5\t\tmonster\t\"Sample\" 1001")
                              << QStringLiteral("1001") << QStringLiteral("5");
    QTest::newRow("text between TABs") << QStringLiteral("5\t7\tmonster\t\"Sample\" 1001")
                                       << QStringLiteral("1001") << QStringLiteral("5");
    QTest::newRow("TAB inside, space last") << QStringLiteral("5\t7 monster\t\"Sample\" 1001")
                                            << QStringLiteral("1001") << QStringLiteral("5\t7 ");
    QTest::newRow("TAB at start") << QStringLiteral("\tmonster\t\"Sample\" 1001")
                                  << QStringLiteral("1001") << QString();
    QTest::newRow("no lowercase m")
        << QStringLiteral("5\tMONSTER\t\"SAMPLE\" 1001") << QStringLiteral("1001")
        << QStringLiteral("5\tMONSTER\t\"SAMPLE\" 1001");
    QTest::newRow("m only in the name")
        << QStringLiteral("5\tMONSTER\t\"Sample\" 1001") << QStringLiteral("1001")
        << QStringLiteral("5\tMONSTER\t\"Sa");
    // The text before the m is empty, so the Y range is empty too, but it is still delivered,
    // unlike with an empty piece 4.
    QTest::newRow("starts with m")
        << QStringLiteral("monster\t\"Sample\" 1001") << QStringLiteral("1001") << QString();
    // The first small m is the one in Sample, so the type word and the start of the name end up in
    // the Y range.
    QTest::newRow("other type word") << QStringLiteral("5\tnpc\t\"Sample\" 1001")
                                     << QStringLiteral("1001") << QStringLiteral("5\tnpc\t\"Sa");
    QTest::newRow("three-character ID") << QStringLiteral("5\tmonster\t\"Sample\" 101")
                                        << QStringLiteral(" 101") << QStringLiteral("5");
    // The first digit is lost: 10011 gives 0011.
    QTest::newRow("five-character ID") << QStringLiteral("5\tmonster\t\"Sample\" 10011")
                                       << QStringLiteral("0011") << QStringLiteral("5");
    QTest::newRow("space after ID") << QStringLiteral("5\tmonster\t\"Sample\" 1001 ")
                                    << QStringLiteral("001 ") << QStringLiteral("5");
    QTest::newRow("shorter than four")
        << QStringLiteral("a\tb") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
    QTest::newRow("short, ends in TAB")
        << QStringLiteral("a\t") << QStringLiteral("a\t") << QStringLiteral("a");
  }
  void monsterPart() {
    QFETCH(QString, part);
    QFETCH(QString, monsterId);
    QFETCH(QString, rangeY);
    SpawnFields fields;
    // Even a malformed part gives all twelve values, as only an empty one stops the parse.
    QCOMPARE(ParseSpawnLine(LineWithPart(part), fields), kSpawnValueCount);
    QCOMPARE(fields.monsterPart, part);
    QCOMPARE(fields.monsterId, monsterId);
    QCOMPARE(fields.rangeY, rangeY);
    // The type is the same for every row, even where the part says MONSTER or npc.
    QCOMPARE(fields.monsterType, QStringLiteral("monster"));
  }

  // The comma splits the name, so piece 4 ends at "Sam and its last four characters become the ID.
  // Each later value moves one place on: the count receives the rest of the name, the first
  // interval the 10, and the final 0 is a tenth piece that is dropped.
  void commaInMonsterName() {
    SpawnFields fields;
    QCOMPARE(ParseSpawnLine(
                 QStringLiteral("testmap,120,85,5,5\tmonster\t\"Sam,ple\" 1001,10,60000,30000,0"),
                 fields),
             kSpawnValueCount);
    QCOMPARE(fields.monsterPart, QStringLiteral("5\tmonster\t\"Sam"));
    QCOMPARE(fields.monsterId, QStringLiteral("\"Sam"));
    QCOMPARE(fields.placeCount, QStringLiteral("ple\" 1001"));
    QCOMPARE(fields.spawnInterval1, QStringLiteral("10"));
    QCOMPARE(fields.spawnInterval2, QStringLiteral("60000"));
    QCOMPARE(fields.kindFlag, QStringLiteral("30000"));
    QCOMPARE(fields.rangeY, QStringLiteral("5"));
  }

  void workedExampleComposesBack() {
    SpawnFields f;
    QCOMPARE(ParseSpawnLine(WorkedExample(), f), kSpawnValueCount);
    QCOMPARE(f.monsterId, QStringLiteral("1001"));
    QCOMPARE(f.rangeY, QStringLiteral("5"));
    // The name is given by hand because the parse does not fill it.
    const QString part =
        ComposeMonsterPart(f.rangeY, f.monsterType, QStringLiteral("Sample"), f.monsterId);
    QCOMPARE(part, f.monsterPart);
    // The pieces go in by their order in the line, with the part in fifth place, not by the order
    // of delivery.
    QCOMPARE(ComposeSpawnLine({f.mapName, f.spawnX, f.spawnY, f.rangeX, part, f.placeCount,
                               f.spawnInterval1, f.spawnInterval2, f.kindFlag}),
             WorkedExample());
  }

  // An update with the pickers following the parsed line.
  void updateAfterParse_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("worked example") << WorkedExample() << WorkedExample();
    QTest::newRow("ten pieces") << WorkedExample() + QStringLiteral(",extra,more")
                                << WorkedExample();
    // The parsed Y range is "5 " with the space; the update join trims it and writes a TAB.
    QTest::newRow("space instead of TAB")
        << QStringLiteral("testmap,120,85,5,5 monster\t\"Sample\" 1001,10,60000,30000,0")
        << WorkedExample();
    // The parse delivers monster and not mob, so the update replaces the type word.
    QTest::newRow("other type word")
        << QStringLiteral("testmap,120,85,5,5\tmob\t\"Sample\" 1001,10,60000,30000,0")
        << WorkedExample();
    // Without an "m" before the name the whole head is taken as the Y range.
    QTest::newRow("type word without m")
        << QStringLiteral("testmap,120,85,5,5\tnpc\t\"Sample\" 1001,10,60000,30000,0")
        << QStringLiteral(
               "testmap,120,85,5,5\tnpc\t\"Sa\tmonster\t\"Sample\" 1001,10,60000,30000,0");
  }
  void updateAfterParse() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    SpawnFields f;
    QCOMPARE(ParseSpawnLine(line, f), kSpawnValueCount);
    SpawnFields form = f;
    // Stands for the name a picker would supply; without it the joined line would have empty
    // quotes.
    form.monsterName = QStringLiteral("Sample");
    const UpdateJoinResult result = UpdateJoin(form, f.mapName);
    QCOMPARE(result.line, expected);
    // Reading the new line again shows that the part returned beside it is the very piece 4
    // written into it.
    SpawnFields back;
    QCOMPARE(ParseSpawnLine(result.line, back), kSpawnValueCount);
    QCOMPARE(back.monsterPart, result.monsterPart);
  }

  void joinsDiffer() {
    // One form: the update join takes the selected map and the type word, and trims the Y
    // range; the new-placement join takes the form's map name and "monster".
    SpawnFields form;
    form.mapName = QStringLiteral("testmap");
    form.spawnX = QStringLiteral("120");
    form.spawnY = QStringLiteral("85");
    form.rangeX = QStringLiteral("5");
    form.rangeY = QStringLiteral("  5 ");
    form.monsterType = QStringLiteral("npc");
    form.monsterName = QStringLiteral("Sample");
    form.monsterId = QStringLiteral("1001");
    form.placeCount = QStringLiteral("10");
    form.spawnInterval1 = QStringLiteral("60000");
    form.spawnInterval2 = QStringLiteral("30000");
    form.kindFlag = QStringLiteral("0");
    // The map differs from the form's only in its capitals, which is enough to show where the join
    // took it from.
    const UpdateJoinResult update = UpdateJoin(form, QStringLiteral("TestMap"));
    QCOMPARE(update.trimmedRangeY, QStringLiteral("5"));
    QCOMPARE(update.monsterPart, QStringLiteral("5\tnpc\t\"Sample\" 1001"));
    QCOMPARE(update.line,
             QStringLiteral("TestMap,120,85,5,5\tnpc\t\"Sample\" 1001,10,60000,30000,0"));

    // The same form now keeps the spaces around the Y range, and its npc gives way to monster.
    const QString placement = NewPlacementJoin(form);
    QCOMPARE(placement,
             QStringLiteral("testmap,120,85,5,  5 \tmonster\t\"Sample\" 1001,10,60000,30000,0"));
  }

  // Empty fields still leave their separators: eight commas, both TABs, the quotes and the space
  // before the ID. The line therefore keeps nine pieces, even when the whole form is empty.
  void joinsWithoutSelection() {
    SpawnFields form;
    form.spawnX = QStringLiteral("1");
    form.spawnY = QStringLiteral("2");
    form.rangeX = QStringLiteral("3");
    form.rangeY = QStringLiteral("4");
    form.monsterType = QStringLiteral("monster");
    form.placeCount = QStringLiteral("5");
    form.spawnInterval1 = QStringLiteral("6");
    form.spawnInterval2 = QStringLiteral("7");
    form.kindFlag = QStringLiteral("8");
    const UpdateJoinResult update = UpdateJoin(form, QString());
    QCOMPARE(update.line, QStringLiteral(",1,2,3,4\tmonster\t\"\" ,5,6,7,8"));
    const QString placement = NewPlacementJoin(SpawnFields());
    QCOMPARE(placement, QStringLiteral(",,,,\tmonster\t\"\" ,,,,"));
  }

  // Only the plain space is trimmed, and only at the ends. QString::trimmed would also take the
  // TABs and the ideographic space, so it cannot stand in for this function.
  void trimSpaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ") << QString();
    QTest::newRow("both ends") << QStringLiteral("  5  ") << QStringLiteral("5");
    QTest::newRow("inner space stays") << QStringLiteral(" 5 6 ") << QStringLiteral("5 6");
    QTest::newRow("TABs stay") << QStringLiteral(" \t5\t ") << QStringLiteral("\t5\t");
    QTest::newRow("ideographic space stays") << QString(QChar(0x3000)) + QStringLiteral("5 ")
                                             << QString(QChar(0x3000)) + QStringLiteral("5");
  }
  void trimSpaces() {
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimSpaces(text), trimmed);
  }
};

QTEST_GUILESS_MAIN(TestSpawnLine)
#include "test_spawn_line.moc"
