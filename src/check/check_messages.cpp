/*
 * Builds the Japanese sentences of the check's findings from values the caller has already judged;
 * nothing here decides whether a line is at fault. Text quoted from a script or a table goes
 * through Shown, which makes it short and printable, and numeric pieces get their names from
 * NameOf. The functions keep no state, so they can be called in any order. Where several quoted
 * values go into one sentence through arg, a single call takes them all, because a second call
 * would also replace a %2 that came in with the first value.
 */
#include "check/check_messages.h"

#include <QStringBuilder>

namespace mobloc::check_messages {

namespace {

constexpr qsizetype kShownLength = 32;

// `width` is a minimum: 9 with width 2 gives 09, and a longer number is not cut.
QString Hex(char16_t unit, int width) {
  return QString::number(unit, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

// The values are whole numbers; those beyond the exact range of a double are rare enough to
// be written in the general form.
QString Number(double value) {
  constexpr double kExact = 9007199254740992.0;  // 2^53
  // NaN and the infinities fail this test too, which keeps them away from the integer cast, where
  // they would be undefined behaviour. 12.0 is written 12; 2^53 itself already takes the general
  // form.
  if (value > -kExact && value < kExact) {
    return QString::number(static_cast<qint64>(value));
  }
  return QString::number(value, 'g', 17);
}

}  // namespace

QString Shown(QStringView value) {
  return Shown(value, kShownLength);
}

QString Shown(QStringView value, qsizetype most) {
  QString shown;
  // The limit counts UTF-16 units of the value, not of the result: a control character uses up one
  // of them although its escape is longer.
  const qsizetype length = qMin(value.size(), most);
  for (qsizetype i = 0; i < length; ++i) {
    const QChar c = value[i];
    if (c == u'\t') {
      shown += QStringLiteral("\\t");
    } else if (c.category() == QChar::Other_Control) {
      // Two digits are enough, since Unicode's control characters all lie below U+00A0: the escape
      // character becomes \x1B.
      shown += QStringLiteral("\\x") + Hex(c.unicode(), 2);
    } else if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
      // Both halves are taken in one step, even when the second lies just past the limit, so that
      // a pair is not split.
      shown += c;
      shown += value[++i];
    } else if (c.category() == QChar::Other_Format || c.isSurrogate() ||
               c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph) {
      // A lone surrogate would not survive UTF-8.
      shown += QStringLiteral("\\u{") + Hex(c.unicode(), 4) + u'}';
    } else {
      shown += c;
    }
  }
  if (value.size() > most) {
    shown += u'…';
  }
  return shown;
}

// The switch has no default, so that a compiler can warn of an enumerator without a name; a value
// outside the enumeration gives an empty string.
QString NameOf(Piece piece) {
  switch (piece) {
    case Piece::X:
      return QStringLiteral("X座標");
    case Piece::Y:
      return QStringLiteral("Y座標");
    case Piece::RangeX:
      return QStringLiteral("X範囲");
    case Piece::RangeY:
      return QStringLiteral("Y範囲");
    case Piece::Count:
      return QStringLiteral("配置数");
    case Piece::Interval1:
      return QStringLiteral("出現間隔");
    case Piece::Interval2:
      return QStringLiteral("出現間隔2");
    case Piece::Kind:
      return QStringLiteral("種類");
  }
  return {};
}

// These texts stand for a kind as a whole and quote no line; the SARIF output uses them as its
// rules' descriptions. Some state a limit outright, such as the 10th piece for ExtraPieces, so
// they have to be changed by hand when that limit changes.
QString DescriptionOf(FindingKind kind) {
  switch (kind) {
    case FindingKind::InterruptedSave:
      return QStringLiteral("保存が途中で中断されて壊れたファイル");
    case FindingKind::Encoding:
      return QStringLiteral("コードページ 932 のテキストではない");
    case FindingKind::TooManyLines:
      return QStringLiteral("データ行が多すぎる");
    case FindingKind::IndentedComment:
      return QStringLiteral("空白で始まるコメントや空白だけの行");
    case FindingKind::MissingPieces:
      return QStringLiteral("カンマ区切りの項目が足りない");
    case FindingKind::MonsterPart:
      return QStringLiteral("モンスター部分の形が正しくない");
    case FindingKind::MonsterId:
      return QStringLiteral("モンスターIDが4文字ではない");
    case FindingKind::UnknownMap:
      return QStringLiteral("マップ表にない配置場所");
    case FindingKind::UnknownMonster:
      return QStringLiteral("モンスター表にないモンスターID");
    case FindingKind::NotANumber:
      return QStringLiteral("数値ではない");
    case FindingKind::NotWhole:
      return QStringLiteral("整数ではない");
    case FindingKind::Negative:
      return QStringLiteral("0 未満の値");
    case FindingKind::AboveLimit:
      return QStringLiteral("上限を超える配置数や出現間隔");
    case FindingKind::KindFlag:
      return QStringLiteral("0 でも 1 でもない種類");
    case FindingKind::PositionOffMap:
      return QStringLiteral("マップの外の出現位置");
    case FindingKind::TrailingSpace:
      return QStringLiteral("数値の後ろの空白");
    case FindingKind::ZeroCount:
      return QStringLiteral("配置数が 0");
    case FindingKind::ExtraPieces:
      return QStringLiteral("更新で失われる10番目から後の項目");
    case FindingKind::MapLetterCase:
      return QStringLiteral("大文字小文字だけが違う配置場所");
    case FindingKind::MonsterName:
      return QStringLiteral("モンスター表と違うモンスター名");
    case FindingKind::MonsterNameComma:
      return QStringLiteral("カンマを含むモンスター表の名前");
    case FindingKind::MissingPicture:
      return QStringLiteral("MAPDATA にないマップ画像");
    case FindingKind::AreaOffMap:
      return QStringLiteral("マップからはみ出す出現範囲");
    case FindingKind::RepeatedLine:
      return QStringLiteral("前にもある同じ行");
    case FindingKind::Directive:
      return QStringLiteral("読めない抑止のコメント");
  }
  return {};
}

// With `otherLines` 0 the plain statement stands alone; with 3 the text adds that 3 more lines are
// affected.
QString NotCp932(int otherLines) {
  const QString text = QStringLiteral("コードページ 932 にないバイトがあります");
  return otherLines > 0 ? text + QStringLiteral("（ほかに %1 行）").arg(otherLines) : text;
}

QString SavedAsUtf8() {
  return QStringLiteral("UTF-8 で保存されているようです（コードページ 932 が必要です）");
}

QString StartsWithUtf8Bom() {
  return QStringLiteral(
      "UTF-8 の BOM で始まっています（コードページ 932 が必要です。1行目はデータ行として読まれ"
      "ます）");
}

// Takes a view rather than a QChar, so that a character outside the BMP can come in as its
// surrogate pair.
QString Unwritable(QStringView character) {
  return QStringLiteral("「%1」はコードページ 932 で書けない文字です（保存できません）")
      .arg(Shown(character));
}

QString IndentedComment() {
  return QStringLiteral("空白で始まる行はコメントになりません（データ行として読まれます）");
}

QString SpacesOnly() {
  return QStringLiteral("空白だけの行は空行になりません（データ行として読まれます）");
}

// For 3 pieces where 9 are needed the text holds 3 / 9. Chained arg calls do no harm here, as a
// number brings in no place marker.
QString TooFewPieces(int pieces, int needed) {
  return QStringLiteral(
             "カンマ区切りの項目が足りません（%1 / %2）：更新するには先に足りない項目を書き足す"
             "必要があります")
      .arg(pieces)
      .arg(needed);
}

namespace {

// Gives only the noun phrase; MonsterPartProblem adds the particle and the rest of the sentence.
QString GapName(MonsterPart::Gap gap) {
  switch (gap) {
    case MonsterPart::Gap::RangeType:
      return QStringLiteral("Y範囲とタイプ monster の間");
    case MonsterPart::Gap::TypeName:
      return QStringLiteral("タイプ monster と名前の間");
    case MonsterPart::Gap::NameId:
      return QStringLiteral("名前とモンスターIDの間");
  }
  return {};
}

}  // namespace

QString MonsterPartProblem(const MonsterPart::Problem& problem, const MonsterPart& part,
                           QStringView idAsRead) {
  using Fault = MonsterPart::Fault;
  // The gap before the ID is meant to be a space and the other two a TAB, so the same fault needs
  // different words. Faults outside the gaps do not use this value.
  const bool wantsTab = problem.gap != MonsterPart::Gap::NameId;
  switch (problem.fault) {
    case Fault::Empty:
      return QStringLiteral("モンスター部分（5番目の項目）が空です");
    case Fault::NoTypeWord:
      return QStringLiteral("モンスター部分にタイプ monster がありません");
    case Fault::TypeWordCase:
      return QStringLiteral("タイプ「%1」は小文字の monster でなければなりません")
          .arg(Shown(part.typeWord));
    case Fault::GapMissing:
      return GapName(problem.gap) + (wantsTab ? QStringLiteral("に TAB がありません")
                                              : QStringLiteral("に空白がありません"));
    case Fault::GapSpaces:
      return GapName(problem.gap) + QStringLiteral("が TAB ではなく空白です");
    case Fault::GapTab:
      return QStringLiteral("モンスターIDの前が空白ではなく TAB です");
    case Fault::GapDoubled:
      // The count is filled into the bracketed text alone, before the gap's name is joined to it:
      // two TABs give 2個.
      return GapName(problem.gap) + (wantsTab ? QStringLiteral("の TAB が1つではありません（%1個）")
                                              : QStringLiteral("の空白が1つではありません（%1個）"))
                                        .arg(problem.count);
    case Fault::NameUnquoted:
      return QStringLiteral("モンスター名が二重引用符で囲まれていません");
    case Fault::NameUnclosed:
      return QStringLiteral("モンスター名の閉じる二重引用符がありません");
    case Fault::IdLength:
      // Quotes both the ID written in the line and the one the form reads, since the two can
      // differ.
      return QStringLiteral("モンスターID「%1」が4文字ではありません（フォームは「%2」と読みます）")
          .arg(Shown(part.writtenId), Shown(idAsRead));
    case Fault::IdTrailing:
      return QStringLiteral(
                 "モンスターID「%1」の後ろに空白があります（フォームは「%2」と読みます）")
          .arg(Shown(part.writtenId), Shown(idAsRead));
  }
  return {};
}

QString MapNotInTable(QStringView name) {
  return QStringLiteral("配置場所「%1」がマップ表にありません").arg(Shown(name));
}

QString MonsterNotInTable(QStringView id) {
  return QStringLiteral("モンスターID「%1」がモンスター表にありません").arg(Shown(id));
}

QString NotANumber(Piece piece, QStringView text) {
  return QStringLiteral("%1「%2」が数値ではありません").arg(NameOf(piece), Shown(text));
}

QString NotWhole(Piece piece, QStringView text) {
  return QStringLiteral("%1「%2」が整数ではありません").arg(NameOf(piece), Shown(text));
}

// The limit is turned into a string so that it can go into the same arg call as the quoted text.
QString CountAboveLimit(QStringView text, int limit) {
  return QStringLiteral("配置数 %1 が上限 %2 を超えています")
      .arg(Shown(text), QString::number(limit));
}

QString IntervalAboveLimit(Piece piece, QStringView text, int limit) {
  return QStringLiteral("%1 %2 が上限 %3 を超えています")
      .arg(NameOf(piece), Shown(text), QString::number(limit));
}

QString KindNotAFlag(QStringView text, int most) {
  return QStringLiteral("種類 %1 は 0 か %2 でなければなりません")
      .arg(Shown(text), QString::number(most));
}

// `piece` must be X or Y: another one would get its own name but be measured against MaxY.
QString AboveMax(Piece piece, QStringView text, QStringView max) {
  return QStringLiteral("%1 %2 がマップの %3 %4 を超えています")
      .arg(NameOf(piece), Shown(text),
           piece == Piece::X ? QStringLiteral("MaxX") : QStringLiteral("MaxY"), Shown(max));
}

QString BelowZero(Piece piece, QStringView text) {
  return QStringLiteral("%1 %2 が 0 未満です").arg(NameOf(piece), Shown(text));
}

QString TooManyLines(int most) {
  return QStringLiteral("データ行が%1行を超えています（ここから後は扱えません）").arg(most);
}

QString NotTextScript() {
  return QStringLiteral(
      "NUL 文字を含む行があります：テキストのスクリプトではありません（バイナリか UTF-16 の"
      "ファイル）");
}

QString TrailingSpace(Piece piece, QStringView text) {
  return QStringLiteral("%1「%2」の後ろに空白があります（フォームが取り除きます）")
      .arg(NameOf(piece), Shown(text));
}

QString ZeroCount() {
  return QStringLiteral("配置数が 0 です（モンスターは出現しません）");
}

// Shown turns a line feed in the name into \x0A, so the message itself stays on one line.
QString MonsterNameHasLineBreak(QStringView tableName) {
  return QStringLiteral(
             "モンスター表の名前「%1」に改行があります（更新するとこの行が 2 行に分かれます）")
      .arg(Shown(tableName));
}

QString MonsterNameHasComma(QStringView tableName) {
  return QStringLiteral(
             "モンスター表の名前「%1」にカンマがあります（更新するとこの行の項目がずれます）")
      .arg(Shown(tableName));
}

QString MissingPicture(QStringView map, QStringView pictureFile) {
  return QStringLiteral(
             "マップ「%1」の画像「%2」が MAPDATA にありません（エディターはエラー 53 を出します）")
      .arg(Shown(map), Shown(pictureFile));
}

QString DirectiveWithoutKind() {
  return QStringLiteral("抑止のコメントに種類がありません（disable-next-line の後に書きます）");
}

QString DirectiveUnknownKind(QStringView kind) {
  return QStringLiteral("抑止のコメントの種類「%1」はありません").arg(Shown(kind));
}

QString DirectiveUnreadable(QStringView text) {
  return QStringLiteral(
             "抑止のコメント「%1」が読めません（mobloc-check: disable-next-line 種類 と書きます）")
      .arg(Shown(text));
}

// `pieces` is the total of the line, not the number lost: 12 pieces with 9 kept give 10 as the
// first lost piece and 12 in the brackets.
QString ExtraPieces(int pieces, int kept) {
  return QStringLiteral("%1番目から後の項目は更新で失われます（%2項目）").arg(kept + 1).arg(pieces);
}

QString MonsterNameDiffers(QStringView written, QStringView table) {
  return QStringLiteral("モンスター名「%1」がモンスター表の「%2」と違います")
      .arg(Shown(written), Shown(table));
}

QString MapCaseDiffers(QStringView written, QStringView table) {
  return QStringLiteral("配置場所「%1」はマップ表では「%2」です（大文字小文字の違い）")
      .arg(Shown(written), Shown(table));
}

// The area's edges come as numbers and the map's limits as text: left -5, right 20 and maxX 400
// read as X -5～20 against 0～400.
QString OutsideMap(double left, double right, double top, double bottom, QStringView maxX,
                   QStringView maxY) {
  // Built in one piece: a long script may have a thousand of these.
  const QChar to(u'～');
  // The QString around the expression makes the string builder do its work here, while the
  // temporaries it refers to still exist.
  return QString(QStringLiteral("出現範囲 X ") % Number(left) % to % Number(right) %
                 QStringLiteral(", Y ") % Number(top) % to % Number(bottom) %
                 QStringLiteral(" がマップ（0～") % Shown(maxX) % QStringLiteral(", 0～") %
                 Shown(maxY) % QStringLiteral("）からはみ出しています"));
}

// A `fileLine` of 0 or less means there is no file line to name: 3 and 0 give No.3 alone, while 3
// and 12 add 12行目 in brackets.
QString SameAs(int number, int fileLine) {
  if (fileLine <= 0) {
    return QStringLiteral("No.%1 と同じ行です").arg(number);
  }
  return QStringLiteral("No.%1（%2行目）と同じ行です").arg(number).arg(fileLine);
}

}  // namespace mobloc::check_messages
