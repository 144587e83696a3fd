/*
 * Drives a MainWindow from test code by queueing dialog answers, triggering actions and sending it
 * drag events. All of the helpers but CreateWindow() work on the window it makes, so it has to be
 * called first.
 */
#include "support/window_fixture.h"

#include "script/journal.h"
#include "ui/main_window/form/controls.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace mobloc::test {

void WindowFixture::CreateWindow() {
  // As a normal run does, in the working folder's own state folder.
  window = std::make_unique<MainWindow>(dialogs, DefaultJournalFolder());
}

void WindowFixture::Open(const QString& path) {
  // The answer is queued first because directly connected slots of the action run before trigger()
  // returns.
  dialogs.fileNames.append(path);
  ui().openAction->trigger();
}

bool WindowFixture::Activate() {
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window.get());
}

void WindowFixture::Drop(const QMimeData& data) {
  // The events only point at `data`; sendEvent() delivers before it returns, so the caller's
  // object lives long enough.
  QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &enter);
  QDragMoveEvent move(QPoint(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &move);
  QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
}

void WindowFixture::DropFiles(const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) {
    urls.append(QUrl::fromLocalFile(path));
  }
  data.setUrls(urls);
  Drop(data);
}

}  // namespace mobloc::test
