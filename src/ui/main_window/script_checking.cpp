#include "ui/main_window/script_checking.h"

#include "check/script_check.h"
#include "script/script_store.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"
#include "ui/check_window/check_window.h"
#include "ui/main_window/form/controls.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QFileInfo>

#include <utility>

namespace mobloc {

ScriptChecking::ScriptChecking(const Controls& ui, const ScriptStore& store)
    : m_ui(ui), m_store(store) {
  connect(m_ui.checkScriptAction, &QAction::triggered, this, &ScriptChecking::OnOpenWindow);
}

ScriptChecking::~ScriptChecking() = default;

void ScriptChecking::SetTables(std::shared_ptr<const MapTable> maps,
                               std::shared_ptr<const MonsterTable> monsters) {
  m_maps = std::move(maps);
  m_monsters = std::move(monsters);
  m_check.reset();  // made again from these tables when next needed
}

bool ScriptChecking::IsWindow(const QWidget* window) const {
  return m_window != nullptr && window == m_window.get();
}

void ScriptChecking::OnScriptChanged() {
  if (m_window != nullptr && m_window->isVisible()) {
    ShowCheck();
  }
}

void ScriptChecking::OnOpenWindow() {
  if (m_window == nullptr) {
    m_window = std::make_unique<CheckWindow>();
    connect(m_window.get(), &CheckWindow::findingChosen, this, &ScriptChecking::OnFindingChosen);
  }
  ShowCheck();
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
}

void ScriptChecking::ShowCheck() {
  if (m_check == nullptr) {
    // Without tables (the load step has not run) every map and monster is unknown.
    m_check = std::make_unique<ScriptCheck>(
        m_maps != nullptr ? m_maps : std::make_shared<const MapTable>(),
        m_monsters != nullptr ? m_monsters : std::make_shared<const MonsterTable>());
  }
  QList<Finding> findings = m_check->Check(m_store);
  QList<QString> lineTexts;
  lineTexts.reserve(findings.size());
  for (const Finding& finding : findings) {
    const int slot = finding.number - 1;
    lineTexts.append(slot >= 0 && slot < ScriptStore::kSlotCount ? m_store.GetLine(slot)
                                                                 : QString());
  }
  const QString name = QFileInfo(m_store.CurrentPath()).fileName();
  m_window->ShowFindings(name, std::move(findings), std::move(lineTexts));
}

void ScriptChecking::OnFindingChosen(int number) {
  // ChooseRow ignores a row the list does not hold.
  m_ui.lineList->ChooseRow(number - 1);
}

}  // namespace mobloc
