/*
 * Tracks which form fields still hold a value from an earlier line: LineShown rewrites the flags
 * of every field from the number of values parsed, Set and Left raise fromLine afterwards, and
 * Unset collects the fields where it is still false.
 */
#include "ui/main_window/shown_line_fields.h"

#include "script/spawn_fields.h"

#include <cstddef>

namespace mobloc {

namespace {

// The value of the parse that fills each field, in LineField order.
constexpr std::array<SpawnValue, kLineFieldCount> kValueOf = {
    SpawnValue::MapName,    SpawnValue::SpawnX,         SpawnValue::SpawnY,
    SpawnValue::RangeX,     SpawnValue::RangeY,         SpawnValue::MonsterId,
    SpawnValue::PlaceCount, SpawnValue::SpawnInterval1, SpawnValue::SpawnInterval2,
    SpawnValue::KindFlag,
};

std::size_t IndexOf(LineField field) {
  return static_cast<std::size_t>(field);
}

}  // namespace

void ShownLineFields::LineShown(int shownValues) {
  for (std::size_t i = 0; i < m_fields.size(); ++i) {
    // With shownValues 3, a field whose SpawnValue is 2 counts as delivered and one whose
    // SpawnValue is 3 does not; the new State also forgets an earlier focus.
    m_fields[i] = State{static_cast<int>(kValueOf[i]) < shownValues, false};
  }
}

void ShownLineFields::Set(LineField field) {
  m_fields[IndexOf(field)].fromLine = true;
}

void ShownLineFields::Focused(LineField field) {
  m_fields[IndexOf(field)].focused = true;
}

void ShownLineFields::Left(LineField field) {
  if (m_fields[IndexOf(field)].focused) {
    Set(field);
  }
}

QList<LineField> ShownLineFields::Unset() const {
  QList<LineField> unset;
  for (std::size_t i = 0; i < m_fields.size(); ++i) {
    if (!m_fields[i].fromLine) {
      unset.append(static_cast<LineField>(i));
    }
  }
  return unset;
}

}  // namespace mobloc
