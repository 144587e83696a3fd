#pragma once

#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace mobloc {

class ListBox;

// Typed pointers to every control of the main window, named as the form names them.
// BuildForm fills all of them; the widgets belong to the window (Qt parent ownership),
// so these pointers stay valid for the window's life and are never deleted through here.
struct Controls {
  // Frames: Frame1 the editing frame, Frame1A the debug panel below the client area,
  // Frame2 the interval presets.
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame1A = nullptr;
  QGroupBox* Frame2 = nullptr;

  // Control arrays: Text1(0)..Text1(7) are the field boxes, Label0(0)..Label0(15) the
  // captions beside them.
  std::array<QLineEdit*, 8> Text1{};
  std::array<QLabel*, 16> Label0{};

  QLineEdit* Text1M = nullptr;  // the line's map name
  QLineEdit* Text1T = nullptr;  // the line's type word (read-only)
  QLineEdit* Text1A = nullptr;  // the line's monster ID (debug panel)
  QLineEdit* Text1S = nullptr;  // the line's monster part (debug panel, read-only)
  QLineEdit* Text0 = nullptr;   // page number
  QLineEdit* Text3 = nullptr;   // unused (debug panel, read-only)
  QLineEdit* Text5 = nullptr;   // selected map's MaxX (debug panel, read-only)
  QLineEdit* Text6 = nullptr;   // selected map's MaxY (debug panel, read-only)
  QLineEdit* Text1C = nullptr;  // unused, beyond the right edge of the client area

  QComboBox* Combo1A = nullptr;   // map picker by display name
  QComboBox* Combo1B1 = nullptr;  // monster picker by name
  QComboBox* Combo1B2 = nullptr;  // monster picker by ID

  ListBox* List1 = nullptr;    // line list
  ListBox* List1A = nullptr;   // map script names (debug panel)
  ListBox* List1B1 = nullptr;  // monster names (debug panel)
  ListBox* List1B2 = nullptr;  // monster IDs (debug panel)
  ListBox* List1P = nullptr;   // map picture files (debug panel)

  // Command1..Command5 the interval presets, Command6 update, Command7 new placement,
  // Command8 "<<", Command9 ">>", Command10 immediate respawn.
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command9 = nullptr;
  QPushButton* Command10 = nullptr;

  QLabel* Label1NA = nullptr;  // the raw stored line
  QLabel* Label1A = nullptr;   // result of the map search (debug panel)
  QLabel* Label1B = nullptr;   // result of the monster search (debug panel)

  // The menu bar. Enabling a title (munFile, mnuEdit, mnuFpro) goes through the QMenu;
  // its items are inert, shortcuts included, while it is disabled.
  QMenu* munFile = nullptr;
  QMenu* mnuEdit = nullptr;
  QMenu* mnuFpro = nullptr;
  QAction* munFileOpen = nullptr;
  QAction* MunFileSave = nullptr;
  QAction* mnuRWite = nullptr;
  QAction* MunFileQuit = nullptr;
  QAction* mnuRenw = nullptr;
  QAction* mnuUp = nullptr;
  QAction* mnuDown = nullptr;
  QAction* mnuMap = nullptr;
  QAction* mnuMobIns = nullptr;
  QAction* mnuDebug = nullptr;
  QAction* mnuDrop = nullptr;  // a title without items, directly on the menu bar
};

}  // namespace mobloc
