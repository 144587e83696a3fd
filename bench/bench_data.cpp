/*
 * Generates, from fixed seeds, the tables, scripts and map pictures that the benchmark works on.
 * WriteFullFolder draws the map and monster records first and keeps them after writing the tables,
 * because ScriptText looks up map names, map sizes and monster IDs by record index. The pictures
 * come last: five generated images, then further names for three of them. PictureFileOf supplies
 * both the picture column of the map table and the names of the generated images, so the two
 * agree. The first step that fails ends the run, with its reason in `error`.
 */
#include "bench_data.h"

#include "core/code_page.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <unistd.h>

#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace mobloc::bench {

namespace {

// Deterministic, so every run measures the same bytes.
class Random {
 public:
  // Both ends are included, and `low` must not exceed `high`.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
  template <typename List>
  const auto& Pick(const List& list) {
    // The list must not be empty: its last index would be -1, below the lower bound of 0. The
    // result refers into the list, so the list has to outlive it.
    return list[static_cast<std::size_t>(Between(0, static_cast<int>(std::size(list)) - 1))];
  }

 private:
  // The fixed seed gives each Random object the same sequence. One draw added or removed shifts
  // all later values from that object, and with them the generated bytes.
  std::mt19937 m_engine{932};
};

// What a script line needs of a map. The sizes must be at least 2 before ScriptText uses them,
// since it draws positions from 1 to size - 1.
struct MapRecord {
  QString scriptName;
  int maxX = 0;
  int maxY = 0;
};

// The ID and name exactly as written to the monster table, so that script lines name monsters that
// exist there.
struct MonsterRecord {
  QString id;
  QString name;
};

QString FullWidthNumber(int value) {
  QString text = QString::number(value);
  for (QChar& c : text) {
    // U+FF10 is the full-width zero and the ten digits follow it in order: '7' is 7 above '0' and
    // becomes U+FF17.
    c = QChar(static_cast<char16_t>(0xFF10 + (c.unicode() - u'0')));
  }
  return text;
}

bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error) {
  QFile file(path);
  // The write runs only if the open succeeded, and a short write counts as a failure. Without the
  // Text flag, the CRLF and LF line ends reach the disk as they are in `bytes`.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    *error = QStringLiteral("cannot write ") + path;
    return false;
  }
  return true;
}

bool WriteCp932(const QString& path, const QString& text, QString* error) {
  // Encoding comes before the file is opened, so text that has no code page 932 form leaves an
  // existing file untouched.
  const std::optional<QByteArray> bytes = EncodeCp932(text);
  if (!bytes) {
    *error = QStringLiteral("no code page 932 form for the text of ") + path;
    return false;
  }
  return WriteBytes(path, *bytes, error);
}

// Map names as servers spell them, in mixed case so that the searches fold case for real;
// the index keeps every name unique.
QString MapScriptName(int record) {
  static const char* const kPrefixes[] = {"prt_fild", "Moc_Dun", "gef_FLD", "pay_cas",
                                          "alb_Harb", "yuno_in", "iz_dun",  "MJO_dun"};
  // Record 9 gives 9 % 8 = 1 and so "Moc_Dun_00009". Five digits are enough for the highest index,
  // 32766.
  return QString::fromLatin1(kPrefixes[record % 8]) + QLatin1Char('_') +
         QStringLiteral("%1").arg(record, 5, 10, QLatin1Char('0'));
}

QString MapDisplayName(Random& random, int record) {
  static const QStringList kPlaces = {
      QStringLiteral("迷いの森"), QStringLiteral("港町"),   QStringLiteral("地下洞窟"),
      QStringLiteral("砂漠都市"), QStringLiteral("雪原"),   QStringLiteral("火山地帯"),
      QStringLiteral("古城"),     QStringLiteral("大神殿"), QStringLiteral("時計塔"),
      QStringLiteral("遺跡"),     QStringLiteral("湖畔"),   QStringLiteral("草原")};
  static const QStringList kParts = {QStringLiteral("北部"),   QStringLiteral("南部"),
                                     QStringLiteral("東部"),   QStringLiteral("西部"),
                                     QStringLiteral("深部"),   QStringLiteral("入口"),
                                     QStringLiteral("外縁"),   QStringLiteral("地下"),
                                     QStringLiteral("第二層"), QStringLiteral("中庭")};
  // Places and parts repeat, but the number, counted from 1, keeps the names distinct. Both picks
  // advance the caller's generator.
  return random.Pick(kPlaces) + random.Pick(kParts) + FullWidthNumber(record + 1);
}

