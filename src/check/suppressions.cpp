#include "check/suppressions.h"

#include "check/check_messages.h"
#include "core/code_page.h"

#include <QRegularExpression>

namespace mobloc {

namespace msg = check_messages;

namespace {

constexpr char kMark[] = "mobloc-check:";
constexpr char kDirective[] = "disable-next-line";

// What a line break count before `end` of `bytes` adds to the line number, with a CR LF
// counted once.
int BreaksIn(QByteArrayView bytes) {
  int breaks = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++breaks;
    }
  }
  return breaks;
}

// `comment` is a comment line (it starts with "/"); a directive has nothing but slashes and
// blanks before its mark.
void Read(QByteArrayView comment, int fileLine, Suppressions& found) {
  QString text = DecodeCp932(comment).trimmed();
  const qsizetype reason = text.indexOf(QLatin1String(" --"));
  if (reason >= 0) {
    text.truncate(reason);
  }
  const qsizetype mark = text.indexOf(QLatin1String(kMark));
  for (qsizetype i = 0; i < mark; ++i) {
    if (text[i] != u'/' && text[i] != u' ' && text[i] != u'\t') {
      return;  // a comment that only speaks of the mark
    }
  }
  const QString rest = text.mid(mark + qsizetype(sizeof kMark) - 1).trimmed();
  if (!rest.startsWith(QLatin1String(kDirective)) ||
      (rest.size() > qsizetype(sizeof kDirective) - 1 &&
       rest[qsizetype(sizeof kDirective) - 1] != u' ' &&
       rest[qsizetype(sizeof kDirective) - 1] != u'\t')) {
    found.faults.append({fileLine, msg::DirectiveUnreadable(text)});
    return;
  }
  static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
  const QStringList names =
      rest.mid(qsizetype(sizeof kDirective) - 1).split(separators, Qt::SkipEmptyParts);
  if (names.isEmpty()) {
    found.faults.append({fileLine, msg::DirectiveWithoutKind()});
    return;
  }
  FindingKinds kinds;
  for (const QString& name : names) {
    if (const std::optional<FindingKind> kind = KindNamed(name)) {
      Add(kinds, *kind);
    } else {
      found.faults.append({fileLine, msg::DirectiveUnknownKind(name)});
    }
  }
  if (kinds.any()) {
    found.byLine[fileLine + 1] |= kinds;
  }
}

}  // namespace

Suppressions ReadSuppressions(QByteArrayView file) {
  Suppressions found;
  int line = 1;
  qsizetype counted = 0;  // the bytes before this are counted in `line`
  for (qsizetype at = file.indexOf(kMark); at >= 0; at = file.indexOf(kMark, at + 1)) {
    qsizetype start = at;
    while (start > 0 && file[start - 1] != '\n' && file[start - 1] != '\r') {
      --start;
    }
    qsizetype end = at;
    while (end < file.size() && file[end] != '\n' && file[end] != '\r') {
      ++end;
    }
    line += BreaksIn(file.sliced(counted, start - counted));
    counted = start;
    if (file[start] == '/') {
      Read(file.sliced(start, end - start), line, found);
    }
    at = end;
  }
  return found;
}

}  // namespace mobloc
