#pragma once

#include <QString>

namespace mobloc::bench {

// The working folder the benchmark generates: both reference tables at their largest
// (32,767 records), a script at its largest (9,999 data lines) and map pictures of 1024 x 1024
// and 2048 x 2048 pixels. Record i (0-based) of a table is list position i.
inline constexpr int kTableRecords = 32767;
inline constexpr int kScriptDataLines = 9999;

inline constexpr int kLastRecord = kTableRecords - 1;

// Lines [kSameMapFirst, kSameMapLast] all stay on the last map, their monsters alternating
// between the last two of the table: every ">>" between them searches for a monster ID at
// the far end of the table and moves all four monster lists.
inline constexpr int kSameMapFirst = 1000;
inline constexpr int kSameMapLast = 2999;

// Lines [kOtherMapFirst, kOtherMapLast] alternate between two maps near the end of the table
// whose picture is the 1024 x 1024 PNG; lines [kOtherMapBmpFirst, kOtherMapBmpLast] likewise
// with the 1024 x 1024 BMP. Every ">>" between them changes the map and loads its picture.
inline constexpr int kOtherMapFirst = 5000;
inline constexpr int kOtherMapLast = 5040;
inline constexpr int kOtherMapBmpFirst = 6000;
inline constexpr int kOtherMapBmpLast = 6040;

// The pictures in MAPDATA; map record i uses PictureFileOf(i).
QString PictureFileOf(int mapRecord);
QString Picture1024Png();
QString Picture1024Bmp();

inline constexpr const char kScriptName[] = "worst_case.txt";

// Writes the full working folder into `folder` (which must exist). False on any failure,
// with the reason in `error`.
bool WriteFullFolder(const QString& folder, QString* error);

// Writes tables of one record each (and nothing else) into `folder`.
bool WriteOneRecordFolder(const QString& folder, QString* error);

}  // namespace mobloc::bench
