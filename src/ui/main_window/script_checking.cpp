/*
 * Runs the check of the open script and keeps its window showing current findings. Document
 * signals and the menu item both end in ShowCheck, which checks the store, pairs each finding with
 * its line's text and hands both lists to the window. ShowCheck uses the window without testing
 * it, so its callers make sure one exists first. A finding chosen there travels back to the line
 * list.
 */
#include "ui/main_window/script_checking.h"

#include "check/picture_folder.h"
#include "check/script_check.h"
#include "script/script_document.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"
#include "ui/check_window/check_window.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/shared_shortcuts.h"
#include "ui/widgets/takes_focus.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace mobloc {

ScriptChecking::ScriptChecking(const Ui& ui, const ScriptDocument& document, QObject* parent)
    : QObject(parent), m_ui(ui), m_document(document) {
  connect(m_ui.checkScriptAction, &QAction::triggered, this, &ScriptChecking::OnOpenWindow);
  connect(&m_document, &ScriptDocument::reloaded, this,
          [this] { OnScriptChanged(static_cast<int>(CheckWindow::Place::Fresh)); });
  connect(&m_document, &ScriptDocument::linesChanged, this,
          [this] { OnScriptChanged(static_cast<int>(CheckWindow::Place::Kept)); });
  // A save renumbers the lines of the file it writes; a copy elsewhere changes nothing here.
  connect(&m_document, &ScriptDocument::saved, this, [this](const QString& path) {
    if (path == m_document.CurrentPath()) {
      OnScriptChanged(static_cast<int>(CheckWindow::Place::Kept));
    }
  });
}

// Defined here, where CheckWindow, ScriptCheck and PictureFolder are complete types: the
// unique_ptr members cannot delete the types the header only forward-declares.
ScriptChecking::~ScriptChecking() = default;

void ScriptChecking::SetTables(std::shared_ptr<const MapTable> maps,
                               std::shared_ptr<const MonsterTable> monsters) {
  m_maps = std::move(maps);
  m_monsters = std::move(monsters);
  m_check.reset();  // made again from these tables when next needed
}

// The header cannot name the nested enum of a forward-declared CheckWindow, so `place` carries its
// value as an int, which ShowCheck casts back.
void ScriptChecking::OnScriptChanged(int place) {
  if (m_window != nullptr && m_window->isVisible()) {
    ShowCheck(place);
  }
}

void ScriptChecking::OnOpenWindow() {
  if (m_window == nullptr) {
    m_window = std::make_unique<CheckWindow>();
    MarkTakesFocus(m_window.get());
    ShareShortcuts(m_window.get(), m_ui.sharedActions);
    connect(m_window.get(), &CheckWindow::findingChosen, this, &ScriptChecking::OnFindingChosen);
  }
  // Replaced only here, so the checks that follow document changes reuse this folder object until
  // the next opening.
  m_pictures = std::make_shared<const PictureFolder>(
      QDir::current().absoluteFilePath(QStringLiteral("MAPDATA")));
  // A hidden window misses document changes, so the check is run again before it is shown.
  ShowCheck(static_cast<int>(CheckWindow::Place::Fresh));
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
}

void ScriptChecking::ShowCheck(int place) {
  if (m_check == nullptr) {
    // Without tables (the load step has not run) every map and monster is unknown.
    m_check = std::make_unique<ScriptCheck>(
        m_maps != nullptr ? m_maps : std::make_shared<const MapTable>(),
        m_monsters != nullptr ? m_monsters : std::make_shared<const MonsterTable>());
  }
  CheckSettings settings;
  settings.pictures = m_pictures;
  QList<Finding> findings = m_check->Check(m_document.Store(), settings);
  QList<QString> lineTexts;
  lineTexts.reserve(findings.size());
  for (const Finding& finding : findings) {
    const int slot = finding.number - 1;
    // Numbers count from 1 and slots from 0: finding 1 reads slot 0, while number 0 gives slot -1
    // and an empty text. Appending either way keeps both lists aligned by index.
    lineTexts.append(slot >= 0 && slot < ScriptStore::kSlotCount ? m_document.Store().GetLine(slot)
                                                                 : QString());
  }
  const QString name = QFileInfo(m_document.CurrentPath()).fileName();
  m_window->ShowFindings(name, std::move(findings), std::move(lineTexts),
                         static_cast<CheckWindow::Place>(place));
}

void ScriptChecking::OnFindingChosen(int number) {
  // ChooseRow ignores a row the list does not hold.
  m_ui.lineList->ChooseRow(number - 1);
}

}  // namespace mobloc
