#include "ui/main_window/form/form_layout.h"

#include "ui/main_window/form/control_naming.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/panel_cache_style.h"
#include "ui/widgets/typing_limit_edit.h"
#include "ui/widgets/whole_text_tool_tip.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace mobloc {

namespace {

// Combo boxes would otherwise measure every item on each fill (32,767 of them).
constexpr int kComboMinimumContentsLength = 8;

// Rows of a debug panel list placed at a time.
constexpr int kPanelListBatch = 100;

QWidget* CreateControl(const ControlSpec& row, QWidget* parent) {
  const QString caption = QString::fromUtf8(row.caption);
  switch (row.kind) {
    case ControlKind::Frame: {
      auto* frame = new QGroupBox(caption, parent);
      frame->setStyle(SharedPanelCacheStyle());
      return frame;
    }
    case ControlKind::Label: {
      auto* label = new QLabel(caption, parent);
      const Qt::Alignment horizontal =
          (row.flags & flag::kRightAligned) != 0 ? Qt::AlignRight : Qt::AlignLeft;
      label->setAlignment(horizontal | Qt::AlignTop);
      return label;
    }
    case ControlKind::TextBox: {
      // Every box takes text of any length from code; a limit binds only what is typed.
      auto* box = new TypingLimitEdit(parent);
      box->SetTypingLimit(row.maxLength);
      box->setStyle(SharedPanelCacheStyle());
      box->setText(caption);
      box->setReadOnly((row.flags & flag::kReadOnly) != 0);
      // A drop anywhere on the window is the window's: files dropped on a box open.
      box->setAcceptDrops(false);
      return box;
    }
    case ControlKind::DropDown: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(false);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      combo->setMinimumContentsLength(kComboMinimumContentsLength);
      if (auto* view = qobject_cast<QListView*>(combo->view())) {
        view->setUniformItemSizes(true);
      }
      return combo;
    }
    case ControlKind::ListBox:
      return new ListBox(parent);
    case ControlKind::Button: {
      auto* button = new QPushButton(caption, parent);
      // Return clicks the button that has the focus, as on the forms this one follows. The
      // button took the focus before, so a field box's check has already run.
      button->setAutoDefault(true);
      return button;
    }
  }
  return nullptr;
}

void ApplyColours(const ControlSpec& row, QWidget* widget) {
  const QColor fore = ToQColor(row.fore);
  const QColor back = ToQColor(row.back);
  if (!fore.isValid() && !back.isValid()) {
    return;
  }
  const bool isLabel = row.kind == ControlKind::Label;
  const QPalette::ColorRole foreRole = isLabel ? QPalette::WindowText : QPalette::Text;
  const QPalette::ColorRole backRole = isLabel ? QPalette::Window : QPalette::Base;
  QPalette palette = widget->palette();
  // All colour groups alike: a control in a disabled frame keeps its colours.
  if (fore.isValid()) {
    palette.setColor(foreRole, fore);
  }
  if (back.isValid()) {
    palette.setColor(backRole, back);
    if (isLabel && (row.flags & flag::kTransparent) == 0) {
      widget->setAutoFillBackground(true);
    }
  }
  widget->setPalette(palette);
}

void ApplySpec(const ControlSpec& row, QWidget* widget) {
  widget->setObjectName(QString::fromLatin1(row.name));
  widget->setGeometry(TwipsToPixels(row.left), TwipsToPixels(row.top), TwipsToPixels(row.width),
                      TwipsToPixels(row.height));
  widget->setFont(FormFont(row.face, row.points));
  ApplyColours(row, widget);
  if ((row.flags & flag::kHidden) != 0) {
    widget->setVisible(false);
  }
  if ((row.flags & flag::kDisabled) != 0) {
    widget->setEnabled(false);
  }
  if (row.kind == ControlKind::Label) {
    // Labels lie beneath the other controls of their container, so a button placed
    // over a caption covers it.
    widget->lower();
  }
}

bool InFocusOrder(ControlKind kind) {
  return kind == ControlKind::TextBox || kind == ControlKind::DropDown ||
         kind == ControlKind::ListBox || kind == ControlKind::Button;
}

// The container `name` of a row, made by an earlier row.
template <typename T>
T* Take(const QHash<QString, QObject*>& byName, const char* name) {
  T* object = qobject_cast<T*>(byName.value(QString::fromLatin1(name)));
  if (object == nullptr) {
    qFatal("main window form: no container %s", name);
  }
  return object;
}

}  // namespace

QColor ToQColor(FormColour colour) {
  switch (colour) {
    case FormColour::Red:
      return QColor(255, 0, 0);
    case FormColour::Green:
      return QColor(0, 255, 0);
    case FormColour::Desktop:
      return QColor(0x3A, 0x6E, 0xA5);
    case FormColour::ButtonText:
    case FormColour::MenuText:
      return QColor(0, 0, 0);
    case FormColour::Default:
      break;
  }
  return {};
}

void BuildForm(QWidget* client, Controls& ui) {
  QHash<QString, QObject*> byName;
  std::vector<std::pair<int, QWidget*>> focusOrder;
  for (const ControlSpec& row : FormControls()) {
    QWidget* parent = row.parent[0] == '\0' ? client : Take<QWidget>(byName, row.parent);
    QWidget* widget = CreateControl(row, parent);
    ApplySpec(row, widget);
    byName.insert(widget->objectName(), widget);
    if (row.role != nullptr) {
      row.role(ui, widget);
    }
    if (InFocusOrder(row.kind) && row.tab >= 0) {
      focusOrder.emplace_back(row.tab, widget);
    }
  }

  std::sort(focusOrder.begin(), focusOrder.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < focusOrder.size(); ++i) {
    QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
  }
  ApplyControlNamings(byName);
  // The stored line is cut at the label's fixed width.
  ShowWholeTextAsToolTip(ui.storedLineLabel);

  // The debug panel's lists lie below the form, out of sight. Placing all 32,767 rows of a
  // table in one go would hold up the window's first showing; in batches, the event loop
  // places the rest afterwards.
  for (ListBox* list : {ui.mapList, ui.monsterNameList, ui.monsterIdList, ui.pictureList}) {
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(kPanelListBatch);
  }
}

void BuildMenus(QMenuBar* bar, Controls& ui) {
  QHash<QString, QObject*> byName;
  for (const MenuSpec& row : FormMenus()) {
    const QString name = QString::fromLatin1(row.name);
    const QString caption = QString::fromUtf8(row.caption);
    QAction* action = nullptr;
    switch (row.kind) {
      case MenuKind::Title: {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(name);
        // Disabling the menu disables its title on the bar and the shortcuts of its items.
        menu->setEnabled(row.enabled);
        menu->menuAction()->setVisible(row.visible);
        byName.insert(name, menu);
        if (row.role != nullptr) {
          row.role(ui, menu);
        }
        continue;
      }
      case MenuKind::Item:
        action = Take<QMenu>(byName, row.parent)->addAction(caption);
        break;
      case MenuKind::Separator:
        action = Take<QMenu>(byName, row.parent)->addSeparator();
        break;
      case MenuKind::BareTitle:
        action = bar->addAction(caption);
        break;
    }
    action->setObjectName(name);
    if (row.shortcut[0] != '\0') {
      action->setShortcut(
          QKeySequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText));
    }
    action->setCheckable(row.checkable);
    action->setChecked(row.checked);
    action->setEnabled(row.enabled);
    action->setVisible(row.visible);
    byName.insert(name, action);
    if (row.role != nullptr) {
      row.role(ui, action);
    }
  }
}

}  // namespace mobloc
