/*
 * Gives another window a QShortcut for each action's key, which checks at each press whether the
 * action may act before triggering it.
 */
#include "ui/widgets/shared_shortcuts.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace mobloc {

namespace {

// Whether the action's shortcut would act in its own window now.
bool Acts(const QAction* action) {
  if (!action->isEnabled()) {
    return false;
  }
  const QList<QObject*> holders = action->associatedObjects();
  for (const QObject* holder : holders) {
    if (const auto* menu = qobject_cast<const QMenu*>(holder);
        menu != nullptr && !menu->isEnabled()) {
      return false;
    }
  }
  return true;
}

}  // namespace

void ShareShortcuts(QWidget* window, const QList<QAction*>& actions) {
  for (QAction* action : actions) {
    // The key is read once, here; a later change of the action's shortcut is not followed.
    auto* key = new QShortcut(action->shortcut(), window);
    // With the action as context, the connection ends when the action is destroyed.
    QObject::connect(key, &QShortcut::activated, action, [action] {
      if (Acts(action)) {
        action->trigger();
      }
    });
  }
}

}  // namespace mobloc
