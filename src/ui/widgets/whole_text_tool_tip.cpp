#include "ui/widgets/whole_text_tool_tip.h"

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
    auto* label = static_cast<QLabel*>(watched);
    QString text = label->text();
    if (text.isEmpty()) {
      QToolTip::hideText();
      return true;
    }
    if (text.size() > kWholeTextToolTipLimit) {
      const bool splitsPair = text.at(kWholeTextToolTipLimit - 1).isHighSurrogate();
      text = text.left(kWholeTextToolTipLimit - (splitsPair ? 1 : 0)) + QChar(0x2026);
    }
    // Escaped, so that a line holding "<" shows as written; wrapped where it has spaces.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), label);
    return true;
  }
};

}  // namespace

void ShowWholeTextAsToolTip(QLabel* label) {
  new WholeTextToolTip(label);
}

}  // namespace mobloc
