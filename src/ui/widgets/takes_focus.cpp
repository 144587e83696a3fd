#include "ui/widgets/takes_focus.h"

#include <QVariant>
#include <QWidget>

namespace mobloc {

namespace {

constexpr char kTakesFocus[] = "moblocTakesFocus";

}  // namespace

void MarkTakesFocus(QWidget* window) {
  window->setProperty(kTakesFocus, true);
}

bool TakesFocus(const QWidget* window) {
  return window != nullptr && window->property(kTakesFocus).toBool();
}

}  // namespace mobloc
