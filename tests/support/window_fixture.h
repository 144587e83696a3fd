#pragma once

#include "support/scripted_dialogs.h"
#include "support/working_folder.h"

#include "ui/main_window/main_window.h"

#include <QString>

#include <memory>

namespace mobloc::test {

// A main window over a working folder, its messages and file dialogs answered by a
// ScriptedDialogs double. `window` stays null until CreateWindow(); the fixtures built on
// this one (ShellFixture, ScriptFixture, EditorFixture) write their tables and create it.
struct WindowFixture {
  WorkingFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;

  // Creates the window over the folder; its start-up load has not run yet.
  void CreateWindow();

  const Controls& ui() const { return window->Ui(); }

  // The open command with `path` typed into its dialog ("" cancels it).
  void Open(const QString& path);

  // Shows the window and makes it the active one, so that focus events flow; false when it
  // did not become active.
  bool Activate();
};

}  // namespace mobloc::test
