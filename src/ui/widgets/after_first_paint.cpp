#include "ui/widgets/after_first_paint.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace mobloc {

AfterFirstPaint::AfterFirstPaint(QWidget* window, std::function<void()> work)
    : QObject(window), m_work(std::move(work)) {
  window->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    watched->removeEventFilter(this);
    // Queued: the paint, and the rest of this pass of the event loop, go first.
    QMetaObject::invokeMethod(
        this,
        [this] {
          m_work();
          deleteLater();
        },
        Qt::QueuedConnection);
  }
  return false;
}

}  // namespace mobloc
