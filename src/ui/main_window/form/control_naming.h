#pragma once

#include <QHash>
#include <QString>

class QObject;

namespace mobloc {

// Walks FormControlNamings() over the controls BuildForm made (`byName`: form name to
// control): each label named there becomes its control's buddy and lends it its caption as
// the accessible name, a control without a label gets the table's name, and the
// descriptions are set. No caption, focus order or state changes. A row that names no
// control of the form, or a label that is no label, stops the program as the window is built.
void ApplyControlNamings(const QHash<QString, QObject*>& byName);

}  // namespace mobloc
