// The check's own options on the command line.

#include "app/check_command.h"
#include "app/command_line_texts.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>

namespace mobloc {

namespace {

// Prints the reason and nothing more; each caller still has to return false or Refused itself for
// the option to count as refused.
void Refuse(const QString& text) {
  const QByteArray line = QByteArrayLiteral("mobloc: ") + text.toUtf8() + '\n';
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  std::fflush(stderr);
}

// Matches the value exactly, so "JSON" is refused. A refused value leaves run.format as it was.
bool SetFormat(const QByteArray& value, CheckRun& run) {
  if (value == "gnu") {
    run.format = CheckFormat::Gnu;
  } else if (value == "json") {
    run.format = CheckFormat::Json;
  } else if (value == "sarif") {
    run.format = CheckFormat::Sarif;
  } else {
    Refuse(CommandLineText(
               QT_TRANSLATE_NOOP("CommandLine", "--format takes gnu, json or sarif, not %1"))
               .arg(QString::fromUtf8(ShownName(value))));
    return false;
  }
  return true;
}

// Splits at commas and looks each name up without the spaces around it, so "--disable=A, B" given
// as one quoted argument works. Names ahead of an unknown one are already in run.disabled when
// this returns false, so the caller must drop the run then.
bool AddDisabled(const QByteArray& value, CheckRun& run) {
  for (const QByteArray& name : value.split(',')) {
    const std::optional<FindingKind> kind = KindNamed(QString::fromUtf8(name.trimmed()));
    if (!kind) {
      Refuse(CommandLineText(
                 QT_TRANSLATE_NOOP("CommandLine",
                                   "--disable: no kind of finding is called %1 (the README "
                                   "lists them)"))
                 .arg(QString::fromUtf8(ShownName(name))));
      return false;
    }
    Add(run.disabled, *kind);
  }
  return true;
}

}  // namespace

// Moves i only after the name is known to be one of the three that take a value. On Other, both i
// and run are unchanged, and the caller can go on to try the argument as something else.
CheckOptionTaken TakeCheckOption(int argc, char* argv[], int& i, CheckRun& run) {
  const QByteArray argument(argv[i]);
  if (argument == "--warnings-as-errors") {
    run.warningsAsErrors = true;
    return CheckOptionTaken::Taken;
  }
  // Cut at the first "=" only: "--tables=a=b" gives the name "--tables" and the value "a=b".
  const qsizetype equals = argument.indexOf('=');
  const QByteArray name = equals < 0 ? argument : argument.left(equals);
  if (name != "--format" && name != "--tables" && name != "--disable") {
    return CheckOptionTaken::Other;
  }
  QByteArray value;
  if (equals >= 0) {
    value = argument.mid(equals + 1);
  } else if (i + 1 < argc) {
    // Stepping i keeps the caller's loop from reading the value again as a script name.
    value = argv[++i];
  } else {
    Refuse(CommandLineText(QT_TRANSLATE_NOOP("CommandLine", "%1 needs a value"))
               .arg(QString::fromLatin1(name)));
    return CheckOptionTaken::Refused;
  }
  bool taken = true;
  if (name == "--format") {
    taken = SetFormat(value, run);
  } else if (name == "--tables") {
    run.tablesFolder = QFile::decodeName(value);
    // An empty tablesFolder means the current folder to RunCheck, so "--tables=" would otherwise
    // pass without a word as if the option had not been given.
    if (run.tablesFolder.isEmpty()) {
      Refuse(CommandLineText(QT_TRANSLATE_NOOP("CommandLine", "--tables needs a folder")));
      taken = false;
    }
  } else {
    taken = AddDisabled(value, run);
  }
  return taken ? CheckOptionTaken::Taken : CheckOptionTaken::Refused;
}

}  // namespace mobloc
