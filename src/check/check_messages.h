#pragma once

#include "check/finding_kinds.h"
#include "check/monster_part.h"

#include <QString>
#include <QStringView>

namespace mobloc::check_messages {

// The texts of the check's findings, all in one place. A value quoted from a line goes
// through Shown first; the rules a finding names (how many pieces, which limit) come in as
// arguments.

// A value as a message quotes it: at most 32 characters (then "…"), with TAB, the other
// control characters and the invisible format characters written as escapes (\t, \xHH,
// \u{HHHH}), so that no line can upset a terminal or hide what it holds.
QString Shown(QStringView value);
// The same with at most `most` characters before the "…" (a whole line as a list shows it).
QString Shown(QStringView value, qsizetype most);

// The name of a numeric piece in the messages.
enum class Piece { X, Y, RangeX, RangeY, Count, Interval1, Interval2, Kind };
QString NameOf(Piece piece);

// What a kind of finding is about, in a few words (a code-scanning service's rule text).
QString DescriptionOf(FindingKind kind);

// Errors.
// Bytes of the line that code page 932 does not map; `otherLines` more lines hold such bytes.
QString NotCp932(int otherLines);
QString SavedAsUtf8();
QString StartsWithUtf8Bom();
// A character of an edited line that a save cannot write.
QString Unwritable(QStringView character);
QString IndentedComment();
QString SpacesOnly();
QString TooFewPieces(int pieces, int needed);
// One departure of piece 4 from its shape; `part` is what the check read of it.
QString MonsterPartProblem(const MonsterPart::Problem& problem, const MonsterPart& part,
                           QStringView idAsRead);
QString MapNotInTable(QStringView name);
QString MonsterNotInTable(QStringView id);
QString NotANumber(Piece piece, QStringView text);
QString NotWhole(Piece piece, QStringView text);
QString CountAboveLimit(QStringView text, int limit);
QString IntervalAboveLimit(Piece piece, QStringView text, int limit);
// The kind flag is 0 or `most`.
QString KindNotAFlag(QStringView text, int most);
QString AboveMax(Piece piece, QStringView text, QStringView max);
QString BelowZero(Piece piece, QStringView text);
QString TooManyLines(int most);
QString NotTextScript();

// Warnings.
QString TrailingSpace(Piece piece, QStringView text);
QString ZeroCount();
QString MonsterNameHasComma(QStringView tableName);
QString MonsterNameHasLineBreak(QStringView tableName);
QString MissingPicture(QStringView map, QStringView pictureFile);
// A suppression comment: without a kind, with an unknown one, or in no form the check knows.
QString DirectiveWithoutKind();
QString DirectiveUnknownKind(QStringView kind);
QString DirectiveUnreadable(QStringView text);
// A line of `pieces` pieces, of which `kept` are read.
QString ExtraPieces(int pieces, int kept);
QString MonsterNameDiffers(QStringView written, QStringView table);
QString MapCaseDiffers(QStringView written, QStringView table);
QString OutsideMap(double left, double right, double top, double bottom, QStringView maxX,
                   QStringView maxY);
QString SameAs(int number, int fileLine);

}  // namespace mobloc::check_messages
