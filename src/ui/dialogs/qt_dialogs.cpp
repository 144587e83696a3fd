#include "ui/dialogs/qt_dialogs.h"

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
      break;
  }
  return QMessageBox::Ok;
}

// The common file dialog of both commands. Qt's own dialog, never the desktop's, so that
// the options hold on every desktop: with pathMustExist, a chosen name whose folder does not
// exist is refused with a warning and the dialog stays open for another name; a missing
// file in an existing folder passes (the caller reports it).
class CommonFileDialog : public QFileDialog {
 public:
  CommonFileDialog(QWidget* parent, const Dialogs::FileRequest& request, AcceptMode mode)
      : QFileDialog(parent), m_pathMustExist(request.pathMustExist) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode);
    // Any name may be typed; a missing file is for the caller to report.
    setFileMode(QFileDialog::AnyFile);
    // Asking before a file is replaced only means something when saving.
    setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    Prepare(request);
  }

  // The chosen file's full path; empty when the user cancelled.
  QString Run() {
    if (exec() != QDialog::Accepted) {
      return {};
    }
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : QDir::toNativeSeparators(files.first());
  }

 protected:
  void accept() override {
    const QStringList files = selectedFiles();
    if (m_pathMustExist && !files.isEmpty()) {
      const QFileInfo chosen(files.first());
      if (!chosen.absoluteDir().exists()) {
        // Qt's own wording for a missing folder, so that its translations apply.
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             QCoreApplication::translate("QFileDialog",
                                                         "%1\nDirectory not found.\nPlease "
                                                         "verify the correct directory name "
                                                         "was given.")
                                 .arg(QDir::toNativeSeparators(chosen.absolutePath())));
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  // Filter, initial name and preselected entry.
  void Prepare(const Dialogs::FileRequest& request) {
    setNameFilter(request.filter);
    const QStringList filters = nameFilters();
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
      selectNameFilter(filters.at(request.filterIndex - 1));
    }
    if (request.fileName.isEmpty()) {
      return;
    }
    const QFileInfo info(request.fileName);
    const QString name = info.fileName();
    const bool pattern = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
    if (QDir(info.path()).exists()) {
      setDirectory(info.absolutePath());
    }
    if (!pattern) {
      selectFile(request.fileName);
    }
  }

  bool m_pathMustExist;
};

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
    default:
      return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
  }
}

QString QtDialogs::OpenFile(QWidget* parent, const FileRequest& request) {
  CommonFileDialog dialog(parent, request, QFileDialog::AcceptOpen);
  return dialog.Run();
}

QString QtDialogs::SaveFile(QWidget* parent, const FileRequest& request) {
  CommonFileDialog dialog(parent, request, QFileDialog::AcceptSave);
  return dialog.Run();
}

}  // namespace mobloc
