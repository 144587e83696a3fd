// Start-up, window state, the map-window and debug-panel switches, and shutdown.

#include "tables/reference_tables.h"
#include "ui/main_window/file_commands.h"
#include "ui/main_window/form/form_layout.h"
#include "ui/main_window/frmobloc.h"
#include "ui/main_window/pickers.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLayout>
#include <QScreen>

namespace mobloc {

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
  m_pickers->Show(read.Take());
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
  if (!m_files->ScriptLoaded()) {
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
  m_files->OnDrop(event->mimeData());
}

}  // namespace mobloc
