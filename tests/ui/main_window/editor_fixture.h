#pragma once

#include "scripted_dialogs.h"
#include "working_folder.h"

#include "script/script_store.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/main_window.h"
#include "ui/map_window/map_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <memory>

namespace mobloc::test {

// A main window over a working folder with its reference tables loaded, for driving the
// editing controls as a user does. Start() writes the tables and creates the window; Open()
// loads a script through the real open command; Activate() shows the main window and makes
// it the active one, so that focus events flow.
struct EditorFixture {
  WorkingFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;

  // The worked example line: testmap, 120, 85, ranges 5 and 5, Sample 1001, 10 monsters,
  // intervals 60000 and 30000, kind 0.
  static QString WorkedExample() {
    return QStringLiteral("testmap,120,85,5,5\tmonster\t\"Sample\" 1001,10,60000,30000,0");
  }

  static QStringList DefaultMaps() {
    return {
        WorkingFolder::MapRecord(QStringLiteral("testmap"), QString::fromUtf8("試験の原"),
                                 QStringLiteral("testmap.png"), QStringLiteral("400"),
                                 QStringLiteral("300")),
        WorkingFolder::MapRecord(QStringLiteral("harbour"), QString::fromUtf8("港"),
                                 QStringLiteral("harbour.png"), QStringLiteral("200"),
                                 QStringLiteral("150")),
    };
  }

  static QStringList DefaultMonsters() {
    return {
        WorkingFolder::MonsterRecord(QStringLiteral("1001"), QStringLiteral("Sample")),
        WorkingFolder::MonsterRecord(QStringLiteral("1002"), QString::fromUtf8("岩ガニ")),
    };
  }

  // Writes the two tables and creates the window with them loaded. False when a file could
  // not be written.
  bool Start(const QStringList& maps = DefaultMaps(),
             const QStringList& monsters = DefaultMonsters()) {
    if (!folder.IsValid() || !folder.WriteMapTable(maps) || !folder.WriteMonsterTable(monsters)) {
      return false;
    }
    window = std::make_unique<MainWindow>(dialogs);
    window->Load();
    return true;
  }

  const Controls& ui() const { return window->Ui(); }
  // Field box `index`, in the order of the form's control array.
  QLineEdit* FieldBox(int index) const {
    return ui().FieldBoxes().at(static_cast<std::size_t>(index));
  }

  // Writes `lines` as the script "edit.txt" and opens it through the open command.
  bool Open(const QStringList& lines, const QString& name = QStringLiteral("edit.txt")) {
    if (!folder.WriteLines(name, lines)) {
      return false;
    }
    dialogs.fileNames.append(folder.FilePath(name));
    ui().openAction->trigger();
    return window->Store().CurrentPath() == folder.FilePath(name);
  }

  bool Activate() {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }

  // Puts the focus into a field box the way a program move does, with no selection in it.
  void FocusField(int index) const {
    FieldBox(index)->setFocus(Qt::OtherFocusReason);
    FieldBox(index)->deselect();
  }
};

// A window that has opened the worked example (line 0) and one more line, shown and active,
// with the focus in Text1(0).
struct OpenedEditor : EditorFixture {
  bool ready = false;

  OpenedEditor() {
    ready =
        Start() &&
        Open(
            {QStringLiteral("// two placements"), WorkedExample(),
             QString::fromUtf8("harbour,10,20,1,2\tmonster\t\"岩ガニ\" 1002,5,300000,150000,1")}) &&
        Activate();
    if (ready) {
      FocusField(0);
    }
  }
};

}  // namespace mobloc::test
