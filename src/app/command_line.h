#pragma once

#include <optional>

namespace mobloc {

// What the command line asks for, decided before any window or display is touched. Nothing
// when it asks for the editor: no arguments, the toolkit's own options (-platform, -session,
// -style and the like, which the application object takes), or plain file arguments, which
// the editor does not open yet and leaves alone. Otherwise the exit status of what it asked
// for, done here without a display: --check, --help, --version, or a one-line refusal of an
// option it does not know (status 2).
std::optional<int> RunCommandLine(int argc, char* argv[]);

}  // namespace mobloc
