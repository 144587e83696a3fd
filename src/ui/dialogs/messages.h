#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace mobloc {

class Dialogs;
class RuntimeError;

// Every text the editor shows the user, with the message boxes that show them. Each box is
// one modal message through `dialogs`; the lines of a text are joined by CR LF.

// "新規項目追加": asks whether the form is to be appended as a new line (Yes and No, Yes
// the default, no icon). True only for Yes.
bool AskNewPlacement(Dialogs& dialogs, QWidget* parent);

// "ファイル変更の確認": asks whether the script, which another program has changed since it
// was opened, is to be overwritten (Yes and No, No the default, exclamation). True only for
// Yes.
bool AskOverwriteChanged(Dialogs& dialogs, QWidget* parent);

// "ファイル変更の確認" before a new placement: the script was changed by another program since
// it was opened (or a link was put in its place); is the line to be appended anyway? (Yes and
// No, No the default, exclamation). True only for Yes.
bool AskAppendChanged(Dialogs& dialogs, QWidget* parent);

// "変更の復元": "前回保存されなかった変更が N 行あります。復元しますか？" (N lines of changes were
// not saved last time; restore them?), Yes and No, Yes the default, no icon. True only for Yes.
bool AskRestoreJournal(Dialogs& dialogs, QWidget* parent, int lineCount);

// "変更の復元": the changes that were not saved last time are not restored because the file was
// changed since; they are kept in `keptAt` (OK, exclamation).
void ShowJournalSetAside(Dialogs& dialogs, QWidget* parent, const QString& keptAt);

// "保存の中断": the last save of the script was interrupted and may have left it torn; a backup
// of its content from before that save is in `backup` (shown beneath the text). Yes gives the
// file the backup's content back, No opens it as it is and removes the backup, Cancel (the
// default is Yes) does not open it.
enum class InterruptedSaveChoice { Restore, Keep, Cancel };
InterruptedSaveChoice AskInterruptedSave(Dialogs& dialogs, QWidget* parent, const QString& backup);

// Reports the line appended to `path` (OK, no icon, the application's title).
void ShowNewPlacementDone(Dialogs& dialogs, QWidget* parent, const QString& path);

// What the open and the drop show for a load that failed with `number`: nothing for 52,
// the missing-file message for 53, for a drop the bad-format message for 62, and the
// unknown-error message for every other number (62 included when opening).
enum class LoadCommand { Open, Drop };
void ShowLoadFailure(Dialogs& dialogs, QWidget* parent, LoadCommand command, int number);

// Refuses a write because the last load of the script did not complete (exclamation, OK).
// Its last line names the number 1000 ("エラー番号 1000").
void ShowWriteRefused(Dialogs& dialogs, QWidget* parent);

// Reports a failed save, save as or append: a character that code page 932 cannot hold
// gets a message of its own naming the error's line (as its entry in the line list shows it),
// or the appended line, and ends with the number 1001; a refusal after an incomplete load
// gets ShowWriteRefused; every other number goes to ShowUnknownError.
enum class WriteCommand { Save, Append };
void ShowWriteFailure(Dialogs& dialogs, QWidget* parent, WriteCommand command,
                      const RuntimeError& error);

// "更新できません": refuses an update because the fields named by `captions` (the captions of
// their labels, in the form's order) still hold the values of the line shown before, which the
// line shown did not replace; the user is to set them first (exclamation, OK). Its last line
// names the number 1002.
void ShowUpdateRefused(Dialogs& dialogs, QWidget* parent, const QStringList& captions);

// Refuses to make a line for the monster `name` (ID `id`), whose comma would end the line's
// monster part and shift every piece after it: the update ("更新できません") stores nothing, the
// new placement ("追加できません") writes nothing (exclamation, OK). Its last line names the
// number 1003.
enum class LineCommand { Update, NewPlacement };
void ShowMonsterNameBreaksLine(Dialogs& dialogs, QWidget* parent, LineCommand command,
                               const QString& name, const QString& id);

// The shared message for an error number that a handler does not treat itself:
// "不明なエラーが発生しました", CR LF, "エラー番号 " and the number in decimal; title
// "不明なエラー"; exclamation icon; one OK button. Modal; returns when it is closed.
void ShowUnknownError(Dialogs& dialogs, QWidget* parent, int number);

// The text of the message for a failure that stops start-up: "Run-time error '<n>':", a
// blank line and the error's standard description.
QString StartupFailureText(const RuntimeError& error);

// The details beneath that text, so that a user started in the wrong folder sees why:
// "ファイル: <file>" (file) and "作業フォルダー: <workingFolder>" (working folder) on two lines,
// the file as in StartupFailureLine.
QString StartupFailureDetails(const RuntimeError& error, const QString& workingFolder);

// The text of the message for a failure of the launcher: "mobloc を起動できません" (mobloc
// cannot be started); the launcher's own report goes beneath it as the details.
QString LaunchFailureText();

// The line that start-up writes on standard error beside that message: "mobloc: cannot start:
// <file>: <description> (run-time error <n>); working folder: <workingFolder>", where the file
// is the error's detail (a table's read sets it to the path it failed on) or, for an error
// without one (memory ran out), both tables.
QString StartupFailureLine(const RuntimeError& error, const QString& workingFolder);

// The filter of the open and save-as dialogs: the script files, "*.txt".
QString ScriptFileFilter();

// The script check window's texts: its caption "スクリプト検査"; the headings of its five
// columns (the line's number in the line list, its line in the file, the kind of finding,
// the message, the line's text); the words for the two kinds of finding; and the line above
// the table, which names the script and counts its errors and warnings, or says in one line
// that there are none. `scriptName` is the file's name without its folder ("" for none).
QString CheckWindowTitle();
QStringList CheckColumnHeadings();
QString CheckErrorWord();
QString CheckWarningWord();
// The check window's options: all findings, the errors only, the warnings only.
QStringList CheckFilterCaptions();
QString CheckSummary(const QString& scriptName, int errors, int warnings);

}  // namespace mobloc
