/*
 * Tests the script check by giving it single lines, lists of lines and loaded script files, and
 * comparing its findings, turned into text, with complete lists: a finding too many fails a row
 * just as a lacking one does. Before the tests run, two small tables are written and loaded, and
 * two checks are built on them for the test methods to share. Most input starts from one clean
 * line in which single pieces are replaced, so that a finding can be traced to the piece that was
 * changed. The tests on files load them through a ScriptStore, and there the line's number and its
 * place in the file matter as well as the message.
 */
#include "support/bytes.h"
#include "support/working_folder.h"

#include "check/check_messages.h"
#include "check/picture_folder.h"
#include "check/script_check.h"
#include "core/code_page.h"
#include "core/runtime_error.h"
#include "script/line_rules.h"
#include "script/script_store.h"
#include "script/spawn_line.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>
#include <optional>

using namespace mobloc;
using mobloc::test::Cp932;
using mobloc::test::WorkingFolder;
using mobloc::test::WriteBytes;
using mobloc::test::WriteCp932;

namespace {

// Monster records of 29 fields: ID, sprite, name and 26 numbers.
QString MonsterRecord(const QString& id, const QString& name) {
  // The name goes into the record as it is, so a name holding a comma or a line break must bring
  // its own double quotes, as those of 1002 and 1003 do.
  QString record = id + QStringLiteral(",SPRITE,") + name;
  for (int field = 4; field <= 29; ++field) {
    record += QStringLiteral(",1");
  }
  return record + QStringLiteral("\r\n");
}

// A clean line on forest01 (400 x 300); `pieces` replace single pieces of it.
QString Line(const QMap<int, QString>& pieces = {}) {
  // The positions are the keys that callers use: 0 map, 1 X, 2 Y, 3 X range, 4 monster part, 5
  // count, 6 and 7 the intervals, 8 kind. Piece 4 is itself made of the Y range, a TAB, the type
  // word, a TAB, the quoted name, a space and the ID. With X and Y at 100 and both ranges at 10,
  // the area is 90 to 110 each way, well inside 400 x 300.
  QStringList line = {QStringLiteral("forest01"),
                      QStringLiteral("100"),
                      QStringLiteral("100"),
                      QStringLiteral("10"),
                      QStringLiteral("10\tmonster\t\"スライム\" 1001"),
                      QStringLiteral("10"),
                      QStringLiteral("60000"),
                      QStringLiteral("30000"),
                      QStringLiteral("0")};
  for (auto it = pieces.begin(); it != pieces.end(); ++it) {
    // Keys must be 0 to 8, since this replaces a piece and cannot add one; rows that need more
    // pieces append text to the finished line instead.
    line[it.key()] = it.value();
  }
  return line.join(u',');
}

// Builds piece 4 for Line. Part("0", "スライム", "1001") gives 0, TAB, monster, TAB, the name in
// quotes, one space and 1001. The check depends on just these separators, so rows that test a
// wrong one write the piece out by hand.
QString Part(const QString& rangeY, const QString& name, const QString& id) {
  return rangeY + QStringLiteral("\tmonster\t\"") + name + QStringLiteral("\" ") + id;
}

// "error KIND: MESSAGE" or "warning KIND: MESSAGE" for each finding; the severity is the
// kind's.
QStringList Described(const QList<Finding>& findings) {
  QStringList described;
  for (const Finding& finding : findings) {
    // A severity that disagrees with its kind adds an entry of its own, which makes the list
    // longer than the expected one and so fails the comparison in whichever test called this.
    if (finding.severity != SeverityOf(finding.kind)) {
      described.append(QStringLiteral("severity not the kind's"));
    }
    described.append((finding.severity == Severity::Error ? QStringLiteral("error ")
                                                          : QStringLiteral("warning ")) +
                     NameOf(finding.kind) + QStringLiteral(": ") + finding.message);
  }
  return described;
}

// Builds an expected entry in the format Described produces; the two have to change together. This
// overload is for messages completed with arg().
QString E(const char* kind, const QString& message) {
  return QStringLiteral("error ") + QLatin1String(kind) + QStringLiteral(": ") + message;
}
// For messages written as plain literals, which are read as UTF-8 because they hold Japanese text.
QString E(const char* kind, const char* message) {
  return E(kind, QString::fromUtf8(message));
}

// The counterpart of E for warnings. Choosing between the two states the expected severity, as the
// prefix is part of the compared text.
QString W(const char* kind, const char* message) {
  return QStringLiteral("warning ") + QLatin1String(kind) + QStringLiteral(": ") +
         QString::fromUtf8(message);
}

}  // namespace

// The check of data lines against two small tables. The map table holds a map in full-width
// letters, two maps equal but for letter case (the searches take the first), and one whose
// MaxX is no number.
class TestScriptCheck : public QObject {
  Q_OBJECT

  WorkingFolder m_folder;
  // Built once in initTestCase and used by the later tests, which pass their own lines, store and
  // settings with each call.
  std::unique_ptr<ScriptCheck> m_check;
  // The same tables, each indexed on its own first (as the command line does while the
  // other table is read).
  std::unique_ptr<ScriptCheck> m_fromIndexes;

 private slots:
  void initTestCase() {
    QVERIFY(m_folder.IsValid());
    // The columns are the map's name, a title, its picture, MaxX and MaxY. Rows below rely on
    // these numbers, for example 400 and 300 for forest01 and 50 for Cave, so a change here moves
    // their limits.
    WriteCp932(m_folder.FilePath(QStringLiteral("maps.dat")),
               QStringLiteral("forest01,森,f.png,400,300\r\n"
                              "Port_Town,港,p.png,200,200\r\n"
                              "ＦＯＲＥＳＴ,全角,w.png,100,100\r\n"
                              "Cave,洞窟,c.png,50,50\r\n"
                              "cave,洞窟２,c2.png,500,500\r\n"
                              "nomax,不明,n.png,abc,100\r\n"));
    // The quoted names put a comma into one record and a line break into another. The file
    // therefore has five lines but four records, which the count below confirms.
    WriteCp932(m_folder.FilePath(QStringLiteral("monsters.txt")),
               MonsterRecord(QStringLiteral("1001"), QStringLiteral("スライム")) +
                   MonsterRecord(QStringLiteral("100A"), QStringLiteral("Bat")) +
                   MonsterRecord(QStringLiteral("1002"), QStringLiteral("\"Bat,King\"")) +
                   MonsterRecord(QStringLiteral("1003"), QStringLiteral("\"Bat\r\nQueen\"")));
    auto maps = std::make_shared<MapTable>();
    maps->Load(m_folder.FilePath(QStringLiteral("maps.dat")));
    auto monsters = std::make_shared<MonsterTable>();
    monsters->Load(m_folder.FilePath(QStringLiteral("monsters.txt")));
    // Checked before any test runs: if a record were lost or split here, the rows on unknown maps
    // and monsters would fail for a reason that has nothing to do with the check. Both Cave and
    // cave have to be counted.
    QCOMPARE(maps->Count(), 6);
    QCOMPARE(monsters->Count(), 4);
    // This check gets copies of the shared pointers. It must be built before the next statement,
    // which moves them away and leaves both variables null.
    m_check = std::make_unique<ScriptCheck>(maps, monsters);
    m_fromIndexes = std::make_unique<ScriptCheck>(ScriptCheck::IndexMaps(std::move(maps)),
                                                  ScriptCheck::IndexMonsters(std::move(monsters)));
  }

