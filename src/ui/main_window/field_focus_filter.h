#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QEvent;
class QLineEdit;
class QWidget;

namespace mobloc {

// Turns the focus events of the eight field boxes into the form's GotFocus and LostFocus.
//
// LostFocus runs when the focus moves to another control of the program: by Tab, a mouse
// press, code, or by a click that makes another of the program's windows active, as told
// by `takesFocus` (it gets the newly active window, nullptr when another application
// took over). It does not run while a menu is open (popup or menu-bar focus) or while a
// window for which `takesFocus` is false, such as a message box, has the focus: the box
// keeps the focus in the form's sense, and when the focus comes back to it nothing runs.
//
// GotFocus runs on every other focus-in. When a mouse press gave the focus, the press that
// follows would put the cursor under the pointer and drop the selection GotFocus made; the
// filter runs GotFocus again on the release that ends that press, so the text stays
// selected.
//
// The boxes must outlive the filter or be its ancestors' children; the filter belongs to
// its Qt parent.
class FieldFocusFilter : public QObject {
 public:
  using Handler = std::function<void(int index)>;
  // Tells whether a window of the program that has just become active takes the focus for
  // good (the map window), unlike a message box or a dialog, which holds it for a while.
  using TakesFocus = std::function<bool(const QWidget* newlyActive)>;

  FieldFocusFilter(const std::array<QLineEdit*, 8>& boxes, Handler gotFocus, Handler lostFocus,
                   TakesFocus takesFocus, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int IndexOf(const QObject* watched) const;

  std::array<QLineEdit*, 8> m_boxes;
  Handler m_gotFocus;
  Handler m_lostFocus;
  TakesFocus m_takesFocus;
  QPointer<QLineEdit> m_held;               // lost the focus only for a while
  QPointer<QLineEdit> m_reselectOnRelease;  // entered by a mouse press not yet released
};

}  // namespace mobloc
