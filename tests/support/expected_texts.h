#pragma once

#include <QString>
#include <QStringList>

namespace mobloc::test {

// The texts a user reads, written out as the tests expect them. They are never taken from
// the program's own message texts, so that a changed text fails a test.

inline const QString kScriptFileFilter =
    QStringLiteral("Pellum Monster Allocation Script Data(*.txt)");

inline const QString kOpenErrorTitle = QString::fromUtf8("ファイルオープンエラー");
inline const QString kRefusedTitle = QString::fromUtf8("保存できません");
inline const QString kUnknownErrorTitle = QString::fromUtf8("不明なエラー");
inline const QString kNewPlacementTitle = QString::fromUtf8("新規項目追加");
inline const QString kChangedFileTitle = QString::fromUtf8("ファイル変更の確認");

// A file to open that is missing.
inline const QString kM3 = QString::fromUtf8(
    "プログラム起動に必要なデータベースファイルが見つかりません\r\n"
    "必要なデータベース全てを実行フォルダへ用意して下さい");
// A file that is no script. The gap after "などが" is one ideographic space.
inline const QString kM4 = QString::fromUtf8(
    "配置データファイルではないか、データベースファイル形式が不正です\r\n"
    "空白行や//で始まる行、または未入力項目や適正値超過・入力列超過\r\n"
    "などが\u3000データベース内に存在するとプログラムを起動出来ません");
// The question before a save over a file another program has changed.
inline const QString kChangedFileText = QString::fromUtf8(
    "このファイルは開いた後に他のプログラムによって変更されています。\r\n"
    "上書きしますか？");

// The question before a new placement appends to a file another program has changed.
inline const QString kAppendChangedText = QString::fromUtf8(
    "このファイルは開いた後に他のプログラムによって変更されています。\r\n"
    "このファイルに追加しますか？");

// What the open says of the changes that an earlier run did not save.
inline const QString kRestoreTitle = QString::fromUtf8("変更の復元");
inline QString RestoreText(int lines) {
  return QString::fromUtf8("前回保存されなかった変更が %1 行あります。復元しますか？").arg(lines);
}
inline const QString kJournalSetAsideText = QString::fromUtf8(
    "前回保存されなかった変更がありますが、その後ファイルが変更されているため復元しません。\r\n"
    "変更は次のファイルに残してあります。");

// The question when the last save of the script opened was interrupted.
inline const QString kInterruptedSaveTitle = QString::fromUtf8("保存の中断");
inline const QString kInterruptedSaveText = QString::fromUtf8(
    "このファイルの前回の保存は途中で中断されたため、内容が壊れています。\r\n"
    "保存する前の内容がバックアップに残っています。\r\n"
    "はい: バックアップの内容に戻して開く\r\n"
    "いいえ: 今のファイルのまま開く（バックアップは削除します）\r\n"
    "キャンセル: 開かない");

// The update refused: fields that the line shown did not fill (their labels' captions).
inline const QString kCannotUpdateTitle = QString::fromUtf8("更新できません");
inline QString UpdateRefusedText(const QStringList& captions) {
  return QString::fromUtf8(
             "表示中の行にない項目が、前に表示した行の値のままです\r\n"
             "次の項目を入力するか選び直してから更新して下さい\r\n") +
         captions.join(QString::fromUtf8("、")) +
         QString::fromUtf8("\r\n行には何も書き込まれていません\r\nエラー番号 1002");
}

// No line made for a monster whose name holds a comma: by the update, or by a new placement.
inline const QString kCannotAddTitle = QString::fromUtf8("追加できません");
// The refusal (1003) of a monster whose table name holds a comma or, failing that, a line break.
inline QString MonsterNameRefusalText(const QString& name, const QString& id, bool update) {
  const bool comma = name.contains(u',');
  return (comma ? QString::fromUtf8("モンスター名「") + name + QString::fromUtf8("」（ID ") + id +
                      QString::fromUtf8("）にカンマが含まれています\r\n"
                                        "カンマは行の項目の区切り")
                : QString::fromUtf8("ID ") + id +
                      QString::fromUtf8(" のモンスター名に改行が含まれています\r\n"
                                        "改行は行の区切り")) +
         QString::fromUtf8(
             "なので、この名前では行を正しく書けません\r\n"
             "モンスター表の名前を直すか、別のモンスターを選んで下さい\r\n") +
         (update ? QString::fromUtf8("行には何も書き込まれていません")
                 : QString::fromUtf8("ファイルには何も書き込まれていません")) +
         QString::fromUtf8("\r\nエラー番号 1003");
}

// The shared message of an unexpected run-time error.
inline QString UnknownErrorText(int number) {
  return QString::fromUtf8("不明なエラーが発生しました\r\nエラー番号 ") + QString::number(number);
}

}  // namespace mobloc::test
