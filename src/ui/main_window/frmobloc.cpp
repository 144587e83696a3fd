/*
 * Assembles the main window and joins its concerns. The constructor builds the controls first,
 * then the objects that work on them, which share m_ui and the script store held by the file
 * commands. The map window is made on first request, and the paths here that show, hide or draw a
 * map reach it through Map(). The remaining methods pass on state or act on the form for the map
 * window.
 */
#include "ui/main_window/frmobloc.h"

#include "core/runtime_error.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/messages.h"
#include "ui/main_window/field_editing.h"
#include "ui/main_window/file_commands.h"
#include "ui/main_window/form/form_layout.h"
#include "ui/main_window/navigation.h"
#include "ui/main_window/pickers.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"

#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>

// The resources are compiled into this static library; nothing else would pull them in.
static void InitMainWindowResources() {
  // Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
  Q_INIT_RESOURCE(mobloc);
}

namespace mobloc {

namespace {

// Title bar with system menu, minimise and close; no maximise.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

}  // namespace

FrMobLoc::FrMobLoc(Dialogs& dialogs) : QMainWindow(nullptr, kWindowFlags), m_dialogs(dialogs) {
  // Has to run before the icon below is loaded from the ":/" resource path.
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
  // Applies the size constraint now instead of at the next event loop pass.
  layout()->activate();

  ConnectShell();
  FileCommands::Hooks hooks;
  hooks.showMap = [this] { ShowMap(); };
  // m_navigation is still null here and is looked up when the hook runs, so the hook must not be
  // called until the constructor has made it.
  hooks.setLastLineIndex = [this](int max) { m_navigation->SetLastLineIndex(max); };
  // Made before navigation and field editing, which both take its store. Members are destroyed in
  // reverse order of declaration, so those two also go before the store does.
  m_files = std::make_unique<FileCommands>(m_ui, dialogs, this, std::move(hooks));
  m_navigation = std::make_unique<Navigation>(m_ui, dialogs, this, m_files->Store());
  // Of the program's other windows only the map window takes the focus for good; message
  // boxes and dialogs hold it for a while.
  m_fieldEditing =
      std::make_unique<FieldEditing>(m_ui, m_files->Store(), [this](const QWidget* newlyActive) {
        // Evaluated at each call, since the map window may be created long after this point.
        return m_map != nullptr && newlyActive == m_map.get();
      });
  m_pickers = std::make_unique<Pickers>(m_ui, this, [this](const std::function<void()>& readSizes) {
    DisplaySelectedMap(readSizes);
  });
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
FrMobLoc::~FrMobLoc() = default;

const ScriptStore& FrMobLoc::Store() const {
  return m_files->Store();
}

const LineIndex& FrMobLoc::CurrentLineIndex() const {
  return m_navigation->CurrentLineIndex();
}

MapWindow& FrMobLoc::Map() {
  if (!m_map) {
    m_map = std::make_unique<MapWindow>(*this);
  }
  return *m_map;
}

void FrMobLoc::ShowMap() {
  Map().show();
}

// Creates the window, hidden, if there is none yet.
void FrMobLoc::HideMap() {
  Map().hide();
}

void FrMobLoc::DisplaySelectedMap(const std::function<void()>& readSizes) {
  try {
    // Runs before the extent boxes are read below, because it fills them, and inside the try, so
    // that its errors are handled like those of the display itself.
    if (readSizes) {
      readSizes();
    }
    const QString picture = m_ui.pictureList->ItemText(m_ui.pictureList->currentRow());
    Map().DisplayMap(m_ui.maxXBox->text(), m_ui.maxYBox->text(), picture);
  } catch (const RuntimeError& error) {
    if (error.number() == err::kPathNotFound) {
      Map().ShowPlaceholder();
    } else {
      ShowUnknownError(m_dialogs, this, error.number());
    }
  }
}

// The text is set by code, so Qt emits textChanged for a differing text but not textEdited.
void FrMobLoc::SetPlacementText(int index, const QString& text) {
  m_ui.FieldBoxes().at(static_cast<std::size_t>(index))->setText(text);
}

QString FrMobLoc::MaxYText() const {
  return m_ui.maxYBox->text();
}

void FrMobLoc::FocusSpawnX() {
  // Qt gives a widget the keyboard focus only while its window is active, so the window is
  // activated first.
  activateWindow();
  m_ui.spawnXBox->setFocus(Qt::OtherFocusReason);
}

}  // namespace mobloc
