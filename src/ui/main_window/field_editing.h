#pragma once

#include "ui/main_window/field_focus_filter.h"

#include <QObject>

#include <functional>

namespace mobloc {

class ScriptStore;
struct Controls;

// Field editing: the field checks of the eight field boxes, the interval presets, the update
// command and the new-placement switch.
class FieldEditing : public QObject {
 public:
  using TakesFocus = FieldFocusFilter::TakesFocus;

  // Connects the editing controls of `ui`. The update command writes its line into `store`,
  // which must outlive the field editing, and then runs `lineStored`.
  FieldEditing(const Controls& ui, ScriptStore& store, TakesFocus takesFocus,
               std::function<void()> lineStored);

 private:
  // GotFocus of field box `index` (its position in Controls::FieldBoxes): selects the box's
  // whole text.
  void OnFieldGotFocus(int index);
  // LostFocus of field box `index`: the field check. Clamps the count, the two intervals and
  // the kind flag to their upper limits, then makes the box a number ("0" for an empty or
  // non-numeric text) and trims its spaces.
  void OnFieldLostFocus(int index);
  // "更新", its button and its menu item: rebuilds the monster part from the boxes and the
  // selected monster, enables saving, and stores the composed line in the slot of the page
  // number when that is a number whose slot lies within 0..9999.
  void OnUpdate();
  // The new-placement switch; `checkedNow` is the mark Qt has already flipped.
  void OnNewPlacementSwitch(bool checkedNow);

  const Controls& m_ui;
  ScriptStore& m_store;
  std::function<void()> m_lineStored;
};

}  // namespace mobloc
