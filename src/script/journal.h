#pragma once

#include "script/script_document.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace mobloc {

class JournalWriter;

// The journal of the open script's unsaved changes: after every change of its lines that the
// file does not hold yet, the changed lines are written to a file of their own in the journal
// folder, with the script's absolute path and the size and digest of what the file held when
// the changes began (at the last complete load or save). A save of the script removes it;
// lines that all hold their file's text again remove it too. A load starts afresh: it forgets
// the lines of the file loaded before, whose journal stays (reopening that file offers it).
//
// It follows the document's signals only, so every change of the lines is journaled, whoever
// made it. The files are written on a thread of their own (JournalWriter): a change costs the
// command a copy of the changed lines' texts, not a write. Nothing is journaled for a load that
// stopped part-way.
//
// Nothing here asks the user: the open command reads what Look finds and decides.
class Journal : public QObject {
 public:
  // Journals the changes of `document`, which must outlive it, into `folder` (made when the
  // first journal is written).
  Journal(const ScriptDocument& document, const QString& folder, QObject* parent = nullptr);
  // Waits until every journal asked for has been written.
  ~Journal() override;

  // What an earlier run left for the script just loaded.
  struct Found {
    enum class Kind {
      None,         // no journal, or one that is ignored (told on standard error)
      Restorable,   // the file holds what the journal's changes began from: `lines` apply
      FileChanged,  // the file was changed since: nothing applies, the journal is set aside
    };
    Kind kind = Kind::None;
    QList<ScriptDocument::LineText> lines;  // Restorable: the slots and their texts
    QString keptAt;                         // FileChanged: where the journal now lies
  };
  // Looks for the journal of the document's current path, which a load has just read
  // completely. A journal that is torn, unreadable, belongs to another script or names slots the
  // script does not have is ignored, with one line on standard error, and stays. A journal
  // whose file holds other bytes than those its changes began from is renamed so that it is
  // offered no more. Never throws.
  Found Look();

  // Removes the journal of the document's current path: its changes are not wanted.
  void Discard();

  // The file that holds the journal of the script at `path`.
  QString FileFor(const QString& path) const;

 private:
  // What the changes began from, shared with the writes that need its digest.
  struct Base;
  void OnReloaded();
  void OnLinesChanged(int first, int last);
  void OnSaved(const QString& path);
  // Takes the store's lines as they are: which differ from the file, and their texts.
  void TakeAllLines();
  // Writes the journal as the lines now stand, or removes it when none differs.
  void Journalize();

  const ScriptDocument& m_document;
  QString m_folder;
  QString m_script;  // the absolute path the lines belong to; "" when nothing is journaled
  std::shared_ptr<Base> m_base;
  // Per slot 0..Count-1: the text of a changed line, nothing for a line its file holds.
  QList<std::optional<QString>> m_changed;
  int m_changedCount = 0;
  std::unique_ptr<JournalWriter> m_writer;
};

// The folder for the journals of a normal run: "journal" in the state folder (StateFolder);
// "" when there is no state folder.
QString DefaultJournalFolder();

}  // namespace mobloc
