/*
 * Makes one line table window on demand and ties it to the line list, the undo history and the
 * shared actions. The window gets its names from the tables held when it is made, so SetTables has
 * to run before the first opening.
 */
#include "ui/main_window/line_table_commands.h"

#include "script/script_document.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"
#include "ui/line_table/line_names.h"
#include "ui/line_table/line_table_window.h"
#include "ui/main_window/line_history.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/shared_shortcuts.h"
#include "ui/widgets/takes_focus.h"

#include <QAction>

#include <utility>

namespace mobloc {

LineTableCommands::LineTableCommands(const Ui& ui, const ScriptDocument& document,
                                     LineHistory& history, QObject* parent)
    : QObject(parent), m_ui(ui), m_document(document), m_history(history) {
  connect(m_ui.lineTableAction, &QAction::triggered, this, &LineTableCommands::OnOpenWindow);
  // Once a load has completed there are lines to list, whatever fails later.
  connect(&m_document, &ScriptDocument::reloaded, this,
          [this] { m_ui.lineTableAction->setEnabled(m_document.ScriptLoaded()); });
}

// Defined here, where LineTableWindow is a complete type, because the unique_ptr member needs that
// to delete the window.
LineTableCommands::~LineTableCommands() = default;

void LineTableCommands::SetTables(std::shared_ptr<const MapTable> maps,
                                  std::shared_ptr<const MonsterTable> monsters) {
  // Only stored: a window that already exists is not given the new tables.
  m_maps = std::move(maps);
  m_monsters = std::move(monsters);
}

void LineTableCommands::OnOpenWindow() {
  // The connections are made once, together with the window; repeating them on each opening would
  // record one batch several times.
  if (m_window == nullptr) {
    m_window = std::make_unique<LineTableWindow>(m_document,
                                                 std::make_shared<LineNames>(m_maps, m_monsters));
    MarkTakesFocus(m_window.get());
    ShareShortcuts(m_window.get(), m_ui.sharedActions);
    ActOnHistory(m_history, m_window->UndoAction(), m_window->RedoAction());
    // ChooseRow ignores a row the list does not hold.
    connect(m_window.get(), &LineTableWindow::lineChosen, m_ui.lineList, &ListBox::ChooseRow);
    connect(m_window.get(), &LineTableWindow::batchApplied, this,
            [this](const QString& name, const QList<ScriptDocument::LineText>& lines) {
              // The change goes through the history before the signal, so saving is allowed only
              // after it.
              m_history.Change(name, lines, LineHistory::Form::MayDiffer);
              emit batchApplied();
            });
  }
  m_window->show();
  // show() does nothing for a window already visible, which may lie behind others.
  m_window->raise();
  m_window->activateWindow();
}

}  // namespace mobloc
