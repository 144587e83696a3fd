#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace mobloc {

// Runs `work` once from the event loop, after the first paint of `window`, and then deletes
// itself. If the window is never painted, or goes first, `work` never runs. Belongs to `window`.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget* window, std::function<void()> work);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> m_work;
};

}  // namespace mobloc
