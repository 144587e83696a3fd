#pragma once

#include "support/window_fixture.h"

namespace mobloc::test {

// A main window over a working folder holding the world's tables (support/fixture_world.h:
// maps forest01, port_town and cave_b1, monsters 1001 to 1003). Load() has not run yet;
// LoadTables() runs it. The window is not shown.
struct ShellFixture : WindowFixture {
  ShellFixture();

  void LoadTables() { window->Load(); }

  // What a successful drop leaves behind, without a line to show: drops a script that holds no
  // data line (whose message "no such line", error 380, is taken back from `dialogs`) and
  // empties the page box again. The map window is not made.
  void SimulateScriptLoaded();
};

}  // namespace mobloc::test
