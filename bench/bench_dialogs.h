#pragma once

#include "ui/dialogs/dialogs.h"

#include <QString>

namespace mobloc::bench {

// Answers the editor's dialogs without a window: the file dialogs return the path set
// beforehand, every message box is counted and answered with its default.
class BenchDialogs : public Dialogs {
 public:
  QString openPath;
  QString savePath;
  int messageCount = 0;
  QString lastMessage;

  Answer Message(QWidget* /*parent*/, const QString& /*title*/, const QString& text,
                 Buttons /*buttons*/, Icon /*icon*/, Answer defaultAnswer) override {
    ++messageCount;
    lastMessage = text;
    return defaultAnswer;
  }
  QString OpenFile(QWidget* /*parent*/, const FileRequest& /*request*/) override {
    return openPath;
  }
  QString SaveFile(QWidget* /*parent*/, const FileRequest& /*request*/) override {
    return savePath;
  }
};

}  // namespace mobloc::bench
