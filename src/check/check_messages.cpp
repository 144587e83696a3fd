#include "check/check_messages.h"

#include <QStringBuilder>

namespace mobloc::check_messages {

namespace {

constexpr qsizetype kShownLength = 32;

QString Hex(char16_t unit, int width) {
  return QString::number(unit, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

// The values are whole numbers; those beyond the exact range of a double are rare enough to
// be written in the general form.
QString Number(double value) {
  constexpr double kExact = 9007199254740992.0;  // 2^53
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
  const qsizetype length = qMin(value.size(), most);
  for (qsizetype i = 0; i < length; ++i) {
    const QChar c = value[i];
    if (c == u'\t') {
      shown += QStringLiteral("\\t");
    } else if (c.category() == QChar::Other_Control) {
      shown += QStringLiteral("\\x") + Hex(c.unicode(), 2);
    } else if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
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

QString TooFewPieces(int pieces, int needed) {
  return QStringLiteral("カンマ区切りの項目が足りません（%1 / %2）").arg(pieces).arg(needed);
}

QString MonsterPartShape() {
  return QStringLiteral(
      "モンスター部分の形が正しくありません（Y範囲<TAB>monster<TAB>\"名前\" ID）");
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

QString OutsideMap(double left, double right, double top, double bottom, QStringView maxX,
                   QStringView maxY) {
  // Built in one piece: a long script may have a thousand of these.
  const QChar to(u'～');
  return QString(QStringLiteral("出現範囲 X ") % Number(left) % to % Number(right) %
                 QStringLiteral(", Y ") % Number(top) % to % Number(bottom) %
                 QStringLiteral(" がマップ（0～") % Shown(maxX) % QStringLiteral(", 0～") %
                 Shown(maxY) % QStringLiteral("）からはみ出しています"));
}

QString SameAs(int number, int fileLine) {
  if (fileLine <= 0) {
    return QStringLiteral("No.%1 と同じ行です").arg(number);
  }
  return QStringLiteral("No.%1（%2行目）と同じ行です").arg(number).arg(fileLine);
}

}  // namespace mobloc::check_messages
