#pragma once

#include "ui/dialogs/dialogs.h"

namespace mobloc {

// Dialogs through QMessageBox and Qt's own QFileDialog (never the desktop's, so that the
// file dialog options behave alike everywhere). Stateless: every call builds its dialog.
// An empty message title becomes QGuiApplication::applicationDisplayName().
class QtDialogs : public Dialogs {
 public:
  Answer Message(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                 Icon icon, Answer defaultAnswer) override;
  // Both file dialogs accept the typed name of a file that does not exist (the caller
  // reports a missing file). With pathMustExist, a name in a folder that does not exist is
  // refused with a warning and the dialog stays open; with overwritePrompt, the save
  // dialog asks before it names an existing file.
  QString OpenFile(QWidget* parent, const FileRequest& request) override;
  QString SaveFile(QWidget* parent, const FileRequest& request) override;
};

}  // namespace mobloc