QString MonsterName(Random& random) {
  static const QStringList kSyllables = {
      QStringLiteral("ス"), QStringLiteral("ラ"), QStringLiteral("イ"), QStringLiteral("ム"),
      QStringLiteral("ゴ"), QStringLiteral("ブ"), QStringLiteral("リ"), QStringLiteral("ン"),
      QStringLiteral("ド"), QStringLiteral("ポ"), QStringLiteral("ル"), QStringLiteral("キ"),
      QStringLiteral("ャ"), QStringLiteral("ッ"), QStringLiteral("ト"), QStringLiteral("ウ"),
      QStringLiteral("ォ"), QStringLiteral("ー"), QStringLiteral("ガ"), QStringLiteral("ペ")};
  static const QStringList kKinds = {QStringLiteral("洞窟"), QStringLiteral("古代"),
                                     QStringLiteral("炎の"), QStringLiteral("氷の"),
                                     QStringLiteral("闇の"), QStringLiteral("森の")};
  QString name;
  // One name in three gets a kind in front. Names may repeat between records; only the ID tells
  // such monsters apart.
  if (random.Between(0, 2) == 0) {
    name = random.Pick(kKinds);
  }
  const int length = random.Between(2, 7);
  for (int i = 0; i < length; ++i) {
    name += random.Pick(kSyllables);
  }
  return name;
}

// The 26 numeric columns of a monster record (level, HP, SP, experience, ranges, attack,
// defence, the six stats, sizes, race, element, mode, speeds, delays), each in its range.
void AppendMonsterStats(Random& random, QString& line) {
  static const int kHighest[26] = {99, 999999, 9999, 99999, 99999, 14,   9999, 9999, 99,
                                   99, 120,    120,  120,   120,   120,  120,  14,   14,
                                   2,  9,      89,   65535, 400,   4000, 2000, 1500};
  for (int highest : kHighest) {
    // The comma goes before each value, so `line` must arrive with its leading fields and without
    // a trailing comma.
    line += QLatin1Char(',');
    line += QString::number(random.Between(0, highest));
  }
}

// A map-like picture: cells of 64 pixels in random colours, with a little noise on every
// pixel so that the PNG does not shrink to nothing.
QImage MapPicture(int side, std::uint32_t seed) {
  QImage image(side, side, QImage::Format_RGB32);
  // The seed must not be 0: shifts and XORs of 0 stay 0, and the whole picture would be black.
  std::uint32_t state = seed;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  // Rounded up, so that a side that is no multiple of 64 still has a colour for its last, partial
  // cell: 1024 gives 16 cells, 1025 gives 17.
  const int cells = (side + 63) / 64;
  std::vector<QRgb> colours(static_cast<std::size_t>(cells * cells));
  for (QRgb& colour : colours) {
    // Channels stay below 200 so that the noise of up to 15 added later gives at most 214 and
    // cannot overflow a channel.
    colour = qRgb(static_cast<int>(next() % 200), static_cast<int>(next() % 200),
                  static_cast<int>(next() % 200));
  }
  for (int y = 0; y < side; ++y) {
    // Format_RGB32 holds one 32-bit QRgb per pixel, which is what makes this cast valid; another
    // format would need other code here.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) {
      // In a picture 16 cells wide, the pixel x = 130, y = 70 lies in cell column 2 of cell row 1,
      // index 1 * 16 + 2 = 18.
      const QRgb base = colours[static_cast<std::size_t>((y / 64) * cells + x / 64)];
      const int noise = static_cast<int>(next() % 16);
      row[x] = qRgb(qRed(base) + noise, qGreen(base) + noise, qBlue(base) + noise);
    }
  }
  return image;
}

