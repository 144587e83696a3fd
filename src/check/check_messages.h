#pragma once

#include <QString>

namespace mobloc::check_messages {

// The texts of the check's findings, all in one place. A value quoted from a line goes
// through Shown first.

// A value as a message quotes it: at most 32 characters (then "…"), with TAB, the other
// control characters and the invisible format characters written as escapes (\t, \xHH,
// \u{HHHH}), so that no line can upset a terminal or hide what it holds.
QString Shown(const QString& value);

// The name of a numeric piece in the messages.
enum class Piece { X, Y, RangeX, RangeY, Count, Interval1, Interval2, Kind };
QString NameOf(Piece piece);

// Errors.
QString TooFewPieces(int pieces);
QString MonsterPartShape();
QString MapNotInTable(const QString& name);
QString MonsterNotInTable(const QString& id);
QString NotANumber(Piece piece, const QString& text);
QString NotWhole(Piece piece, const QString& text);
QString CountAboveLimit(const QString& text);
QString IntervalAboveLimit(Piece piece, const QString& text);
QString KindNotZeroOrOne(const QString& text);
QString AboveMax(Piece piece, const QString& text, const QString& max);
QString BelowZero(Piece piece, const QString& text);
QString TooManyLines();

// Warnings.
QString ExtraPieces(int pieces);
QString MonsterNameDiffers(const QString& written, const QString& table);
QString MapCaseDiffers(const QString& written, const QString& table);
QString OutsideMap(double left, double right, double top, double bottom, const QString& maxX,
                   const QString& maxY);
QString SameAs(int number, int fileLine);

}  // namespace mobloc::check_messages
