// Start-up, window state, the map-window and debug-panel switches, and shutdown.

#include "tables/reference_tables.h"
#include "ui/main_window/form/form_layout.h"
#include "ui/main_window/frmobloc.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/text_list_model.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLayout>
#include <QScreen>
#include <QSignalBlocker>

#include <functional>
#include <utility>

namespace mobloc {

namespace {

// A combo box selects its first item as soon as it gets a model with items; take that back.
void ShowInCombo(QComboBox* combo, TextListModel& model) {
  combo->setModel(&model);
  combo->setCurrentIndex(-1);
}

// Runs `work` once from the event loop, after the first paint of `window`. If the window is
// never painted, or goes first, `work` never runs.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget* window, std::function<void()> work)
      : QObject(window), m_work(std::move(work)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued: the paint, and the rest of this pass of the event loop, go first.
      QMetaObject::invokeMethod(
          this,
          [this] {
            m_work();
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  std::function<void()> m_work;
};

}  // namespace

void FrMobLoc::ConnectShell() {
  connect(m_ui.quitAction, &QAction::triggered, this, [this] { close(); });
  connect(m_ui.mapSwitchAction, &QAction::triggered, this, &FrMobLoc::OnMapSwitch);
  connect(m_ui.debugSwitchAction, &QAction::triggered, this, &FrMobLoc::OnDebugSwitch);
  // mnuDrop only invites a drop; choosing it does nothing.
}

void FrMobLoc::Load() {
  ReferenceTablesRead read;
  Load(read);
}

void FrMobLoc::Load(ReferenceTablesRead& read) {
  ReferenceTables tables = read.Take();
  m_maps = std::move(tables.maps);
  m_monsters = std::move(tables.monsters);
  FillPickerLists();
}

// The lists read the tables' columns in place instead of holding an item per record, and each
// drop-down shows the model of its column (the panel list's where there is one) with a
// current row of its own. Nothing is left selected and no handler runs.
void FrMobLoc::FillPickerLists() {
  const QSignalBlocker blockers[] = {
      QSignalBlocker(m_ui.mapList),         QSignalBlocker(m_ui.pictureList),
      QSignalBlocker(m_ui.monsterNameList), QSignalBlocker(m_ui.monsterIdList),
      QSignalBlocker(m_ui.mapCombo),        QSignalBlocker(m_ui.monsterNameCombo),
      QSignalBlocker(m_ui.monsterIdCombo)};
  // The exact search runs on List1A and List1B2: their indexes are built on worker threads
  // once the window has first been painted (building them as it comes up would slow its
  // showing), so that the first search of an open finds them made. A search before that
  // builds the index itself.
  TextListModel& scriptNames =
      m_ui.mapList->SetTexts(SharedColumn(m_maps, &MapTable::ScriptNameColumn));
  m_ui.pictureList->SetTexts(SharedColumn(m_maps, &MapTable::PictureFileColumn));
  auto* displayNames = new TextListModel(m_ui.mapCombo);
  displayNames->SetTexts(SharedColumn(m_maps, &MapTable::DisplayNameColumn));
  ShowInCombo(m_ui.mapCombo, *displayNames);

  ShowInCombo(m_ui.monsterNameCombo, m_ui.monsterNameList->SetTexts(SharedColumn(
                                         m_monsters, &MonsterTable::MonsterNameColumn)));
  TextListModel& ids =
      m_ui.monsterIdList->SetTexts(SharedColumn(m_monsters, &MonsterTable::MonsterIdColumn));
  ShowInCombo(m_ui.monsterIdCombo, ids);
  new AfterFirstPaint(this, [&scriptNames, &ids] {
    scriptNames.BuildIndexInBackground();
    ids.BuildIndexInBackground();
  });
}

void FrMobLoc::CentreOnScreen() {
  const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (target == nullptr) {
    return;
  }
  const QRect area = target->availableGeometry();
  const QSize outer = frameGeometry().size();
  move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void FrMobLoc::ApplyWindowStateRule() {
  // Before the first script the map window stays as it is (normally nonexistent).
  if (!m_ui.saveAsAction->isEnabled()) {
    return;
  }
  const Qt::WindowStates state = windowState() & ~Qt::WindowActive;
  if (state.testFlag(Qt::WindowMinimized)) {
    HideMap();
  }
  if (state == Qt::WindowNoState) {
    ShowMap();
  }
}

void FrMobLoc::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    ApplyWindowStateRule();
  }
}

void FrMobLoc::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyWindowStateRule();
}

// The action is checkable, so Qt has already flipped the mark when `triggered` arrives;
// the switch decides from the mark as it was before the choice and sets it explicitly.
void FrMobLoc::OnMapSwitch(bool checkedNow) {
  const bool wasChecked = !checkedNow;
  m_ui.mapSwitchAction->setChecked(!wasChecked);
  if (wasChecked) {
    HideMap();
  } else {
    ShowMap();
  }
}

void FrMobLoc::OnDebugSwitch(bool checkedNow) {
  const bool wasChecked = !checkedNow;
  m_ui.debugSwitchAction->setChecked(!wasChecked);
  SetClientHeight(wasChecked ? kClientHeightTwips : kClientHeightWithPanelTwips);
}

// Client heights rather than outer ones: the title and menu bars are not of a fixed
// height here, and the panel must come exactly into view (or out of it).
void FrMobLoc::SetClientHeight(int twips) {
  centralWidget()->setFixedHeight(TwipsToPixels(twips));
  layout()->activate();  // resizes the window now, which runs the state rule
}

void FrMobLoc::closeEvent(QCloseEvent* event) {
  // Whatever asked for it, closing is never refused and asks nothing: every other
  // window goes, then the program ends. Unsaved edits are lost.
  if (m_map) {
    m_map->close();
  }
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) {
    if (window != this && window->isVisible()) {
      window->close();
    }
  }
  event->accept();
  QCoreApplication::quit();
}

void FrMobLoc::dragEnterEvent(QDragEnterEvent* event) {
  event->acceptProposedAction();
}

void FrMobLoc::dragMoveEvent(QDragMoveEvent* event) {
  event->acceptProposedAction();
}

void FrMobLoc::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  OnDrop(event->mimeData());
}

}  // namespace mobloc
