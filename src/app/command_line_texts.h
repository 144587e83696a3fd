#pragma once

#include <QByteArray>
#include <QString>

namespace mobloc {

// The command line's own texts (its help, its refusals, the check's summary and its reports of
// files it cannot read) in the user's language: Japanese when the system locale's languages
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) name Japanese before English, English otherwise. The
// sources are English, marked with QT_TRANSLATE_NOOP in the context "CommandLine" (the run-time
// errors' descriptions in the context "RuntimeError"), so that lupdate finds them; the Japanese
// translation is built into the program. The check's findings are Japanese whatever the locale.
// Needs no application object.

// `source` in the user's language; `source` itself where it has no translation.
QString CommandLineText(const char* context, const char* source);
inline QString CommandLineText(const char* source) {
  return CommandLineText("CommandLine", source);
}

// The standard description of a run-time error number, in the user's language.
QString ErrorDescription(int number);

// A file name or a path as the command line prints it, in UTF-8: bytes that are no UTF-8 as
// \xHH, control and invisible format characters as \xHH or \u{HHHH}, so that a name can neither
// drive the terminal nor break a line of the output into two.
QByteArray ShownName(const QByteArray& name);

}  // namespace mobloc
