#pragma once

#include "script/script_store.h"

#include <QList>
#include <QObject>
#include <QString>

namespace mobloc {

// The open script as one document: the store of its lines, the file it belongs to, and whether a
// script has been loaded completely. Every change of the lines goes through here, and the
// document tells of it itself, whoever made it: views follow these signals and never the
// commands that led to them.
//
// The signals are emitted synchronously, inside the call that made the change, so a slot runs
// nested in the command, before the command's next step. Slots run in the order they were
// connected (the main window connects its concerns in the order it creates them). What relies
// on that order:
//   - reloaded() arrives before the open, drop or new-placement command has filled the line list
//     and shown a line: a slot may read the store, but the line shown is still the previous one
//     until the page number changes. The line index's new maximum is set by a slot of this
//     signal, so it holds before the command shows the first line.
//   - linesChanged() arrives inside the update command, once the line is stored and before the
//     command returns; the check window then shows the check of the new line before the spawn
//     areas are gathered again, as it did when both followed the command.
//   - saved() arrives once the file is written and the store knows where its lines now stand.
class ScriptDocument : public QObject {
  Q_OBJECT

 public:
  explicit ScriptDocument(QObject* parent = nullptr);
  ~ScriptDocument() override;

  // The lines, for reading. Changes go through the document.
  const ScriptStore& Store() const { return m_store; }
  int Count() const { return m_store.Count(); }
  const QString& CurrentPath() const { return m_store.CurrentPath(); }
  // A number that changes whenever the lines may have changed (see ScriptStore::Revision).
  quint64 Revision() const { return m_store.Revision(); }
  // Whether a load has ever completed; it stays so, whatever fails later.
  bool ScriptLoaded() const { return m_scriptLoaded; }
  // True after a load that stopped part-way, until a later load completes.
  bool LastLoadFailed() const { return m_store.LastLoadFailed(); }
  // See ScriptStore::ChangedOnDisk.
  bool ChangedOnDisk() const { return m_store.ChangedOnDisk(); }

  // Makes `path` the current path and loads its data lines (ScriptStore::Load); onLine as there.
  // Emits reloaded() whether the load completes or throws; the RuntimeError of a failed load
  // then propagates, with the store holding what the load read before it stopped.
  void Load(const QString& path, const std::function<void(int)>& onLine = {});

  // Replaces slot i (ScriptStore::SetLine; 9 outside 0..9999) and emits linesChanged(i, i) when
  // its text changed.
  void SetLine(int i, const QString& text);

  // One slot's new text; with `bytes` (a line's ScriptStore::HeldBytes taken earlier) the line
  // is written back from them (ScriptStore::SetLine).
  struct LineText {
    int index;
    QString text;
    QByteArray bytes = {};
  };
  // Replaces several slots as one change: each as SetLine does, in the order given, then one
  // linesChanged(first, last) over the slots whose texts changed (none when no text changed).
  // Raises 9 for an index outside 0..9999 before it changes any slot.
  void SetLines(const QList<LineText>& lines);

  // Writes the lines, laid out as `layout` says, to the current path (Save) or to `path`
  // (SaveTo), as the store does, and emits saved() with the path written. A failure throws the
  // store's RuntimeError and emits nothing.
  void Save(SaveLayout layout = SaveLayout::DataLines);
  void SaveTo(const QString& path, SaveLayout layout = SaveLayout::DataLines);

  // Adds a line at the end of the file at the current path (ScriptStore::AppendLine). The store's
  // lines stay as they are until the file is loaded again.
  void AppendLine(const QString& text);

 signals:
  // A load ran (a complete one or one that stopped part-way): every line may differ.
  void reloaded();
  // Slots first..last hold other texts than before.
  void linesChanged(int first, int last);
  // The lines were written to `path`: the current path after Save, whose lines the store then
  // numbers afresh when it wrote the data lines alone, or another file after SaveTo.
  void saved(const QString& path);

 private:
  ScriptStore m_store;
  bool m_scriptLoaded = false;
};

}  // namespace mobloc
