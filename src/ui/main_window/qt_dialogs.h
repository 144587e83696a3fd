#pragma once

#include "ui/main_window/dialogs.h"

namespace mobloc {

// Dialogs through QMessageBox and QFileDialog. Stateless: every call builds its dialog.
// An empty message title becomes QGuiApplication::applicationDisplayName().
class QtDialogs : public Dialogs {
 public:
  Answer Message(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                 Icon icon, Answer defaultAnswer) override;
  // Accepts any typed name, existing or not (the caller reports a missing file).
  QString OpenFile(QWidget* parent, const FileRequest& request) override;
  // With pathMustExist, a name in a folder that does not exist is refused and the
  // dialog stays open.
  QString SaveFile(QWidget* parent, const FileRequest& request) override;
};

}  // namespace mobloc
