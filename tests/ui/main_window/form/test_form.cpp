// The main window as built: controls, menus, fonts, colours, focus order, typing limits, what
// assistive technology reads, and the stored line's tooltip.

#include "support/shell_fixture.h"
#include "support/window_test_main.h"

#include "ui/main_window/form/form_layout.h"
#include "ui/main_window/form/spawn_binding.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/cut_text.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/typing_limit_edit.h"
#include "ui/widgets/whole_text_tool_tip.h"

#include <QAccessible>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <memory>
#include <utility>

namespace mobloc::test {

namespace {

// Builds a fresh window through ShellFixture in each test, finds its controls by object name and
// compares them with fixed expectations. In the tests of controls, menus, fonts and colours the
// row's tag is itself that object name, so a row cannot be renamed freely. Positions are compared
// in twips, which Twips converts from a widget's pixel geometry relative to its parent. Tests that
// type, walk the focus order or check accessible names call SimulateScriptLoaded first, while the
// others look at the window as it starts.
QRect Twips(const QWidget* widget) {
  const QRect r = widget->geometry();
  return {r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
          r.height() * kTwipsPerPixel};
}

}  // namespace

// A slot with a _data partner runs once per row of that table, and each run builds its own
// fixture, so no row sees the changes of another.
class FormTest : public QObject {
  Q_OBJECT

 private slots:
  void window();
  void controls_data();
  void controls();
  void rolesNameTheirControls();
  void menus_data();
  void menus();
  void professionalMenuOrder();
  void fonts_data();
  void fonts();
  void colours_data();
  void colours();
  void focusOrder();
  void typingLimit_data();
  void typingLimit();
  void everyBoxTakesAnyLengthFromCode();
  void longTextDrawnCut();
  void accessibleNames();
  void storedLineToolTip_data();
  void storedLineToolTip();
};

void FormTest::window() {
  ShellFixture f;
  MainWindow& w = *f.window;
  QCOMPARE(w.objectName(), QStringLiteral("FrMobLoc"));
  QCOMPARE(w.windowTitle(), QStringLiteral("Pellum MonsterAllocationScriptData Editor"));
  QVERIFY(!w.windowIcon().isNull());
  QVERIFY(w.acceptDrops());
  // The flags are tested one by one: minimizing and closing stay available while maximizing does
  // not.
  QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  w.show();
  // Sizes are read only after the window is exposed, when the menu bar and the central widget have
  // their final places.
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.centralWidget()->size(), QSize(450, 281));
  QCOMPARE(w.centralWidget()->y(), w.menuBar()->height());
  QCOMPARE(w.minimumSize(), w.maximumSize());  // the user cannot resize it
  // A drop on a text box is the window's, not the box's.
  const auto boxes = w.findChildren<QLineEdit*>();
  // The eight Text1(n) boxes and nine others make 17. The exact count also keeps the loop below
  // from passing on an empty list, and it must change when a text box is added or removed.
  QCOMPARE(boxes.size(), 17);
  for (const QLineEdit* box : boxes) {
    QVERIFY2(!box->acceptDrops(), qPrintable(box->objectName()));
  }
}

