#pragma once

#include <QList>

class QAction;
class QWidget;

namespace mobloc {

// Makes the shortcut keys of `actions` (the main window's menu items) work while `window`, another
// window of the program, is the active one, as they work in their own window: each key triggers
// its action only while the action is enabled and so is every menu that holds it (an item of a
// disabled menu is inert, shortcut included). The keys belong to `window` and go with it.
void ShareShortcuts(QWidget* window, const QList<QAction*>& actions);

}  // namespace mobloc
