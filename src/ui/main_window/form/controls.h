#pragma once

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace mobloc {

class ListBox;

// Typed pointers to the controls of the main window that its code works with, by role.
// BuildForm fills every one of them from the control table, which alone knows each role's
// form name (its objectName). The widgets belong to the window (Qt parent ownership), so these
// pointers stay valid for the window's life and are never deleted through here.
struct Controls {
  QGroupBox* editFrame = nullptr;   // every editing control; disabled until a script is loaded
  QGroupBox* debugPanel = nullptr;  // below the client area, out of sight until switched on

  // The field boxes, which the field check makes numbers of (SpawnForm::FieldBoxes).
  QLineEdit* spawnXBox = nullptr;
  QLineEdit* spawnYBox = nullptr;
  QLineEdit* rangeXBox = nullptr;
  QLineEdit* rangeYBox = nullptr;
  QLineEdit* countBox = nullptr;  // how many monsters the line places
  QLineEdit* interval1Box = nullptr;
  QLineEdit* interval2Box = nullptr;
  QLineEdit* kindFlagBox = nullptr;

  QLineEdit* mapNameBox = nullptr;      // the line's map name; its Change runs the map search
  QLineEdit* typeWordBox = nullptr;     // the line's type word (read-only)
  QLineEdit* monsterIdBox = nullptr;    // the line's monster ID; its Change runs the monster search
  QLineEdit* monsterPartBox = nullptr;  // the line's monster part (read-only)
  QLineEdit* pageBox = nullptr;         // the page number: the line to show
  QLineEdit* maxXBox = nullptr;         // the selected map's MaxX (read-only)
  QLineEdit* maxYBox = nullptr;         // the selected map's MaxY (read-only)

  QComboBox* mapCombo = nullptr;          // the maps by display name
  QComboBox* monsterNameCombo = nullptr;  // the monsters by name
  QComboBox* monsterIdCombo = nullptr;    // the monsters by ID

  ListBox* lineList = nullptr;         // one entry per stored line, numbered from 1
  ListBox* mapList = nullptr;          // the maps' script names
  ListBox* monsterNameList = nullptr;  // the monsters' names
  ListBox* monsterIdList = nullptr;    // the monsters' IDs
  ListBox* pictureList = nullptr;      // the maps' picture files

  // The interval presets.
  QPushButton* oneMinuteButton = nullptr;
  QPushButton* fiveMinutesButton = nullptr;
  QPushButton* tenMinutesButton = nullptr;
  QPushButton* thirtyMinutesButton = nullptr;
  QPushButton* oneHourButton = nullptr;
  QPushButton* respawnNowButton = nullptr;  // both intervals 0

  QPushButton* updateButton = nullptr;
  QPushButton* newPlacementButton = nullptr;  // in the page box's place while the switch is on
  QPushButton* previousLineButton = nullptr;
  QPushButton* nextLineButton = nullptr;

  QLabel* storedLineLabel = nullptr;     // the shown line as it is stored
  QLabel* mapSearchLabel = nullptr;      // the result of the map search
  QLabel* monsterSearchLabel = nullptr;  // the result of the monster search

  // Enabling a menu goes through the QMenu: its items are inert, shortcuts included, while it
  // is disabled.
  QMenu* editMenu = nullptr;
  QAction* openAction = nullptr;
  QAction* saveAction = nullptr;
  QAction* saveAsAction = nullptr;
  QAction* quitAction = nullptr;
  QAction* updateAction = nullptr;
  QAction* nextLineAction = nullptr;
  QAction* previousLineAction = nullptr;
  QAction* mapSwitchAction = nullptr;
  QAction* newPlacementSwitchAction = nullptr;
  QAction* checkScriptAction = nullptr;  // opens the script check window
  QAction* debugSwitchAction = nullptr;
  QAction* spawnAreasSwitchAction = nullptr;  // the map window's overlay of spawn areas
  QAction* keepCommentsAction = nullptr;      // checked: saves keep the file's layout
};

}  // namespace mobloc
