/*
 * Hands each change to the store and tells the views once the store has taken it. SetLine and
 * SetLines compare the store's revision before and after, so a call that changes nothing there
 * emits nothing. A save that throws leaves before its signal.
 */
#include "script/script_document.h"

#include <QScopeGuard>

#include <algorithm>

namespace mobloc {

ScriptDocument::ScriptDocument(QObject* parent) : QObject(parent) {}

ScriptDocument::~ScriptDocument() = default;

void ScriptDocument::Load(const QString& path, const std::function<void(int)>& onLine) {
  // Whatever the load leaves in the store, the views see it.
  const auto tell = qScopeGuard([this] { emit reloaded(); });
  m_store.SetCurrentPath(path);
  m_store.Load(path, onLine);
  // Skipped when the load throws. The guard emits after this line, so slots of a completed load
  // already see the flag set.
  m_scriptLoaded = true;
}

void ScriptDocument::SetLine(int i, const QString& text) {
  const quint64 before = m_store.Revision();
  m_store.SetLine(i, text);
  if (m_store.Revision() != before) {
    emit linesChanged(i, i);
  }
}

void ScriptDocument::SetLines(const QList<LineText>& lines) {
  for (const LineText& line : lines) {
    m_store.LineText(line.index);  // 9 for a slot that does not exist, before anything changes
  }
  int first = ScriptStore::kSlotCount;
  int last = -1;
  for (const LineText& line : lines) {
    const quint64 before = m_store.Revision();
    m_store.SetLine(line.index, line.text, line.bytes);
    if (m_store.Revision() != before) {
      first = std::min(first, line.index);
      last = std::max(last, line.index);
    }
  }
  // The range takes in unchanged slots between the changed ones: changes in 7 and then 3 emit (3,
  // 7).
  if (last >= 0) {
    emit linesChanged(first, last);
  }
}

void ScriptDocument::Save(SaveLayout layout) {
  m_store.Save(layout);
  emit saved(m_store.CurrentPath());
}

void ScriptDocument::SaveTo(const QString& path, SaveLayout layout) {
  m_store.SaveTo(path, layout);
  emit saved(path);
}

void ScriptDocument::AppendLine(const QString& text) {
  m_store.AppendLine(text);
}

}  // namespace mobloc
