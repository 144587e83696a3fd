#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QEvent;
class QLineEdit;

namespace mobloc {

// Turns the focus events of the eight field boxes into the form's GotFocus and LostFocus.
//
// LostFocus runs when the focus moves to another control of the program: by Tab, a mouse
// press, code, or by a click that makes active another of the program's windows that takes the
// focus for good (TakesFocus). It does not run while a menu is open (popup or menu-bar focus),
// while another application has the focus, or while a window that holds it only for a while,
// such as a message box, has it: the box keeps the focus in the form's sense, and when the
// focus comes back to it nothing runs.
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

  FieldFocusFilter(const std::array<QLineEdit*, 8>& boxes, Handler gotFocus, Handler lostFocus,
                   QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int IndexOf(const QObject* watched) const;

  std::array<QLineEdit*, 8> m_boxes;
  Handler m_gotFocus;
  Handler m_lostFocus;
  QPointer<QLineEdit> m_held;               // lost the focus only for a while
  QPointer<QLineEdit> m_reselectOnRelease;  // entered by a mouse press not yet released
};

}  // namespace mobloc