// Each row is tagged with the control's object name, and controls() looks the widget up by that
// tag.
void FormTest::controls_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("enabled");  // its own state, whatever its frame's
  QTest::addColumn<bool>("visible");  // its own state
  QTest::addColumn<QRect>("twips");   // checked when not null

  const QString gb = QStringLiteral("QGroupBox");
  const QString lb = QStringLiteral("QLabel");
  const QString le = QStringLiteral("QLineEdit");
  const QString cb = QStringLiteral("QComboBox");
  const QString lw = QStringLiteral("mobloc::ListBox");
  const QString pb = QStringLiteral("QPushButton");
  const QString client = QStringLiteral("client");
  const QString f1 = QStringLiteral("Frame1");
  const QString f1a = QStringLiteral("Frame1A");
  const QString f2 = QStringLiteral("Frame2");
  // The defaults describe an enabled, visible control whose position is left unchecked, so most
  // rows give only class, parent and caption.
  auto row = [](const char* name, const QString& kind, const QString& parent, const char* caption,
                bool enabled = true, bool visible = true, QRect twips = {}) {
    QTest::newRow(name) << kind << parent << QString::fromUtf8(caption) << enabled << visible
                        << twips;
  };
  // This row alone expects a disabled control. The controls inside the frame still expect enabled,
  // because the test reads each widget's own setting.
  row("Frame1", gb, client, "モンスター配置スクリプト編集項目", false, true, {0, 0, 6765, 4215});
  // Frame1 ends at 0 + 4215 = 4215, so this frame, starting at 4230, lies just below it.
  row("Frame1A", gb, client, "Frame1A", true, true, {0, 4230, 6735, 1485});
  // The box starts at 6900, to the right of Frame1, whose right edge is 0 + 6765 = 6765.
  row("Text1C", le, client, "", true, true, {6900, 420, 465, 255});
  // From here on the positions count from the top left corner of the enclosing frame, not from the
  // window.
  row("Label0(0)", lb, f1, "配置場所", true, true, {30, 420, 1485, 255});
  row("Combo1A", cb, f1, "", true, true, {1590, 240, 4185, 315});
  row("Text1M", le, f1, "");
  row("Label0(1)", lb, f1, "出現位置(Ｘ座標)");
  row("Text1(0)", le, f1, "", true, true, {2370, 900, 465, 315});
  row("Label0(2)", lb, f1, "出現位置(Ｙ座標)");
  row("Text1(1)", le, f1, "");
  row("Label0(3)", lb, f1, "Ｘからの出現範囲");
  row("Text1(2)", le, f1, "");
  row("Label0(12)", lb, f1, "←X軸幅");
  row("Label0(4)", lb, f1, "Ｙからの出現範囲");
  row("Text1(3)", le, f1, "");
  row("Label0(13)", lb, f1, "←Y軸幅");
  row("Label0(5)", lb, f1, "タイプ(固定)");
  row("Text1T", le, f1, "");
  row("Label0(6)", lb, f1, "配置モンスター名");
  row("Combo1B1", cb, f1, "");
  row("Label0(7)", lb, f1, "配置モンスターID");
  row("Combo1B2", cb, f1, "", true, true, {2370, 2880, 915, 315});
  row("Label0(8)", lb, f1, "配置数(MAX200)");
  row("Text1(4)", le, f1, "");
  row("Label0(11)", lb, f1, "種類？(0/1)");
  // This box starts with "0" in it. The typing test for Text1(7) relies on that when it expects
  // "0123456" after typing "123456".
  row("Text1(7)", le, f1, "0", true, true, {4470, 3210, 195, 315});
  row("Label0(9)", lb, f1, "出現間隔(ﾐﾘ秒)");
  row("Text1(5)", le, f1, "");
  row("Label0(10)", lb, f1, "出現間隔2");
  row("Text1(6)", le, f1, "");
  row("Command10", pb, f1, "即沸");
  // Frame2 sits inside Frame1, so its buttons further down are placed relative to Frame2: Command1
  // at 90, 180 is measured from this frame's corner.
  row("Frame2", gb, f1, "", true, true, {4830, 1440, 975, 2115});
  row("Label0(14)", lb, f1, "Ｎｏ．");
  row("List1", lw, f1, "", true, true, {5880, 480, 795, 3660});
  row("Label1NA", lb, f1, "", true, true, {150, 3600, 5625, 195});
  row("Label0(15)", lb, f1, "ページ番号");
  row("Text0", le, f1, "", true, true, {1500, 3840, 585, 315});
  // The one control hidden at start. It spans 180 to 180 + 2805 = 2985 at the same height as
  // Text0, which spans 1500 to 2085, so the two would overlap if both were shown.
  row("Command7", pb, f1, "新たにモンスターを配置（追加）", true, false, {180, 3840, 2805, 315});
  row("Command6", pb, f1, "更新");
  row("Command8", pb, f1, "<<");
  row("Command9", pb, f1, ">>");
  row("Command1", pb, f2, "１分", true, true, {90, 180, 825, 315});
  row("Command2", pb, f2, "５分");
  row("Command3", pb, f2, "１０分");
  row("Command4", pb, f2, "３０分");
  row("Command5", pb, f2, "１時間", true, true, {90, 1740, 825, 315});
  row("List1A", lw, f1a, "", true, true, {90, 180, 1575, 600});
  row("List1B1", lw, f1a, "");
  row("List1B2", lw, f1a, "");
  row("Text3", le, f1a, "");
  row("Text5", le, f1a, "");
  row("Text6", le, f1a, "", true, true, {6180, 180, 405, 285});
  row("List1P", lw, f1a, "");
  row("Label1A", lb, f1a, "");
  row("Text1A", le, f1a, "");
  row("Label1B", lb, f1a, "", true, true, {3360, 780, 1545, 225});
  row("Text1S", le, f1a, "", true, true, {810, 1110, 5865, 315});
}

