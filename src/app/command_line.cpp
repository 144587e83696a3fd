/*
 * Turns the program's arguments into either an exit status or the settings the editor starts with.
 * One pass over the arguments gathers flags and file names, offering an option first to the names
 * known here, then to TakeCheckOption, then to the table of toolkit options; what none of them
 * knows is refused with a line on standard error. What to do is settled after that pass, in a
 * fixed order: help, version, launch failure, check, editor. The check runs from here to its end,
 * while for the editor the settings are just handed back.
 */
#include "app/command_line.h"

#include "app/check_command.h"
#include "app/command_line_texts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>

#include <cstdio>
#include <cstring>

namespace mobloc {

namespace {

// The same number as kCheckUnreadable, so status 2 from a --check run means either a wrong command
// line or a file that could not be read.
constexpr int kUsageError = 2;

// The help: the ways to call it, what it does, and one row for each option.
const char kUsage[] = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Usage: mobloc [--keep-comments] [--no-journal] [SCRIPT]\n"
    "       mobloc --check [OPTION...] SCRIPT...\n"
    "       mobloc --help | --version\n"
    "\n"
    "Without arguments mobloc starts the editor of monster allocation scripts in the current\n"
    "folder, which holds mapnametable.dat, mob_stat_db.txt and MAPDATA/. Given a SCRIPT, the\n"
    "editor then opens it as Ctrl+O does (a relative path is taken from the current folder).\n");
// One row of the help. The names are printed as they stand, while the text is the key that
// CommandLineText looks up when the help is built.
struct OptionHelp {
  const char* names;
  const char* text;
};
// Printed in this order. A row is help text alone: a new option also has to be recognised in
// RunCommandLine or TakeCheckOption. The line breaks inside a text are the ones shown, since
// UsageText indents lines but does not wrap them.
constexpr OptionHelp kOptionHelp[] = {
    {"--check SCRIPT...",
     QT_TRANSLATE_NOOP("CommandLine",
                       "check each script against the two tables, without a window; print\n"
                       "SCRIPT:LINE: error: MESSAGE or SCRIPT:LINE: warning: MESSAGE for each\n"
                       "finding, and a summary of each script on standard error. Exit status 0\n"
                       "when no script has an error, 1 when one has, 2 when a table or a script\n"
                       "cannot be read.")},
    {"--warnings-as-errors",
     QT_TRANSLATE_NOOP("CommandLine", "with --check: exit status 1 for warnings too")},
    {"--format=gnu|json|sarif",
     QT_TRANSLATE_NOOP("CommandLine",
                       "with --check: the findings as above (gnu), one JSON object a line\n"
                       "(json) or one SARIF 2.1.0 log (sarif)")},
    {"--tables DIR",
     QT_TRANSLATE_NOOP("CommandLine",
                       "with --check: the tables and MAPDATA/ of DIR instead of the current\n"
                       "folder")},
    {"--disable=KIND,...",
     QT_TRANSLATE_NOOP("CommandLine",
                       "with --check: leave out the findings of these kinds (the README lists\n"
                       "them; a comment line \"// mobloc-check: disable-next-line KIND\" does so\n"
                       "for the line after it)")},
    {"--keep-comments",
     QT_TRANSLATE_NOOP("CommandLine",
                       "start the editor with its save that keeps comments checked (menu\n"
                       "\"for Professional\"): Ctrl+W and save as then write the file as it\n"
                       "was read, each changed data line replaced in place, comment lines,\n"
                       "blank lines and line ends kept")},
    {"--no-journal",
     QT_TRANSLATE_NOOP("CommandLine",
                       "keep no journal of unsaved changes in this run, and offer none that an\n"
                       "earlier run kept (they stay for a later run)")},
    {"-h, --help", QT_TRANSLATE_NOOP("CommandLine", "show this text")},
    {"--version", QT_TRANSLATE_NOOP("CommandLine", "show the version")},
    {"--show-launch-failure REPORT",
     QT_TRANSLATE_NOOP("CommandLine",
                       "show the report of mobloc-launch in a message box, for a start from\n"
                       "the desktop menu, and exit")},
};

// The help in the user's language: each option's text indented below its names.
QByteArray UsageText() {
  // The usage text already ends its last line, so this further line end leaves a blank line before
  // the options.
  QString text = CommandLineText(kUsage) + u'\n';
  for (const OptionHelp& option : kOptionHelp) {
    text += QStringLiteral("  ") + QLatin1String(option.names) + u'\n';
    // Split after the translation, so that every line is indented even when a translation has more
    // or fewer lines than the English text.
    for (const QString& line : CommandLineText(option.text).split(u'\n')) {
      text += QStringLiteral("      ") + line + u'\n';
    }
  }
  return text.toUtf8();
}

// The toolkit's own options, which the application object takes off the command line when
// the editor starts: they go to the editor untouched. Written with one dash or two.
struct ToolkitOption {
  // Without its dashes, as ToolkitOptionOf compares it.
  const char* name;
  bool takesValue;  // the next argument, unless the value follows "="
};
// takesValue decides whether the argument after the option is skipped. With false for "style", the
// "fusion" of "-style fusion" would be gathered as a script to open.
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
  // Expects an argument that starts with a dash, since one character is dropped unseen.
  // "--style=fusion" becomes "style=fusion", then "style", with *valueAttached true; "-style"
  // gives the same name with it false.
  argument = argument.mid(argument.startsWith("--") ? 2 : 1);
  const qsizetype equals = argument.indexOf('=');
  *valueAttached = equals >= 0;
  if (equals >= 0) {
    argument.truncate(equals);
  }
  // Whole names are compared, so "style" and "stylesheet" cannot be mistaken for each other,
  // whatever their order in the table.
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

// "mobloc: TEXT" on standard error.
void Refuse(const QString& text) {
  Print(stderr, "mobloc: " + text.toUtf8() + '\n');
}

}  // namespace

