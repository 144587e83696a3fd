#include "ui/main_window/main_window.h"

#include "core/runtime_error.h"
#include "script/journal.h"
#include "script/script_document.h"
#include "tables/reference_tables.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/messages.h"
#include "ui/main_window/field_editing.h"
#include "ui/main_window/file_commands.h"
#include "ui/main_window/form/form_layout.h"
#include "ui/main_window/form/spawn_binding.h"
#include "ui/main_window/line_history.h"
#include "ui/main_window/line_pictures.h"
#include "ui/main_window/line_table_commands.h"
#include "ui/main_window/map_overlay.h"
#include "ui/main_window/navigation.h"
#include "ui/main_window/pickers.h"
#include "ui/main_window/script_checking.h"
#include "ui/map_window/map_picture_cache.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/list_contents.h"
#include "ui/widgets/takes_focus.h"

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

MainWindow::MainWindow(Dialogs& dialogs, const QString& journalFolder)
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

  m_document = std::make_unique<ScriptDocument>();
  m_history = std::make_unique<LineHistory>(*m_document, this);
  if (!journalFolder.isEmpty()) {
    m_journal = std::make_unique<Journal>(*m_document, journalFolder);
  }
  const SpawnForm form = SpawnFormOf(m_ui);
  // The order of creation is the order in which the concerns' slots run on a signal that
  // several of them follow (see ScriptDocument).
  m_files = std::make_unique<FileCommands>(
      FileCommands::Ui{.openAction = m_ui.openAction,
                       .saveAction = m_ui.saveAction,
                       .saveAsAction = m_ui.saveAsAction,
                       .newPlacementButton = m_ui.newPlacementButton,
                       .lineList = m_ui.lineList,
                       .pageBox = m_ui.pageBox,
                       .editFrame = m_ui.editFrame,
                       .editMenu = m_ui.editMenu,
                       .newPlacementSwitchAction = m_ui.newPlacementSwitchAction,
                       .checkScriptAction = m_ui.checkScriptAction,
                       .keepCommentsAction = m_ui.keepCommentsAction,
                       .form = form},
      dialogs, this, *m_document, *m_history, m_journal.get());
  connect(m_files.get(), &FileCommands::mapWindowWanted, this, &MainWindow::ShowMap);
  m_navigation =
      std::make_unique<Navigation>(Navigation::Ui{.pageBox = m_ui.pageBox,
                                                  .lineList = m_ui.lineList,
                                                  .previousLineButton = m_ui.previousLineButton,
                                                  .nextLineButton = m_ui.nextLineButton,
                                                  .previousLineAction = m_ui.previousLineAction,
                                                  .nextLineAction = m_ui.nextLineAction,
                                                  .storedLineLabel = m_ui.storedLineLabel,
                                                  .form = form},
                                   dialogs, this, *m_document);
  // The open goes on to show line 0 and its map: the picture is decoded meanwhile.
  connect(m_files.get(), &FileCommands::firstLineStored, this, [this] {
    const QString picture = PictureOfLine(m_document->Store(), 0, *m_ui.mapList, *m_ui.pictureList);
    if (!picture.isEmpty()) {
      m_pictures->Prefetch({picture}, MapWindow::PictureDrawingSize());
    }
  });
  // Once a line is shown and the window idle, the pictures a step either way would show.
  connect(m_ui.pageBox, &QLineEdit::textChanged, this, [this] {
    m_pictures->PrefetchWhenIdle(
        [this] {
          return NeighbourPictures(m_document->Store(), CurrentLineIndex().Value(), *m_ui.mapList,
                                   *m_ui.pictureList);
        },
        MapWindow::PictureDrawingSize());
  });
  m_fieldEditing = std::make_unique<FieldEditing>(
      FieldEditing::Ui{.form = form,
                       .pageBox = m_ui.pageBox,
                       .mapList = m_ui.mapList,
                       .oneMinuteButton = m_ui.oneMinuteButton,
                       .fiveMinutesButton = m_ui.fiveMinutesButton,
                       .tenMinutesButton = m_ui.tenMinutesButton,
                       .thirtyMinutesButton = m_ui.thirtyMinutesButton,
                       .oneHourButton = m_ui.oneHourButton,
                       .respawnNowButton = m_ui.respawnNowButton,
                       .updateButton = m_ui.updateButton,
                       .updateAction = m_ui.updateAction,
                       .newPlacementSwitchAction = m_ui.newPlacementSwitchAction,
                       .newPlacementButton = m_ui.newPlacementButton,
                       .mapCombo = m_ui.mapCombo,
                       .monsterNameCombo = m_ui.monsterNameCombo,
                       .monsterIdCombo = m_ui.monsterIdCombo},
      dialogs, this, *m_history);
  connect(m_fieldEditing.get(), &FieldEditing::updating, m_files.get(), &FileCommands::AllowSave);
  // The update knows which fields the line shown filled.
  connect(m_navigation.get(), &Navigation::lineShown, m_fieldEditing.get(),
          &FieldEditing::OnLineShown);
  m_pickers = std::make_unique<Pickers>(Pickers::Ui{.mapNameBox = m_ui.mapNameBox,
                                                    .mapList = m_ui.mapList,
                                                    .pictureList = m_ui.pictureList,
                                                    .mapCombo = m_ui.mapCombo,
                                                    .mapSearchLabel = m_ui.mapSearchLabel,
                                                    .maxXBox = m_ui.maxXBox,
                                                    .maxYBox = m_ui.maxYBox,
                                                    .monsterIdBox = m_ui.monsterIdBox,
                                                    .monsterIdList = m_ui.monsterIdList,
                                                    .monsterNameList = m_ui.monsterNameList,
                                                    .monsterIdCombo = m_ui.monsterIdCombo,
                                                    .monsterNameCombo = m_ui.monsterNameCombo,
                                                    .monsterSearchLabel = m_ui.monsterSearchLabel},
                                        this);
  connect(m_pickers.get(), &Pickers::mapDisplayWanted, this, &MainWindow::DisplaySelectedMap);
  m_checking = std::make_unique<ScriptChecking>(
      ScriptChecking::Ui{
          .checkScriptAction = m_ui.checkScriptAction,
          .lineList = m_ui.lineList,
          .sharedActions = {m_ui.updateAction, m_ui.nextLineAction, m_ui.previousLineAction,
                            m_ui.saveAction, m_ui.mapSwitchAction}},
      *m_document, this);
  m_lineTable = std::make_unique<LineTableCommands>(
      LineTableCommands::Ui{
          .lineTableAction = m_ui.lineTableAction,
          .lineList = m_ui.lineList,
          .sharedActions = {m_ui.openAction, m_ui.saveAction, m_ui.quitAction, m_ui.updateAction,
                            m_ui.nextLineAction, m_ui.previousLineAction, m_ui.mapSwitchAction,
                            m_ui.newPlacementSwitchAction}},
      *m_document, *m_history, this);
  connect(m_lineTable.get(), &LineTableCommands::batchApplied, m_files.get(),
          &FileCommands::AllowSave);
  // The undo history's menu items; an undo or redo that replaces the line shown shows it again.
  ActOnHistory(*m_history, m_ui.undoAction, m_ui.redoAction);
  connect(m_history.get(), &LineHistory::linesReplaced, m_navigation.get(),
          &Navigation::ShowAgainIfAmong);
  m_mapOverlay = std::make_unique<MapOverlay>(
      MapOverlay::Ui{.spawnAreasSwitchAction = m_ui.spawnAreasSwitchAction,
                     .spawnXBox = m_ui.spawnXBox,
                     .spawnYBox = m_ui.spawnYBox,
                     .rangeXBox = m_ui.rangeXBox,
                     .rangeYBox = m_ui.rangeYBox,
                     .pageBox = m_ui.pageBox,
                     .mapList = m_ui.mapList,
                     .lineList = m_ui.lineList},
      *m_document, m_navigation->CurrentLineIndex(), this);
}