void FormTest::controls() {
  QFETCH(QString, className);
  QFETCH(QString, parent);
  QFETCH(QString, caption);
  QFETCH(bool, enabled);
  QFETCH(bool, visible);
  QFETCH(QRect, twips);

  ShellFixture f;
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  // Asking for all matches and requiring exactly one also catches a duplicated name, which
  // findChild would hide by returning a single match.
  const auto found = f.window->findChildren<QWidget*>(name);
  QCOMPARE(found.size(), 1);
  const QWidget* widget = found.first();
  // A subclass passes too. Text1M, for example, is listed as a QLineEdit and is a TypingLimitEdit.
  QVERIFY(widget->inherits(className.toLatin1().constData()));
  QCOMPARE(widget->parentWidget()->objectName(), parent);
  // Qt sets WA_ForceDisabled on a widget that was disabled itself. isEnabled() would also be false
  // for the children of a disabled frame and could not tell the two cases apart.
  QCOMPARE(!widget->testAttribute(Qt::WA_ForceDisabled), enabled);
  // isHidden() reads the widget's own state, whereas isVisible() would also depend on whether the
  // window and the enclosing frames are shown.
  QCOMPARE(!widget->isHidden(), visible);
  if (!twips.isNull()) {
    QCOMPARE(Twips(widget), twips);
  }
  QString shown;
  // Each class keeps its caption under a different accessor. Drop-downs and lists match none of
  // the branches, so their content is not read here.
  if (auto* frame = qobject_cast<const QGroupBox*>(widget)) {
    shown = frame->title();
  } else if (auto* label = qobject_cast<const QLabel*>(widget)) {
    shown = label->text();
  } else if (auto* box = qobject_cast<const QLineEdit*>(widget)) {
    shown = box->text();
  } else if (auto* button = qobject_cast<const QPushButton*>(widget)) {
    shown = button->text();
  }
  QCOMPARE(shown, caption);
}

// The code reaches each control by its role; the form knows it by its name.
void FormTest::rolesNameTheirControls() {
  ShellFixture f;
  const Controls& ui = f.ui();
  // Widgets, menus and actions share one table as QObject pointers. The names do not always
  // suggest the role: mnuUp belongs to the action for the next line and mnuDown to the one for the
  // previous line. Likewise Command8 is the previous line button and Command9 the next line
  // button.
  const std::pair<const QObject*, const char*> roles[] = {
      {ui.editFrame, "Frame1"},
      {ui.debugPanel, "Frame1A"},
      {ui.spawnXBox, "Text1(0)"},
      {ui.spawnYBox, "Text1(1)"},
      {ui.rangeXBox, "Text1(2)"},
      {ui.rangeYBox, "Text1(3)"},
      {ui.countBox, "Text1(4)"},
      {ui.interval1Box, "Text1(5)"},
      {ui.interval2Box, "Text1(6)"},
      {ui.kindFlagBox, "Text1(7)"},
      {ui.mapNameBox, "Text1M"},
      {ui.typeWordBox, "Text1T"},
      {ui.monsterIdBox, "Text1A"},
      {ui.monsterPartBox, "Text1S"},
      {ui.pageBox, "Text0"},
      {ui.maxXBox, "Text5"},
      {ui.maxYBox, "Text6"},
      {ui.mapCombo, "Combo1A"},
      {ui.monsterNameCombo, "Combo1B1"},
      {ui.monsterIdCombo, "Combo1B2"},
      {ui.lineList, "List1"},
      {ui.mapList, "List1A"},
      {ui.monsterNameList, "List1B1"},
      {ui.monsterIdList, "List1B2"},
      {ui.pictureList, "List1P"},
      {ui.oneMinuteButton, "Command1"},
      {ui.fiveMinutesButton, "Command2"},
      {ui.tenMinutesButton, "Command3"},
      {ui.thirtyMinutesButton, "Command4"},
      {ui.oneHourButton, "Command5"},
      {ui.updateButton, "Command6"},
      {ui.newPlacementButton, "Command7"},
      {ui.previousLineButton, "Command8"},
      {ui.nextLineButton, "Command9"},
      {ui.respawnNowButton, "Command10"},
      {ui.storedLineLabel, "Label1NA"},
      {ui.mapSearchLabel, "Label1A"},
      {ui.monsterSearchLabel, "Label1B"},
      {ui.editMenu, "mnuEdit"},
      {ui.openAction, "munFileOpen"},
      {ui.saveAction, "MunFileSave"},
      {ui.saveAsAction, "mnuRWite"},
      {ui.quitAction, "MunFileQuit"},
      {ui.updateAction, "mnuRenw"},
      {ui.nextLineAction, "mnuUp"},
      {ui.previousLineAction, "mnuDown"},
      {ui.mapSwitchAction, "mnuMap"},
      {ui.newPlacementSwitchAction, "mnuMobIns"},
      {ui.checkScriptAction, "mnuCheckScript"},
      {ui.debugSwitchAction, "mnuDebug"},
      {ui.spawnAreasSwitchAction, "mnuSpawnAreas"},
      {ui.keepCommentsAction, "mnuKeepComments"},
      {ui.lineTableAction, "mnuLineTable"},
      {ui.undoAction, "mnuUndo"},
      {ui.redoAction, "mnuRedo"},
  };
  for (const auto& [control, name] : roles) {
    // The pointer is checked first because the next line dereferences it, and the name in the
    // message tells which role was left unset.
    QVERIFY2(control != nullptr, name);
    QCOMPARE(control->objectName(), QString::fromLatin1(name));
  }
  // The positions the map window and the field check go by.
  const auto boxes = SpawnFormOf(ui).FieldBoxes();
  // The role table would still pass if two entries of this array were swapped. This loop ties
  // index i to Text1(i), so index 4, for example, must be the count box.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    QCOMPARE(boxes[i]->objectName(), QStringLiteral("Text1(%1)").arg(i));
  }
}

