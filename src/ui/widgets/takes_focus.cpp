#include "ui/widgets/takes_focus.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace mobloc {

namespace {

constexpr char kTakesFocus[] = "moblocTakesFocus";
constexpr char kShowing[] = "moblocShownWithoutActivating";

// Whether the platform makes every window it shows the active one, whatever it asks for.
bool ActivatesWhatItShows() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Waits for the activation that the show of its window brings, hands the activation back to
// the window that had it, and then goes.
class ActivationGiveBack : public QObject {
 public:
  ActivationGiveBack(QWidget* window, QWidget* previous)
      : QObject(window), m_window(window), m_previous(previous) {
    window->setProperty(kShowing, true);
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_window && event->type() == QEvent::WindowActivate) {
      // The focus moves into the window only after this event: the mark stays until the
      // activation has been handed back.
      QMetaObject::invokeMethod(
          this,
          [this] {
            m_window->setProperty(kShowing, QVariant());
            if (m_previous != nullptr && m_previous->isVisible()) {
              m_previous->activateWindow();
            }
            deleteLater();
          },
          Qt::QueuedConnection);
      m_window->removeEventFilter(this);
    }
    return false;
  }

 private:
  QWidget* m_window;
  QPointer<QWidget> m_previous;
};

}  // namespace

void MarkTakesFocus(QWidget* window) {
  window->setProperty(kTakesFocus, true);
}

bool TakesFocus(const QWidget* window) {
  return window != nullptr && window->property(kTakesFocus).toBool() &&
         !window->property(kShowing).toBool();
}

void ShowWithoutActivating(QWidget* window) {
  if (window->isVisible()) {
    return;
  }
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  QWidget* const previous = QApplication::activeWindow();
  if (ActivatesWhatItShows() && previous != nullptr && previous != window &&
      window->property(kShowing).isNull()) {
    new ActivationGiveBack(window, previous);
  }
  window->show();
}

}  // namespace mobloc
