#include "ui/main_window/main_window.h"

#include "core/runtime_error.h"
#include "tables/reference_tables.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/messages.h"
#include "ui/main_window/field_editing.h"
#include "ui/main_window/file_commands.h"
#include "ui/main_window/form/form_layout.h"
#include "ui/main_window/line_pictures.h"
#include "ui/main_window/map_overlay.h"
#include "ui/main_window/navigation.h"
#include "ui/main_window/pickers.h"
#include "ui/main_window/script_checking.h"
#include "ui/map_window/map_picture_cache.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/list_contents.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

#include <utility>

// The resources are compiled into this static library; nothing else would pull them in.
static void InitMainWindowResources() {
  Q_INIT_RESOURCE(mobloc);
}

namespace mobloc {

namespace {

// Title bar with system menu, minimise and close; no maximise.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs)
    : QMainWindow(nullptr, kWindowFlags),
      m_dialogs(dialogs),
      m_pictures(std::make_unique<MapPictureCache>()) {
  InitMainWindowResources();
  setObjectName(QStringLiteral("FrMobLoc"));
  setWindowTitle(QStringLiteral("Pellum MonsterAllocationScriptData Editor"));
  setWindowIcon(QIcon(QStringLiteral(":/mobloc.svg")));
  setAcceptDrops(true);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);
  BuildForm(client, m_ui);
  BuildMenus(menuBar(), m_ui);

  // The client area has the design size; the window follows it and cannot be resized.
  client->setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();

  connect(m_ui.quitAction, &QAction::triggered, this, [this] { close(); });
  connect(m_ui.mapSwitchAction, &QAction::triggered, this, &MainWindow::OnMapSwitch);
  connect(m_ui.debugSwitchAction, &QAction::triggered, this, &MainWindow::OnDebugSwitch);
  // The bare menu title that invites a drop does nothing when chosen.

  FileCommands::Hooks hooks;
  hooks.showMap = [this] { ShowMap(); };
  hooks.setLastLineIndex = [this](int max) { m_navigation->SetLastLineIndex(max); };
  hooks.scriptChanged = [this] { m_checking->OnScriptChanged(); };
  // The open goes on to show line 0 and its map: the picture is decoded meanwhile.
  hooks.firstLineStored = [this] {
    const QString picture = PictureOfLine(Store(), 0, *m_ui.mapList, *m_ui.pictureList);
    if (!picture.isEmpty()) {
      m_pictures->Prefetch({picture}, MapWindow::PictureDrawingSize());
    }
  };
  m_files = std::make_unique<FileCommands>(m_ui, dialogs, this, std::move(hooks));
  m_navigation = std::make_unique<Navigation>(m_ui, dialogs, this, m_files->Store());
  // Once a line is shown and the window idle, the pictures a step either way would show.
  connect(m_ui.pageBox, &QLineEdit::textChanged, this, [this] {
    m_pictures->PrefetchWhenIdle(
        [this] {
          return NeighbourPictures(Store(), CurrentLineIndex().Value(), *m_ui.mapList,
                                   *m_ui.pictureList);
        },
        MapWindow::PictureDrawingSize());
  });
  // Of the program's other windows the map window and the check window take the focus for
  // good; message boxes and dialogs hold it for a while.
  m_fieldEditing = std::make_unique<FieldEditing>(
      m_ui, m_files->Store(),
      [this](const QWidget* newlyActive) {
        return (m_map != nullptr && newlyActive == m_map.get()) ||
               m_checking->IsWindow(newlyActive);
      },
      [this] { m_checking->OnScriptChanged(); });
  m_pickers = std::make_unique<Pickers>(m_ui, this, [this](const std::function<void()>& readSizes) {
    DisplaySelectedMap(readSizes);
  });
  m_checking = std::make_unique<ScriptChecking>(m_ui, m_files->Store());
  m_mapOverlay =
      std::make_unique<MapOverlay>(m_ui, m_files->Store(), m_navigation->CurrentLineIndex());
}

MainWindow::~MainWindow() = default;

const ScriptStore& MainWindow::Store() const {
  return m_files->Store();
}

const LineIndex& MainWindow::CurrentLineIndex() const {
  return m_navigation->CurrentLineIndex();
}

void MainWindow::Load() {
  ReferenceTablesRead read;
  Load(read);
}

void MainWindow::Load(ReferenceTablesRead& read) {
  ReferenceTables tables = read.Take();
  m_checking->SetTables(tables.maps, tables.monsters);
  m_pickers->Show(std::move(tables));
}

void MainWindow::CentreOnScreen() {
  const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (target == nullptr) {
    return;
  }
  const QRect area = target->availableGeometry();
  const QSize outer = frameGeometry().size();
  move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void MainWindow::ApplyWindowStateRule() {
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

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    ApplyWindowStateRule();
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyWindowStateRule();
}

// The action is checkable, so Qt has already flipped the mark when `triggered` arrives;
// the switch decides from the mark as it was before the choice and sets it explicitly.
void MainWindow::OnMapSwitch(bool checkedNow) {
  const bool wasChecked = !checkedNow;
  m_ui.mapSwitchAction->setChecked(!wasChecked);
  if (wasChecked) {
    HideMap();
  } else {
    ShowMap();
  }
}

void MainWindow::OnDebugSwitch(bool checkedNow) {
  const bool wasChecked = !checkedNow;
  m_ui.debugSwitchAction->setChecked(!wasChecked);
  SetClientHeight(wasChecked ? kClientHeightTwips : kClientHeightWithPanelTwips);
}

// Client heights rather than outer ones: the title and menu bars are not of a fixed
// height here, and the panel must come exactly into view (or out of it).
void MainWindow::SetClientHeight(int twips) {
  centralWidget()->setFixedHeight(TwipsToPixels(twips));
  layout()->activate();  // resizes the window now, which runs the state rule
}

void MainWindow::closeEvent(QCloseEvent* event) {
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

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  m_files->OnDrop(event->mimeData());
  m_mapOverlay->AfterStoreCommand();
}

MapWindow& MainWindow::Map() {
  if (!m_map) {
    m_map = std::make_unique<MapWindow>(*this, *m_pictures);
    if (m_mapOverlay) {
      m_mapOverlay->Attach(*m_map);
    }
  }
  return *m_map;
}

void MainWindow::ShowMap() {
  Map().show();
}

void MainWindow::HideMap() {
  Map().hide();
}

void MainWindow::DisplaySelectedMap(const std::function<void()>& readSizes) {
  try {
    if (readSizes) {
      readSizes();
    }
    const QString picture = m_ui.pictureList->ItemText(m_ui.pictureList->CurrentRow());
    Map().DisplayMap(m_ui.maxXBox->text(), m_ui.maxYBox->text(), picture);
  } catch (const RuntimeError& error) {
    if (error.Number() == err::kPathNotFound) {
      Map().ShowPlaceholder();
    } else {
      ShowUnknownError(m_dialogs, this, error.Number());
    }
  }
}

void MainWindow::SetPlacementText(int index, const QString& text) {
  m_ui.FieldBoxes().at(static_cast<std::size_t>(index))->setText(text);
}

QString MainWindow::MaxYText() const {
  return m_ui.maxYBox->text();
}

// The monster search's hit in the ID list, and the name list's item at its row.
QString MainWindow::MonsterNameOf(const QString& monsterId) const {
  return m_ui.monsterNameList->ItemText(m_ui.monsterIdList->Contents().FindExact(monsterId));
}

void MainWindow::FocusSpawnX() {
  activateWindow();
  m_ui.spawnXBox->setFocus(Qt::OtherFocusReason);
}

}  // namespace mobloc