// Each row is tagged with the object name of a menu or action, and the title column holds the
// object name of the menu it belongs to, not its caption.
void FormTest::menus_data() {
  QTest::addColumn<QString>("title");  // the menu holding it; "" for a title on the bar
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QKeySequence>("shortcut");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("visible");
  QTest::addColumn<bool>("checkable");
  QTest::addColumn<bool>("checked");

  auto row = [](const char* name, const char* title, const char* caption, const char* keys,
                bool enabled, bool visible, bool checkable, bool checked) {
    QTest::newRow(name) << QString::fromLatin1(title) << QString::fromUtf8(caption)
                        << QKeySequence(QString::fromLatin1(keys)) << enabled << visible
                        << checkable << checked;
  };
  row("munFile", "", "ファイル", "", true, true, false, false);
  row("munFileOpen", "munFile", "ファイルを開く(&O)", "Ctrl+O", true, true, false, false);
  // Both save commands start disabled, while opening a file and quitting are available at once.
  row("MunFileSave", "munFile", "データを保存(&W)", "Ctrl+W", false, true, false, false);
  row("mnuRWite", "munFile", "名前を付けて保存(&E)", "", false, true, false, false);
  row("MunFileQuit", "munFile", "終了(&X)", "Ctrl+Q", true, true, false, false);
  // The menu itself is disabled at start, yet its items below expect enabled: an action's own
  // state does not follow that of the menu holding it.
  row("mnuEdit", "", "操作", "", false, true, false, false);
  row("mnuRenw", "mnuEdit", "現在の編集結果を反映させる(&S)", "Ctrl+S", true, true, false, false);
  row("mnuUp", "mnuEdit", "次の候補へ移動(&F)", "Ctrl+F", true, true, false, false);
  row("mnuDown", "mnuEdit", "前の候補へ移動(&D)", "Ctrl+D", true, true, false, false);
  // The one switch that starts checked. The other checkable items start off.
  row("mnuMap", "mnuEdit", "マップ表示 On/Off", "Ctrl+M", true, true, true, true);
  row("mnuFpro", "", "for Professional", "", true, true, false, false);
  row("mnuMobIns", "mnuFpro", "新たにモンスターを配置", "Ctrl+I", false, true, true, false);
  // The one item that is invisible at start, and it is disabled as well.
  row("mnuDebug", "mnuFpro", "Debug", "", false, false, true, false);
  row("mnuCheckScript", "mnuFpro", "スクリプトを検査", "", false, true, false, false);
  row("mnuSpawnAreas", "mnuFpro", "配置範囲を表示", "", true, true, true, false);
  row("mnuKeepComments", "mnuFpro", "コメントと空行を残して保存", "", true, true, true, false);
  row("mnuLineTable", "mnuFpro", "行の一覧", "", false, true, false, false);
  row("mnuUndo", "mnuFpro", "元に戻す", "", false, true, false, false);
  row("mnuRedo", "mnuFpro", "やり直し", "", false, true, false, false);
  row("mnuDrop", "", "ここにスクリプトファイルをドロップ", "", true, true, false, false);
}

void FormTest::menus() {
  QFETCH(QString, title);
  QFETCH(QString, caption);
  QFETCH(QKeySequence, shortcut);
  QFETCH(bool, enabled);
  QFETCH(bool, visible);
  QFETCH(bool, checkable);
  QFETCH(bool, checked);

  ShellFixture f;
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  QMenuBar* bar = f.window->menuBar();
  const QAction* action = nullptr;
  // A title with items is a QMenu, and its text and states are read from its menuAction(). The
  // other rows, mnuDrop among them, have no menu of that name and are looked up as plain actions.
  if (auto* menu = bar->findChild<QMenu*>(name)) {
    action = menu->menuAction();
    // The menu and its entry on the bar are both compared with the same expected state, the entry
    // further down with the other actions.
    QCOMPARE(menu->isEnabled(), enabled);
  } else {
    action = f.window->findChild<QAction*>(name);
  }
  QVERIFY(action != nullptr);
  QCOMPARE(action->text(), caption);
  QCOMPARE(action->shortcut(), shortcut);
  QCOMPARE(action->isEnabled(), enabled);
  QCOMPARE(action->isVisible(), visible);
  QCOMPARE(action->isCheckable(), checkable);
  QCOMPARE(action->isChecked(), checked);
  if (title.isEmpty()) {
    QVERIFY(bar->actions().contains(action));  // mnuDrop included: a title without items
  } else {
    // Membership is all that is checked here. The order of items is checked only for mnuFpro, by
    // professionalMenuOrder().
    QVERIFY(bar->findChild<QMenu*>(title)->actions().contains(action));
  }
}

