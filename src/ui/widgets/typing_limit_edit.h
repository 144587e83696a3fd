#pragma once

#include <QLineEdit>

namespace mobloc {

// A text box whose length limit binds only what the user enters (typing, pasting,
// dropping, input methods); text set from code is never cut, whatever its length.
// QLineEdit::setMaxLength would cut setText as well, and QLineEdit's own default of 32767
// characters does, so the box lifts it. An entry that would make the text longer than the
// limit, and longer than it already was, is refused whole; shortening an over-long text
// works. A limit of 0 or less means no limit: such a box is a plain text box that takes
// text of any length. An entry that holds a line break (CR or LF) is refused whole, whatever
// the limit: a box's text becomes part of one line of a file.
//
// A text longer than kDrawnTextLimit characters is kept whole (text() gives every character)
// but drawn cut (CutText): laying out a megabyte text would take seconds and a gigabyte. The
// box then shows no cursor or selection; typing and deleting still work on the whole text,
// and once the text is short again it is shown as usual. SetBoxText gives a box a long text
// without laying it out even once; a long text set otherwise is laid out once, then cut.
class TypingLimitEdit : public QLineEdit {
 public:
  explicit TypingLimitEdit(QWidget* parent = nullptr);

  // setText, with the text cut for drawing before it is laid out when it is long.
  void SetText(const QString& text);
  // Whether the text is drawn cut.
  bool DrawnCut() const { return echoMode() == NoEcho; }

  void SetTypingLimit(int limit);
  int TypingLimit() const { return m_limit; }

  // Whether the text of `candidate` may replace the current text: always from code, and
  // from the user when it holds no line break and fits the limit or is no longer than before
  // the entry.
  bool Accepts(const QString& candidate) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Draws the text cut, or whole, as its length asks.
  void FitDrawing();

  int m_limit = 0;
  int m_userInputDepth = 0;
  qsizetype m_lengthBeforeInput = 0;
};

// Sets the text of `box` as TypingLimitEdit::SetText does when it is one, else as setText does.
void SetBoxText(QLineEdit* box, const QString& text);

}  // namespace mobloc
