/*
 * Writes scripts into the working folder, loads and edits them through the window, and computes
 * the bytes or lines a test should then find. ScriptLayout is shared by WriteScript and KeptBytes,
 * so the file written and the bytes expected after a save have the same comments and empty line.
 * The form is read from its controls, while expected data lines come from the fixture world.
 */
#include "support/script_fixture.h"

#include "support/fixture_world.h"

#include "core/code_page.h"
#include "script/spawn_compose.h"
#include "script/spawn_fields.h"
#include "ui/main_window/form/controls.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace mobloc::test {

QString ScriptFixture::DataLine(int i) {
  return world::DataLine(i);
}

QStringList ScriptFixture::DataLines(int count) {
  return world::DataLines(count);
}

namespace {

// The lines of a script as WriteScript writes it, with `data` as its data lines.
QStringList ScriptLayout(QStringList data) {
  data.insert(qMin(1, data.size()), QStringLiteral("// second placement follows"));
  // The two prepends run in reverse: the heading goes in last and so stands above the empty line.
  data.prepend(QString());
  data.prepend(QStringLiteral("//=== invented sample script ==="));
  return data;
}

}  // namespace

QString ScriptFixture::WriteScript(const QString& name, int count) const {
  return WriteScriptLines(name, ScriptLayout(DataLines(count)));
}

QByteArray ScriptFixture::KeptBytes(const QStringList& lines) {
  return SavedBytes(ScriptLayout(lines));
}

QString ScriptFixture::WriteScriptLines(const QString& name, const QStringList& lines) const {
  return folder.WriteLines(name, lines) ? folder.FilePath(name) : QString();
}

QByteArray ScriptFixture::SavedBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    // A line that code page 932 cannot hold becomes a visible marker, so it shows up in a byte
    // comparison instead of disappearing.
    bytes += EncodeCp932(line).value_or(QByteArray("?unmappable?")) + "\r\n";
  }
  return bytes;
}

QStringList ScriptFixture::OpenAndUpdateLine1(const QString& path) {
  Open(path);
  // qCompare and qVerify are called directly because the QCOMPARE and QVERIFY macros return
  // without a value, which a function returning a list cannot do.
  if (!QTest::qCompare(window->Document().Store().Count(), 3, "window->Document().Store().Count()",
                       "3", __FILE__, __LINE__)) {
    return {};
  }
  ui().pageBox->setText(QStringLiteral("1"));
  ui().spawnXBox->setText(QStringLiteral("77"));
  ui().updateAction->trigger();
  QStringList lines = DataLines(3);
  lines[1] = window->Document().Store().GetLine(1);
  if (!QTest::qVerify(lines[1].contains(QStringLiteral(",77,")), "line 1 contains \",77,\"",
                      qPrintable(lines[1]), __FILE__, __LINE__)) {
    return {};
  }
  return lines;
}

QStringList ScriptFixture::ListTexts() const {
  QStringList texts;
  for (int i = 0; i < ui().lineList->Count(); ++i) {
    texts.append(ui().lineList->ItemText(i));
  }
  return texts;
}

QStringList ScriptFixture::Numbers(int from, int to) {
  QStringList texts;
  // Both ends are included: 2 to 4 gives "2", "3", "4". When `from` is greater than `to` the list
  // is empty.
  for (int i = from; i <= to; ++i) {
    texts.append(QString::number(i));
  }
  return texts;
}

bool ScriptFixture::MapVisible() const {
  // HasMap() is asked first, so Map() is reached only once a map window exists.
  return window->HasMap() && window->Map().isVisible();
}

QStringList ScriptFixture::Titles() const {
  QStringList titles;
  for (const ScriptedDialogs::Shown& shown : dialogs.messages) {
    titles.append(shown.title);
  }
  return titles;
}

QString ScriptFixture::NewPlacementLineOfForm() const {
  // The ID and the name come from the current rows of two separate lists, so the line shows
  // whatever each list has selected, even if they disagree.
  const auto selected = [](const ListBox* list) { return list->ItemText(list->CurrentRow()); };
  SpawnFields form;
  form.mapName = ui().mapNameBox->text();
  form.spawnX = ui().spawnXBox->text();
  form.spawnY = ui().spawnYBox->text();
  form.rangeX = ui().rangeXBox->text();
  form.placeCount = ui().countBox->text();
  form.spawnInterval1 = ui().interval1Box->text();
  form.spawnInterval2 = ui().interval2Box->text();
  form.kindFlag = ui().kindFlagBox->text();
  form.monsterId = selected(ui().monsterIdList);
  form.rangeY = ui().rangeYBox->text();
  form.monsterName = selected(ui().monsterNameList);
  return NewPlacementJoin(form);
}

}  // namespace mobloc::test