// The script: a comment head, then kScriptDataLines data lines with a comment and an empty
// line every 500 lines. The numbers come from a generator of their own, so that every script
// made here differs only where `firstMap` and `oneMap` say. With `oneMap` every line is on the
// last map, its name in upper case on every other line.
QString ScriptText(const std::vector<MapRecord>& maps, const std::vector<MonsterRecord>& monsters,
                   int firstMap, bool oneMap = false) {
  Random random;
  // Which map and monster each data line uses: spread over both tables, with the blocks
  // that the stepping measurements walk.
  const auto mapOf = [firstMap, oneMap](int line) {
    // Tested before everything else, so `firstMap` has no effect when `oneMap` is set.
    if (oneMap) {
      return kLastRecord;
    }
    if (line == 0) {
      return firstMap;
    }
    if (line >= kSameMapFirst && line <= kSameMapLast) {
      return kLastRecord;
    }
    if (line >= kOtherMapFirst && line <= kOtherMapLast) {
      return (line - kOtherMapFirst) % 2 == 0 ? kPngMapA : kPngMapB;
    }
    if (line >= kOtherMapBmpFirst && line <= kOtherMapBmpLast) {
      return (line - kOtherMapBmpFirst) % 2 == 0 ? kBmpMapA : kBmpMapB;
    }
    if (line == kLargeMapLine) {
      return kLargeMap;
    }
    for (const auto& [first, own] :
         {std::pair{kBackPngFirst, &OwnPngMap}, std::pair{kBackBmpFirst, &OwnBmpMap}}) {
      if (line >= first && line < first + kBackLines) {
        return own((line - first) % 2);
      }
    }
    for (const auto& [first, own] :
         {std::pair{kFreshPngFirst, &OwnPngMap}, std::pair{kFreshBmpFirst, &OwnBmpMap}}) {
      if (line >= first && line < first + 2 * kFreshSteps) {
        return (line - first) % 2 == 0 ? kSmallMap : own(2 + (line - first) / 2);
      }
    }
    if (line == kScriptDataLines - 1) {
      return kLastRecord;
    }
    const int spread =
        static_cast<int>((static_cast<qint64>(line) * 10007 + 12345) % kTableRecords);
    const bool own = spread >= kOwnPictureFirst && spread < kOwnPictureFirst + 2 * kOwnPictures;
    // Records 100 to 163 are kept for the blocks above, so a line that falls on them moves up by
    // 64, to 164 to 227. Without this an own picture could be loaded before its block is measured.
    return own ? spread + 2 * kOwnPictures : spread;
  };
  // Depends on the line alone, so the monsters are the same in every script.
  const auto monsterOf = [](int line) {
    const auto in = [line](int first, int count) { return line >= first && line < first + count; };
    // Must list the same blocks as mapOf; a block added there needs its range here too.
    const bool blockLine = (line >= kSameMapFirst && line <= kSameMapLast) ||
                           (line >= kOtherMapFirst && line <= kOtherMapLast) ||
                           (line >= kOtherMapBmpFirst && line <= kOtherMapBmpLast) ||
                           in(kBackPngFirst, kBackLines) || in(kBackBmpFirst, kBackLines) ||
                           in(kFreshPngFirst, 2 * kFreshSteps) ||
                           in(kFreshBmpFirst, 2 * kFreshSteps);
    if (blockLine) {
      return line % 2 == 0 ? kLastRecord : kLastRecord - 1;
    }
    if (line == kScriptDataLines - 1) {
      return kLastRecord;
    }
    return static_cast<int>((static_cast<qint64>(line) * 7919 + 321) % kTableRecords);
  };

  QString script = QStringLiteral(
      "//=============================================================\r\n"
      "// 負荷測定用スクリプト (generated)\r\n"
      "// map,x,y,x-range,y-range<TAB>monster<TAB>\"name\" id,count,interval1,interval2,kind\r\n"
      "//=============================================================\r\n"
      "\r\n");
  for (int line = 0; line < kScriptDataLines; ++line) {
    if (line > 0 && line % 500 == 0) {
      script += QStringLiteral("\r\n// ---- ") + QString::number(line) + QStringLiteral("\r\n");
    }
    const MapRecord& map = maps[static_cast<std::size_t>(mapOf(line))];
    const MonsterRecord& monster = monsters[static_cast<std::size_t>(monsterOf(line))];
    // A braced list is evaluated from left to right, which fixes the order of the draws. The tabs,
    // the name and the ID sit inside one piece, because the join puts a comma between pieces.
    // Positions stay between 1 and size - 1, inside the map.
    const QStringList pieces = {oneMap && line % 2 == 1 ? map.scriptName.toUpper() : map.scriptName,
                                QString::number(random.Between(1, map.maxX - 1)),
                                QString::number(random.Between(1, map.maxY - 1)),
                                QString::number(random.Between(0, 20)),
                                QString::number(random.Between(0, 20)) +
                                    QStringLiteral("\tmonster\t\"") + monster.name +
                                    QStringLiteral("\" ") + monster.id,
                                QString::number(random.Between(1, 200)),
                                QString::number(random.Between(0, 8640) * 1000),
                                QString::number(random.Between(0, 8640) * 1000),
                                QString::number(random.Between(0, 1))};
    script += pieces.join(QLatin1Char(',')) + QStringLiteral("\r\n");
  }
  return script;
}

