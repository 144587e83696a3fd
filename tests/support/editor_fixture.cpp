#include "support/editor_fixture.h"

#include "script/script_document.h"
#include "ui/main_window/form/spawn_binding.h"

#include <QLineEdit>

#include <cstddef>

namespace mobloc::test {

QString EditorFixture::WorkedExample() {
  return QStringLiteral("testmap,120,85,5,5\tmonster\t\"Sample\" 1001,10,60000,30000,0");
}

QStringList EditorFixture::DefaultMaps() {
  return {
      WorkingFolder::MapRecord(QStringLiteral("testmap"), QString::fromUtf8("試験の原"),
                               QStringLiteral("testmap.png"), QStringLiteral("400"),
                               QStringLiteral("300")),
      WorkingFolder::MapRecord(QStringLiteral("harbour"), QString::fromUtf8("港"),
                               QStringLiteral("harbour.png"), QStringLiteral("200"),
                               QStringLiteral("150")),
  };
}

QStringList EditorFixture::DefaultMonsters() {
  return {
      WorkingFolder::MonsterRecord(QStringLiteral("1001"), QStringLiteral("Sample")),
      WorkingFolder::MonsterRecord(QStringLiteral("1002"), QString::fromUtf8("岩ガニ")),
  };
}

bool EditorFixture::Start(const QStringList& maps, const QStringList& monsters) {
  if (!folder.IsValid() || !folder.WriteMapTable(maps) || !folder.WriteMonsterTable(monsters)) {
    return false;
  }
  CreateWindow();
  window->Load();
  return true;
}

QLineEdit* EditorFixture::FieldBox(int index) const {
  return SpawnFormOf(ui()).FieldBoxes().at(static_cast<std::size_t>(index));
}

bool EditorFixture::OpenScript(const QStringList& lines, const QString& name) {
  if (!folder.WriteLines(name, lines)) {
    return false;
  }
  Open(folder.FilePath(name));
  return window->Document().CurrentPath() == folder.FilePath(name);
}

void EditorFixture::FocusField(int index) const {
  FieldBox(index)->setFocus(Qt::OtherFocusReason);
  FieldBox(index)->deselect();
}

OpenedEditor::OpenedEditor() {
  ready =
      Start() &&
      OpenScript(
          {QStringLiteral("// two placements"), WorkedExample(),
           QString::fromUtf8("harbour,10,20,1,2\tmonster\t\"岩ガニ\" 1002,5,300000,150000,1")}) &&
      Activate();
  if (ready) {
    FocusField(0);
  }
}

}  // namespace mobloc::test
