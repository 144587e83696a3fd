/*
 * Reports entering and leaving a line edit by its index in the array, holding back focus changes
 * that are only temporary. Each event runs through one filter that returns false on every path, so
 * the boxes still handle it themselves. Two pointers carry state between events: m_held from a
 * passing focus-out to the next focus-in, m_reselectOnRelease from a mouse entry to its release.
 */
#include "ui/main_window/field_focus_filter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <utility>

namespace mobloc {

namespace {

// Focus changes that leave the box holding the focus in the form's sense: a menu opening
// (and closing again), or another window taking over for a while.
bool IsPassingReason(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
         reason == Qt::ActiveWindowFocusReason;
}

}  // namespace

// The callbacks are called without a check, so none may be empty.
FieldFocusFilter::FieldFocusFilter(const std::array<QLineEdit*, 8>& boxes, Handler gotFocus,
                                   Handler lostFocus, TakesFocus takesFocus, QObject* parent)
    : QObject(parent),
      m_boxes(boxes),
      m_gotFocus(std::move(gotFocus)),
      m_lostFocus(std::move(lostFocus)),
      m_takesFocus(std::move(takesFocus)) {
  for (QLineEdit* box : m_boxes) {
    box->installEventFilter(this);
  }
}

int FieldFocusFilter::IndexOf(const QObject* watched) const {
  for (std::size_t i = 0; i < m_boxes.size(); ++i) {
    if (m_boxes[i] == watched) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool FieldFocusFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::MouseButtonRelease) {
    return false;
  }
  const int index = IndexOf(watched);
  if (index < 0) {
    return false;
  }
  QLineEdit* box = m_boxes[static_cast<std::size_t>(index)];

  if (type == QEvent::MouseButtonRelease) {
    // Runs before the box handles the release, which leaves the selection alone.
    if (m_reselectOnRelease == box) {
      // Cleared first, so only the release that ends the entering press selects again; later
      // clicks in the box can place the cursor.
      m_reselectOnRelease = nullptr;
      m_gotFocus(index);
    }
    return false;
  }

  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (type == QEvent::FocusIn) {
    // Both parts matter: a held box entered by Tab still counts as a fresh entry. Read before
    // m_held is cleared below.
    const bool returning = m_held == box && IsPassingReason(reason);
    m_held = nullptr;
    if (!returning) {
      m_reselectOnRelease = reason == Qt::MouseFocusReason ? box : nullptr;
      m_gotFocus(index);
    }
    return false;
  }

  // FocusOut.
  m_reselectOnRelease = nullptr;
  // A window change is decided by the window now active, not by the reason alone.
  const bool passing = reason == Qt::ActiveWindowFocusReason
                           ? !m_takesFocus(QApplication::activeWindow())
                           : IsPassingReason(reason);
  if (passing) {
    m_held = box;
    return false;
  }
  m_held = nullptr;
  m_lostFocus(index);
  return false;
}

}  // namespace mobloc