// The items of "for Professional" in their order: the form's own two first, then the additions.
void FormTest::professionalMenuOrder() {
  ShellFixture f;
  const auto* menu = f.window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuFpro"));
  QVERIFY(menu != nullptr);
  QStringList names;
  // actions() returns separators too, so an unnamed separator would add an empty name and make the
  // comparison fail.
  for (const QAction* action : menu->actions()) {
    names << action->objectName();
  }
  QCOMPARE(names, (QStringList{QStringLiteral("mnuMobIns"), QStringLiteral("mnuDebug"),
                               QStringLiteral("mnuCheckScript"), QStringLiteral("mnuSpawnAreas"),
                               QStringLiteral("mnuKeepComments"), QStringLiteral("mnuLineTable"),
                               QStringLiteral("mnuUndo"), QStringLiteral("mnuRedo")}));
}

void FormTest::fonts_data() {
  QTest::addColumn<QString>("family");  // "" for the toolkit's default font
  QTest::addColumn<double>("points");

  // The test compares these with the family that Qt really resolves, so the fonts must be
  // available to the application when it runs.
  const QString g = QStringLiteral("IPAGothic");
  const QString pg = QStringLiteral("IPAPGothic");
  const QString pm = QStringLiteral("IPAPMincho");
  QTest::newRow("Frame1") << g << 9.0;
  QTest::newRow("Label0(0)") << g << 11.25;
  QTest::newRow("Combo1A") << pg << 9.75;
  QTest::newRow("Text1M") << g << 9.75;
  QTest::newRow("Text1(5)") << g << 9.75;
  QTest::newRow("Label0(14)") << pm << 11.25;
  QTest::newRow("List1") << pg << 9.0;
  QTest::newRow("Label0(15)") << pg << 11.25;
  QTest::newRow("Command1") << pg << 9.0;
  QTest::newRow("Text5") << pg << 9.0;
  QTest::newRow("Text1S") << g << 9.75;
  // Without a font entry: not the frame's bold Gothic, even inside Frame1.
  QTest::newRow("Frame2") << QString() << 0.0;
  QTest::newRow("List1A") << QString() << 0.0;
}

void FormTest::fonts() {
  QFETCH(QString, family);
  QFETCH(double, points);

  ShellFixture f;
  const auto* widget = f.window->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(widget != nullptr);
  // QFontInfo describes the font in use after matching, so a substituted family is noticed. The
  // point size below comes from the widget's requested font instead, which lets a value such as
  // 11.25 compare as it was set.
  const QFontInfo info(widget->font());
  // Without a family the whole font must equal the application's, and the points column is
  // ignored.
  if (family.isEmpty()) {
    QCOMPARE(widget->font(), QApplication::font());
    QVERIFY(!info.bold());
    return;
  }
  QCOMPARE(info.family(), family);
  QVERIFY(info.bold());
  QCOMPARE(widget->font().pointSizeF(), points);
}

void FormTest::colours_data() {
  QTest::addColumn<int>("foreRole");
  QTest::addColumn<int>("backRole");
  QTest::addColumn<QColor>("fore");
  QTest::addColumn<QColor>("back");
  QTest::addColumn<bool>("filled");  // a label paints its own background

  const QColor red(255, 0, 0);
  const QColor green(0, 255, 0);
  // The expected colour goes through ToQColor, so these rows check which colour a control was
  // given rather than how the conversion is done.
  const QColor desktop = ToQColor(FormColour::Desktop);
  const QColor black(0, 0, 0);
  const int text = QPalette::Text;
  const int base = QPalette::Base;
  const int windowText = QPalette::WindowText;
  const int window = QPalette::Window;
  // Text boxes and lists draw with the Text and Base roles, labels with WindowText and Window. A
  // colour set under the wrong role would not show, so each row names the pair that counts.
  QTest::newRow("Text1M") << text << base << red << desktop << false;
  QTest::newRow("Text1T") << text << base << red << desktop << false;
  QTest::newRow("List1") << text << base << green << desktop << false;
  QTest::newRow("Label1NA") << windowText << window << red << black << true;
  QTest::newRow("Label1A") << windowText << window << green << black << true;
  QTest::newRow("Label1B") << windowText << window << green << black << true;
}