  // One row per finding, with the line that shows it; findings come errors first, each with
  // its kind's name.
  void findings_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("clean") << Line() << QStringList();
    // Each value sits on its limit: X 400 is MaxX, Y is 0, the count 200, the intervals 8640000
    // and the kind 1. Both ranges have to be 0, because any wider area around X 400 and Y 0 would
    // cross the map's edge and give a warning.
    QTest::newRow("clean at the limits")
        << Line({{1, QStringLiteral("400")},
                 {2, QStringLiteral("0")},
                 {3, QStringLiteral("0")},
                 {4, Part(QStringLiteral("0"), QStringLiteral("スライム"), QStringLiteral("1001"))},
                 {5, QStringLiteral("200")},
                 {6, QStringLiteral("8640000")},
                 {7, QStringLiteral("8640000")},
                 {8, QStringLiteral("1")}})
        << QStringList();
    // The values count as 0, 7 and 0. The X range is 0 as well, since the usual 10 around X 0
    // would begin at -10.
    QTest::newRow("whole numbers: minus zero, leading zeros") << Line({{1, QStringLiteral("-0")},
                                                                       {3, QStringLiteral("0")},
                                                                       {5, QStringLiteral("007")},
                                                                       {8, QStringLiteral("00")}})
                                                              << QStringList();

    // Lines that look like comments or blank lines, and the nine pieces.
    QTest::newRow("indented comment")
        << QStringLiteral("  // forest01,1,1")
        << QStringList{E("indented-comment",
                         "空白で始まる行はコメントになりません（データ行として読まれます）")};
    // A single slash after the TAB is enough for this finding. It also stands alone: the line has
    // one piece, yet no missing-pieces error is added, and the same holds for the rows on either
    // side.
    QTest::newRow("comment after a TAB")
        << QStringLiteral("\t/ note")
        << QStringList{E("indented-comment",
                         "空白で始まる行はコメントになりません（データ行として読まれます）")};
    QTest::newRow("spaces only") << QStringLiteral("   ")
                                 << QStringList{E("indented-comment",
                                                  "空白だけの行は空行になりません（データ行として"
                                                  "読まれます）")};
    // The placeholder takes the number of pieces found, so the rows of three and eight pieces
    // share the text.
    const char* missing =
        "カンマ区切りの項目が足りません（%1 / 9）：更新するには先に足りない項目を"
        "書き足す必要があります";
    QTest::newRow("three pieces") << QStringLiteral("forest01,100,100")
                                  << QStringList{
                                         E("missing-pieces", QString::fromUtf8(missing).arg(3))};
    QTest::newRow("eight pieces")
        << QStringLiteral("forest01,1,1,1,1\tmonster\t\"スライム\" 1001,1,1,1")
        << QStringList{E("missing-pieces", QString::fromUtf8(missing).arg(8))};
    // Nine good pieces and one more give a warning and not an error.
    QTest::newRow("ten pieces") << Line() + QStringLiteral(",extra")
                                << QStringList{W("extra-pieces",
                                                 "10番目から後の項目は更新で失われます（10項目）")};

    // The monster part: each way it departs from its shape, once.
    const auto part = [](const char* piece) { return Line({{4, QString::fromUtf8(piece)}}); };
    // An empty part gives this one finding; the Y range, name and ID that it lacks are not
    // reported one by one.
    QTest::newRow("empty monster part")
        << part("") << QStringList{E("monster-part", "モンスター部分（5番目の項目）が空です")};
    QTest::newRow("no type word") << part("10\t\"スライム\" 1001")
                                  << QStringList{E("monster-part",
                                                   "モンスター部分にタイプ monster がありません")};
    QTest::newRow("type word in capitals")
        << part("10\tMonster\t\"スライム\" 1001")
        << QStringList{
               E("monster-part", "タイプ「Monster」は小文字の monster でなければなりません")};
    QTest::newRow("space for the first TAB")
        << part("10 monster\t\"スライム\" 1001")
        << QStringList{E("monster-part", "Y範囲とタイプ monster の間が TAB ではなく空白です")};
    QTest::newRow("no first TAB")
        << part("10monster\t\"スライム\" 1001")
        << QStringList{E("monster-part", "Y範囲とタイプ monster の間に TAB がありません")};
    // The number in the message is the count of TABs found, here 2.
    QTest::newRow("first TAB doubled")
        << part("10\t\tmonster\t\"スライム\" 1001")
        << QStringList{
               E("monster-part", "Y範囲とタイプ monster の間の TAB が1つではありません（2個）")};
    QTest::newRow("spaces for the second TAB")
        << part("10\tmonster  \"スライム\" 1001")
        << QStringList{E("monster-part", "タイプ monster と名前の間が TAB ではなく空白です")};
    QTest::newRow("no second TAB")
        << part("10\tmonster\"スライム\" 1001")
        << QStringList{E("monster-part", "タイプ monster と名前の間に TAB がありません")};
    QTest::newRow("name without quotes")
        << part("10\tmonster\tスライム 1001")
        << QStringList{E("monster-part", "モンスター名が二重引用符で囲まれていません")};
    // With no closing quote, no finding about the space or the ID follows.
    QTest::newRow("name not closed")
        << part("10\tmonster\t\"スライム 1001")
        << QStringList{E("monster-part", "モンスター名の閉じる二重引用符がありません")};
    QTest::newRow("TAB before the ID")
        << part("10\tmonster\t\"スライム\"\t1001")
        << QStringList{E("monster-part", "モンスターIDの前が空白ではなく TAB です")};
    QTest::newRow("two spaces before the ID")
        << part("10\tmonster\t\"スライム\"  1001")
        << QStringList{E("monster-part", "名前とモンスターIDの間の空白が1つではありません（2個）")};
    // The last four characters are still 1001, so the monster is found and only the separator is
    // reported.
    QTest::newRow("no space before the ID")
        << part("10\tmonster\t\"スライム\"1001")
        << QStringList{E("monster-part", "名前とモンスターIDの間に空白がありません")};
    // The form takes the last four characters of the part, whatever they are. Here those are a
    // space and 101, which the message quotes. Neither an unknown monster nor a fault of the shape
    // is reported on top.
    QTest::newRow("ID of three characters: one finding")
        << part("10\tmonster\t\"スライム\" 101")
        << QStringList{
               E("monster-id",
                 "モンスターID「101」が4文字ではありません（フォームは「 101」と読みます）")};
    // The last four characters of 10011 are 0011, so the form would look for a different monster
    // than the one written.
    QTest::newRow("ID of five characters")
        << part("10\tmonster\t\"スライム\" 10011")
        << QStringList{
               E("monster-id",
                 "モンスターID「10011」が4文字ではありません（フォームは「0011」と読みます）")};
    // The space pushes the first digit out of the four characters read: "1001 " becomes "001 ".
    QTest::newRow("space after the ID")
        << part("10\tmonster\t\"スライム\" 1001 ")
        << QStringList{E("monster-id",
                         "モンスターID「1001 」の後ろに空白があります（フォームは"
                         "「001 」と読みます）")};
    QTest::newRow("two faults of the shape, in their order")
        << part("10 Monster\t\"スライム\" 1001")
        << QStringList{
               E("monster-part", "Y範囲とタイプ monster の間が TAB ではなく空白です"),
               E("monster-part", "タイプ「Monster」は小文字の monster でなければなりません")};

