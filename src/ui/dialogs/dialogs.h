#pragma once

#include <QString>

class QWidget;

namespace mobloc {

// Every message box and file dialog of the editor goes through this interface, so that
// tests can answer them without a modal window. The Qt implementation is QtDialogs.
class Dialogs {
 public:
  enum class Icon { None, Exclamation };
  enum class Buttons { Ok, YesNo, YesNoCancel };
  enum class Answer { Ok, Yes, No, Cancel };

  struct FileRequest {
    QString filter;  // Qt filter text, e.g. "Pellum Monster Allocation Script Data(*.txt) (*.txt)"
    QString fileName;     // initial file name or folder + pattern
    int filterIndex = 0;  // 1-based entry to preselect; 0 = the first
    bool overwritePrompt = false;
    bool pathMustExist = false;
  };

  virtual ~Dialogs() = default;

  // A modal message box. An empty title means the application's display name.
  virtual Answer Message(QWidget* parent, const QString& title, const QString& text,
                         Buttons buttons, Icon icon, Answer defaultAnswer) = 0;
  // The same with `details` beneath the text: what the user needs to put things right, shown
  // at once, in the box, apart from the text itself. By default the details follow the text
  // after a blank line.
  virtual Answer MessageWithDetails(QWidget* parent, const QString& title, const QString& text,
                                    const QString& details, Buttons buttons, Icon icon,
                                    Answer defaultAnswer) {
    return Message(parent, title, text + QStringLiteral("\n\n") + details, buttons, icon,
                   defaultAnswer);
  }
  // The chosen file's full path; empty when the user cancelled.
  virtual QString OpenFile(QWidget* parent, const FileRequest& request) = 0;
  virtual QString SaveFile(QWidget* parent, const FileRequest& request) = 0;
};

}  // namespace mobloc
