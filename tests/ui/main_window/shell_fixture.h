#pragma once

#include "scripted_dialogs.h"
#include "working_folder.h"

#include "ui/main_window/file_commands.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>

#include <memory>

namespace mobloc::test {

// A main window over a working folder holding three maps and three monsters. Load() has
// not run yet; LoadTables() runs it. The window is not shown.
struct ShellFixture {
  WorkingFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;

  ShellFixture() {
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
    window = std::make_unique<MainWindow>(dialogs);
  }

  const Controls& ui() const { return window->Ui(); }

  void LoadTables() { window->Load(); }

  // What a successful open or drop leaves enabled, without loading a script.
  void SimulateScriptLoaded() { window->Files().EnableEditing(); }
};

}  // namespace mobloc::test
