#include "app/command_line.h"

#include "app/check_command.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>

#include <cstdio>
#include <cstring>

namespace mobloc {

namespace {

constexpr int kUsageError = 2;

const char kUsage[] =
    "Usage: mobloc [--no-journal] [SCRIPT]\n"
    "       mobloc --check SCRIPT...\n"
    "       mobloc --help | --version\n"
    "\n"
    "Without arguments mobloc starts the editor of monster allocation scripts in the current\n"
    "folder, which holds mapnametable.dat, mob_stat_db.txt and MAPDATA/. Given a SCRIPT, the\n"
    "editor then opens it as Ctrl+O does (a relative path is taken from the current folder).\n"
    "\n"
    "  --check SCRIPT...  check each script against the two tables of the current folder,\n"
    "                     without a window; print SCRIPT:LINE: error: MESSAGE or\n"
    "                     SCRIPT:LINE: warning: MESSAGE for each finding. Exit status 0 when\n"
    "                     no script has an error, 1 when one has, 2 when a table or a script\n"
    "                     cannot be read.\n"
    "  --no-journal       keep no journal of unsaved changes in this run, and offer none\n"
    "                     that an earlier run kept (they stay for a later run)\n"
    "  -h, --help         show this text\n"
    "  --version          show the version\n"
    "  --show-launch-failure REPORT\n"
    "                     show the report of mobloc-launch in a message box, for a start\n"
    "                     from the desktop menu, and exit\n";

// The toolkit's own options, which the application object takes off the command line when
// the editor starts: they go to the editor untouched. Written with one dash or two.
struct ToolkitOption {
  const char* name;
  bool takesValue;  // the next argument, unless the value follows "="
};
constexpr ToolkitOption kToolkitOptions[] = {{"platform", true},
                                             {"platformpluginpath", true},
                                             {"platformtheme", true},
                                             {"plugin", true},
                                             {"qwindowgeometry", true},
                                             {"qwindowicon", true},
                                             {"qwindowtitle", true},
                                             {"session", true},
                                             {"style", true},
                                             {"stylesheet", true},
                                             {"display", true},
                                             {"geometry", true},
                                             {"name", true},
                                             {"title", true},
                                             {"visual", true},
                                             {"qmljsdebugger", false},
                                             {"dialogs", false},
                                             {"fontengine", false},
                                             {"reverse", false},
                                             {"widgetcount", false},
                                             {"nograb", false},
                                             {"dograb", false},
                                             {"sync", false}};

// The toolkit option that `argument` names, or null.
const ToolkitOption* ToolkitOptionOf(QByteArray argument, bool* valueAttached) {
  argument = argument.mid(argument.startsWith("--") ? 2 : 1);
  const qsizetype equals = argument.indexOf('=');
  *valueAttached = equals >= 0;
  if (equals >= 0) {
    argument.truncate(equals);
  }
  for (const ToolkitOption& option : kToolkitOptions) {
    if (argument == option.name) {
      return &option;
    }
  }
  return nullptr;
}

void Print(std::FILE* stream, const QByteArray& text) {
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
  std::fflush(stream);
}

}  // namespace

CommandLine RunCommandLine(int argc, char* argv[]) {
  bool check = false;
  bool help = false;
  bool version = false;
  bool journal = true;
  std::optional<QString> launchFailure;
  QList<QByteArray> files;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (optionsEnded || !argument.startsWith('-') || argument == "-") {
      files.append(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--check") {
      check = true;
    } else if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--no-journal") {
      journal = false;
    } else if (argument == "--show-launch-failure") {
      if (i + 1 == argc) {
        Print(stderr, "mobloc: --show-launch-failure needs the report to show\n");
        return {kUsageError, {}};
      }
      launchFailure = QString::fromLocal8Bit(argv[++i]);
    } else if (bool attached = false;
               const ToolkitOption* option = ToolkitOptionOf(argument, &attached)) {
      if (option->takesValue && !attached) {
        ++i;
      }
    } else {
      Print(stderr, "mobloc: unknown option " + argument + " (mobloc --help lists the options)\n");
      return {kUsageError, {}};
    }
  }
  if (help) {
    Print(stdout, kUsage);
    return {0, {}};
  }
  if (version) {
    Print(stdout, QByteArray("mobloc ") + MOBLOC_VERSION + '\n');
    return {0, {}};
  }
  if (launchFailure) {
    return {std::nullopt, {}, launchFailure};
  }
  if (check) {
    if (files.isEmpty()) {
      Print(stderr, "mobloc: --check needs at least one script (mobloc --help shows how)\n");
      return {kUsageError, {}};
    }
    // A core application, never a GUI one: the check runs where there is no display.
    QCoreApplication application(argc, argv);
    return {RunCheck(files), {}};
  }
  // The editor, which the toolkit's options go to. It holds one script; opening only the
  // first of several would leave the others unseen without a word.
  if (files.size() > 1) {
    Print(stderr, "mobloc: the editor opens one script at a time (mobloc --check takes several)\n");
    return {kUsageError, {}};
  }
  CommandLine editor;
  editor.journal = journal;
  if (!files.isEmpty()) {
    editor.script = QDir::current().absoluteFilePath(QFile::decodeName(files.front()));
  }
  return editor;
}

}  // namespace mobloc
