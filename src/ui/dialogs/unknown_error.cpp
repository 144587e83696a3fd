/*
 * Puts a fixed sentence and the decimal error number on two lines and shows them through the given
 * Dialogs, with OK as the sole and default answer.
 */
#include "ui/dialogs/unknown_error.h"

#include "ui/dialogs/dialogs.h"

#include <QString>

namespace mobloc {

void ShowUnknownError(Dialogs& dialogs, QWidget* parent, int number) {
  const QString text = QString::fromUtf8("不明なエラーが発生しました") + QStringLiteral("\r\n") +
                       QString::fromUtf8("エラー番号 ") + QString::number(number);
  dialogs.Message(parent, QString::fromUtf8("不明なエラー"), text, Dialogs::Buttons::Ok,
                  Dialogs::Icon::Exclamation, Dialogs::Answer::Ok);
}

}  // namespace mobloc
