/*
 * Replaces modal dialogs with queues and logs, so code under test gets its answer at once. Each
 * call first records what it was asked, then takes the front of its queue or falls back to a
 * default. A test fills the queues before the action and reads the logs afterwards.
 */
#include "support/scripted_dialogs.h"

namespace mobloc::test {

Dialogs::Answer ScriptedDialogs::Message(QWidget* parent, const QString& title, const QString& text,
                                         Buttons buttons, Icon icon, Answer defaultAnswer) {
  // Passing on with empty details keeps both kinds of message in one log and one answer queue.
  return MessageWithDetails(parent, title, text, QString(), buttons, icon, defaultAnswer);
}

Dialogs::Answer ScriptedDialogs::MessageWithDetails(QWidget* parent, const QString& title,
                                                    const QString& text, const QString& details,
                                                    Buttons buttons, Icon icon,
                                                    Answer defaultAnswer) {
  messages.append(Shown{parent, title, text, details, buttons, icon, defaultAnswer});
  return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

QString ScriptedDialogs::OpenFile(QWidget* /*parent*/, const FileRequest& request) {
  requests.append(Asked{false, request});
  return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

// Open and save requests draw from the same name queue, so names must be queued in the order the
// dialogs will appear.
QString ScriptedDialogs::SaveFile(QWidget* /*parent*/, const FileRequest& request) {
  requests.append(Asked{true, request});
  return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedDialogs::LastText() const {
  return messages.isEmpty() ? QString() : messages.last().text;
}

}  // namespace mobloc::test
