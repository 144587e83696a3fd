#pragma once

#include "support/scripted_dialogs.h"
#include "support/working_folder.h"

#include "ui/main_window/main_window.h"

#include <QString>
#include <QStringList>

#include <memory>

class QMimeData;

namespace mobloc::test {

// A main window over a working folder, its messages and file dialogs answered by a
// ScriptedDialogs double. `window` stays null until CreateWindow(); the fixtures built on
// this one (ShellFixture, ScriptFixture, EditorFixture) write the world's tables
// (support/fixture_world.h), or a test's own, and create it.
struct WindowFixture {
  WorkingFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;

  // Creates the window over the folder; its start-up load has not run yet. It journals the
  // unsaved changes as a normal run does, into the state folder that `folder` gives the test.
  void CreateWindow();

  const Controls& ui() const { return window->Ui(); }

  // The open command with `path` typed into its dialog ("" cancels it).
  void Open(const QString& path);

  // Shows the window and makes it the active one, so that focus events flow; false when it
  // did not become active.
  bool Activate();

  // A real drag over the window ending in a drop of `data` (Qt delivers a drop only to a
  // widget that a drag has entered).
  void Drop(const QMimeData& data);
  void DropFiles(const QStringList& paths);
};

}  // namespace mobloc::test
