// A whole editing session on a copy of the example folder: open, step, place with the
// mouse on the map, pick a monster, update, save; then the file is compared byte for byte.

#include "support/bytes.h"
#include "support/scripted_dialogs.h"
#include "support/working_folder.h"

#include "core/code_page.h"
#include "script/script_document.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/main_window.h"
#include "ui/map_window/map_window.h"
#include "ui/map_window/picture_box.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace mobloc::test {
namespace {

// Copies the example folder's tables, pictures and sample script into `folder`.
bool CopyExamples(const WorkingFolder& folder) {
  const QDir examples(qEnvironmentVariable("MOBLOC_SOURCE_DIR") + QStringLiteral("/examples"));
  if (!examples.exists() || !folder.MakeFolder(QStringLiteral("MAPDATA")) ||
      !folder.MakeFolder(QStringLiteral("scripts"))) {
    return false;
  }
  QStringList files{QStringLiteral("mapnametable.dat"), QStringLiteral("mob_stat_db.txt"),
                    QStringLiteral("scripts/sample.txt")};
  const QStringList pictures =
      QDir(examples.filePath(QStringLiteral("MAPDATA"))).entryList(QDir::Files);
  for (const QString& picture : pictures) {
    files.append(QStringLiteral("MAPDATA/") + picture);
  }
  for (const QString& name : files) {
    if (!QFile::copy(examples.filePath(name), folder.FilePath(name))) {
      return false;
    }
  }
  return true;
}

// The data lines of a script file's bytes (neither empty nor starting with "/"), each with
// its original bytes.
QList<QByteArray> DataLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  for (const QByteArray& line : bytes.split('\n')) {
    const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
    if (!bare.isEmpty() && !bare.startsWith('/')) {
      lines.append(bare);
    }
  }
  return lines;
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void editOneLineAndSave();
};

void EndToEndTest::editOneLineAndSave() {
  WorkingFolder folder;
  QVERIFY(folder.IsValid());
  QVERIFY(CopyExamples(folder));
  const QString script = folder.FilePath(QStringLiteral("scripts/sample.txt"));
  const QList<QByteArray> original = DataLines(ReadBytes(script));
  QVERIFY(original.size() > 3);

  ScriptedDialogs dialogs;
  MainWindow window(dialogs);
  window.Load();
  const Controls& ui = window.Ui();
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));

  // Ctrl+O, the dialog answers with the sample script.
  dialogs.fileNames.append(script);
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(window.Document().Store().Count(), original.size());
  QVERIFY(window.Map().isVisible());
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));

  // Two steps forward: line 2, "forest01,63,71,11,0 ... "角ウサギ" 1004,15,300000,150000,0".
  QTest::mouseClick(ui.nextLineButton, Qt::LeftButton);
  QTest::mouseClick(ui.nextLineButton, Qt::LeftButton);
  QCOMPARE(ui.pageBox->text(), QStringLiteral("2"));
  QCOMPARE(ui.mapNameBox->text(), QStringLiteral("forest01"));
  QCOMPARE(ui.spawnXBox->text(), QStringLiteral("63"));
  QCOMPARE(ui.monsterIdBox->text(), QStringLiteral("1004"));
  QCOMPARE(ui.monsterNameCombo->currentText(), QString::fromUtf8("角ウサギ"));
  MapWindow& map = window.Map();
  QCOMPARE(map.windowTitle(), QString::fromUtf8("現在選択中のマップ最大幅(X 400 Y 300)"));

  // A press on the map picture, in a window the click has made active.
  map.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&map));
  PictureBox* picture = map.Picture();
  const QSize area = picture->DrawingSize();
  QVERIFY(!area.isEmpty());
  const QPoint pixel(area.width() / 3, area.height() / 4);
  const QPoint at = picture->contentsRect().topLeft() + pixel;
  QTest::mousePress(picture, Qt::LeftButton, {}, at);
  QTest::mouseRelease(picture, Qt::LeftButton, {}, at);
  const int x = static_cast<int>(std::floor((pixel.x() + 0.5) * 400.0 / area.width()));
  const int y = 300 - static_cast<int>(std::floor((pixel.y() + 0.5) * 300.0 / area.height()));
  QCOMPARE(ui.spawnXBox->text(), QString::number(x));
  QCOMPARE(ui.spawnYBox->text(), QString::number(y));
  // The click hands the focus back to X, its text selected.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QCOMPARE(QApplication::focusWidget(), ui.spawnXBox);
  QCOMPARE(ui.spawnXBox->selectedText(), QString::number(x));

  // Another monster by name: the drop-down's list, arrow keys, Return.
  const int bat = ui.monsterNameCombo->findText(QStringLiteral("Cave Bat"));
  QVERIFY(bat >= 0);
  QTest::mouseClick(ui.monsterNameCombo, Qt::LeftButton);
  QVERIFY(ui.monsterNameCombo->view()->isVisible());
  while (ui.monsterNameCombo->view()->currentIndex().row() != bat) {
    QTest::keyClick(
        ui.monsterNameCombo->view(),
        ui.monsterNameCombo->view()->currentIndex().row() < bat ? Qt::Key_Down : Qt::Key_Up);
  }
  QTest::keyClick(ui.monsterNameCombo->view(), Qt::Key_Return);
  QCOMPARE(ui.monsterIdList->ItemText(ui.monsterIdList->CurrentRow()), QStringLiteral("1005"));

  QVERIFY(!ui.saveAction->isEnabled());
  QTest::mouseClick(ui.updateButton, Qt::LeftButton);
  QVERIFY(ui.saveAction->isEnabled());
  QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);

  QList<QByteArray> expected = original;
  const QString edited =
      QStringLiteral("forest01,%1,%2,11,0\tmonster\t\"Cave Bat\" 1005,15,300000,150000,0")
          .arg(x)
          .arg(y);
  expected[2] = EncodeCp932(edited).value_or(QByteArray());
  QCOMPARE(ReadBytes(script), expected.join("\r\n") + "\r\n");
  QVERIFY(dialogs.messages.isEmpty());
  QVERIFY(ui.saveAction->isEnabled());
}

}  // namespace mobloc::test

QTEST_MAIN(mobloc::test::EndToEndTest)

#include "test_end_to_end.moc"
