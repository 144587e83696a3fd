#pragma once

#include "script/script_document.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace mobloc {

// What a journal of unsaved changes holds: the script it belongs to, what that file held when
// the changes began (at its last load or save), and the lines that differ from it.
struct JournalContent {
  QString script;  // the absolute path
  qint64 baseSize = 0;
  QByteArray baseDigest;                  // ContentDigest of the file's bytes
  QList<ScriptDocument::LineText> lines;  // in the order of their slots
};

// The journal as a file: UTF-8 text, one line a changed line, a backslash escaping itself,
// CR and LF in the texts, and a last line with a quick sum of everything before it
// (QuickSum), so that a file cut short or damaged is told from a journal.
//
//   mobloc journal 1
//   script /home/user/scripts/s3.txt
//   base 8812 <digest>
//   lines 2
//   0 forest01,120,85,5,5	monster	"スライム" 1001,10,60000,30000,0
//   7 port_town,...
//   end <sum>
QByteArray JournalBytes(const JournalContent& content);

// The content of a journal file; nothing for bytes that are no whole journal (cut short, changed,
// or something else). The same as JournalIntact and ReadJournal together.
std::optional<JournalContent> ParseJournal(QByteArrayView bytes);

// The two halves of ParseJournal, which may run at the same time: whether the last line's
// sum matches what comes before it, and what the lines before it hold (nothing when they
// are not laid out as a journal's).
bool JournalIntact(QByteArrayView bytes);
std::optional<JournalContent> ReadJournal(QByteArrayView bytes);

}  // namespace mobloc
