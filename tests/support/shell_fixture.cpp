#include "support/shell_fixture.h"

#include "ui/main_window/file_commands.h"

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
  window->Files().EnableEditing();
}

}  // namespace mobloc::test
