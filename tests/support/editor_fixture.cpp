/*
 * Sets up a main window for tests of the editing controls: tables first, then the window, then a
 * script opened in it. Each step that can fail returns false, so a test can stop there.
 */
#include "support/editor_fixture.h"

#include "support/fixture_world.h"

#include "script/script_document.h"
#include "ui/main_window/form/spawn_binding.h"

#include <QLineEdit>

#include <cstddef>

namespace mobloc::test {

QString EditorFixture::WorkedExample() {
  return world::WorkedExample();
}

QStringList EditorFixture::DefaultMaps() {
  return world::MapRecords();
}

QStringList EditorFixture::DefaultMonsters() {
  return world::MonsterRecords();
}

bool EditorFixture::Start(const QStringList& maps, const QStringList& monsters) {
  if (!world::WriteTables(folder, maps, monsters)) {
    return false;
  }
  // The tables must be on disk before Load runs.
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
  // The path tells whether the open went through.
  return window->Document().CurrentPath() == folder.FilePath(name);
}

void EditorFixture::FocusField(int index) const {
  FieldBox(index)->setFocus(Qt::OtherFocusReason);
  // Clears any selection left in the box.
  FieldBox(index)->deselect();
}

OpenedEditor::OpenedEditor() {
  // The order matters: Start creates the window that OpenScript uses, and the first failure skips
  // the rest.
  ready = Start() &&
          OpenScript(
              {QStringLiteral("// two placements"), WorkedExample(), world::PortTownPlacement()}) &&
          Activate();
  if (ready) {
    FocusField(0);
  }
}

}  // namespace mobloc::test