// The data lines of `script` with LF line ends and a comment line before every second one.
QString CommentedScriptText(const QString& script) {
  QString text;
  // Room for the longest added comment, 18 characters with its line end, so that the text need not
  // grow while it is built.
  text.reserve(script.size() + kCommentedScriptComments * 24);
  int dataLine = 0;
  for (const QString& line : script.split(QStringLiteral("\r\n"))) {
    // Drops the head, the separators and the empty piece after the last line end. Data lines start
    // with a map name, whose first character is a letter, so none is lost.
    if (line.isEmpty() || line.startsWith(QLatin1Char('/'))) {
      continue;
    }
    if (dataLine % 2 == 0) {
      text += QStringLiteral("// placement %1\n").arg(dataLine);
    }
    text += line + QLatin1Char('\n');
    ++dataLine;
  }
  return text;
}

}  // namespace

QString OwnPngFile(int k) {
  return QStringLiteral("own%1.png").arg(k, 2, 10, QLatin1Char('0'));
}

QString OwnBmpFile(int k) {
  return QStringLiteral("own%1.bmp").arg(k, 2, 10, QLatin1Char('0'));
}

QString FillFile(int i) {
  return QStringLiteral("fill%1.png").arg(i, 3, 10, QLatin1Char('0'));
}

QString PictureFileOf(int mapRecord) {
  // The own ranges, 100 to 131 and 132 to 163, must be tested before the remainder, which would
  // otherwise give these records one of the five shared files.
  if (mapRecord >= OwnPngMap(0) && mapRecord < OwnPngMap(kOwnPictures)) {
    return OwnPngFile(mapRecord - OwnPngMap(0));
  }
  if (mapRecord >= OwnBmpMap(0) && mapRecord < OwnBmpMap(kOwnPictures)) {
    return OwnBmpFile(mapRecord - OwnBmpMap(0));
  }
  // Records 0 to 4 reach each case once; WriteFullFolder relies on this to name the five images it
  // generates.
  switch (mapRecord % 5) {
    case 0:
      return QStringLiteral("map1024.png");
    case 1:
      return QStringLiteral("map1024.bmp");
    case 2:
      return QStringLiteral("map2048.png");
    case 3:
      return QStringLiteral("map2048.bmp");
    default:
      return QStringLiteral("map0256.png");
  }
}

