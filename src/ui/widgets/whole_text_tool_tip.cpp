/*
 * Shows a label's text as its tooltip through an event filter on the label, which reads the text
 * anew at each tooltip event, so later text changes need no further call.
 */
#include "ui/widgets/whole_text_tool_tip.h"

#include "ui/widgets/cut_text.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

namespace mobloc {

namespace {

class WholeTextToolTip : public QObject {
 public:
  explicit WholeTextToolTip(QLabel* label) : QObject(label) { label->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) {
      return false;
    }
    // The cast holds because the constructor installs this filter on a QLabel and nowhere else.
    auto* label = static_cast<QLabel*>(watched);
    const QString text = CutText(label->text(), kWholeTextToolTipLimit);
    if (text.isEmpty()) {
      // Takes down a tip still showing; returning true then keeps the label from handling the
      // event with its own toolTip().
      QToolTip::hideText();
      return true;
    }
    // Escaped, so that a line holding "<" shows as written; wrapped where it has spaces.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), label);
    return true;
  }
};

}  // namespace

void ShowWholeTextAsToolTip(QLabel* label) {
  // No pointer is kept: the label, as QObject parent, deletes the filter.
  new WholeTextToolTip(label);
}

}  // namespace mobloc