MainWindow::~MainWindow() = default;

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
  m_lineTable->SetTables(tables.maps, tables.monsters);
  m_pickers->Show(std::move(tables));
}

void MainWindow::OpenScript(const QString& path) {
  m_files->OpenScript(path);
}

void MainWindow::CheckKeepComments() {
  m_ui.keepCommentsAction->setChecked(true);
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
  if (!m_document->ScriptLoaded()) {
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
}

MapWindow& MainWindow::Map() {
  if (!m_map) {
    m_map = std::make_unique<MapWindow>(*this, *m_pictures);
    MarkTakesFocus(m_map.get());
    if (m_mapOverlay) {
      m_mapOverlay->Attach(*m_map);
    }
  }
  return *m_map;
}

// A command that shows the map window leaves the focus where it is, in the field box too, whose
// field check would otherwise run as the map window became active.
void MainWindow::ShowMap() {
  ShowWithoutActivating(&Map());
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

void MainWindow::SetPlacementText(PlacementBox box, const QString& text) {
  QLineEdit* const boxes[] = {m_ui.spawnXBox, m_ui.spawnYBox, m_ui.rangeXBox, m_ui.rangeYBox};
  QLineEdit* const target = boxes[static_cast<std::size_t>(box)];
  target->setText(text);
  // A press on the map, or its clear button, is the user's setting of the field.
  m_fieldEditing->OnSetFromMap(target);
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
