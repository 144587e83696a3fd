#include "support/shell_fixture.h"

#include "ui/main_window/form/controls.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace mobloc::test {

ShellFixture::ShellFixture() {
  folder.WriteMapTable({
      WorkingFolder::MapRecord(QStringLiteral("forest01"), QString::fromUtf8("迷いの森"),
                               QStringLiteral("forest01.png"), QStringLiteral("400"),
                               QStringLiteral("300")),
      WorkingFolder::MapRecord(QStringLiteral("port_town"), QString::fromUtf8("港町"),
                               QStringLiteral("port_town.bmp"), QStringLiteral("200"),
                               QStringLiteral("200")),
      WorkingFolder::MapRecord(QStringLiteral("cave_b1"), QString::fromUtf8("地下洞窟"),
                               QStringLiteral("cave_b1.png"), QStringLiteral("150"),
                               QStringLiteral("150")),
  });
  folder.WriteMonsterTable({
      WorkingFolder::MonsterRecord(QStringLiteral("1001"), QString::fromUtf8("スライム")),
      WorkingFolder::MonsterRecord(QStringLiteral("1002"), QStringLiteral("Forest Rat")),
      WorkingFolder::MonsterRecord(QStringLiteral("1003"), QString::fromUtf8("洞窟コウモリ")),
  });
  CreateWindow();
}

void ShellFixture::SimulateScriptLoaded() {
  const QString name = QStringLiteral("no_data_lines.txt");
  if (!folder.WriteBytes(name, QByteArrayLiteral("// no data line\r\n"))) {
    qFatal("SimulateScriptLoaded: cannot write %s", qPrintable(folder.FilePath(name)));
  }
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(folder.FilePath(name))});
  // Qt delivers a drop only to a widget that a drag has entered.
  QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &enter);
  QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
  if (dialogs.messages.isEmpty()) {
    qFatal("SimulateScriptLoaded: the drop did not report the missing line");
  }
  dialogs.messages.removeLast();
  // The drop wrote "0" into the page box; the form is left as it was before.
  window->Ui().pageBox->setText(QString());
}

}  // namespace mobloc::test
