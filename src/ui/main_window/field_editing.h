#pragma once

#include "ui/main_window/form/spawn_binding.h"
#include "ui/main_window/shown_line_fields.h"

#include <QObject>

#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mobloc {

class Dialogs;
class ListBox;
class ScriptDocument;

// Field editing: the field checks of the eight field boxes, the interval presets, the update
// command and the new-placement switch.
//
// The update refuses to store a line while a field it composes still holds a value of another
// line than the one shown (a line that lacks a piece fills the form only up to it) and the user
// has not set that field since the line was shown (ShownLineFields), and while the monster's
// name holds a comma. A refused update changes nothing and says why.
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
    // The drop-downs that set the map and the monster when the user picks from them.
    QComboBox* mapCombo = nullptr;
    QComboBox* monsterNameCombo = nullptr;
    QComboBox* monsterIdCombo = nullptr;
  };

  // Connects the controls of `ui`, which belong to `window`, the parent of its messages. The
  // update command writes its line into `document`, which, like `dialogs`, must outlive the
  // field editing.
  FieldEditing(const Ui& ui, Dialogs& dialogs, QWidget* window, ScriptDocument& document);

  // A line has been shown, its first `shownValues` values written into the form
  // (Navigation::lineShown).
  void OnLineShown(int shownValues);
  // The user set `box`, one of the field boxes, from outside the form: a press on the map.
  void OnSetFromMap(const QLineEdit* box);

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
  // False, after telling the user, when the update would store a line with another line's
  // values or with a monster name that breaks it; true when it stores nothing anyway.
  bool MayStoreLine();
  // The field box `box` shows, if it is one of the eight.
  std::optional<LineField> FieldOfBox(const QLineEdit* box) const;
  // The control beside the label that names `field`: its box, or for the map and the monster
  // their drop-downs (the map's and the monster name's).
  const QWidget* LabelledControl(LineField field) const;
  // The new-placement switch; `checkedNow` is the mark Qt has already flipped.
  void OnNewPlacementSwitch(bool checkedNow);

  const Ui m_ui;
  Dialogs& m_dialogs;
  QWidget* m_window;
  ScriptDocument& m_document;
  ShownLineFields m_fields;
};

}  // namespace mobloc
