#pragma once

#include <QString>

#include <optional>

namespace mobloc {

// What the command line asks for, decided before any window or display is touched.
struct CommandLine {
  // Set when it has been dealt with here, without a display, and the program ends with this
  // status: --check, --help, --version, or a one-line refusal (status 2) of an option it does
  // not know or of more than one script for the editor.
  std::optional<int> exitStatus;
  // Otherwise the editor starts, and then opens this script when it is not empty: the one plain
  // file argument, made absolute against the current folder as it is now (nothing resolved
  // beyond that: neither links nor "..").
  QString script;
  // Instead of the editor, a message box shows this report of mobloc-launch (which could not
  // prepare the working folder) and the program ends: --show-launch-failure REPORT.
  std::optional<QString> launchFailure = std::nullopt;
  // --keep-comments: the editor starts with its keep-comments item checked, so that saves keep
  // the file's layout. Nothing else reads it.
  bool keepComments = false;
  // --no-journal: the editor keeps no journal of unsaved changes in this run, and offers none
  // that an earlier run kept.
  bool journal = true;
};

// Reads the command line. The toolkit's own options (-platform, -session, -style and the
// like, which the application object takes) go to the editor untouched; an argument after
// "--" is a file whatever it looks like.
CommandLine RunCommandLine(int argc, char* argv[]);

}  // namespace mobloc
