/*
 * Turns findings into bytes as GNU-style lines, as one JSON object per line, or as a SARIF log.
 * The SARIF pieces fit together only in the order Begin, Script for each script, End: Begin leaves
 * arrays and objects open that End closes, and whether a comma is due is remembered from one
 * Script call to the next. The two line formats need no such frame.
 */
#include "app/finding_output.h"

#include "app/command_line_texts.h"
#include "check/check_messages.h"

#include <QDir>

#include <charconv>

namespace mobloc {

namespace {

void AppendNumber(QByteArray& out, int value) {
  // The longest int, -2147483648, takes 11 characters, so the digits fit. to_chars writes no
  // terminator, hence the length from its end pointer.
  char digits[16];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, written.ptr - digits);
}

// A JSON string of UTF-8 text.
void AppendJsonString(QByteArray& out, const QByteArray& text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static const char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

const char* SeverityWord(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

// The SARIF location of a script: a relative URI reference for a relative name, a file URI for
// an absolute one, every byte outside the unreserved characters and "/" percent-encoded.
QByteArray ScriptUri(const QByteArray& script) {
  // A colon is encoded too, so the relative name a:b becomes a%3Ab and cannot be taken for a URI
  // with a scheme.
  const QByteArray encoded = script.toPercentEncoding("/");
  return script.startsWith('/') ? "file://" + encoded : encoded;
}

QByteArray GnuLines(const QByteArray& shown, const QList<Finding>& findings) {
  QByteArray out;
  out.reserve(findings.size() * (shown.size() + 96));
  for (const Finding& finding : findings) {
    out += shown;
    out += ':';
    AppendNumber(out, finding.fileLine);
    out += ": ";
    out += SeverityWord(finding.severity);
    out += ": ";
    out += finding.message.toUtf8();
    out += '\n';
  }
  return out;
}

QByteArray JsonLines(const QByteArray& shown, const QList<Finding>& findings) {
  QByteArray out;
  out.reserve(findings.size() * (shown.size() + 160));
  for (const Finding& finding : findings) {
    out += "{\"file\":";
    // Escapes already in `shown` are escaped again for JSON: a byte shown as \xFF is written
    // \\xFF, and a reader gets \xFF back.
    AppendJsonString(out, shown);
    out += ",\"line\":";
    AppendNumber(out, finding.fileLine);
    out += ",\"number\":";
    AppendNumber(out, finding.number);
    out += ",\"severity\":\"";
    out += SeverityWord(finding.severity);
    out += "\",\"kind\":\"";
    out += NameOf(finding.kind).toLatin1();
    out += "\",\"message\":";
    AppendJsonString(out, finding.message.toUtf8());
    out += "}\n";
  }
  return out;
}

}  // namespace

QByteArray FindingOutput::Begin() const {
  if (m_format != CheckFormat::Sarif) {
    return {};
  }
  QByteArray out =
      "{\"$schema\":\"https://json.schemastore.org/sarif-2.1.0.json\",\"version\":\"2.1.0\","
      "\"runs\":[{\"tool\":{\"driver\":{\"name\":\"mobloc\",\"version\":\"" MOBLOC_VERSION
      "\",\"rules\":[";
  // The rules go out in enumerator order, because Script gives a finding's kind as its ruleIndex
  // into this array.
  for (int k = 0; k < kFindingKindCount; ++k) {
    const auto kind = static_cast<FindingKind>(k);
    out += k == 0 ? "{\"id\":\"" : ",{\"id\":\"";
    out += NameOf(kind).toLatin1();
    out += "\",\"shortDescription\":{\"text\":";
    AppendJsonString(out, check_messages::DescriptionOf(kind).toUtf8());
    out += "},\"defaultConfiguration\":{\"level\":\"";
    out += SeverityWord(SeverityOf(kind));
    out += "\"}}";
  }
  out += "]}},\"results\":[";
  return out;
}

QByteArray FindingOutput::Script(const QByteArray& script, const QList<Finding>& findings) {
  const QByteArray shown = ShownName(script);
  if (m_format == CheckFormat::Gnu) {
    return GnuLines(shown, findings);
  }
  if (m_format == CheckFormat::Json) {
    return JsonLines(shown, findings);
  }
  // Built from the name as given, not from `shown`, whose escapes would name a different file.
  const QByteArray uri = ScriptUri(script);
  QByteArray out;
  out.reserve(findings.size() * (uri.size() + 240));
  for (const Finding& finding : findings) {
    out += m_anyResult ? ",{\"ruleId\":\"" : "{\"ruleId\":\"";
    m_anyResult = true;
    out += NameOf(finding.kind).toLatin1();
    out += "\",\"ruleIndex\":";
    AppendNumber(out, static_cast<int>(finding.kind));
    out += ",\"level\":\"";
    out += SeverityWord(finding.severity);
    out += "\",\"message\":{\"text\":";
    AppendJsonString(out, finding.message.toUtf8());
    out += "},\"locations\":[{\"physicalLocation\":{\"artifactLocation\":{\"uri\":";
    AppendJsonString(out, uri);
    out += '}';
    // SARIF lines count from 1, so a finding without a line gets a location with no region.
    if (finding.fileLine > 0) {
      out += ",\"region\":{\"startLine\":";
      AppendNumber(out, finding.fileLine);
      out += '}';
    }
    out += "}}]}";
  }
  return out;
}

// Closes, in this order, the results, the run, the list of runs and the log.
QByteArray FindingOutput::End() const {
  return m_format == CheckFormat::Sarif ? QByteArray("]}]}\n") : QByteArray();
}

}  // namespace mobloc
