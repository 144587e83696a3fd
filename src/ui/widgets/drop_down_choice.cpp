#include "ui/widgets/drop_down_choice.h"

#include <QComboBox>
#include <QEvent>

#include <utility>

namespace mobloc {

namespace {

// Counts the drop-down's changes of index, and takes note of the count when the user starts a
// choice (a press that opens the list, a key, the wheel): a choice reported with the count
// unchanged since then changed nothing.
class RepickWatcher : public QObject {
 public:
  RepickWatcher(QComboBox* dropDown, std::function<void()> handle)
      : QObject(dropDown), m_handle(std::move(handle)) {
    dropDown->installEventFilter(this);
    connect(dropDown, &QComboBox::currentIndexChanged, this, [this] { ++m_changes; });
    connect(dropDown, &QComboBox::activated, this, [this] {
      if (m_changes == m_changesAtStart) {
        m_handle();
      }
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::Wheel:
        m_changesAtStart = m_changes;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  std::function<void()> m_handle;
  quint64 m_changes = 0;
  quint64 m_changesAtStart = 0;
};

}  // namespace

void OnRepick(QComboBox* dropDown, std::function<void()> handle) {
  new RepickWatcher(dropDown, std::move(handle));
}

}  // namespace mobloc
