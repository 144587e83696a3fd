#pragma once

#include "ui/dialogs/dialogs.h"

namespace mobloc {

// Dialogs through QMessageBox and Qt's own QFileDialog (never the desktop's, so that the
// file dialog options behave alike everywhere). Stateless: every call builds its dialog.
// An empty message title becomes QGuiApplication::applicationDisplayName().
class QtDialogs : public Dialogs {
 public:
  // A message box is as wide as the longest line of its text (and of its details), as far as
  // the screen allows, so that its lines break where the text breaks them. The details are
  // the box's informative text.
  Answer Message(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                 Icon icon, Answer defaultAnswer) override;
  Answer MessageWithDetails(QWidget* parent, const QString& title, const QString& text,
                            const QString& details, Buttons buttons, Icon icon,
                            Answer defaultAnswer) override;
  // Both file dialogs accept the typed name of a file that does not exist (the caller
  // reports a missing file). With pathMustExist, a name in a folder that does not exist is
  // refused with a warning and the dialog stays open; with overwritePrompt, the save
  // dialog asks before it names an existing file. Either opens wide enough for its list to
  // show a file's name, size, type and date uncut.
  QString OpenFile(QWidget* parent, const FileRequest& request) override;
  QString SaveFile(QWidget* parent, const FileRequest& request) override;
};

}  // namespace mobloc
