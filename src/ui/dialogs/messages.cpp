/*
 * Builds the wording of the editor's messages and turns the user's answers into plain results for
 * the callers. Functions that take a Dialogs put up one modal box through it: the Ask ones reduce
 * the answer to a bool or an InterruptedSaveChoice, while the Show ones ignore it. The others only
 * return text, for start-up, the file dialogs and the check window. Multi-line texts are put
 * together from Lines, extra CR LF pieces and, for most numbered errors, ErrorNumberLine as the
 * last line. Nothing here keeps state between calls, so a caller passes in whatever a message has
 * to name.
 */
#include "ui/dialogs/messages.h"

#include "core/runtime_error.h"
#include "ui/dialogs/dialogs.h"

#include <QStringList>

namespace mobloc {

namespace {

// Takes UTF-8 literals and puts CR LF between them but none after the last, so a caller that adds
// another line must add the separator first. Two entries give one CR LF, a single entry none.
QString Lines(std::initializer_list<const char*> lines) {
  QStringList texts;
  for (const char* line : lines) {
    texts.append(QString::fromUtf8(line));
  }
  return texts.join(QStringLiteral("\r\n"));
}

// Drops the answer, since a box with only an OK button leaves nothing to decide.
void ShowError(Dialogs& dialogs, QWidget* parent, const QString& title, const QString& text) {
  dialogs.Message(parent, title, text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                  Dialogs::Answer::Ok);
}

// Kept as UTF-8 char pointers so that they can stand beside literals in a Lines call; anywhere
// else they need QString::fromUtf8.
const char* const kFileOpenErrorTitle = "ファイルオープンエラー";
const char* const kCannotSaveTitle = "保存できません";
const char* const kNothingWritten = "ファイルには何も書き込まれていません";
const char* const kCannotUpdateTitle = "更新できません";
const char* const kCannotAddTitle = "追加できません";
const char* const kNothingStored = "行には何も書き込まれていません";

// The last line of an error message: the run-time error number, or the editor's own.
QString ErrorNumberLine(int number) {
  // QString::number ignores the locale, so 1000 reads "1000" and never gets a digit grouping mark.
  return QString::fromUtf8("エラー番号 ") + QString::number(number);
}

}  // namespace

void ShowUnknownError(Dialogs& dialogs, QWidget* parent, int number) {
  const QString text = QString::fromUtf8("不明なエラーが発生しました") + QStringLiteral("\r\n") +
                       ErrorNumberLine(number);
  ShowError(dialogs, parent, QString::fromUtf8("不明なエラー"), text);
}

QString StartupFailureText(const RuntimeError& error) {
  // The number goes in first and the description last: digits cannot form a new place marker, and
  // a percent sign in the description is no longer searched.
  return QStringLiteral("Run-time error '%1':\n\n%2").arg(error.Number()).arg(error.Description());
}

namespace {

// The file a start-up failure names: the error's detail (a table's read sets it to the path
// it failed on), or for an error without one both tables, as the window's load reads them.
QString StartupFailureFile(const RuntimeError& error, const char* orBetween) {
  if (!error.Detail().isEmpty()) {
    return error.Detail();
  }
  // `orBetween` brings its own spaces and language: the details box passes the Japanese word, the
  // standard error line the English one.
  return QStringLiteral("mapnametable.dat") + QString::fromUtf8(orBetween) +
         QStringLiteral("mob_stat_db.txt");
}

}  // namespace

QString StartupFailureDetails(const RuntimeError& error, const QString& workingFolder) {
  // Joined with + instead of arg, so a folder or file name containing "%1" appears unchanged.
  return QString::fromUtf8("ファイル: ") + StartupFailureFile(error, " または ") +
         QLatin1Char('\n') + QString::fromUtf8("作業フォルダー: ") + workingFolder;
}

QString LaunchFailureText() {
  return QString::fromUtf8("mobloc を起動できません");
}

QString StartupFailureLine(const RuntimeError& error, const QString& workingFolder) {
  // One arg call with four strings fills all markers in a single pass, so a path such as "a%2b" is
  // not expanded by the description that follows. That overload takes only strings, hence
  // QString::number for the error number.
  return QStringLiteral("mobloc: cannot start: %1: %2 (run-time error %3); working folder: %4")
      .arg(StartupFailureFile(error, " or "), error.Description(), QString::number(error.Number()),
           workingFolder);
}

QString ScriptFileFilter() {
  // Qt reads the pattern from the parentheses of the description.
  return QStringLiteral("Pellum Monster Allocation Script Data(*.txt)");
}

QString CheckWindowTitle() {
  return QStringLiteral("スクリプト検査");
}

QStringList CheckColumnHeadings() {
  return {QStringLiteral("No."), QStringLiteral("行"), QStringLiteral("種別"),
          QStringLiteral("内容"), QStringLiteral("データ行")};
}

QString CheckErrorWord() {
  return QStringLiteral("エラー");
}

QString CheckWarningWord() {
  return QStringLiteral("警告");
}

QStringList CheckFilterCaptions() {
  // The letter after & is the caption's keyboard mnemonic; the three must stay different from each
  // other.
  return {QStringLiteral("すべて(&A)"), QStringLiteral("エラーのみ(&E)"),
          QStringLiteral("警告のみ(&W)")};
}

QString CheckSummary(const QString& scriptName, int errors, int warnings) {
  // The short wording needs both counts to be zero. With 2 errors and 0 warnings the text is "エラー
  // 2 件、警告 0 件".
  const QString counts = errors == 0 && warnings == 0
                             ? QStringLiteral("エラーも警告もありません")
                             : QStringLiteral("エラー %1 件、警告 %2 件").arg(errors).arg(warnings);
  // The name is put in front after the counts are filled in, so a percent sign in it is never
  // taken for a marker.
  return scriptName.isEmpty() ? counts : scriptName + QStringLiteral("：") + counts;
}

bool AskNewPlacement(Dialogs& dialogs, QWidget* parent) {
  const QString text = Lines({
      "現在更新中のデータがあり、まだデータ保存していない場合その更新結果は全て破棄されます",
      "現在編集されている項目内容を新たに追加します。よろしいですか？",
  });
  return dialogs.Message(parent, QString::fromUtf8("新規項目追加"), text, Dialogs::Buttons::YesNo,
                         Dialogs::Icon::None, Dialogs::Answer::Yes) == Dialogs::Answer::Yes;
}

namespace {

// "ファイル変更の確認" before a write to a file that another program changed, `question` its
// second line.
bool AskWriteChanged(Dialogs& dialogs, QWidget* parent, const char* question) {
  const QString text =
      Lines({"このファイルは開いた後に他のプログラムによって変更されています。", question});
  // With No as the default, pressing Return leaves the changed file alone. Any answer but Yes
  // counts as a refusal.
  return dialogs.Message(parent, QString::fromUtf8("ファイル変更の確認"), text,
                         Dialogs::Buttons::YesNo, Dialogs::Icon::Exclamation,
                         Dialogs::Answer::No) == Dialogs::Answer::Yes;
}

}  // namespace

bool AskOverwriteChanged(Dialogs& dialogs, QWidget* parent) {
  return AskWriteChanged(dialogs, parent, "上書きしますか？");
}

bool AskAppendChanged(Dialogs& dialogs, QWidget* parent) {
  return AskWriteChanged(dialogs, parent, "このファイルに追加しますか？");
}

namespace {

const char* const kRestoreTitle = "変更の復元";

}  // namespace

bool AskRestoreJournal(Dialogs& dialogs, QWidget* parent, int lineCount) {
  const QString text =
      QString::fromUtf8("前回保存されなかった変更が %1 行あります。復元しますか？").arg(lineCount);
  // False covers both No and a box closed without a choice, which QtDialogs reports as No; the
  // caller cannot tell them apart.
  return dialogs.Message(parent, QString::fromUtf8(kRestoreTitle), text, Dialogs::Buttons::YesNo,
                         Dialogs::Icon::None, Dialogs::Answer::Yes) == Dialogs::Answer::Yes;
}

void ShowJournalSetAside(Dialogs& dialogs, QWidget* parent, const QString& keptAt) {
  const QString text = Lines({
      "前回保存されなかった変更がありますが、その後ファイルが変更されているため復元しません。",
      "変更は次のファイルに残してあります。",
  });
  dialogs.MessageWithDetails(parent, QString::fromUtf8(kRestoreTitle), text, keptAt,
                             Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, Dialogs::Answer::Ok);
}

InterruptedSaveChoice AskInterruptedSave(Dialogs& dialogs, QWidget* parent, const QString& backup) {
  const QString text = Lines({
      "このファイルの前回の保存は途中で中断されたため、内容が壊れています。",
      "保存する前の内容がバックアップに残っています。",
      "はい: バックアップの内容に戻して開く",
      "いいえ: 今のファイルのまま開く（バックアップは削除します）",
      "キャンセル: 開かない",
  });
  const QString details = QString::fromUtf8("バックアップ: ") + backup;
  // Every Answer is listed and there is no default label, so a compiler can warn when a new one is
  // added. QtDialogs does not return Ok for these buttons; it shares the path of Cancel, which
  // leaves the file unopened.
  switch (dialogs.MessageWithDetails(parent, QString::fromUtf8("保存の中断"), text, details,
                                     Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Exclamation,
                                     Dialogs::Answer::Yes)) {
    case Dialogs::Answer::Yes:
      return InterruptedSaveChoice::Restore;
    case Dialogs::Answer::No:
      return InterruptedSaveChoice::Keep;
    case Dialogs::Answer::Ok:
    case Dialogs::Answer::Cancel:
      break;
  }
  return InterruptedSaveChoice::Cancel;
}

void ShowNewPlacementDone(Dialogs& dialogs, QWidget* parent, const QString& path) {
  const QString text = path + QString::fromUtf8("へ") + QStringLiteral("\r\n") +
                       QString::fromUtf8("現在の編集内容で新たにモンスターを配置しました");
  // QtDialogs replaces an empty title with the application's display name.
  dialogs.Message(parent, QString(), text, Dialogs::Buttons::Ok, Dialogs::Icon::None,
                  Dialogs::Answer::Ok);
}

void ShowLoadFailure(Dialogs& dialogs, QWidget* parent, LoadCommand command, int number) {
  if (number == err::kBadFileName) {
    return;
  }
  if (number == err::kFileNotFound) {
    ShowError(dialogs, parent, QString::fromUtf8(kFileOpenErrorTitle),
              Lines({
                  "プログラム起動に必要なデータベースファイルが見つかりません",
                  "必要なデータベース全てを実行フォルダへ用意して下さい",
              }));
    return;
  }
  // The command matters only for this number: from Open it falls through to the unknown-error box
  // below.
  if (number == err::kInputPastEnd && command == LoadCommand::Drop) {
    // The gap after "などが" is one ideographic space (U+3000).
    ShowError(dialogs, parent, QString::fromUtf8(kFileOpenErrorTitle),
              Lines({
                  "配置データファイルではないか、データベースファイル形式が不正です",
                  "空白行や//で始まる行、または未入力項目や適正値超過・入力列超過",
                  "などが\u3000データベース内に存在するとプログラムを起動出来ません",
              }));
    return;
  }
  ShowUnknownError(dialogs, parent, number);
}

void ShowWriteRefused(Dialogs& dialogs, QWidget* parent) {
  const QString text = Lines({
                           "前回のファイル読み込みが完了していないため、書き込みを中止しました",
                           kNothingWritten,
                       }) +
                       QStringLiteral("\r\n") + ErrorNumberLine(err::kLoadIncomplete);
  ShowError(dialogs, parent, QString::fromUtf8(kCannotSaveTitle), text);
}

void ShowUpdateRefused(Dialogs& dialogs, QWidget* parent, const QStringList& captions) {
  // Five lines result: two of explanation, the captions on one line separated by "、", the note
  // that nothing was stored, and the number. `captions` should not be empty, or the third line is
  // blank.
  const QString text = Lines({"表示中の行にない項目が、前に表示した行の値のままです",
                              "次の項目を入力するか選び直してから更新して下さい"}) +
                       QStringLiteral("\r\n") + captions.join(QStringLiteral("、")) +
                       QStringLiteral("\r\n") + QString::fromUtf8(kNothingStored) +
                       QStringLiteral("\r\n") + ErrorNumberLine(err::kFieldsOfAnotherLine);
  ShowError(dialogs, parent, QString::fromUtf8(kCannotUpdateTitle), text);
}

void ShowMonsterNameBreaksLine(Dialogs& dialogs, QWidget* parent, LineCommand command,
                               const QString& name, const QString& id) {
  const bool update = command == LineCommand::Update;
  // The caller must already have found a comma or a line break in the name, because a name without
  // a comma is reported as having a break. A name with both is reported for its comma. The break
  // wording gives only the ID, as the name would split the message's own line.
  const bool comma = name.contains(u',');
  const QString text =
      (comma
           ? QString::fromUtf8("モンスター名「%1」（ID %2）にカンマが含まれています").arg(name, id)
           : QString::fromUtf8("ID %1 のモンスター名に改行が含まれています").arg(id)) +
      QStringLiteral("\r\n") +
      Lines({comma ? "カンマは行の項目の区切りなので、この名前では行を正しく書けません"
                   : "改行は行の区切りなので、この名前では行を正しく書けません",
             "モンスター表の名前を直すか、別のモンスターを選んで下さい",
             update ? kNothingStored : kNothingWritten}) +
      QStringLiteral("\r\n") + ErrorNumberLine(err::kMonsterNameBreaksLine);
  // `update` picks the title here and the matching note above: the line was not stored, or the
  // file was not written.
  ShowError(dialogs, parent, QString::fromUtf8(update ? kCannotUpdateTitle : kCannotAddTitle),
            text);
}

void ShowWriteFailure(Dialogs& dialogs, QWidget* parent, WriteCommand command,
                      const RuntimeError& error) {
  if (error.Number() == err::kLoadIncomplete) {
    ShowWriteRefused(dialogs, parent);
    return;
  }
  // Past this test the number can only be kUnmappableCharacter, which the rest of the function
  // relies on.
  if (error.Number() != err::kUnmappableCharacter) {
    ShowUnknownError(dialogs, parent, error.Number());
    return;
  }
  // The line's number counts from 1, as the entries of the line list do.
  QString where;
  if (command == WriteCommand::Append) {
    where = QString::fromUtf8("追加するデータ");
  } else if (error.Line()) {
    where = QString::fromUtf8("Ｎｏ．%1 のデータ").arg(*error.Line());
  } else {
    where = QString::fromUtf8("データ");
  }
  // `where` is the start of the sentence, so each of its forms must end in a noun that the
  // following "に、" can attach to.
  const QString text =
      where +
      QString::fromUtf8("に、ファイルに書き込めない文字（シフトJISにない文字）が含まれています") +
      QStringLiteral("\r\n") + QString::fromUtf8(kNothingWritten) + QStringLiteral("\r\n") +
      ErrorNumberLine(err::kUnmappableCharacter);
  ShowError(dialogs, parent, QString::fromUtf8(kCannotSaveTitle), text);
}

}  // namespace mobloc
