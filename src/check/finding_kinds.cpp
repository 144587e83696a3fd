/*
 * Ties each finding kind to its severity and its name by the kind's number alone, so the enum, the
 * name table and the severity boundary must change together.
 */
#include "check/finding_kinds.h"

#include <array>

namespace mobloc {

namespace {

// In the order of FindingKind.
constexpr std::array<const char*, kFindingKindCount> kNames = {
    "interrupted-save",   "encoding",        "too-many-lines",   "indented-comment",
    "missing-pieces",     "monster-part",    "monster-id",       "unknown-map",
    "unknown-monster",    "not-a-number",    "not-whole",        "negative",
    "above-limit",        "kind-flag",       "position-off-map", "trailing-space",
    "zero-count",         "extra-pieces",    "map-letter-case",  "monster-name",
    "monster-name-comma", "missing-picture", "area-off-map",     "repeated-line",
    "directive",
};

}  // namespace

Severity SeverityOf(FindingKind kind) {
  // A new error kind must be declared before TrailingSpace, the first warning, or it counts as a
  // warning.
  return kind < FindingKind::TrailingSpace ? Severity::Error : Severity::Warning;
}

QString NameOf(FindingKind kind) {
  return QString::fromLatin1(kNames[static_cast<std::size_t>(kind)]);
}

std::optional<FindingKind> KindNamed(QStringView name) {
  // The index found is the kind's number, so this undoes NameOf; letter case must match.
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (name == QLatin1String(kNames[i])) {
      return static_cast<FindingKind>(i);
    }
  }
  return std::nullopt;
}

}  // namespace mobloc
