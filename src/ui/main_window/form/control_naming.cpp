/*
 * Ties each table row to live controls by form name and gives them label buddies, accessible names
 * and descriptions, ending the program at the first name that is missing or of the wrong class.
 */
#include "ui/main_window/form/control_naming.h"

#include "ui/main_window/form/form_layout.h"

#include <QLabel>
#include <QWidget>

namespace mobloc {

namespace {

template <typename T>
T* Named(const QHash<QString, QObject*>& byName, const char* name) {
  T* object = qobject_cast<T*>(byName.value(QString::fromLatin1(name)));
  if (object == nullptr) {
    qFatal("main window form: no control %s to name", name);
  }
  return object;
}

}  // namespace

void ApplyControlNamings(const QHash<QString, QObject*>& byName) {
  for (const ControlNaming& row : FormControlNamings()) {
    auto* control = Named<QWidget>(byName, row.control);
    QString name = QString::fromUtf8(row.name);
    if (row.label[0] != '\0') {
      auto* label = Named<QLabel>(byName, row.label);
      label->setBuddy(control);
      // The row's own name wins over the caption. With neither, as for Command8, no accessible
      // name is set.
      if (name.isEmpty()) {
        name = label->text();
      }
    }
    if (!name.isEmpty()) {
      control->setAccessibleName(name);
    }
    if (row.description[0] != '\0') {
      control->setAccessibleDescription(QString::fromUtf8(row.description));
    }
  }
}

}  // namespace mobloc
