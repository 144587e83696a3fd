#pragma once

#include "ui/main_window/form/controls.h"
#include "ui/main_window/form/fonts.h"
#include "ui/widgets/twips.h"

#include <QColor>
#include <QString>

#include <span>

class QMenuBar;
class QObject;
class QWidget;

namespace mobloc {

// The main window's layout as data: one row per control, transcribed from the form,
// positions and sizes in twips relative to the container's top-left corner.

enum class ControlKind { Frame, Label, TextBox, DropDown, ListBox, Button };

// The few colours the form uses. The three system colours are fixed here instead of
// being read from the desktop theme: the desktop colour is a dark blue-grey, the
// button-text and menu-text colours are black.
enum class FormColour { Default, Red, Green, Desktop, ButtonText, MenuText };
QColor ToQColor(FormColour colour);  // invalid QColor for Default

namespace flag {
inline constexpr unsigned kReadOnly = 1U << 0;      // "locked" text box
inline constexpr unsigned kHidden = 1U << 1;        // not visible at start
inline constexpr unsigned kDisabled = 1U << 2;      // not enabled at start
inline constexpr unsigned kRightAligned = 1U << 3;  // label text to the right
inline constexpr unsigned kTransparent = 1U << 4;   // label draws no background
}  // namespace flag

// Where BuildForm puts a row's control: into a member of Controls; nullptr for a control that
// the code does not work with.
using ControlRole = void (*)(Controls& ui, QObject* control);

struct ControlSpec {
  const char* name;  // objectName; array elements as "Text1(0)"
  ControlRole role;
  ControlKind kind;
  const char* parent;            // "" for the window's client area
  const char* caption;           // UTF-8; frame title, label caption, button caption, box text
  int left, top, width, height;  // twips
  int tab;                       // focus order, -1 for none
  FontFace face;                 // FontFace::Default: the toolkit's default font
  double points;
  FormColour fore, back;
  unsigned flags;
  int maxLength;  // typing limit of a text box; 0 for none
};

// Title: a QMenu on the bar. Item: a QAction in its title's menu. Separator: a line in
// its title's menu. BareTitle: an action directly on the bar, without a menu.
enum class MenuKind { Title, Item, Separator, BareTitle };

struct MenuSpec {
  const char* name;  // objectName of the QMenu (title) or QAction (item)
  ControlRole role;
  MenuKind kind;
  const char* parent;    // the title's name for Item and Separator, else ""
  const char* caption;   // UTF-8 with "&" access keys
  const char* shortcut;  // portable key sequence text, "" for none
  bool enabled, visible, checkable, checked;
};

// What assistive technology (a screen reader) is told of a control beyond its caption: the
// label beside it, which becomes its buddy and whose caption becomes its accessible name, or
// a name of its own where no label names it, and a description where the name needs one.
struct ControlNaming {
  const char* control;      // the control's form name
  const char* label;        // the form name of the label that names it, "" for none
  const char* name;         // UTF-8; the accessible name where there is no label, else ""
  const char* description;  // UTF-8; "" for none
};

// The rows, in creation order (containers before their controls).
std::span<const ControlSpec> FormControls();
std::span<const MenuSpec> FormMenus();
// One row for each control that takes the focus and has no caption of its own that names it
// (text boxes, drop-downs, lists), and for the buttons whose caption says little when read
// aloud.
std::span<const ControlNaming> FormControlNamings();

inline constexpr int kClientWidthTwips = 6750;
inline constexpr int kClientHeightTwips = 4215;
// The client height that shows the whole debug panel: its top plus its height.
inline constexpr int kClientHeightWithPanelTwips = 4230 + 1485;

// Creates every control of FormControls() as a child of `client` (the window's client
// area; the widgets are owned by their Qt parents), sets geometry, fonts, colours,
// states, the focus order and the names of FormControlNamings(), and puts each control with
// a role into its member of `ui`. A push button clicks on Return while it has the focus, as
// on Space; Return in a text box stays as it was.
void BuildForm(QWidget* client, Controls& ui);

// Creates the menus of FormMenus() on `bar` (owned by the bar) and puts each menu and item
// with a role into its member of `ui`.
void BuildMenus(QMenuBar* bar, Controls& ui);

}  // namespace mobloc
