#include "support/shell_fixture.h"

#include "support/fixture_world.h"

#include "ui/main_window/file_commands.h"

namespace mobloc::test {

ShellFixture::ShellFixture() {
  world::WriteTables(folder);
  CreateWindow();
}

void ShellFixture::SimulateScriptLoaded() {
  window->Files().EnableEditing();
}

}  // namespace mobloc::test