void FormTest::colours() {
  QFETCH(int, foreRole);
  QFETCH(int, backRole);
  QFETCH(QColor, fore);
  QFETCH(QColor, back);
  QFETCH(bool, filled);

  ShellFixture f;
  const auto* widget = f.window->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(widget != nullptr);
  // The disabled group too: Frame1 is disabled at start and its boxes keep their colours.
  for (auto group : {QPalette::Active, QPalette::Disabled}) {
    QCOMPARE(widget->palette().color(group, QPalette::ColorRole(foreRole)), fore);
    QCOMPARE(widget->palette().color(group, QPalette::ColorRole(backRole)), back);
  }
  // A label inside another widget does not fill its own background unless this flag is set, and
  // its black would not appear. Text boxes and lists paint Base by themselves and leave the flag
  // off.
  QCOMPARE(widget->autoFillBackground(), filled);
}

void FormTest::focusOrder() {
  ShellFixture f;
  f.SimulateScriptLoaded();
  // The list has 35 names, and accessibleNames() counts on the same number. A control added to the
  // focus order has to be entered in both places.
  const QStringList expected = {
      QStringLiteral("Combo1A"),   QStringLiteral("Text1(0)"), QStringLiteral("Text1(1)"),
      QStringLiteral("Text1(2)"),  QStringLiteral("Text1(3)"), QStringLiteral("Combo1B1"),
      QStringLiteral("Combo1B2"),  QStringLiteral("Text1(4)"), QStringLiteral("Text1(5)"),
      QStringLiteral("Text1(6)"),  QStringLiteral("Text1(7)"), QStringLiteral("Text1T"),
      QStringLiteral("List1A"),    QStringLiteral("List1B1"),  QStringLiteral("List1B2"),
      QStringLiteral("Text1A"),    QStringLiteral("Command1"), QStringLiteral("Command2"),
      QStringLiteral("Command3"),  QStringLiteral("Command4"), QStringLiteral("Command5"),
      QStringLiteral("Command6"),  QStringLiteral("Command8"), QStringLiteral("Command9"),
      QStringLiteral("List1"),     QStringLiteral("Text1M"),   QStringLiteral("Command7"),
      QStringLiteral("Text1C"),    QStringLiteral("Text3"),    QStringLiteral("List1P"),
      QStringLiteral("Command10"), QStringLiteral("Text1S"),   QStringLiteral("Text5"),
      QStringLiteral("Text6"),     QStringLiteral("Text0")};
  QStringList chain;
  QWidget* widget = f.ui().mapCombo;
  // The focus chain is a ring, so the walk is bounded by the expected length instead of an end
  // marker. Each round records the current widget and then moves on to the next one that can take
  // the focus.
  for (int i = 0; i < expected.size(); ++i) {
    chain.append(widget->objectName());
    widget = widget->nextInFocusChain();
    // The ring also links labels, frames and other widgets with no focus policy, which are stepped
    // over. Hidden and disabled widgets are not skipped, so this checks the order set up and not
    // where a Tab press would land.
    while (widget->focusPolicy() == Qt::NoFocus) {
      widget = widget->nextInFocusChain();
    }
  }
  QCOMPARE(chain, expected);
}

void FormTest::typingLimit_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("fromCode");  // set with setText before typing
  QTest::addColumn<QString>("typed");     // "\b" stands for Backspace
  QTest::addColumn<QString>("expected");

  // Four keys are sent and the fourth is refused, leaving "123".
  QTest::newRow("X stops at 3") << "Text1(0)"
                                << ""
                                << "1234"
                                << "123";
  QTest::newRow("interval stops at 7") << "Text1(5)"
                                       << ""
                                       << "123456789"
                                       << "1234567";
  // Nothing is typed here: the five characters set by code stay although typing stops at three in
  // the box beside it.
  QTest::newRow("code is not cut") << "Text1(1)"
                                   << "12345"
                                   << ""
                                   << "12345";
  QTest::newRow("over-long text takes no more") << "Text1(2)"
                                                << "1234"
                                                << "5"
                                                << "1234";
  // A text over the limit must still accept deletion: Backspace turns "1234" into "123", even
  // though "1234" could not have been typed.
  QTest::newRow("over-long text can shrink") << "Text1(3)"
                                             << "1234"
                                             << "\b"
                                             << "123";
  // fromCode is left empty, so the box keeps its starting "0" and the typed digits follow it.
  QTest::newRow("kind has no limit") << "Text1(7)"
                                     << ""
                                     << "123456"
                                     << "0123456";
  QTest::newRow("page number has no limit") << "Text0"
                                            << ""
                                            << "123456"
                                            << "123456";
  // Beyond QLineEdit's default maximum length of 32767 characters.
  const QString longText(40000, QLatin1Char('9'));
  // 40000 characters exceed the 32767 that a plain QLineEdit would keep. The limited box refuses
  // the extra key and keeps all 40000.
  QTest::newRow("long text from code takes no more") << "Text1(0)" << longText << "5" << longText;
  QTest::newRow("long text from code can shrink")
      << "Text1(5)" << longText << "\b" << longText.chopped(1);
  // A box without a limit goes on from 40000 to 40001 characters.
  QTest::newRow("long text from code, typing on, no limit")
      << "Text1(7)" << longText << "5" << longText + QStringLiteral("5");
  QTest::newRow("long page number from code, typing on")
      << "Text0" << longText << "5" << longText + QStringLiteral("5");
}