    // The map and the monster, by the searches' rule.
    QTest::newRow("map not in the table")
        << Line({{0, QStringLiteral("desert")}})
        << QStringList{E("unknown-map", "配置場所「desert」がマップ表にありません")};
    // The map is found in spite of the case, so its bounds still apply; the name alone earns a
    // warning.
    QTest::newRow("map in other letter case")
        << Line({{0, QStringLiteral("FOREST01")}})
        << QStringList{
               W("map-letter-case",
                 "配置場所「FOREST01」はマップ表では「forest01」です（大文字小文字の違い）")};
    // Case is ignored for full-width letters too. X and Y are moved to 50 because this map is 100
    // x 100: the area 40 to 60 lies inside, while the usual 100 with range 10 would reach 110.
    QTest::newRow("map in other full-width letter case")
        << Line({{0, QStringLiteral("ｆｏｒｅｓｔ")},
                 {1, QStringLiteral("50")},
                 {2, QStringLiteral("50")}})
        << QStringList{W("map-letter-case",
                         "配置場所「ｆｏｒｅｓｔ」はマップ表では「ＦＯＲＥＳＴ」です（大文字小文字"
                         "の違い）")};
    // Only case is ignored, not width: full-width letters and digits do not match the ASCII name
    // forest01.
    QTest::newRow("full-width is not ASCII")
        << Line({{0, QStringLiteral("ｆｏｒｅｓｔ０１")}})
        << QStringList{E("unknown-map", "配置場所「ｆｏｒｅｓｔ０１」がマップ表にありません")};
    // The name equals the second entry, cave, letter for letter, so there is no warning about
    // case. The bounds are nevertheless those of the first match, Cave with 50 x 50, and X 100 is
    // beyond them; the 500 of the later entry is not used. Y 20 with range 10 stays within 50.
    QTest::newRow("written as a later entry, bounded by the first")
        << Line({{0, QStringLiteral("cave")}, {2, QStringLiteral("20")}})
        << QStringList{E("position-off-map", "X座標 100 がマップの MaxX 50 を超えています")};
    // With no exact match, the warning names the first entry, Cave. X and Y are 20 so that the
    // area 10 to 30 fits its 50 x 50.
    QTest::newRow("in the case of neither entry of two")
        << Line({{0, QStringLiteral("CAVE")}, {1, QStringLiteral("20")}, {2, QStringLiteral("20")}})
        << QStringList{W("map-letter-case",
                         "配置場所「CAVE」はマップ表では「Cave」です（大文字小文字の違い）")};
    QTest::newRow("monster not in the table")
        << part("10\tmonster\t\"スライム\" 1999")
        << QStringList{E("unknown-monster", "モンスターID「1999」がモンスター表にありません")};
    // The search finds 100A without regard to case and, unlike a map's name, the ID gets no
    // warning for it.
    QTest::newRow("monster ID in other letter case")
        << part("10\tmonster\t\"Bat\" 100a") << QStringList();
    QTest::newRow("monster name not the table's")
        << part("10\tmonster\t\"スライムＸ\" 1001")
        << QStringList{W("monster-name",
                         "モンスター名「スライムＸ」がモンスター表の「スライム」と違います")};
    // The line says Bat while the table says Bat,King, yet only the comma is reported and not a
    // differing name as well.
    QTest::newRow("table's monster name with a comma")
        << part("10\tmonster\t\"Bat\" 1002")
        << QStringList{W("monster-name-comma",
                         "モンスター表の名前「Bat,King」にカンマがあります（更新するとこの行の項目"
                         "がずれます）")};
    // The same for a line break: one warning, with the break written as \x0D\x0A so that the
    // message itself stays on one line.
    QTest::newRow("table's monster name with a line break")
        << part("10\tmonster\t\"Bat\" 1003")
        << QStringList{
               W("monster-name-comma",
                 "モンスター表の名前「Bat\\x0D\\x0AQueen」に改行があります（更新するとこの行が 2 "
                 "行に分かれます）")};

