#include "ui/widgets/typing_limit_edit.h"

#include <QEvent>
#include <QValidator>

#include <limits>

namespace mobloc {

namespace {

// Asks the box itself; the box knows whether the change comes from the user.
class TypingLimitValidator : public QValidator {
 public:
  explicit TypingLimitValidator(TypingLimitEdit* edit) : QValidator(edit), m_edit(edit) {}

  State validate(QString& input, int& /*pos*/) const override {
    return m_edit->Accepts(input) ? Acceptable : Invalid;
  }

 private:
  TypingLimitEdit* m_edit;
};

bool IsUserEntry(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:         // the context menu's paste runs inside this event
    case QEvent::MouseButtonRelease:  // middle-button paste of the selection
      return true;
    default:
      return false;
  }
}

}  // namespace

TypingLimitEdit::TypingLimitEdit(QWidget* parent) : QLineEdit(parent) {
  // QLineEdit cuts every text, setText included, at its maximum length (32767 by default);
  // the largest value leaves nothing to cut. The length only bounds the text, it reserves
  // nothing.
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(new TypingLimitValidator(this));
}

void TypingLimitEdit::SetTypingLimit(int limit) {
  m_limit = limit;
}

bool TypingLimitEdit::Accepts(const QString& candidate) const {
  if (m_userInputDepth == 0) {
    return true;
  }
  // A box's text goes into one line of a file: a line break pasted into it would split that
  // line in two when the file is written.
  if (candidate.contains(u'\n') || candidate.contains(u'\r')) {
    return false;
  }
  return m_limit <= 0 || candidate.size() <= m_limit || candidate.size() <= m_lengthBeforeInput;
}

bool TypingLimitEdit::event(QEvent* event) {
  if (!IsUserEntry(event->type())) {
    return QLineEdit::event(event);
  }
  if (m_userInputDepth == 0) {
    m_lengthBeforeInput = text().size();
  }
  ++m_userInputDepth;
  const bool handled = QLineEdit::event(event);
  --m_userInputDepth;
  return handled;
}

}  // namespace mobloc
