#pragma once

class QWidget;

namespace mobloc {

class Dialogs;

// The shared message for an error number that a handler does not treat itself:
// "不明なエラーが発生しました", CR LF, "エラー番号 " and the number in decimal; title
// "不明なエラー"; exclamation icon; one OK button. Modal; returns when it is closed.
void ShowUnknownError(Dialogs& dialogs, QWidget* parent, int number);

}  // namespace mobloc
