#pragma once

#include "support/shell_fixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mobloc::test {

// A main window with the world's reference tables loaded over a working folder, plus scripts
// written into that folder and the commands that load them through the real handlers
// (Open(), Drop() and DropFiles() from WindowFixture).
struct ScriptFixture : ShellFixture {
  ScriptFixture() { LoadTables(); }

  // The world's data line i (world::DataLine).
  static QString DataLine(int i);
  static QStringList DataLines(int count);

  // Writes `count` data lines after a comment line and an empty line, with a comment
  // between the first two data lines; returns the full path ("" when writing failed).
  QString WriteScript(const QString& name, int count) const;
  QString WriteScriptLines(const QString& name, const QStringList& lines) const;

  // What a save writes for `lines`: each in code page 932, CR LF after each.
  static QByteArray SavedBytes(const QStringList& lines);
  // What a save that keeps the layout writes for `lines` into a script as WriteScript wrote it:
  // its comment and empty lines where they were, CR LF after each line.
  static QByteArray KeptBytes(const QStringList& lines);

  // Opens `path`, a script of three data lines as WriteScript writes them, and gives line 1
  // X 77 through the update command (Ctrl+S), so that the store differs from the file.
  // Returns the lines the store then holds; {} (with the test function failed) when the
  // open or the update did not do so.
  QStringList OpenAndUpdateLine1(const QString& path);

  // The entries of the line list, in order.
  QStringList ListTexts() const;
  // The numbers `from` to `to`, as texts.
  static QStringList Numbers(int from, int to);

  bool MapVisible() const;

  // The line a new placement appends for what the form shows now: each box and list read by
  // hand, box by box, then joined as a new placement joins it.
  QString NewPlacementLineOfForm() const;

  // The titles of the messages shown so far, in order.
  QStringList Titles() const;
};

}  // namespace mobloc::test