// The first member of the result is the exit status: set for help, version, a refusal and a check,
// empty when a launch failure is to be shown. The first bad argument ends the pass at once, so
// "--help --bogus" is refused with status 2 rather than printing the help.
CommandLine RunCommandLine(int argc, char* argv[]) {
  bool check = false;
  CheckRun checkRun;
  // Remembered until the loop is over, because --check may come after its options, as in
  // "--format=json --check a.txt".
  QByteArray checkOption;  // the first option of the check given
  bool help = false;
  bool version = false;
  bool keepComments = false;
  bool journal = true;
  std::optional<QString> launchFailure;
  QList<QByteArray> files;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    // Tested ahead of all options, so that after "--" even "-a.txt" or a second "--" is a file
    // name. A lone "-" is one anywhere.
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
    } else if (argument == "--keep-comments") {
      keepComments = true;
    } else if (argument == "--no-journal") {
      journal = false;
    } else if (argument == "--show-launch-failure") {
      // Without this test the step below would reach argv[argc], which is a null pointer and no
      // report.
      if (i + 1 == argc) {
        Refuse(CommandLineText(
            QT_TRANSLATE_NOOP("CommandLine", "--show-launch-failure needs the report to show")));
        return {kUsageError, {}};
      }
      launchFailure = QString::fromLocal8Bit(argv[++i]);
    } else if (const CheckOptionTaken taken = TakeCheckOption(argc, argv, i, checkRun);
               taken != CheckOptionTaken::Other) {
      // TakeCheckOption has already printed the reason, so nothing is added here.
      if (taken == CheckOptionTaken::Refused) {
        return {kUsageError, {}};
      }
      if (checkOption.isEmpty()) {
        // Taken from the copy made before TakeCheckOption, which may have moved i on to the value.
        // "--tables=data" is kept as "--tables", the form the refusal below names.
        checkOption =
            argument.left(argument.indexOf('=') < 0 ? argument.size() : argument.indexOf('='));
      }
    } else if (bool attached = false;
               const ToolkitOption* option = ToolkitOptionOf(argument, &attached)) {
      // Skips the value of "-style fusion", but nothing after "-style=fusion". When the option is
      // the last argument, i reaches argc and the loop ends without reading further.
      if (option->takesValue && !attached) {
        ++i;
      }
    } else {
      Refuse(
          CommandLineText(QT_TRANSLATE_NOOP("CommandLine",
                                            "unknown option %1 (mobloc --help lists the options)"))
              .arg(QString::fromUtf8(ShownName(argument))));
      return {kUsageError, {}};
    }
  }
  // Ahead of the checks below, so "--help --check" without a script still prints the help. Given
  // both, --help wins over --version.
  if (help) {
    Print(stdout, UsageText());
    return {0, {}};
  }
  if (version) {
    Print(stdout, QByteArray("mobloc ") + MOBLOC_VERSION + '\n');
    return {0, {}};
  }
  if (launchFailure) {
    return {std::nullopt, {}, launchFailure};
  }
  // The editor has no use for checkRun, so without this refusal a forgotten --check would open the
  // editor and drop the option silently.
  if (!check && !checkOption.isEmpty()) {
    Refuse(CommandLineText(QT_TRANSLATE_NOOP("CommandLine", "%1 is an option of --check"))
               .arg(QString::fromLatin1(checkOption)));
    return {kUsageError, {}};
  }
  if (check) {
    // RunCheck returns kCheckClean for an empty list, so a call without scripts would otherwise
    // look like a check that passed.
    if (files.isEmpty()) {
      Refuse(CommandLineText(QT_TRANSLATE_NOOP(
          "CommandLine", "--check needs at least one script (mobloc --help shows how)")));
      return {kUsageError, {}};
    }
    // A core application, never a GUI one: the check runs where there is no display.
    QCoreApplication application(argc, argv);
    // The names go on as the bytes given, since RunCheck prints them in its findings and decodes
    // them itself to open the files. It normally ends the process, so the return below is reached
    // just in a build for the leak checker.
    checkRun.scripts = files;
    return {RunCheck(checkRun), {}};
  }
  // The editor, which the toolkit's options go to. It holds one script; opening only the
  // first of several would leave the others unseen without a word.
  if (files.size() > 1) {
    Refuse(CommandLineText(QT_TRANSLATE_NOOP(
        "CommandLine", "the editor opens one script at a time (mobloc --check takes several)")));
    return {kUsageError, {}};
  }
  CommandLine editor;
  editor.keepComments = keepComments;
  editor.journal = journal;
  if (!files.isEmpty()) {
    // Made absolute here, so that a later change of the current folder cannot point it at another
    // file: "a.txt" given in /data becomes "/data/a.txt", and a path that is already absolute
    // stays as it is.
    editor.script = QDir::current().absoluteFilePath(QFile::decodeName(files.front()));
  }
  return editor;
}

}  // namespace mobloc
