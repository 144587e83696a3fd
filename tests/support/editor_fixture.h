#pragma once

#include "support/window_fixture.h"

#include <QString>
#include <QStringList>

class QLineEdit;

namespace mobloc::test {

// A main window over a working folder with its reference tables loaded, for driving the
// editing controls as a user does. Start() writes the tables and creates the window;
// OpenScript() writes a script and loads it through the real open command; Activate() shows
// the main window and makes it the active one, so that focus events flow.
struct EditorFixture : WindowFixture {
  // The world's worked example line (world::WorkedExample): forest01, 120, 85, ranges 5 and
  // 5, スライム 1001, 10 monsters, intervals 60000 and 30000, kind 0.
  static QString WorkedExample();

  // The world's tables (support/fixture_world.h): three maps (forest01, port_town, cave_b1)
  // and three monsters (1001 to 1003).
  static QStringList DefaultMaps();
  static QStringList DefaultMonsters();

  // Writes the two tables and creates the window with them loaded. False when a file could
  // not be written.
  bool Start(const QStringList& maps = DefaultMaps(),
             const QStringList& monsters = DefaultMonsters());

  // Field box `index`, in the order of the form's control array.
  QLineEdit* FieldBox(int index) const;

  // Writes `lines` as the script `name` and opens it through the open command; true when
  // the window then holds that script.
  bool OpenScript(const QStringList& lines, const QString& name = QStringLiteral("edit.txt"));

  // Puts the focus into a field box the way a program move does, with no selection in it.
  void FocusField(int index) const;
};

// A window that has opened the worked example (line 0) and the world's placement on
// port_town (line 1), shown and active, with the focus in Text1(0).
struct OpenedEditor : EditorFixture {
  bool ready = false;

  OpenedEditor();
};

}  // namespace mobloc::test
