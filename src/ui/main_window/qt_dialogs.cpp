/*
 * Shows message boxes and file dialogs modally and turns their results into the Dialogs
 * interface's answers and paths. Both file methods configure a dialog, let Prepare apply the
 * request, and call Run, which returns a native path or empty text on cancel. Prepare comes after
 * the accept and file modes are set. SaveFile may run its dialog repeatedly until the folder is
 * acceptable.
 */
#include "ui/main_window/qt_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

namespace mobloc {

namespace {

QMessageBox::StandardButton ToStandardButton(Dialogs::Answer answer) {
  switch (answer) {
    case Dialogs::Answer::Yes:
      return QMessageBox::Yes;
    case Dialogs::Answer::No:
      return QMessageBox::No;
    case Dialogs::Answer::Ok:
      // Ok shares the return after the switch, so the function has a result for every value.
      break;
  }
  return QMessageBox::Ok;
}

// Filter, initial name and preselected entry, shared by both file dialogs.
void Prepare(QFileDialog& dialog, const Dialogs::FileRequest& request) {
  dialog.setNameFilter(request.filter);
  const QStringList filters = dialog.nameFilters();
  // filterIndex counts from 1: 2 selects filters.at(1). An index outside the list, such as 0,
  // leaves the dialog's own choice.
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters.at(request.filterIndex - 1));
  }
  if (request.fileName.isEmpty()) {
    return;
  }
  const QFileInfo info(request.fileName);
  const QString name = info.fileName();
  const bool pattern = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
  if (QDir(info.path()).exists()) {
    dialog.setDirectory(info.absolutePath());
  }
  if (!pattern) {
    dialog.selectFile(request.fileName);
  }
}

QString Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) {
    return {};
  }
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : QDir::toNativeSeparators(files.first());
}

}  // namespace

Dialogs::Answer QtDialogs::Message(QWidget* parent, const QString& title, const QString& text,
                                   Buttons buttons, Icon icon, Answer defaultAnswer) {
  QMessageBox box(parent);
  box.setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
  box.setText(text);
  box.setIcon(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
  if (buttons == Buttons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  box.setDefaultButton(ToStandardButton(defaultAnswer));
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    // Any other result counts as No for a question and as Ok for a plain message.
    default:
      return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
  }
}

QString QtDialogs::OpenFile(QWidget* parent, const FileRequest& request) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // AnyFile also accepts a typed name that no file has yet, so the returned path may not exist.
  dialog.setFileMode(QFileDialog::AnyFile);
  Prepare(dialog, request);
  return Run(dialog);
}

QString QtDialogs::SaveFile(QWidget* parent, const FileRequest& request) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The Qt option is negative, hence the inversion.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  Prepare(dialog, request);
  // The same dialog runs again after a warning. Cancelling gives empty text, which is tested first
  // and ends the loop.
  for (;;) {
    const QString chosen = Run(dialog);
    if (chosen.isEmpty() || !request.pathMustExist || QFileInfo(chosen).absoluteDir().exists()) {
      return chosen;
    }
    // Qt's own wording for a missing folder, so that its translations apply.
    QMessageBox::warning(&dialog, QGuiApplication::applicationDisplayName(),
                         QCoreApplication::translate("QFileDialog",
                                                     "%1\nDirectory not found.\nPlease verify "
                                                     "the correct directory name was given.")
                             .arg(QDir::toNativeSeparators(QFileInfo(chosen).absolutePath())));
  }
}

}  // namespace mobloc
