// The main window's controls and menus, one row each, in the order of the form's tables, and
// the names that assistive technology reads for them. The only place that ties a role of the
// code (a member of Controls) to a form name.

#include "ui/main_window/form/form_layout.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <array>
#include <type_traits>

namespace mobloc {

namespace {

using C = Controls;

// A row's role: puts its control into `member`. A control of another kind than the member's
// means a wrong table, and stops the program as the window is built.
template <auto member>
void As(Controls& ui, QObject* control) {
  using Pointer = std::remove_reference_t<decltype(ui.*member)>;
  // The expression ui.*member is an lvalue, so its decltype is a reference, which is stripped to
  // get the pointer type the cast needs. The cast tests the object's real class at run time: a
  // subclass of the member's class passes, while a QLabel offered to a QLineEdit member gives
  // null.
  auto* typed = qobject_cast<Pointer>(control);
  // Without this check a wrong row would leave the member null, and the mistake would show only
  // later, at the first use of that pointer.
  if (typed == nullptr) {
    // The message can name the control because BuildForm and BuildMenus both set the objectName
    // before they call the role. Calling the role earlier would print an empty name.
    qFatal("main window form: %s is of another kind than its role",
           qPrintable(control->objectName()));
  }
  // Nothing checks for duplicates: if two rows had the same role, the later row's control would
  // replace the earlier one. A member that no row names keeps its nullptr, and BuildForm itself
  // uses storedLineLabel and the four debug panel lists right after the rows are done.
  ui.*member = typed;
}

using K = ControlKind;
// Rows with N give 0 points, since FormFont returns the application's font at its own size and
// does not look at the number.
constexpr FontFace N = FontFace::Default;
// G rows use fractional sizes, 11.25 for labels and 9.75 for text boxes, which is why the size
// column is a double and FormFont sets it with setPointSizeF.
constexpr FontFace G = FontFace::G;
// Differs from G in FormFont by the family and by leaving the fixed pitch unset, so digits in
// these controls need not line up in columns.
constexpr FontFace PG = FontFace::PG;
// Used by the Label0(14) row alone. It is the one face for which FormFont hints at a serif font.
constexpr FontFace PM = FontFace::PM;
// ToQColor turns this into an invalid QColor. With D in both columns ApplyColours returns before
// it touches the palette, so the control keeps its inherited colours; with D in one column, only
// the other colour is written.
constexpr FormColour D = FormColour::Default;
// Pure red, 255, 0, 0. As a fore colour it goes to the palette's Text role for a text box but to
// WindowText for a label.
constexpr FormColour Red = FormColour::Red;
// Pure green, 0, 255, 0, and not the darker shade that the same word means in some colour lists.
constexpr FormColour Green = FormColour::Green;
// Stands in the back column of text boxes and of the line list, where ApplyColours writes it to
// the Base role, the one these widgets paint behind their text.
constexpr FormColour Desk = FormColour::Desktop;
// Named for text but used here as a background: Label1NA shows red letters on this black. A label
// does not paint its Window colour by itself, so ApplyColours also switches on its autofill.
constexpr FormColour BtnText = FormColour::ButtonText;
// Gives the same black as BtnText, because ToQColor handles both in one case. Changing one of the
// two shades means splitting that case first.
constexpr FormColour MenuText = FormColour::MenuText;
// Zero has no bit set, so every flag test in CreateControl, ApplyColours and ApplySpec fails and
// the control starts visible, enabled and, for a box, editable.
constexpr unsigned None = 0;
// Read for text boxes only. It stops typing, not code: setText still works on such a box, and the
// box keeps its place in the Tab order.
constexpr unsigned Locked = flag::kReadOnly;
// Command7 needs this because it shares its place with the page box: it spans 180 to 2985 twips
// from the left, and Text0, at 1500 to 2085 in the same row, lies wholly inside that. Code that
// shows one of them has to hide the other.
constexpr unsigned Hidden = flag::kHidden;
// Set on Frame1 alone, yet it reaches further: Qt disables the children of a disabled widget, so
// everything in the frame, the nested Frame2 included, is off until the frame is enabled, and then
// comes back together.
constexpr unsigned Off = flag::kDisabled;
// Read for labels only. It lets captions of different lengths end next to their boxes: a field
// label runs from 30 to 30 + 2265 = 2295 twips, and its box begins at 2370, which leaves a gap of
// 75.
constexpr unsigned Right = flag::kRightAligned;
// Matters where a label also has a back colour: it keeps ApplyColours from switching on the
// autofill. The flags are separate bits, so Right | Clear is 8 + 16 = 24 and both tests still
// succeed.
constexpr unsigned Clear = flag::kTransparent;

// clang-format off
constexpr std::array kControls = std::to_array<ControlSpec>({
  // name         role                               kind        parent    caption                           left  top   width height tab  font      fore   back     flags          max
  // On the window.
  {"Frame1",      As<&C::editFrame>,                 K::Frame,   "",       "モンスター配置スクリプト編集項目",   0,    0, 6765, 4215, 11, G,  9,     D,     D,       Off,           0},
  {"Frame1A",     As<&C::debugPanel>,                K::Frame,   "",       "Frame1A",                          0, 4230, 6735, 1485, 13, N,  0,     D,     D,       None,          0},
  {"Text1C",      nullptr,                           K::TextBox, "",       "",                              6900,  420,  465,  255, 47, N,  0,     D,     D,       None,          0},

  // Inside Frame1: the map row.
  {"Label0(0)",   nullptr,                           K::Label,   "Frame1", "配置場所",                          30,  420, 1485,  255, 16, G,  11.25, D,     D,       Right,         0},
  {"Combo1A",     As<&C::mapCombo>,                  K::DropDown,"Frame1", "",                              1590,  240, 4185,  315,  0, PG, 9.75,  D,     D,       None,          0},
  {"Text1M",      As<&C::mapNameBox>,                K::TextBox, "Frame1", "",                              1590,  570, 4185,  315, 45, G,  9.75,  Red,   Desk,    None,          0},
  // The field column.
  {"Label0(1)",   nullptr,                           K::Label,   "Frame1", "出現位置(Ｘ座標)",                   30,  960, 2265,  255, 17, G,  11.25, D,     D,       Right,         0},
  {"Text1(0)",    As<&C::spawnXBox>,                 K::TextBox, "Frame1", "",                              2370,  900,  465,  315,  1, G,  9.75,  D,     D,       None,          3},
  {"Label0(2)",   nullptr,                           K::Label,   "Frame1", "出現位置(Ｙ座標)",                   30, 1290, 2265,  255, 18, G,  11.25, D,     D,       Right,         0},
  {"Text1(1)",    As<&C::spawnYBox>,                 K::TextBox, "Frame1", "",                              2370, 1230,  465,  315,  2, G,  9.75,  D,     D,       None,          3},
  {"Label0(3)",   nullptr,                           K::Label,   "Frame1", "Ｘからの出現範囲",                   30, 1620, 2265,  255, 19, G,  11.25, D,     D,       Right,         0},
  {"Text1(2)",    As<&C::rangeXBox>,                 K::TextBox, "Frame1", "",                              2370, 1560,  465,  315,  3, G,  9.75,  D,     D,       None,          3},
  {"Label0(12)",  nullptr,                           K::Label,   "Frame1", "←X軸幅",                         2850, 1620, 1095,  255, 33, G,  11.25, D,     D,       None,          0},
  {"Label0(4)",   nullptr,                           K::Label,   "Frame1", "Ｙからの出現範囲",                   30, 1950, 2265,  255, 20, G,  11.25, D,     D,       Right,         0},
  {"Text1(3)",    As<&C::rangeYBox>,                 K::TextBox, "Frame1", "",                              2370, 1890,  465,  315,  4, G,  9.75,  D,     D,       None,          3},
  {"Label0(13)",  nullptr,                           K::Label,   "Frame1", "←Y軸幅",                         2850, 1950, 1155,  255, 34, G,  11.25, D,     D,       None,          0},
  {"Label0(5)",   nullptr,                           K::Label,   "Frame1", "タイプ(固定)",                       30, 2280, 2265,  255, 21, G,  11.25, D,     D,       Right,         0},
  {"Text1T",      As<&C::typeWordBox>,               K::TextBox, "Frame1", "",                              2370, 2220, 2415,  315, 12, G,  9.75,  Red,   Desk,    Locked,        0},
  {"Label0(6)",   nullptr,                           K::Label,   "Frame1", "配置モンスター名",                   30, 2610, 2265,  255, 22, G,  11.25, D,     D,       Right,         0},
  {"Combo1B1",    As<&C::monsterNameCombo>,          K::DropDown,"Frame1", "",                              2370, 2550, 2295,  315,  5, PG, 9.75,  D,     D,       None,          0},
  {"Label0(7)",   nullptr,                           K::Label,   "Frame1", "配置モンスターID",                   30, 2940, 2265,  255, 23, G,  11.25, D,     D,       Right,         0},
  {"Combo1B2",    As<&C::monsterIdCombo>,            K::DropDown,"Frame1", "",                              2370, 2880,  915,  315,  6, PG, 9.75,  D,     D,       None,          0},
  {"Label0(8)",   nullptr,                           K::Label,   "Frame1", "配置数(MAX200)",                    30, 3270, 2265,  255, 28, G,  11.25, D,     D,       Right,         0},
  {"Text1(4)",    As<&C::countBox>,                  K::TextBox, "Frame1", "",                              2370, 3210,  465,  315,  7, G,  9.75,  D,     D,       None,          3},
  {"Label0(11)",  nullptr,                           K::Label,   "Frame1", "種類？(0/1)",                     2850, 3270, 1575,  255, 31, G,  11.25, D,     D,       Right,         0},
  {"Text1(7)",    As<&C::kindFlagBox>,               K::TextBox, "Frame1", "0",                             4470, 3210,  195,  315, 10, G,  9.75,  D,     D,       None,          0},
  // The interval column with the preset frame.
  {"Label0(9)",   nullptr,                           K::Label,   "Frame1", "出現間隔(ﾐﾘ秒)",                  2850,  960, 1935,  255, 29, G,  11.25, D,     D,       Right,         0},
  {"Text1(5)",    As<&C::interval1Box>,              K::TextBox, "Frame1", "",                              4830,  900,  945,  315,  8, G,  9.75,  D,     D,       None,          7},
  {"Label0(10)",  nullptr,                           K::Label,   "Frame1", "出現間隔2",                       2850, 1290, 1935,  255, 30, G,  11.25, D,     D,       Right,         0},
  {"Text1(6)",    As<&C::interval2Box>,              K::TextBox, "Frame1", "",                              4830, 1230,  945,  315,  9, G,  9.75,  D,     D,       None,          7},
  {"Command10",   As<&C::respawnNowButton>,          K::Button,  "Frame1", "即沸",                           3930, 1620,  825,  315, 50, PG, 9,     D,     D,       None,          0},
  {"Frame2",      nullptr,                           K::Frame,   "Frame1", "",                              4830, 1440,  975, 2115, 32, N,  0,     D,     D,       None,          0},
  // The line list at the far right.
  {"Label0(14)",  nullptr,                           K::Label,   "Frame1", "Ｎｏ．",                          5880,  210,  705,  255, 44, PM, 11.25, D,     D,       Right,         0},
  {"List1",       As<&C::lineList>,                  K::ListBox, "Frame1", "",                              5880,  480,  795, 3660, 43, PG, 9,     Green, Desk,    None,          0},
  // The page row at the bottom.
  {"Label1NA",    As<&C::storedLineLabel>,           K::Label,   "Frame1", "",                               150, 3600, 5625,  195, 55, PG, 9.75,  Red,   BtnText, None,          0},
  {"Label0(15)",  nullptr,                           K::Label,   "Frame1", "ページ番号",                        240, 3900, 1155,  255, 56, PG, 11.25, D,     D,       Right | Clear, 0},
  {"Text0",       As<&C::pageBox>,                   K::TextBox, "Frame1", "",                              1500, 3840,  585,  315, 57, G,  9.75,  D,     D,       None,          0},
  {"Command7",    As<&C::newPlacementButton>,        K::Button,  "Frame1", "新たにモンスターを配置（追加）",       180, 3840, 2805,  315, 46, PG, 9,     D,     D,       Hidden,        0},
  {"Command6",    As<&C::updateButton>,              K::Button,  "Frame1", "更新",                           3330, 3840,  825,  315, 40, PG, 9,     D,     D,       None,          0},
  {"Command8",    As<&C::previousLineButton>,        K::Button,  "Frame1", "<<",                             4380, 3840,  555,  315, 41, PG, 9,     D,     D,       None,          0},
  {"Command9",    As<&C::nextLineButton>,            K::Button,  "Frame1", ">>",                             5010, 3840,  555,  315, 42, PG, 9,     D,     D,       None,          0},

  // Inside Frame2: the interval presets.
  {"Command1",    As<&C::oneMinuteButton>,           K::Button,  "Frame2", "１分",                             90,  180,  825,  315, 35, PG, 9,     D,     D,       None,          0},
  {"Command2",    As<&C::fiveMinutesButton>,         K::Button,  "Frame2", "５分",                             90,  570,  825,  315, 36, PG, 9,     D,     D,       None,          0},
  {"Command3",    As<&C::tenMinutesButton>,          K::Button,  "Frame2", "１０分",                           90,  960,  825,  315, 37, PG, 9,     D,     D,       None,          0},
  {"Command4",    As<&C::thirtyMinutesButton>,       K::Button,  "Frame2", "３０分",                           90, 1350,  825,  315, 38, PG, 9,     D,     D,       None,          0},
  {"Command5",    As<&C::oneHourButton>,             K::Button,  "Frame2", "１時間",                           90, 1740,  825,  315, 39, PG, 9,     D,     D,       None,          0},

  // Inside the debug panel Frame1A.
  {"List1A",      As<&C::mapList>,                   K::ListBox, "Frame1A", "",                               90,  180, 1575,  600, 14, N,  0,     D,     D,       None,          0},
  {"List1B1",     As<&C::monsterNameList>,           K::ListBox, "Frame1A", "",                             1710,  180, 1575,  600, 24, N,  0,     D,     D,       None,          0},
  {"List1B2",     As<&C::monsterIdList>,             K::ListBox, "Frame1A", "",                             3330,  180, 1575,  600, 26, N,  0,     D,     D,       None,          0},
  {"Text3",       nullptr,                           K::TextBox, "Frame1A", "",                             5010,  180,  735,  285, 48, PG, 9,     D,     D,       Locked,        0},
  {"Text5",       As<&C::maxXBox>,                   K::TextBox, "Frame1A", "",                             5760,  180,  405,  285, 53, PG, 9,     D,     D,       Locked,        0},
  {"Text6",       As<&C::maxYBox>,                   K::TextBox, "Frame1A", "",                             6180,  180,  405,  285, 54, PG, 9,     D,     D,       Locked,        0},
  {"List1P",      As<&C::pictureList>,               K::ListBox, "Frame1A", "",                             5010,  480, 1575,  600, 49, N,  0,     D,     D,       None,          0},
  {"Label1A",     As<&C::mapSearchLabel>,            K::Label,   "Frame1A", "",                              120,  780, 1545,  225, 15, N,  0,     Green, MenuText, None,         0},
  {"Text1A",      As<&C::monsterIdBox>,              K::TextBox, "Frame1A", "",                             1710,  780, 1575,  315, 27, G,  9.75,  D,     D,       None,          0},
  {"Label1B",     As<&C::monsterSearchLabel>,        K::Label,   "Frame1A", "",                             3360,  780, 1545,  225, 25, N,  0,     Green, MenuText, None,         0},
  {"Text1S",      As<&C::monsterPartBox>,            K::TextBox, "Frame1A", "",                              810, 1110, 5865,  315, 51, G,  9.75,  D,     D,       Locked,        0},
});

using MK = MenuKind;

// A title must stand before its items, since BuildMenus finds the parent among the rows already
// done and stops the program otherwise; the names are case-sensitive. Row order is also the order
// on screen. Go by the role, not the name: mnuUp fills nextLineAction and mnuDown
// previousLineAction. The items of mnuEdit are enabled while their title is not, so enabling that
// one menu brings them all to life. A row that starts checked, like mnuMap, must be checkable too,
// because QAction ignores setChecked otherwise. A separator's caption is not used.
constexpr std::array kMenus = std::to_array<MenuSpec>({
  // name         role                               kind            parent     caption                              shortcut  enabled visible checkable checked
  {"munFile",     nullptr,                           MK::Title,      "",        "ファイル",                            "",       true,   true,   false,    false},
  {"munFileOpen", As<&C::openAction>,                MK::Item,       "munFile", "ファイルを開く(&O)",                    "Ctrl+O", true,   true,   false,    false},
  {"MunFileSave", As<&C::saveAction>,                MK::Item,       "munFile", "データを保存(&W)",                      "Ctrl+W", false,  true,   false,    false},
  {"mnuRWite",    As<&C::saveAsAction>,              MK::Item,       "munFile", "名前を付けて保存(&E)",                  "",       false,  true,   false,    false},
  {"MunFileStep1", nullptr,                          MK::Separator,  "munFile", "-",                                   "",       true,   true,   false,    false},
  {"MunFileQuit", As<&C::quitAction>,                MK::Item,       "munFile", "終了(&X)",                             "Ctrl+Q", true,   true,   false,    false},
  {"mnuEdit",     As<&C::editMenu>,                  MK::Title,      "",        "操作",                                "",       false,  true,   false,    false},
  {"mnuRenw",     As<&C::updateAction>,              MK::Item,       "mnuEdit", "現在の編集結果を反映させる(&S)",          "Ctrl+S", true,   true,   false,    false},
  {"mnuUp",       As<&C::nextLineAction>,            MK::Item,       "mnuEdit", "次の候補へ移動(&F)",                     "Ctrl+F", true,   true,   false,    false},
  {"mnuDown",     As<&C::previousLineAction>,        MK::Item,       "mnuEdit", "前の候補へ移動(&D)",                     "Ctrl+D", true,   true,   false,    false},
  {"mnuMap",      As<&C::mapSwitchAction>,           MK::Item,       "mnuEdit", "マップ表示 On/Off",                      "Ctrl+M", true,   true,   true,     true},
  {"mnuFpro",     nullptr,                           MK::Title,      "",        "for Professional",                    "",       true,   true,   false,    false},
  {"mnuMobIns",   As<&C::newPlacementSwitchAction>,  MK::Item,       "mnuFpro", "新たにモンスターを配置",                 "Ctrl+I", false,  true,   true,     false},
  {"mnuDebug",    As<&C::debugSwitchAction>,         MK::Item,       "mnuFpro", "Debug",                               "",       false,  false,  true,     false},
  {"mnuCheckScript", As<&C::checkScriptAction>,      MK::Item,       "mnuFpro", "スクリプトを検査",                       "",       false,  true,   false,    false},
  {"mnuSpawnAreas", As<&C::spawnAreasSwitchAction>, MK::Item,       "mnuFpro", "配置範囲を表示",                        "",       true,   true,   true,     false},
  {"mnuKeepComments", As<&C::keepCommentsAction>,   MK::Item,       "mnuFpro", "コメントと空行を残して保存",             "",       true,   true,   true,     false},
  {"mnuDrop",     nullptr,                           MK::BareTitle,  "",        "ここにスクリプトファイルをドロップ",       "",       true,   true,   false,    false},
});

// Each form name here must match a row of kControls exactly, so renaming a control there means
// renaming it here, or the program stops at startup. A label has just one buddy, and a second row
// naming it would take it from the first; that is why Text1M has a name of its own while Label0(0)
// belongs to Combo1A. Label0(12) and Label0(13) stand to the right of boxes that already have a
// label, so their wording is repeated as the description of Text1(2) and Text1(3). Nothing reports
// a new control that has no row here.
constexpr std::array kNamings = std::to_array<ControlNaming>({
  // control      label          name (where no label names it)   description
  // The map row: the drop-down is the label's; the box below it holds the name as scripts write it.
  {"Combo1A",     "Label0(0)",   "",                              "マップを表示名で選びます"},
  {"Text1M",      "",            "配置場所のスクリプト名",            "スクリプトに書くマップ名。入力するとマップを検索します"},
  {"Text1(0)",    "Label0(1)",   "",                              ""},
  {"Text1(1)",    "Label0(2)",   "",                              ""},
  {"Text1(2)",    "Label0(3)",   "",                              "X軸幅"},
  {"Text1(3)",    "Label0(4)",   "",                              "Y軸幅"},
  {"Text1T",      "Label0(5)",   "",                              ""},
  {"Combo1B1",    "Label0(6)",   "",                              ""},
  {"Combo1B2",    "Label0(7)",   "",                              ""},
  {"Text1(4)",    "Label0(8)",   "",                              ""},
  {"Text1(7)",    "Label0(11)",  "",                              ""},
  {"Text1(5)",    "Label0(9)",   "",                              ""},
  {"Text1(6)",    "Label0(10)",  "",                              ""},
  {"List1",       "Label0(14)",  "",                              "行の一覧"},
  {"Text0",       "Label0(15)",  "",                              "表示する行の番号（0 が最初の行）"},
  {"Command8",    "",            "",                              "前の行を表示します"},
  {"Command9",    "",            "",                              "次の行を表示します"},
  {"Command10",   "",            "",                              "出現間隔を 0 にします"},
  // Out of sight below the form, but reached with Tab all the same.
  {"Text1C",      "",            "未使用",                          ""},
  {"List1A",      "",            "マップのスクリプト名の一覧",          ""},
  {"List1B1",     "",            "モンスター名の一覧",                ""},
  {"List1B2",     "",            "モンスターIDの一覧",                ""},
  {"Text3",       "",            "未使用",                          ""},
  {"Text5",       "",            "選択中のマップの MaxX",            ""},
  {"Text6",       "",            "選択中のマップの MaxY",            ""},
  {"List1P",      "",            "マップ画像ファイルの一覧",           ""},
  {"Text1A",      "",            "表示中の行のモンスターID",          ""},
  {"Text1S",      "",            "表示中の行のモンスター部分",         ""},
});
// clang-format on

}  // namespace

// BuildForm walks these rows once, from first to last, and looks each parent up among the controls
// already made, so Frame2 must come after Frame1 and before its preset buttons. Keyboard order
// does not follow the rows: it comes from sorting the tab column, where gaps do no harm and the
// numbers of labels and frames are ignored. Thus Combo1A with 0 is first and Text1(0) with 1 is
// next, whatever stands between them. The last column limits typing by length, not by value: 3
// lets 999 into the count box although its caption says 200.
std::span<const ControlSpec> FormControls() {
  // The span points into the constexpr array, which lives as long as the program, so callers may
  // keep it and no row is copied.
  return kControls;
}
// BuildMenus is the reader, and it needs the rows in table order for the same reason as the
// controls: a parent is looked up by name in what has been built so far.
std::span<const MenuSpec> FormMenus() {
  // The array's length is deduced by to_array and travels with the span, so a menu row can be
  // added or removed without adjusting a count.
  return kMenus;
}
// ApplyControlNamings reads these rows after BuildForm has made all the controls, so unlike the
// other two tables their order is free, and a row may name a label that was created after its
// control.
std::span<const ControlNaming> FormControlNamings() {
  // The strings are literals, so the plain char pointers in the rows stay valid too; the reader
  // converts the names and descriptions from UTF-8 but the form names from Latin-1, which is why
  // those keep to ASCII.
  return kNamings;
}

}  // namespace mobloc
