#pragma once

#include "ui/main_window/form/spawn_binding.h"

#include <QObject>

class QAction;
class QLineEdit;
class QPushButton;

namespace mobloc {

class LineHistory;
class ListBox;

// Field editing: the field checks of the eight field boxes, the interval presets, the update
// command and the new-placement switch.
class FieldEditing : public QObject {
  Q_OBJECT

 public:
  // The controls field editing works with.
  struct Ui {
    SpawnForm form;                // the field boxes and what the update joins
    QLineEdit* pageBox = nullptr;  // the slot the update writes
    ListBox* mapList = nullptr;    // the map the update writes
    QPushButton* oneMinuteButton = nullptr;
    QPushButton* fiveMinutesButton = nullptr;
    QPushButton* tenMinutesButton = nullptr;
    QPushButton* thirtyMinutesButton = nullptr;
    QPushButton* oneHourButton = nullptr;
    QPushButton* respawnNowButton = nullptr;
    QPushButton* updateButton = nullptr;
    QAction* updateAction = nullptr;
    QAction* newPlacementSwitchAction = nullptr;
    QPushButton* newPlacementButton = nullptr;  // shown in the page box's place by the switch
  };

  // Connects the controls of `ui`. The update command stores its line as a step of `history`,
  // which must outlive the field editing.
  FieldEditing(const Ui& ui, LineHistory& history, QObject* parent);

 signals:
  // The update command runs: it has rebuilt the monster part and is about to store the line
  // (which it may not, for a page number that names no slot).
  void updating();

 private:
  // GotFocus of field box `index` (its position in SpawnForm::FieldBoxes): selects the box's
  // whole text.
  void OnFieldGotFocus(int index);
  // LostFocus of field box `index`: the field check. Clamps the count, the two intervals and
  // the kind flag to their upper limits, then makes the box a number ("0" for an empty or
  // non-numeric text) and trims its spaces.
  void OnFieldLostFocus(int index);
  // "更新", its button and its menu item: rebuilds the monster part from the boxes and the
  // selected monster, and stores the composed line in the slot of the page number when that is
  // a number whose slot lies within 0..9999.
  void OnUpdate();
  // The new-placement switch; `checkedNow` is the mark Qt has already flipped.
  void OnNewPlacementSwitch(bool checkedNow);

  const Ui m_ui;
  LineHistory& m_history;
};

}  // namespace mobloc
