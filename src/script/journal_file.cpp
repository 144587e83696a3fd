/*
 * Converts a journal between its content and its bytes: a fixed first line, the script, the base,
 * the number of lines, one record per changed line, and an end line with a checksum of all bytes
 * before it. JournalIntact tests only the checksum and ReadJournal only the structure, so a caller
 * can run them side by side; ParseJournal does both in turn.
 */
#include "script/journal_file.h"

#include "core/content_digest.h"
#include "core/in_stretches.h"

#include <QUrl>

#include <algorithm>
#include <limits>
#include <vector>

namespace mobloc {

namespace {

constexpr char kFirstLine[] = "mobloc journal 1";

// Keeps each text on one line of the journal, where a raw line break would split its record. Going
// byte by byte is enough, since no byte of a multi-byte UTF-8 character equals a backslash, LF or
// CR.
QByteArray Escaped(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  if (!utf8.contains('\\') && !utf8.contains('\n') && !utf8.contains('\r')) {
    return utf8;  // the rule: nothing to escape
  }
  QByteArray out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<QString> Unescaped(QByteArrayView escaped) {
  if (!escaped.contains('\\')) {
    return QString::fromUtf8(escaped);  // the rule: nothing escaped
  }
  QByteArray utf8;
  utf8.reserve(escaped.size());
  for (qsizetype i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      utf8 += escaped[i];
      continue;
    }
    // Steps on to the character after the backslash. A backslash at the very end has none, and
    // like an unknown escape it makes the text unsound.
    if (++i == escaped.size()) {
      return std::nullopt;
    }
    switch (escaped[i]) {
      case '\\':
        utf8 += '\\';
        break;
      case 'n':
        utf8 += '\n';
        break;
      case 'r':
        utf8 += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return QString::fromUtf8(utf8);
}

// The rest of `line` after `word` and a space; nothing when it does not start so.
std::optional<QByteArrayView> After(QByteArrayView line, QByteArrayView word) {
  // The size test also keeps the index of the space in range. A line that ends right after the
  // space gives an empty view, not nothing.
  if (line.size() <= word.size() || !line.startsWith(word) || line[word.size()] != ' ') {
    return std::nullopt;
  }
  return line.sliced(word.size() + 1);
}

// The views point into the text, which must outlive them. A break at the end would yield one more,
// empty line.
QList<QByteArrayView> LinesOf(QByteArrayView text) {
  QList<QByteArrayView> lines;
  qsizetype start = 0;
  for (qsizetype end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', start)) {
    lines.append(text.sliced(start, end - start));
    start = end + 1;
  }
  lines.append(text.sliced(start));
  return lines;
}

std::optional<qint64> Number(QByteArrayView text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  if (!ok || value < 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

QByteArray JournalBytes(const JournalContent& content) {
  QByteArray out;
  out += kFirstLine;
  out += '\n';
  // Percent-encoding turns spaces and line breaks in the path into plain characters, so the path
  // stays on its line; slashes are kept as they are.
  out += "script " + QUrl::toPercentEncoding(content.script, "/") + '\n';
  out += "base " + QByteArray::number(content.baseSize) + ' ' + content.baseDigest + '\n';
  out += "lines " + QByteArray::number(content.lines.size()) + '\n';
  for (const ScriptDocument::LineText& line : content.lines) {
    out += QByteArray::number(line.index);
    out += ' ';
    out += Escaped(line.text);
    out += '\n';
  }
  // The sum is taken before the end line is appended, so it covers all up to and including the
  // break before that line.
  out += "end " + QuickSum(out) + '\n';
  return out;
}

namespace {

// Where the last line, the digest's, begins; -1 when the bytes do not end in a line break.
qsizetype DigestLineStart(QByteArrayView bytes) {
  if (!bytes.endsWith('\n')) {
    return -1;
  }
  // The final break is left out of the search, or it would be found itself. With a single line the
  // search gives -1 and the result is 0, which callers refuse as having nothing before the end
  // line.
  return bytes.first(bytes.size() - 1).lastIndexOf('\n') + 1;
}

}  // namespace

bool JournalIntact(QByteArrayView bytes) {
  const qsizetype endLine = DigestLineStart(bytes);
  if (endLine <= 0) {
    return false;
  }
  const std::optional<QByteArrayView> digest = After(bytes.sliced(endLine).chopped(1), "end");
  return digest && *digest == QuickSum(bytes.first(endLine));
}

std::optional<JournalContent> ParseJournal(QByteArrayView bytes) {
  if (!JournalIntact(bytes)) {
    return std::nullopt;
  }
  return ReadJournal(bytes);
}

std::optional<JournalContent> ReadJournal(QByteArrayView bytes) {
  const qsizetype endLine = DigestLineStart(bytes);
  if (endLine <= 0) {
    return std::nullopt;
  }
  // The break before the end line is cut off too, or an empty line would upset the count: two
  // changed lines give six lines here, and 6 - 4 matches the stored 2.
  const QList<QByteArrayView> lines = LinesOf(bytes.first(endLine - 1));
  if (lines.size() < 4 || lines[0] != kFirstLine) {
    return std::nullopt;
  }
  JournalContent content;
  const std::optional<QByteArrayView> script = After(lines[1], "script");
  const std::optional<QByteArrayView> base = After(lines[2], "base");
  const std::optional<QByteArrayView> count = After(lines[3], "lines");
  if (!script || !base || !count) {
    return std::nullopt;
  }
  content.script = QUrl::fromPercentEncoding(script->toByteArray());
  const qsizetype space = base->indexOf(' ');
  // A missing space gives -1, raised to 0 so that the view stays valid; the empty view is then no
  // number.
  const std::optional<qint64> baseSize = Number(base->first(qMax<qsizetype>(space, 0)));
  const std::optional<qint64> lineCount = Number(*count);
  if (space < 0 || !baseSize || !lineCount || *lineCount != lines.size() - 4) {
    return std::nullopt;
  }
  content.baseSize = *baseSize;
  content.baseDigest = base->sliced(space + 1).toByteArray();
  // The lines in stretches, at the same time on the worker threads; each stretch says whether
  // all of its lines were sound.
  const int changed = static_cast<int>(lines.size() - 4);
  // Sized before the threads start, so that each stretch only assigns its own elements and the
  // list never grows under them.
  content.lines.resize(changed);
  constexpr int kLinesPerThread = 2000;
  constexpr int kMostThreads = 4;
  const std::vector<bool> sound =
      InStretches<bool>(changed, kLinesPerThread, kMostThreads, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
          const QByteArrayView line = lines[i + 4];
          const qsizetype gap = line.indexOf(' ');
          const std::optional<qint64> index = Number(line.first(qMax<qsizetype>(gap, 0)));
          std::optional<QString> text = gap < 0 ? std::nullopt : Unescaped(line.sliced(gap + 1));
          // A record of 12, a space and abc sets slot 12 to abc; with nothing after the space the
          // text is empty, and without the space the record is unsound. The upper bound keeps the
          // cast to int exact.
          if (gap <= 0 || !index || *index > std::numeric_limits<int>::max() || !text) {
            return false;
          }
          content.lines[i] = {static_cast<int>(*index), std::move(*text)};
        }
        return true;
      });
  if (std::find(sound.begin(), sound.end(), false) != sound.end()) {
    return std::nullopt;
  }
  return content;
}

}  // namespace mobloc