void FormTest::typingLimit() {
  QFETCH(QString, box);
  QFETCH(QString, fromCode);
  QFETCH(QString, typed);
  QFETCH(QString, expected);

  ShellFixture f;
  // Frame1 is disabled at start, and a disabled box takes no key presses.
  f.SimulateScriptLoaded();
  auto* edit = f.window->findChild<QLineEdit*>(box);
  QVERIFY(edit != nullptr);
  // Skipping the call for an empty value keeps what the form put into the box, which the row for
  // Text1(7) depends on.
  if (!fromCode.isEmpty()) {
    edit->setText(fromCode);
  }
  // Puts the cursor behind the last character with nothing selected, so that Backspace removes
  // exactly one character and typed keys are appended.
  edit->end(false);
  // Keys go one at a time so that a row can mix characters with Backspace, which needs a key press
  // of its own.
  for (const QChar c : typed) {
    if (c == QLatin1Char('\b')) {
      QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(edit, QString(c));
    }
  }
  QCOMPARE(edit->text(), expected);
}

// Text set from code is never cut, in any text box of the window, read-only or not.
void FormTest::everyBoxTakesAnyLengthFromCode() {
  ShellFixture f;
  const QList<QLineEdit*> boxes = f.window->findChildren<QLineEdit*>();
  QVERIFY(boxes.size() >= 16);  // the eight fields and the other boxes of the form
  // The text is 70003 characters long, more than twice the default maximum of 32767. The different
  // ending shows that the tail is kept.
  const QString longText = QString(70000, QLatin1Char('x')) + QStringLiteral("end");
  for (QLineEdit* box : boxes) {
    box->setText(longText);
    // Comparing inside QVERIFY2 makes a failure name the box instead of printing two texts of
    // 70003 characters.
    QVERIFY2(box->text() == longText, qPrintable(box->objectName()));
  }
}

// A text too long to lay out is drawn cut, whoever sets it: something is drawn, every
// character stays in the box, and typing over it brings a short text back as usual.
void FormTest::longTextDrawnCut() {
  ShellFixture f;
  f.SimulateScriptLoaded();
  f.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
  auto* box = f.window->findChild<TypingLimitEdit*>(QStringLiteral("Text1M"));
  QVERIFY(box != nullptr);
  // A picture of the empty box, taken for comparison: if nothing were drawn for the long text, the
  // later picture would look the same.
  const QImage empty = box->grab().toImage();
  const QString longText = QStringLiteral("forest01") + QString(2000000, QLatin1Char('x'));
  // The long text arrives here through SetBoxText and further down through plain setText, and both
  // ways must lead to a cut drawing.
  SetBoxText(box, longText);
  QVERIFY(box->DrawnCut());
  // Only the drawing is shortened. The box still returns all 2000008 characters, eight of them
  // from the leading word.
  QCOMPARE(box->text(), longText);
  QVERIFY(box->grab().toImage() != empty);

  box->setFocus();
  // With the whole text selected, the first typed key replaces it, so only the seven typed
  // characters remain and the cut state has to clear.
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("cave_b1"));
  QCOMPARE(box->text(), QStringLiteral("cave_b1"));
  QVERIFY(!box->DrawnCut());
  box->setText(longText);
  QVERIFY(box->DrawnCut());
  // Tests the boundary: a text of exactly kDrawnTextLimit characters is still drawn whole.
  box->setText(QString(kDrawnTextLimit, QLatin1Char('y')));
  QVERIFY(!box->DrawnCut());
}