    // Numbers as the form keeps them.
    QTest::newRow("X no number") << Line({{1, QStringLiteral("abc")}})
                                 << QStringList{
                                        E("not-a-number", "X座標「abc」が数値ではありません")};
    QTest::newRow("Y empty") << Line({{2, QString()}})
                             << QStringList{E("not-a-number", "Y座標「」が数値ではありません")};
    // Hexadecimal is not taken as a number at all, while the rows that follow hold values that are
    // numbers but not whole ones by the check's rule.
    QTest::newRow("X range in hex")
        << Line({{3, QStringLiteral("0x10")}})
        << QStringList{E("not-a-number", "X範囲「0x10」が数値ではありません")};
    QTest::newRow("Y range a fraction")
        << part("1.5\tmonster\t\"スライム\" 1001")
        << QStringList{E("not-whole", "Y範囲「1.5」が整数ではありません")};
    QTest::newRow("count with a fraction of zero")
        << Line({{5, QStringLiteral("2.0")}})
        << QStringList{E("not-whole", "配置数「2.0」が整数ではありません")};
    // 6e4 equals the whole number 60000, but what counts is how it is written: a fraction of zero,
    // an exponent, a space in front or a plus sign each make a value not whole.
    QTest::newRow("interval with an exponent")
        << Line({{6, QStringLiteral("6e4")}})
        << QStringList{E("not-whole", "出現間隔「6e4」が整数ではありません")};
    QTest::newRow("second interval with a space before it")
        << Line({{7, QStringLiteral(" 100")}})
        << QStringList{E("not-whole", "出現間隔2「 100」が整数ではありません")};
    QTest::newRow("kind with a plus")
        << Line({{8, QStringLiteral("+1")}})
        << QStringList{E("not-whole", "種類「+1」が整数ではありません")};
    // The spaces do not stop the value from being judged: "201  " is compared as 201 and exceeds
    // 200. The message quotes it uncut, hence the three spaces, two of the value and one of the
    // sentence. The error comes first although the count stands after Y; the two warnings then
    // follow in the order of the pieces.
    QTest::newRow("spaces after a number, which the form takes away")
        << Line({{5, QStringLiteral("201  ")}, {2, QStringLiteral("100 ")}})
        << QStringList{E("above-limit", "配置数 201   が上限 200 を超えています"),
                       W("trailing-space",
                         "Y座標「100 」の後ろに空白があります（フォームが取り除き"
                         "ます）"),
                       W("trailing-space",
                         "配置数「201  」の後ろに空白があります（フォームが取り"
                         "除きます）")};
    // Nothing is left once the space is taken away, so this is no number, and no warning about a
    // trailing space is added.
    QTest::newRow("a space alone is no number")
        << Line({{1, QStringLiteral(" ")}})
        << QStringList{E("not-a-number", "X座標「 」が数値ではありません")};

    // The form's limits, and values below 0.
    QTest::newRow("count above 200")
        << Line({{5, QStringLiteral("201")}})
        << QStringList{E("above-limit", "配置数 201 が上限 200 を超えています")};
    // One more than the limit, as with the count of 201; the row of clean limits shows that
    // 8640000 itself passes.
    QTest::newRow("interval above 8640000")
        << Line({{6, QStringLiteral("8640001")}})
        << QStringList{E("above-limit", "出現間隔 8640001 が上限 8640000 を超えています")};
    QTest::newRow("second interval above 8640000")
        << Line({{7, QStringLiteral("99999999")}})
        << QStringList{E("above-limit", "出現間隔2 99999999 が上限 8640000 を超えています")};
    QTest::newRow("kind 2") << Line({{8, QStringLiteral("2")}})
                            << QStringList{E("kind-flag", "種類 2 は 0 か 1 でなければなりません")};
    QTest::newRow("kind -1") << Line({{8, QStringLiteral("-1")}})
                             << QStringList{
                                    E("kind-flag", "種類 -1 は 0 か 1 でなければなりません")};
    // A count of 0 is within its limits, so this is a warning; -3 in the next row is an error.
    QTest::newRow("count 0") << Line({{5, QStringLiteral("0")}})
                             << QStringList{
                                    W("zero-count", "配置数が 0 です（モンスターは出現しません）")};
    QTest::newRow("negative count") << Line({{5, QStringLiteral("-3")}})
                                    << QStringList{E("negative", "配置数 -3 が 0 未満です")};
    QTest::newRow("negative intervals")
        << Line({{6, QStringLiteral("-1")}, {7, QStringLiteral("-60000")}})
        << QStringList{E("negative", "出現間隔 -1 が 0 未満です"),
                       E("negative", "出現間隔2 -60000 が 0 未満です")};
    // X 395 with the usual range of 10 would give a warning for reaching 405. A negative range
    // gives its own error and no area is worked out from it.
    QTest::newRow("negative X range: no rectangle to check")
        << Line({{1, QStringLiteral("395")}, {3, QStringLiteral("-10")}})
        << QStringList{E("negative", "X範囲 -10 が 0 未満です")};
    QTest::newRow("negative Y range") << part("-5\tmonster\t\"スライム\" 1001")
                                      << QStringList{E("negative", "Y範囲 -5 が 0 未満です")};

    // The position on the map.
    QTest::newRow("X above MaxX") << Line({{1, QStringLiteral("401")}, {3, QStringLiteral("0")}})
                                  << QStringList{E("position-off-map",
                                                   "X座標 401 がマップの MaxX 400 を超えています")};
    // Y 301 with range 10 would reach 311, but a position that is itself off the map gives only
    // the error and no warning about the area.
    QTest::newRow("Y above MaxY") << Line({{2, QStringLiteral("301")}})
                                  << QStringList{E("position-off-map",
                                                   "Y座標 301 がマップの MaxY 300 を超えています")};
    QTest::newRow("X below 0") << Line({{1, QStringLiteral("-1")}})
                               << QStringList{E("negative", "X座標 -1 が 0 未満です")};
    // Without a map there are no upper bounds, but a value below 0 is wrong on every map and is
    // still reported.
    QTest::newRow("Y below 0 on a map not in the table")
        << Line({{0, QStringLiteral("desert")}, {2, QStringLiteral("-5")}})
        << QStringList{E("unknown-map", "配置場所「desert」がマップ表にありません"),
                       E("negative", "Y座標 -5 が 0 未満です")};
    // MaxX is abc, so X 5000 has nothing to be compared with. Y keeps its bound: 50 with range 10
    // ends at 60, below MaxY 100.
    QTest::newRow("MaxX no number: X unbounded") << Line({{0, QStringLiteral("nomax")},
                                                          {1, QStringLiteral("5000")},
                                                          {2, QStringLiteral("50")}})
                                                 << QStringList();
    // 395 - 10 = 385 and 395 + 10 = 405, beyond 400. The position itself is on the map, so this is
    // a warning. The message gives both axes although only X crosses the edge.
    QTest::newRow("rectangle beyond MaxX")
        << Line({{1, QStringLiteral("395")}})
        << QStringList{W("area-off-map",
                         "出現範囲 X 385～405, Y 90～110 がマップ（0～400, "
                         "0～300）からはみ出しています")};
    QTest::newRow("rectangle below 0")
        << Line({{2, QStringLiteral("5")}})
        << QStringList{W("area-off-map",
                         "出現範囲 X 90～110, Y -5～15 がマップ（0～400, "
                         "0～300）からはみ出しています")};
    // X runs from 5 - 10 = -5, and Y to 100 + 10 = 110, beyond this map's MaxY of 100; one warning
    // covers both. The MaxX that is no number appears as a question mark.
    QTest::newRow("rectangle below 0, bounds unknown")
        << Line({{0, QStringLiteral("nomax")}, {1, QStringLiteral("5")}})
        << QStringList{W("area-off-map",
                         "出現範囲 X -5～15, Y 90～110 がマップ（0～?, "
                         "0～100）からはみ出しています")};

