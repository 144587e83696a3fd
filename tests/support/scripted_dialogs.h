#pragma once

#include "ui/dialogs/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mobloc::test {

// A Dialogs double for tests: answers come from queues, and every message and file request
// is logged in order. With an empty answer queue a message returns its default answer; with
// an empty file name queue a file dialog returns "" (cancelled).
class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    QWidget* parent = nullptr;
    QString title;  // as passed: "" means the application's name
    QString text;
    QString details;  // "" for a message without details
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer defaultAnswer = Answer::Ok;
  };
  struct Asked {
    bool save = false;  // SaveFile (true) or OpenFile (false)
    FileRequest request;
  };

  QList<Answer> answers;  // next message answers, front first
  QStringList fileNames;  // next file dialog results, front first
  QList<Shown> messages;  // every message shown
  QList<Asked> requests;  // every file dialog shown

  Answer Message(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                 Icon icon, Answer defaultAnswer) override;
  Answer MessageWithDetails(QWidget* parent, const QString& title, const QString& text,
                            const QString& details, Buttons buttons, Icon icon,
                            Answer defaultAnswer) override;
  QString OpenFile(QWidget* parent, const FileRequest& request) override;
  QString SaveFile(QWidget* parent, const FileRequest& request) override;

  // The text of the last message, "" when none was shown.
  QString LastText() const;
};

}  // namespace mobloc::test
