#include "ui/widgets/shared_shortcuts.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace mobloc;

// A main window's menu items acting from another window of the program, and only as they would
// act in their own.
class TestSharedShortcuts : public QObject {
  Q_OBJECT

 private slots:
  void actsAsInItsOwnWindow_data() {
    QTest::addColumn<bool>("menuEnabled");
    QTest::addColumn<bool>("actionEnabled");
    QTest::addColumn<bool>("inBox");  // the key is typed into a text box of the other window
    QTest::addColumn<int>("triggers");

    QTest::newRow("enabled") << true << true << false << 1;
    QTest::newRow("enabled, from a text box") << true << true << true << 1;
    QTest::newRow("item disabled") << true << false << false << 0;
    QTest::newRow("menu disabled") << false << true << false << 0;
  }
  void actsAsInItsOwnWindow() {
    QFETCH(bool, menuEnabled);
    QFETCH(bool, actionEnabled);
    QFETCH(bool, inBox);
    QFETCH(int, triggers);

    QMainWindow main;
    QMenu* menu = main.menuBar()->addMenu(QStringLiteral("Edit"));
    QAction* save = menu->addAction(QStringLiteral("Save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* toggle = menu->addAction(QStringLiteral("Map"));
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    toggle->setCheckable(true);
    menu->setEnabled(menuEnabled);
    save->setEnabled(actionEnabled);

    QWidget other;
    auto* box = new QLineEdit(&other);
    ShareShortcuts(&other, {save, toggle});
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QWidget* target = &other;
    if (inBox) {
      box->setFocus();
      target = box;
    }
    QSignalSpy saves(save, &QAction::triggered);
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves.count(), triggers);

    // A checkable item flips its mark as its own shortcut would.
    QSignalSpy toggles(toggle, &QAction::triggered);
    QTest::keyClick(target, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(toggles.count(), menuEnabled ? 1 : 0);
    QCOMPARE(toggle->isChecked(), menuEnabled);
  }
};

QTEST_MAIN(TestSharedShortcuts)
#include "test_shared_shortcuts.moc"
