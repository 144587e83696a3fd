#include "ui/main_window/map_overlay.h"

#include "script/script_document.h"
#include "ui/main_window/line_index.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QLineEdit>

namespace mobloc {

MapOverlay::MapOverlay(const Ui& ui, const ScriptDocument& document, const LineIndex& lineIndex,
                       QObject* parent)
    : QObject(parent), m_ui(ui), m_document(document), m_lineIndex(lineIndex) {
  connect(m_ui.spawnAreasSwitchAction, &QAction::toggled, this, &MapOverlay::OnSwitch);
  for (QLineEdit* box : {m_ui.spawnXBox, m_ui.spawnYBox, m_ui.rangeXBox, m_ui.rangeYBox}) {
    connect(box, &QLineEdit::textChanged, this, [this] {
      if (Active()) {
        FollowPlacement();
      }
    });
  }
  connect(m_ui.pageBox, &QLineEdit::textChanged, this, [this] {
    if (Active()) {
      FollowStore();
      FollowShownLine();
    }
  });
  connect(m_ui.mapList, &ListBox::currentRowChanged, this, &MapOverlay::OnMapListClick);
  connect(&m_document, &ScriptDocument::reloaded, this, &MapOverlay::OnLinesChanged);
  connect(&m_document, &ScriptDocument::linesChanged, this, &MapOverlay::OnLinesChanged);
}

MapOverlay::~MapOverlay() = default;

bool MapOverlay::Active() const {
  return m_map != nullptr && m_ui.spawnAreasSwitchAction->isChecked();
}

// A new map window has its overlay off: it only needs telling when the switch is on.
void MapOverlay::Attach(MapWindow& map) {
  m_map = &map;
  // ChooseRow ignores a line the list does not hold.
  connect(m_map, &MapWindow::lineChosen, this,
          [this](int lineNumber) { m_ui.lineList->ChooseRow(lineNumber - 1); });
  if (m_ui.spawnAreasSwitchAction->isChecked()) {
    OnSwitch(true);
  }
}

void MapOverlay::OnLinesChanged() {
  if (Active()) {
    FollowStore();
    FollowShownLine();
  }
}

void MapOverlay::OnSwitch(bool on) {
  if (m_map == nullptr) {
    return;  // taken up when the map window is made
  }
  if (on) {
    FollowStore();
    FollowPlacement();
    FollowShownLine();
  }
  m_map->SetOverlayEnabled(on);
}

// A row of -1 is no map display: the map window still shows the map it showed, which is not
// the form's.
void MapOverlay::OnMapListClick(int row) {
  if (row >= 0) {
    m_mapShown = m_ui.mapList->ItemText(row);
    m_handed = false;
  }
  if (Active()) {
    FollowStore();
    FollowPlacement();
  }
}

void MapOverlay::FollowPlacement() {
  if (m_ui.mapList->CurrentRow() < 0) {
    m_map->SetCurrentPlacement({}, {}, {}, {});
    return;
  }
  m_map->SetCurrentPlacement(m_ui.spawnXBox->text(), m_ui.spawnYBox->text(), m_ui.rangeXBox->text(),
                             m_ui.rangeYBox->text());
}

void MapOverlay::FollowShownLine() {
  m_map->SetShownLine(m_lineIndex.Value() + 1);
}

void MapOverlay::FollowStore() {
  if (m_gatheredRevision != m_document.Revision()) {
    m_areas.Gather(m_document.Store());
    m_gatheredRevision = m_document.Revision();
    ++m_gatherings;
    m_handed = false;
  }
  if (!m_handed) {
    m_map->SetOtherAreas(m_areas.Of(m_mapShown));
    m_handed = true;
  }
}

}  // namespace mobloc