// What a screen reader reads. Every control of both windows that the focus can reach has a
// name; each field has the label beside it as its buddy, which names it through the label
// relation, and the label's caption as its name (a drop-down reads its choice as its name).
void FormTest::accessibleNames() {
  ShellFixture f;
  f.SimulateScriptLoaded();
  MapWindow& map = f.window->Map();
  QStringList unnamed;
  int focusable = 0;
  // The element type is spelled out because the two pointers have different classes and the list
  // could not deduce a common one.
  for (QWidget* window : std::initializer_list<QWidget*>{f.window.get(), &map}) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      // A drop-down's list lives in a popup window of its own, named by the drop-down.
      if ((widget->focusPolicy() & Qt::TabFocus) == 0 || widget->window() != window) {
        continue;
      }
      ++focusable;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      // The name is trimmed first, so one made of blanks alone counts as missing.
      if (accessible == nullptr || accessible->text(QAccessible::Name).trimmed().isEmpty()) {
        unnamed.append(widget->objectName());
      }
    }
  }
  // Names are collected over both windows before comparing, so a failure lists all the unnamed
  // controls at once.
  QCOMPARE(unnamed, QStringList());
  // The count guards against a loop that skips too much: with no control visited, the list of
  // unnamed ones would be empty as well.
  QCOMPARE(focusable, 35 + 3);  // the form's focus chain, and the map window's three

  // Each pair ties a caption to the control it describes. Label0(12) and Label0(13) are absent
  // because Text1(2) and Text1(3) already have their labels in Label0(3) and Label0(4).
  const std::pair<const char*, const char*> labelled[] = {
      {"Label0(0)", "Combo1A"},  {"Label0(1)", "Text1(0)"},  {"Label0(2)", "Text1(1)"},
      {"Label0(3)", "Text1(2)"}, {"Label0(4)", "Text1(3)"},  {"Label0(5)", "Text1T"},
      {"Label0(6)", "Combo1B1"}, {"Label0(7)", "Combo1B2"},  {"Label0(8)", "Text1(4)"},
      {"Label0(9)", "Text1(5)"}, {"Label0(10)", "Text1(6)"}, {"Label0(11)", "Text1(7)"},
      {"Label0(14)", "List1"},   {"Label0(15)", "Text0"},
  };
  for (const auto& [labelName, controlName] : labelled) {
    const auto* label = f.window->findChild<QLabel*>(QString::fromLatin1(labelName));
    auto* control = f.window->findChild<QWidget*>(QString::fromLatin1(controlName));
    QVERIFY2(label != nullptr && control != nullptr, controlName);
    QCOMPARE(label->buddy(), control);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    // Qt tells a list's label by its name alone.
    bool related = qobject_cast<ListBox*>(control) != nullptr;
    // A control may report several labels, so one match with the expected label is enough.
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
      related = related || other->object() == label;
    }
    QVERIFY2(related, controlName);
    if (qobject_cast<QComboBox*>(control) == nullptr) {  // a drop-down reads its choice
      QCOMPARE(accessible->text(QAccessible::Name), label->text());
    }
  }
  // The picture, which a mouse press writes X and Y from, says so.
  auto* picture = map.findChild<QWidget*>(QStringLiteral("Picture1"));
  QVERIFY(picture != nullptr);
  // Only the presence of a description is checked, so its wording can change freely.
  QVERIFY(
      !QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Description).isEmpty());
}

void FormTest::storedLineToolTip_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("shown");  // as plain text; "-" for no tooltip
  const QString line = QString::fromUtf8(
      "forest01,296,265,33,6\tmonster\t\"グリーンスライム\" 1001,30,60000,30000,0");
  // The label's text keeps its TABs. Only the expected tooltip text has them replaced by spaces.
  QTest::newRow("a data line, its TABs as spaces") << line << QString(line).replace(u'\t', u' ');
  // If the tooltip took the line as rich text, the tags would vanish from the plain text and the
  // comparison would fail.
  QTest::newRow("markup stays text")
      << QStringLiteral("<b>bold</b> & <i>x</i>") << QStringLiteral("<b>bold</b> & <i>x</i>");
  QTest::newRow("none while empty") << QString() << QStringLiteral("-");
  const QString longLine = QString(kWholeTextToolTipLimit + 500, QLatin1Char('7'));
  // The expected text is the first kWholeTextToolTipLimit characters followed by a single
  // ellipsis, and the other 500 are dropped.
  QTest::newRow("a long line cut")
      << longLine << longLine.left(kWholeTextToolTipLimit) + QChar(0x2026);
}

// The stored line's label cuts a line at its fixed width; resting the pointer on it shows the
// whole line.
void FormTest::storedLineToolTip() {
  QFETCH(QString, line);
  QFETCH(QString, shown);
  ShellFixture f;
  f.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
  QLabel* label = f.ui().storedLineLabel;
  label->setText(line);
  // The tooltip is shared by the whole application, so one left from an earlier row is dismissed
  // before the event is sent.
  QToolTip::hideText();
  // Sending the help event directly replaces the wait for a resting pointer. It carries the same
  // point twice, in the label's coordinates and in those of the screen.
  QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(label, &event);
  if (shown == QLatin1String("-")) {
    QVERIFY(!QToolTip::isVisible());
    return;
  }
  QVERIFY(QToolTip::isVisible());
  // The tooltip's text is read as HTML and turned back into plain text, so escaped markup compares
  // equal to the line as it was stored.
  QCOMPARE(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), shown);
  QToolTip::hideText();
}

}  // namespace mobloc::test

MOBLOC_WINDOW_TEST_MAIN(mobloc::test::FormTest)

#include "test_form.moc"
