#pragma once

#include <QString>

namespace mobloc::bench {

// The working folder the benchmark generates: both reference tables at their largest
// (32,767 records), a script at its largest (9,999 data lines) and map pictures of 1024 x 1024
// and 2048 x 2048 pixels. Record i (0-based) of a table is list position i.
inline constexpr int kTableRecords = 32767;
inline constexpr int kScriptDataLines = 9999;

inline constexpr int kLastRecord = kTableRecords - 1;

// Map record i uses the picture PictureFileOf(i): i % 5 picks the 1024 x 1024 PNG, the
// 1024 x 1024 BMP, the 2048 x 2048 PNG, the 2048 x 2048 BMP or a 256 x 256 PNG.
QString PictureFileOf(int mapRecord);
inline constexpr int kPngMapA = kLastRecord - 1;   // 1024 x 1024 PNG
inline constexpr int kPngMapB = kLastRecord - 6;   // 1024 x 1024 PNG
inline constexpr int kBmpMapA = kLastRecord;       // 1024 x 1024 BMP
inline constexpr int kBmpMapB = kLastRecord - 5;   // 1024 x 1024 BMP
inline constexpr int kLargeMap = kLastRecord - 4;  // 2048 x 2048 PNG
inline constexpr int kSmallMap = kLastRecord - 2;  // 256 x 256 PNG

// Map records [kOwnPictureFirst, kOwnPictureFirst + 2 * kOwnPictures) have pictures of their
// own: record OwnPngMap(k) the file OwnPngFile(k), record OwnBmpMap(k) the file OwnBmpFile(k),
// each another name (a hard link) of the 1024 x 1024 PNG or BMP. So they show the same pixels
// from files the editor has not read yet. No script line outside the blocks below uses them.
inline constexpr int kOwnPictures = 32;
inline constexpr int kOwnPictureFirst = 100;
inline constexpr int OwnPngMap(int k) {
  return kOwnPictureFirst + k;
}
inline constexpr int OwnBmpMap(int k) {
  return kOwnPictureFirst + kOwnPictures + k;
}
QString OwnPngFile(int k);
QString OwnBmpFile(int k);

// Lines [kSameMapFirst, kSameMapLast] all stay on the last map, their monsters alternating
// between the last two of the table: every ">>" between them searches for a monster ID at
// the far end of the table and moves all four monster lists.
inline constexpr int kSameMapFirst = 1000;
inline constexpr int kSameMapLast = 2999;

// Lines [kOtherMapFirst, kOtherMapLast] alternate between kPngMapA and kPngMapB, lines
// [kOtherMapBmpFirst, kOtherMapBmpLast] between kBmpMapA and kBmpMapB: every ">>" between
// them changes the map and loads its picture.
inline constexpr int kOtherMapFirst = 5000;
inline constexpr int kOtherMapLast = 5040;
inline constexpr int kOtherMapBmpFirst = 6000;
inline constexpr int kOtherMapBmpLast = 6040;

// The monsters of the blocks below alternate as in the blocks above.
//
// Lines [first, first + kBackLines) of the blocks kBackPngFirst and kBackBmpFirst alternate
// between the maps of own pictures 0 and 1 (PNG or BMP): after the first two, every ">>" goes
// back to the map just left.
inline constexpr int kBackPngFirst = 7000;
inline constexpr int kBackBmpFirst = 7100;
inline constexpr int kBackLines = 21;

// In the blocks kFreshPngFirst and kFreshBmpFirst line first + 2i is on kSmallMap and line
// first + 2i + 1 on the map of own picture 2 + i (PNG or BMP), for i in [0, kFreshSteps): a
// ">>" from each even line goes onto a map whose picture no line before has shown.
inline constexpr int kFreshPngFirst = 7200;
inline constexpr int kFreshBmpFirst = 7300;
inline constexpr int kFreshSteps = kOwnPictures - 2;

// Pictures in MAPDATA that no map names, FillFile(0) to FillFile(kFillPictures - 1): more
// 256 x 256 PNGs (hard links) than the map picture cache holds stretched to the map window.
inline constexpr int kFillPictures = 240;
QString FillFile(int i);

// The line on kLargeMap.
inline constexpr int kLargeMapLine = 9000;

// Two scripts that differ in line 0 only: its map is kSmallMap in the first and kPngMapA
// in the second.
inline constexpr const char kScriptName[] = "worst_case.txt";
inline constexpr const char kLargeFirstScriptName[] = "worst_case_large_first.txt";

// The same numbers with every line on the last map, for the spawn-area overlay: all 9,999
// places on the map shown, the map's name in two letter cases.
inline constexpr const char kOneMapScriptName[] = "worst_case_one_map.txt";

// The script's data lines in a script as teams keep them: LF line ends, and a comment line
// before every second data line (kCommentedScriptComments of them).
inline constexpr const char kCommentedScriptName[] = "worst_case_commented.txt";
inline constexpr int kCommentedScriptComments = 5000;

// Writes the full working folder into `folder` (which must exist). False on any failure,
// with the reason in `error`.
bool WriteFullFolder(const QString& folder, QString* error);

// Writes tables of one record each (and nothing else) into `folder`.
bool WriteOneRecordFolder(const QString& folder, QString* error);

}  // namespace mobloc::bench
