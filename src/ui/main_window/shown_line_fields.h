#pragma once

#include <QList>

#include <array>

namespace mobloc {

// The fields that an update composes into a line, in the order a refusal names them (the order
// of the form). The type word is none of them: its box is locked and always says "monster".
enum class LineField {
  Map,
  SpawnX,
  SpawnY,
  RangeX,
  RangeY,
  Monster,
  Count,
  Interval1,
  Interval2,
  KindFlag,
};
inline constexpr int kLineFieldCount = 10;

// Whether each field that an update composes holds a value of the line shown last. A line that
// lacks a piece fills the form only up to it, and the fields after it keep the values of the
// line shown before; such a field holds a value of this line again once the user has set it
// since the line was shown. Setting it means typing into it, picking it from its drop-down, a
// press on the map (X and Y, or the four placement fields for the map window's clear button), a
// preset button (both intervals), or leaving its box after focusing it; nothing a line shown or
// a handler writes counts.
class ShownLineFields {
 public:
  // A line was shown whose parse delivered its first `shownValues` values, in SpawnValue order:
  // the fields of those values hold this line's values, the others another line's, and no field
  // has been set or focused since.
  void LineShown(int shownValues);

  // The user set `field`.
  void Set(LineField field);
  // The box of `field` got the focus, or lost it: leaving it after focusing it since the line
  // was shown sets it.
  void Focused(LineField field);
  void Left(LineField field);

  // The fields that hold a value the line shown did not deliver and that the user has not set
  // since, in LineField order; none before any line has been shown.
  QList<LineField> Unset() const;

 private:
  struct State {
    bool fromLine = true;  // delivered by the line shown, or set since
    bool focused = false;  // its box got the focus since the line was shown
  };
  std::array<State, kLineFieldCount> m_fields{};
};

}  // namespace mobloc
