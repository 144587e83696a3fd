#include "ui/widgets/typing_limit_edit.h"

#include "ui/widgets/cut_text.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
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
  // First among the box's handlers, so that the others find it drawn as its text asks.
  connect(this, &QLineEdit::textChanged, this, &TypingLimitEdit::FitDrawing);
}

void TypingLimitEdit::SetText(const QString& text) {
  // With nothing echoed the box lays out an empty text; the cut one is drawn on top.
  if (text.size() > kDrawnTextLimit) {
    setEchoMode(NoEcho);
  }
  setText(text);
}

void TypingLimitEdit::FitDrawing() {
  const bool cut = text().size() > kDrawnTextLimit;
  if (cut != DrawnCut()) {
    setEchoMode(cut ? NoEcho : Normal);
  }
}

void TypingLimitEdit::paintEvent(QPaintEvent* event) {
  if (!DrawnCut()) {
    QLineEdit::paintEvent(event);
    return;
  }
  // QLineEdit's own painting measures the whole text, echoed or not: the panel is drawn here,
  // as it draws it, and the cut text where it draws its text (the contents less its own
  // margins, 2 across and 1 down).
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect area = style()
                         ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                         .marginsRemoved(textMargins())
                         .adjusted(2, 1, -2, -1);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.drawText(
      area, Qt::AlignLeft | Qt::AlignVCenter,
      fontMetrics().elidedText(CutText(text(), kDrawnTextLimit), Qt::ElideRight, area.width()));
}

void SetBoxText(QLineEdit* box, const QString& text) {
  if (auto* edit = dynamic_cast<TypingLimitEdit*>(box)) {
    edit->SetText(text);
  } else {
    box->setText(text);
  }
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
