/*
 * Supplies the Japanese texts of the line table, the batch change dialog and the undo steps, each
 * built anew on every call. Counts of lines pass through GroupedCount before they fill a
 * placeholder, while line numbers, limits and lengths go in as plain digits. Step names are made
 * to be handed to UndoCaption and RedoCaption.
 */
#include "ui/dialogs/line_table_texts.h"

namespace mobloc {

namespace {

// The literals must reach the compiled program as UTF-8. Bytes in another encoding would come out
// as replacement characters.
QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

// Commas go in from the right, so the positions still to come do not shift. For 1234567 the first
// goes in at 4, giving 1234,567, the next at 1, giving 1,234,567, and then the position is below 0
// and the loop ends. With 999 it starts at 0 and nothing is inserted.
QString GroupedCount(int count) {
  // Widened before the sign is turned, because the smallest int has no positive counterpart in
  // int. The sign stays out of the digits, or -100 would become "-,100".
  QString digits = QString::number(count < 0 ? -static_cast<qint64>(count) : count);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
    digits.insert(at, u',');
  }
  return count < 0 ? QStringLiteral("-") + digits : digits;
}

QString LineTableTitle() {
  return Utf8("行の一覧");
}

// The position is the only link between a heading and its column, so a column added to or moved in
// the model needs the same change here.
QStringList LineTableHeadings() {
  return {Utf8("変更"),      Utf8("No."),        Utf8("行"),   Utf8("マップ"),
          Utf8("マップ名"),  Utf8("X"),          Utf8("Y"),    Utf8("範囲X"),
          Utf8("範囲Y"),     Utf8("モンスター"), Utf8("ID"),   Utf8("配置数"),
          Utf8("間隔1"),     Utf8("間隔2"),      Utf8("種類"), Utf8("ファイルの内容"),
          Utf8("現在の内容")};
}

QString ChangedLineMark() {
  return Utf8("●");
}

QString ChangedMarkToolTip() {
  return Utf8("開いたとき（保存したあとは保存したとき）から変わった行");
}

QString LineCountText(int total, int shown) {
  return Utf8("%1 行中 %2 行").arg(GroupedCount(total), GroupedCount(shown));
}

QString LineFilterName() {
  return Utf8("行の絞り込み");
}

QString LineFilterPlaceholder() {
  return Utf8(
      "絞り込み: 語句、または 列:値（例 id:1100 map:prt_fild01 数>10）。"
      "空白で区切った条件をすべて満たす行");
}

// The syntax is described here and, in short, in the placeholder, so a change to the filter's
// syntax concerns both texts.
QString LineFilterHelp() {
  return Utf8(
      "空白で区切った条件をすべて満たす行だけを表示します。全角と半角、大文字と小文字は区別しま"
      "せん。\n"
      "語句: どれかの列にその語句を含む行\n"
      "列:値: その列に値を含む行（数の列では値と等しい行）\n"
      "列=値、列!=値: その列が値と等しい行、等しくない行\n"
      "列>値、列>=値、列<値、列<=値: 数の列を値と比べます\n"
      "空白を含む値は mob:\"forest rat\" のように \" で囲みます\n"
      "列の名前: no、行 (line)、map、マップ名 (mapname)、x、y、範囲x (rx)、範囲y (ry)、"
      "モンスター (mob)、id、数 (count)、間隔1 (i1)、間隔2 (i2)、種類 (kind)");
}

QString ChangedOnlyCaption() {
  return Utf8("変更した行だけ");
}

QString BatchButtonCaption() {
  return Utf8("一括変更…");
}

// The step is appended, not filled in with arg, so a percent sign in it stays as it is. An empty
// step gives the bare caption without the colon.
QString UndoCaption(const QString& step) {
  return step.isEmpty() ? Utf8("元に戻す") : Utf8("元に戻す: ") + step;
}

QString RedoCaption(const QString& step) {
  return step.isEmpty() ? Utf8("やり直し") : Utf8("やり直し: ") + step;
}

// The number names a line and is not a count, so it has no comma: No.1234, where BatchStepName
// would write 1,234.
QString UpdateStepName(int number) {
  return Utf8("更新 No.%1").arg(number);
}

QString BatchStepName(int count) {
  return Utf8("一括変更 %1 行").arg(GroupedCount(count));
}

QString RestoreStepName(int count) {
  return Utf8("復元 %1 行").arg(GroupedCount(count));
}

QString BatchDialogTitle() {
  return Utf8("一括変更");
}

QString BatchTargetSelected(int count) {
  return Utf8("選択した %1 行を変えます").arg(GroupedCount(count));
}

QString BatchTargetShown(int count) {
  return Utf8("一覧に表示している %1 行を変えます（行を選ぶと選んだ行だけ）")
      .arg(GroupedCount(count));
}

// The switch has no default, which lets a compiler warn when a new field lacks a name. A value
// outside the enum gives an empty text.
QString BatchFieldName(BatchField field) {
  switch (field) {
    case BatchField::Count:
      return Utf8("配置数");
    case BatchField::Interval1:
      return Utf8("間隔1");
    case BatchField::Interval2:
      return Utf8("間隔2");
    case BatchField::Kind:
      return Utf8("種類");
    case BatchField::Monster:
      return Utf8("モンスター");
    case BatchField::MoveX:
      return Utf8("X を動かす量");
    case BatchField::MoveY:
      return Utf8("Y を動かす量");
    case BatchField::RangeX:
      return Utf8("範囲X");
    case BatchField::RangeY:
      return Utf8("範囲Y");
  }
  return {};
}

QString BatchRangeHint(int least, int most) {
  return Utf8("%1〜%2").arg(least).arg(most);
}

QString BatchMoveLabel() {
  return Utf8("X と Y を動かす");
}

QString BatchMoveXLabel() {
  return Utf8("X に");
}

QString BatchMoveYLabel() {
  return Utf8("Y に");
}

QString BatchApplyCaption() {
  return Utf8("適用");
}

QString BatchCancelCaption() {
  return Utf8("キャンセル");
}

// Column 0 is the number and column 1 the text before the change; any other column gets the
// heading for the text after it.
QString BatchPreviewHeadings(int column) {
  switch (column) {
    case 0:
      return Utf8("No.");
    case 1:
      return Utf8("変更前");
    default:
      return Utf8("変更後");
  }
}

QString BatchMonsterItem(const QString& id, const QString& name) {
  return id + QStringLiteral("  ") + name;
}

QString BatchNothingChosen() {
  return Utf8("変える項目にチェックを付けてください");
}

// Each arg fills the lowest placeholder left, so the order of the calls matters: Count with 0 and
// 200 gives "配置数は 0 から 200 までの整数で入れてください".
QString BatchNotWholeInRange(BatchField field, int least, int most) {
  return Utf8("%1は %2 から %3 までの整数で入れてください")
      .arg(BatchFieldName(field))
      .arg(least)
      .arg(most);
}

QString BatchKindRefused() {
  return Utf8("種類は 0 か 1 を入れてください");
}

QString BatchNoMonster() {
  return Utf8("モンスターを選んでください");
}

// The comma is tested first, so a name with both a comma and a line break is refused for the
// comma. A name without a comma is taken to hold a line break, which the caller must have found,
// as it is not tested here.
QString BatchMonsterNameBreaksLine(const QString& name) {
  if (name.contains(u',')) {
    return Utf8("モンスター「%1」の名前にはカンマがあり、行に書くと行が壊れます").arg(name);
  }
  QString shown = name;
  // Breaks become spaces so that the name does not split the message. A CR LF pair leaves two
  // spaces.
  shown.replace(u'\r', u' ').replace(u'\n', u' ');
  return Utf8("モンスター「%1」の名前には改行があり、行に書くと行が壊れます").arg(shown);
}

QString BatchMonsterIdMisread(const QString& id, int length) {
  return Utf8("モンスターの ID「%1」は %2 文字でないため、行に書くと別の ID として読まれます")
      .arg(id)
      .arg(length);
}

QString BatchUnencodable(int number) {
  return Utf8(
             "No.%1 "
             "の新しい行に、ファイルに書き込めない文字（シフトJISにない文字）が含まれています")
      .arg(number);
}

QString BatchChanges(int count) {
  return Utf8("%1 行を変更します").arg(GroupedCount(count));
}

QString BatchNoChanges() {
  return Utf8("変わる行はありません");
}

QString BatchSame(int count) {
  return Utf8("%1 行は今と同じです").arg(GroupedCount(count));
}

QString BatchLeftOutPieces(int count) {
  return Utf8("%1 行はカンマ区切りの項目が 9 個でないため対象外です").arg(GroupedCount(count));
}

QString BatchLeftOutShape(int count) {
  return Utf8("%1 行はモンスターの部分がフォームの書く形でないため対象外です")
      .arg(GroupedCount(count));
}

QString BatchLeftOutPlace(int count) {
  return Utf8("%1 行は X か Y が整数でないため対象外です").arg(GroupedCount(count));
}

// The text speaks of further lines, so the count is what remains beyond the lines listed, not the
// total.
QString BatchPreviewMore(int count) {
  return Utf8("ほか %1 行").arg(GroupedCount(count));
}

}  // namespace mobloc