    // Several faults on one line, each once; values made visible and cut.
    QTest::newRow("several faults")
        << Line({{0, QStringLiteral("desert")},
                 {5, QStringLiteral("300")},
                 {8, QStringLiteral("5")}})
        << QStringList{E("unknown-map", "配置場所「desert」がマップ表にありません"),
                       E("above-limit", "配置数 300 が上限 200 を超えています"),
                       E("kind-flag", "種類 5 は 0 か 1 でなければなりません")};
    // The message must hold the escape and the TAB as visible text, not as the characters
    // themselves.
    QTest::newRow("control characters escaped")
        << Line({{1, QStringLiteral("\x1b[31m\t")}})
        << QStringList{E("not-a-number", "X座標「\\x1B[31m\\t」が数値ではありません")};
    // Of the 40 letters, 32 are kept and an ellipsis marks the cut.
    QTest::newRow("long value cut")
        << Line({{0, QString(40, u'a')}})
        << QStringList{E("unknown-map",
                         "配置場所「aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…」がマップ表にありません")};
  }

  void findings() {
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    // The 7 is an arbitrary file line that must come back unchanged in each finding, whereas the
    // number is the line's place in the list, counted from 1.
    const QList<Finding> found = m_check->Check({CheckedLine{line, 7}});
    QCOMPARE(Described(found), expected);
    QCOMPARE(Described(m_fromIndexes->Check({CheckedLine{line, 7}})), expected);
    for (const Finding& finding : found) {
      QCOMPARE(finding.number, 1);
      QCOMPARE(finding.fileLine, 7);
    }
  }

  // The check cuts a line without copying it; its values must be the ones the parse gives
  // the form, on the lines where the parse's rules are at their strangest.
  void agreesWithTheParse_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << Line();
    QTest::newRow("space for the first TAB")
        << Line({{4, QStringLiteral("5 monster\t\"a\" 1001")}});
    QTest::newRow("two TABs") << Line({{4, QStringLiteral("5\t\tmonster\t\"a\" 1001")}});
    QTest::newRow("TAB first") << Line({{4, QStringLiteral("\tmonster\t\"a\" 1001")}});
    QTest::newRow("no lowercase m") << Line({{4, QStringLiteral("5\tMONSTER\t\"A\" 1001")}});
    QTest::newRow("starts with m") << Line({{4, QStringLiteral("monster\t\"a\" 1001")}});
    QTest::newRow("ID of three") << Line({{4, QStringLiteral("5\tmonster\t\"a\" 101")}});
    QTest::newRow("ID of five") << Line({{4, QStringLiteral("5\tmonster\t\"a\" 10011")}});
    // The part is shorter than the four characters of an ID, so both sides have to cope with the
    // lack in the same way.
    QTest::newRow("part of two") << Line({{4, QStringLiteral("ab")}});
    QTest::newRow("empty pieces") << QStringLiteral(",,,,x,,,,");
    // The comma cuts the name in two: piece 4 ends after "a and piece 5 is b" 1001, so the later
    // values move up by one and the line has ten pieces.
    QTest::newRow("comma in the name")
        << QStringLiteral("forest01,1,2,3,4\tmonster\t\"a,b\" 1001,5,6,7,8");
    QTest::newRow("twelve pieces") << Line() + QStringLiteral(",a,b,");
    // A comma at the end still opens a piece, so an empty tenth one is counted.
    QTest::newRow("ten pieces, the tenth empty") << Line() + QStringLiteral(",");
  }
  void agreesWithTheParse() {
    QFETCH(QString, line);
    // Reading a value that the parse did not report yields an empty string from the map, so the
    // check's value must then be empty too.
    QMap<SpawnValue, QString> parsed;
    ParseSpawnLine(line, [&](SpawnValue value, const QString& text) { parsed[value] = text; });
    const LineValues values(line);
    // Counts all pieces, also those after the ninth, which have no value of their own below.
    QCOMPARE(values.CountAll(), line.count(u',') + 1);
    QCOMPARE(values.Piece(0).toString(), parsed[SpawnValue::MapName]);
    QCOMPARE(values.Piece(1).toString(), parsed[SpawnValue::SpawnX]);
    QCOMPARE(values.Piece(2).toString(), parsed[SpawnValue::SpawnY]);
    QCOMPARE(values.Piece(3).toString(), parsed[SpawnValue::RangeX]);
    QCOMPARE(values.Piece(4).toString(), parsed[SpawnValue::MonsterPart]);
    QCOMPARE(values.Piece(5).toString(), parsed[SpawnValue::PlaceCount]);
    QCOMPARE(values.Piece(6).toString(), parsed[SpawnValue::SpawnInterval1]);
    QCOMPARE(values.Piece(7).toString(), parsed[SpawnValue::SpawnInterval2]);
    QCOMPARE(values.Piece(8).toString(), parsed[SpawnValue::KindFlag]);
    QCOMPARE(values.MonsterId().toString(), parsed[SpawnValue::MonsterId]);
    // The Y range is reached through a dereference, so a new row needs a line for which the check
    // has one.
    QCOMPARE(values.RangeY()->toString(), parsed[SpawnValue::RangeY]);
  }

  // A line seen before is reported on each later occurrence, naming the first; the findings
  // keep the order of the lines and carry each line's numbers.
  void repeatedLines() {
    const QString bad = Line({{5, QStringLiteral("201")}});
    // Each entry pairs a text with its file line. The fourth differs from the first only in X, 101
    // for 100, and must not count as a repeat.
    const QList<Finding> found = m_check->Check({{Line(), 3},
                                                 {bad, 5},
                                                 {Line(), 8},
                                                 {Line({{1, QStringLiteral("101")}}), 9},
                                                 {Line(), 12}});
    QCOMPARE(Described(found),
             (QStringList{E("above-limit", "配置数 201 が上限 200 を超えています"),
                          W("repeated-line", "No.1（3行目）と同じ行です"),
                          W("repeated-line", "No.1（3行目）と同じ行です")}));
    QCOMPARE(found[0].number, 2);
    QCOMPARE(found[0].fileLine, 5);
    // The third and fifth lines both name No.1: a repeat refers to the first occurrence, not to
    // the one before it.
    QCOMPARE(found[1].number, 3);
    QCOMPARE(found[1].fileLine, 8);
    QCOMPARE(found[2].number, 5);
    QCOMPARE(found[2].fileLine, 12);
  }

  // A script long enough to be checked in stretches at the same time gives what checking its
  // lines one by one gives: line by line, a repeat's warning after the line's own findings.
  void manyLinesInOrder() {
    QList<CheckedLine> lines;
    for (int i = 1; i <= 6000; ++i) {
      // Every 13th line sits at 7, 7 and so repeats, apart from the count. The others are
      // distinct, since i % 300 and i / 300 together identify i, and start at 10, so that a range
      // of 10 does not go below 0. At 7 the area begins at -3 and gives a warning.
      QMap<int, QString> pieces{{1, QString::number(i % 13 == 0 ? 7 : 10 + i % 300)},
                                {2, QString::number(i % 13 == 0 ? 7 : 10 + i / 300)}};
      if (i % 7 == 0) {
        // Every 7th line gets an error, so lines divisible by both 7 and 13 have an error, a
        // warning and, from the second such line on, a repeat. Multiples of 13 thus form two
        // texts, first seen at 13 and at 91.
        pieces[5] = QStringLiteral("201");
      }
      lines.append({Line(pieces), i * 2});
    }
    QStringList expected;
    QHash<QString, int> firstOf;
    for (int i = 0; i < lines.size(); ++i) {
      // Checked alone, a line always has number 1 and can repeat nothing. Its real number is
      // therefore put in front here, and the warning for a repeat is added by hand below.
      for (const Finding& finding : m_check->Check({lines[i]})) {
        expected.append(QString::number(i + 1) + u' ' + Described({finding}).front());
      }
      // A text not seen before gives 0, which cannot be a real number because they start at 1.
      const int first = firstOf.value(lines[i].text);
      if (first > 0) {
        expected.append(QString::number(i + 1) +
                        QStringLiteral(" warning repeated-line: No.%1（%2行目）と同じ行です")
                            .arg(first)
                            .arg(first * 2));
      } else {
        firstOf.insert(lines[i].text, i + 1);
      }
    }
    QStringList found;
    for (const Finding& finding : m_check->Check(lines)) {
      found.append(QString::number(finding.number) + u' ' + Described({finding}).front());
      // File lines were given as twice the number, so this shows that both stay together when the
      // work is divided.
      QCOMPARE(finding.fileLine, finding.number * 2);
    }
    // Guards against two nearly empty lists comparing equal. The lines should give 857 errors for
    // the count, 461 warnings for the area and 459 for repeats, 1777 in all.
    QVERIFY(expected.size() > 1000);
    QCOMPARE(found, expected);
  }

  // From the store: numbers as List1 shows them, file lines with the comments counted.
  void storeLines() {
    QVERIFY(WriteCp932(m_folder.FilePath(QStringLiteral("script.txt")),
                       QStringLiteral("// head\r\n\r\n") + Line() + QStringLiteral("\r\n") +
                           QStringLiteral("// mid\r\n") + Line({{8, QStringLiteral("3")}}) +
                           QStringLiteral("\r\n")));
    ScriptStore store;
    store.Load(m_folder.FilePath(QStringLiteral("script.txt")));
    QList<Finding> found = m_check->Check(store);
    QCOMPARE(Described(found),
             QStringList{E("kind-flag", "種類 3 は 0 か 1 でなければなりません")});
    QCOMPARE(found[0].number, 2);
    QCOMPARE(found[0].fileLine, 5);
    // An update is checked where its line stood; the store is left as it was.
    store.SetLine(0, Line({{5, QStringLiteral("999")}}));
    found = m_check->Check(store);
    QCOMPARE(Described(found),
             (QStringList{E("above-limit", "配置数 999 が上限 200 を超えています"),
                          E("kind-flag", "種類 3 は 0 か 1 でなければなりません")}));
    QCOMPARE(found[0].fileLine, 3);
    QCOMPARE(store.GetLine(1), Line({{8, QStringLiteral("3")}}));
    QCOMPARE(store.Count(), 2);
  }

  // A store that holds no more than 9999 data lines: everything from the 10000th on is one
  // error, on that line.
  void beyondTheStore_data() {
    QTest::addColumn<int>("dataLines");
    QTest::addColumn<int>("findings");
    QTest::newRow("9999") << 9999 << 0;
    QTest::newRow("10000") << 10000 << 1;
    QTest::newRow("12000") << 12000 << 1;
  }
  void beyondTheStore() {
    QFETCH(int, dataLines);
    QFETCH(int, findings);
    QString text = QStringLiteral("// many\r\n");
    for (int i = 0; i < dataLines; ++i) {
      // Distinct lines, all on the map.
      text += Line({{1, QString::number(10 + i % 300)},
                    {2, QString::number(10 + i / 300)},
                    {3, QStringLiteral("0")},
                    {4, Part(QStringLiteral("0"), QStringLiteral("スライム"),
                             QStringLiteral("1001"))}}) +
              QStringLiteral("\r\n");
    }
    QVERIFY(WriteCp932(m_folder.FilePath(QStringLiteral("many.txt")), text));
    ScriptStore store;
    // Loading may end in an error, which is accepted only when there are at least kSlotCount data
    // lines. The check below runs in either case, on what the store holds after that.
    try {
      store.Load(m_folder.FilePath(QStringLiteral("many.txt")));
    } catch (const RuntimeError&) {
      QVERIFY(dataLines >= ScriptStore::kSlotCount);
    }
    // At 12000 lines the result is still one finding, not one for each line beyond the limit.
    const QList<Finding> found = m_check->Check(store);
    QCOMPARE(found.size(), findings);
    if (findings > 0) {
      QCOMPARE(Described(found),
               QStringList{E("too-many-lines",
                             "データ行が9999行を超えています（ここから後は扱えません）")});
      QCOMPARE(found[0].number, 10000);
      QCOMPARE(found[0].fileLine, 10001);
    }
  }

  // What a store's check reads from its file's bytes beside the lines: the encoding, and the
  // suppression comments; and what the settings leave out. Each finding as
  // "number/file line error KIND: MESSAGE".
  void fromTheFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QStringList>("expected");

    const QByteArray sound = Cp932(Line()) + "\r\n";
    const QByteArray count = Cp932(Line({{5, QStringLiteral("201")}})) + "\r\n";
    // The flag is the last character before the line end, so cutting three bytes and adding
    // another digit changes just the kind, and chopped(2) removes the line end alone.
    const QByteArray kind = Cp932(Line({{8, QStringLiteral("3")}})) + "\r\n";
    QTest::newRow("code page 932")
        << sound + kind << QStringList()
        << QStringList{QStringLiteral("2/2 ") +
                       E("kind-flag", "種類 3 は 0 か 1 でなければなりません")};

    // UTF-8: one finding for the file, on its first line that is not ASCII.
    const QByteArray utf8 = "// head\r\n" + Line().toUtf8() + "\r\n" + Line().toUtf8() + "\r\n";
    QTest::newRow("UTF-8")
        << utf8 << QStringList()
        << QStringList{
               QStringLiteral("1/2 ") +
               E("encoding", "UTF-8 で保存されているようです（コードページ 932 が必要です）")};
    QTest::newRow("UTF-8 with a byte order mark")
        << "\xEF\xBB\xBF" + utf8 << QStringList()
        << QStringList{QStringLiteral("1/1 ") +
                       E("encoding",
                         "UTF-8 の BOM で始まっています（コードページ 932 が必要です。1"
                         "行目はデータ行として読まれます）")};
    // With the encoding error disabled, the lines are checked as code page 932 reads them. The
    // Japanese name then comes out wrong, so monster-name has to be disabled too; the error for X,
    // which is ASCII, remains.
    QTest::newRow("UTF-8, its kind disabled: the lines one by one")
        << QByteArray("// head\r\n") +
               Line({{1, QStringLiteral("401")}, {3, QStringLiteral("0")}}).toUtf8() + "\r\n"
        << QStringList{QStringLiteral("encoding"), QStringLiteral("monster-name")}
        << QStringList{QStringLiteral("1/2 ") +
                       E("position-off-map", "X座標 401 がマップの MaxX 400 を超えています")};
    // Half-width katakana in code page 932 that happen to be valid UTF-8 too ("ﾃｽ").
    QTest::newRow("code page 932 that is also UTF-8")
        << Cp932(Line(
               {{4, Part(QStringLiteral("10"), QStringLiteral("ﾃｽ"), QStringLiteral("1001"))}})) +
               "\r\n"
        << QStringList{QStringLiteral("monster-name")} << QStringList();
    // Each placeholder letter occurs once in its line and is replaced by the bytes to test. The
    // first such line carries the finding and the message counts the one other. The names made
    // this way are in no table, hence the disabled unknown-map.
    QTest::newRow("bytes that are no code page 932")
        << sound + Cp932(Line({{0, QStringLiteral("x")}})).replace("x", "\x85\x40") + "\r\n" +
               Cp932(Line({{0, QStringLiteral("y")}})).replace("y", "\xA0") + "\r\n"
        << QStringList{QStringLiteral("unknown-map")}
        << QStringList{QStringLiteral("2/2 ") +
                       E("encoding", "コードページ 932 にないバイトがあります（ほかに 1 行）")};

    // Suppression comments, for the next line of the file.
    QTest::newRow("a kind left out on the next line")
        << "// mobloc-check: disable-next-line kind-flag\r\n" + kind + kind.left(kind.size() - 3) +
               "4\r\n"
        << QStringList()
        << QStringList{QStringLiteral("2/3 ") +
                       E("kind-flag", "種類 4 は 0 か 1 でなければなりません")};
    QTest::newRow("two kinds, a reason, only the very next line")
        << "//mobloc-check:disable-next-line above-limit, repeated-line -- on purpose\r\n" + count +
               count + "\r\n// mobloc-check: disable-next-line above-limit\r\n\r\n" + count
        << QStringList()
        << QStringList{
               QStringLiteral("2/3 ") + E("above-limit", "配置数 201 が上限 200 を超えています"),
               QStringLiteral("2/3 ") + W("repeated-line", "No.1（2行目）と同じ行です"),
               QStringLiteral("3/7 ") + E("above-limit", "配置数 201 が上限 200 を超えています"),
               QStringLiteral("3/7 ") + W("repeated-line", "No.1（2行目）と同じ行です")};
    // The first comment does not begin with the directive's word, so it is an ordinary one and
    // suppresses nothing. A faulty directive is reported on its own file line with the number of
    // the data line that would come next: the last one is 5/9 although there are only four data
    // lines. A directive naming an unknown kind leaves the following line's finding in place.
    QTest::newRow("comments that are no directives, and faulty ones")
        << "// see mobloc-check: disable-next-line kind-flag\r\n" + kind +
               "// mobloc-check: disable-next-line\r\n" + sound +
               "// mobloc-check: disable-next-line kind-flags\r\n" + kind +
               "// mobloc-check: ignore kind-flag\n" + sound +
               "// mobloc-check: disable-next-line nothing"
        << QStringList{QStringLiteral("repeated-line")}
        << QStringList{
               QStringLiteral("1/2 ") + E("kind-flag", "種類 3 は 0 か 1 でなければなりません"),
               QStringLiteral("2/3 ") +
                   W("directive",
                     "抑止のコメントに種類がありません（disable-next-line の後に書きます）"),
               QStringLiteral("3/5 ") +
                   W("directive", "抑止のコメントの種類「kind-flags」はありません"),
               QStringLiteral("3/6 ") + E("kind-flag", "種類 3 は 0 か 1 でなければなりません"),
               QStringLiteral("4/7 ") +
                   W("directive",
                     "抑止のコメント「// mobloc-check: ignore "
                     "kind-fla…」が読めません（mobloc-check: disable-next-line 種類 と書きます）"),
               QStringLiteral("5/9 ") +
                   W("directive", "抑止のコメントの種類「nothing」はありません")};
    QTest::newRow("directives in a file of lone CRs")
        << "// x\r// mobloc-check: disable-next-line kind-flag\r" + kind.chopped(2) + "\r" +
               kind.chopped(2) + "\r"
        << QStringList{QStringLiteral("repeated-line")}
        << QStringList{QStringLiteral("2/4 ") +
                       E("kind-flag", "種類 3 は 0 か 1 でなければなりません")};
  }
  void fromTheFile() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, disabled);
    QFETCH(QStringList, expected);
    QVERIFY(WriteBytes(m_folder.FilePath(QStringLiteral("file.txt")), file));
    ScriptStore store;
    store.Load(m_folder.FilePath(QStringLiteral("file.txt")));
    CheckSettings settings;
    for (const QString& name : disabled) {
      // A misspelt kind in a row fails here with its name, before the result is dereferenced
      // below.
      QVERIFY2(KindNamed(name), qPrintable(name));
      Add(settings.disabled, *KindNamed(name));
    }
    QStringList found;
    for (const Finding& finding : m_check->Check(store, settings)) {
      found << QStringLiteral("%1/%2 ").arg(finding.number).arg(finding.fileLine) +
                   Described({finding}).front();
    }
    QCOMPARE(found, expected);
  }

  // An edited line that holds a character code page 932 lacks cannot be saved: an error on
  // that line; the file's own lines are judged by their bytes.
  void unwritableEdits() {
    QVERIFY(WriteCp932(m_folder.FilePath(QStringLiteral("edit.txt")),
                       Line() + QStringLiteral("\r\n") + Line({{1, QStringLiteral("101")}}) +
                           QStringLiteral("\r\n")));
    ScriptStore store;
    store.Load(m_folder.FilePath(QStringLiteral("edit.txt")));
    // The wave dash here is not the similar full-width tilde, which code page 932 does have;
    // replacing one by the other would take away the error under test. The name also differs from
    // the table's, which adds the warning.
    store.SetLine(1, Line({{4, Part(QStringLiteral("10"), QStringLiteral("スライム〜"),
                                    QStringLiteral("1001"))}}));
    QCOMPARE(
        Described(m_check->Check(store)),
        (QStringList{E("encoding", "「〜」はコードページ 932 で書けない文字です（保存できません）"),
                     W("monster-name",
                       "モンスター名「スライム〜」がモンスター表の「スライム」と違います")}));
  }

  // Given the picture folder, the first line on a map whose picture it lacks has a warning; a
  // map whose picture is there, and every map without the folder, has none.
  void missingPictures() {
    WorkingFolder folder;
    QVERIFY(QDir(folder.Path()).mkpath(QStringLiteral("MAPDATA")));
    QVERIFY(WriteBytes(folder.FilePath(QStringLiteral("MAPDATA/p.png")), "picture"));
    // forest01 needs f.png, which is not in the folder, and is used on the first and third lines;
    // one warning on the first is expected. Port_Town has its p.png, and stands at 20, 20 to stay
    // inside its 200 x 200.
    QVERIFY(WriteCp932(folder.FilePath(QStringLiteral("s.txt")),
                       Line() + QStringLiteral("\r\n") +
                           Line({{0, QStringLiteral("Port_Town")},
                                 {1, QStringLiteral("20")},
                                 {2, QStringLiteral("20")}}) +
                           QStringLiteral("\r\n") + Line({{1, QStringLiteral("101")}}) +
                           QStringLiteral("\r\n")));
    ScriptStore store;
    store.Load(folder.FilePath(QStringLiteral("s.txt")));
    CheckSettings settings;
    settings.pictures = std::make_shared<PictureFolder>(folder.FilePath(QStringLiteral("MAPDATA")));
    const QList<Finding> found = m_check->Check(store, settings);
    QCOMPARE(Described(found), QStringList{W("missing-picture",
                                             "マップ「forest01」の画像「f.png」が MAPDATA "
                                             "にありません（エディターはエラー 53 を出します）")});
    QCOMPARE(found[0].number, 1);
    // A picture folder that does not exist gives no warnings, instead of one for each map.
    settings.pictures = std::make_shared<PictureFolder>(folder.FilePath(QStringLiteral("none")));
    QCOMPARE(m_check->Check(store, settings).size(), 0);
    // The same settings are used on, so from here the kind stays disabled. The real folder is put
    // back to show that the setting, and not a lacking folder, keeps the warning away.
    Add(settings.disabled, FindingKind::MissingPicture);
    settings.pictures = std::make_shared<PictureFolder>(folder.FilePath(QStringLiteral("MAPDATA")));
    QCOMPARE(m_check->Check(store, settings).size(), 0);
  }

  // A store whose lines hold a NUL character is no text script (binary, or UTF-16): one error
  // on the first such line instead of a finding for every line; a NUL added by an update
  // counts as well.
  void nulInTheStore() {
    // The lengths are given because the text holds NUL bytes, at the first of which a plain
    // literal would end.
    QVERIFY(WriteBytes(m_folder.FilePath(QStringLiteral("utf16.txt")),
                       QByteArray("\xFF\xFE/\0/\0\r\0\n\0", 10) +
                           QByteArray("f\0o\0r\0,\0", 8).repeated(9) + "\r\0\n\0"));
    ScriptStore store;
    store.Load(m_folder.FilePath(QStringLiteral("utf16.txt")));
    // This index counts from 0, with -1 for none, while a finding's number counts from 1.
    QCOMPARE(FirstLineWithNul(store), 0);
    QList<Finding> found = m_check->Check(store);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].severity, Severity::Error);
    QCOMPARE(found[0].message, check_messages::NotTextScript());
    QCOMPARE(found[0].number, 1);

    QVERIFY(WriteCp932(m_folder.FilePath(QStringLiteral("script.txt")),
                       Line() + QStringLiteral("\r\n") + Line({{8, QStringLiteral("3")}}) +
                           QStringLiteral("\r\n")));
    store.Load(m_folder.FilePath(QStringLiteral("script.txt")));
    QCOMPARE(FirstLineWithNul(store), -1);
    // Loading again replaces the earlier lines, so the one finding is that of kind 3 and the error
    // for the NUL is gone.
    QCOMPARE(m_check->Check(store).size(), 1);
    store.SetLine(1, Line() + QChar(u'\0'));
    QCOMPARE(FirstLineWithNul(store), 1);
    found = m_check->Check(store);
    // Without its NUL the edited line would be a clean line equal to the first; now the NUL gives
    // the only finding, and no repeat is reported.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].number, 2);
    QCOMPARE(found[0].fileLine, 2);
  }

  // Bytes that are no text of the code page still make lines: they give findings.
  void binaryLines() {
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i) {
      // 37 is odd, so the remainders run through all 256 byte values before they repeat; 4096
      // bytes hold each value 16 times.
      bytes += static_cast<char>((i * 37 + 11) % 256);
    }
    QList<CheckedLine> lines;
    for (const QByteArray& piece : bytes.split('\n')) {
      lines.append({DecodeCp932(piece), 1});
    }
    // Seven characters in two bytes each, repeated nine times, give a line with enough commas for
    // all its pieces but a NUL after every character.
    lines.append({DecodeCp932(QByteArray("f\0o\0r\0e\0s\0t\0,\0", 14).repeated(9)), 2});
    const QList<Finding> found = m_check->Check(lines);
    QVERIFY(!found.isEmpty());
    for (const Finding& finding : found) {
      QVERIFY(!finding.message.isEmpty());
      // Messages quote values from these lines, so a NUL must have been escaped before it got
      // there.
      QVERIFY(!finding.message.contains(QChar(0)));
    }
  }
};

QTEST_APPLESS_MAIN(TestScriptCheck)
#include "test_script_check.moc"