bool WriteFullFolder(const QString& folder, QString* error) {
  const QDir dir(folder);
  // Shared by both tables, so a change to the draws for the maps also changes the monsters.
  Random random;

  std::vector<MapRecord> maps;
  maps.reserve(kTableRecords);
  QString mapText;
  for (int i = 0; i < kTableRecords; ++i) {
    MapRecord map{MapScriptName(i), random.Between(100, 400), random.Between(100, 400)};
    mapText += map.scriptName + QLatin1Char(',') + MapDisplayName(random, i) + QLatin1Char(',') +
               PictureFileOf(i) + QLatin1Char(',') + QString::number(map.maxX) + QLatin1Char(',') +
               QString::number(map.maxY) + QStringLiteral("\r\n");
    // Pushed in table order, so the index in `maps` is the record number that ScriptText uses. The
    // move must follow the text above, which still reads the name.
    maps.push_back(std::move(map));
  }
  if (!WriteCp932(dir.filePath(QStringLiteral("mapnametable.dat")), mapText, error)) {
    return false;
  }

  std::vector<MonsterRecord> monsters;
  monsters.reserve(kTableRecords);
  QString monsterText;
  for (int i = 0; i < kTableRecords; ++i) {
    // Record 0 gets ID 1000, record 10 gets 100A and the last 8FFE: always four digits and never
    // twice.
    MonsterRecord monster{QStringLiteral("%1").arg(i + 0x1000, 4, 16, QLatin1Char('0')).toUpper(),
                          MonsterName(random)};
    QString line =
        monster.id + QStringLiteral(",SPRITE_") + monster.id + QLatin1Char(',') + monster.name;
    // Adds 26 columns to the three above, 29 in all.
    AppendMonsterStats(random, line);
    monsterText += line + QStringLiteral("\r\n");
    monsters.push_back(std::move(monster));
  }
  if (!WriteCp932(dir.filePath(QStringLiteral("mob_stat_db.txt")), monsterText, error)) {
    return false;
  }

  for (const auto& [name, firstMap] :
       {std::pair{kScriptName, kSmallMap}, std::pair{kLargeFirstScriptName, kPngMapA}}) {
    const QString script = ScriptText(maps, monsters, firstMap);
    if (!WriteCp932(dir.filePath(QString::fromLatin1(name)), script, error)) {
      return false;
    }
  }
  // The map passed here has no effect, as `oneMap` puts every line on the last map.
  if (!WriteCp932(dir.filePath(QString::fromLatin1(kOneMapScriptName)),
                  ScriptText(maps, monsters, kLastRecord, true), error)) {
    return false;
  }
  // Builds the text of kScriptName again, so that the two scripts differ only in comments, empty
  // lines and line ends.
  if (!WriteCp932(dir.filePath(QString::fromLatin1(kCommentedScriptName)),
                  CommentedScriptText(ScriptText(maps, monsters, kSmallMap)), error)) {
    return false;
  }

  if (!dir.mkpath(QStringLiteral("MAPDATA"))) {
    *error = QStringLiteral("cannot make MAPDATA");
    return false;
  }
  for (int record = 0; record < 5; ++record) {
    // Must agree with the names in PictureFileOf: records 0 and 1 are 1024 pixels wide, 2 and 3
    // are 2048, and 4 is 256.
    const int side = record < 2 ? 1024 : record < 4 ? 2048 : 256;
    const QString file = PictureFileOf(record);
    // Each record has a seed of its own, so the PNG and the BMP of one size show different pixels.
    const QImage picture = MapPicture(side, 0x9E3779B9u + static_cast<std::uint32_t>(record));
    // The format follows from the file name's suffix.
    if (!picture.save(dir.filePath(QStringLiteral("MAPDATA/") + file))) {
      *error = QStringLiteral("cannot write the picture ") + file;
      return false;
    }
  }
  // Hard links: other files to the editor, the same bytes to the disk's cache.
  QList<std::pair<QString, QString>> links;
  // The originals are records 0, 1 and 4, whose files the loop above has just written; links made
  // earlier would have nothing to point to.
  for (int k = 0; k < kOwnPictures; ++k) {
    links.append({PictureFileOf(0), OwnPngFile(k)});
    links.append({PictureFileOf(1), OwnBmpFile(k)});
  }
  for (int i = 0; i < kFillPictures; ++i) {
    links.append({PictureFileOf(4), FillFile(i)});
  }
  for (const auto& [original, link] : std::as_const(links)) {
    const QByteArray from = QFile::encodeName(dir.filePath(QStringLiteral("MAPDATA/") + original));
    const QByteArray to = QFile::encodeName(dir.filePath(QStringLiteral("MAPDATA/") + link));
    // Where the hard link fails, as on a file system without them, a copy gives the same pixels.
    // Neither call replaces an existing file, so the folder must not hold these names yet.
    if (::link(from.constData(), to.constData()) != 0 &&
        !QFile::copy(QString::fromLocal8Bit(from), QString::fromLocal8Bit(to))) {
      *error = QStringLiteral("cannot make the picture ") + link;
      return false;
    }
  }
  return true;
}

bool WriteOneRecordFolder(const QString& folder, QString* error) {
  const QDir dir(folder);
  QString monster = QStringLiteral("1001,SPRITE_1001,スライム");
  // Fills columns 4 to 29 with their own column numbers, which gives the same 29 columns as a
  // record of the full table.
  for (int field = 4; field <= 29; ++field) {
    monster += QLatin1Char(',') + QString::number(field);
  }
  // The monster table is written only if the map table succeeded, so `error` keeps the first
  // reason.
  return WriteCp932(dir.filePath(QStringLiteral("mapnametable.dat")),
                    QStringLiteral("prt_fild_00000,迷いの森北部１,map1024.png,400,300\r\n"),
                    error) &&
         WriteCp932(dir.filePath(QStringLiteral("mob_stat_db.txt")),
                    monster + QStringLiteral("\r\n"), error);
}

}  // namespace mobloc::bench
