#include "script/script_document.h"

#include <QScopeGuard>

namespace mobloc {

ScriptDocument::ScriptDocument(QObject* parent) : QObject(parent) {}

ScriptDocument::~ScriptDocument() = default;

void ScriptDocument::Load(const QString& path, const std::function<void(int)>& onLine) {
  // Whatever the load leaves in the store, the views see it.
  const auto tell = qScopeGuard([this] { emit reloaded(); });
  m_store.SetCurrentPath(path);
  m_store.Load(path, onLine);
  m_scriptLoaded = true;
}

void ScriptDocument::SetLine(int i, const QString& text) {
  const quint64 before = m_store.Revision();
  m_store.SetLine(i, text);
  if (m_store.Revision() != before) {
    emit linesChanged(i, i);
  }
}

void ScriptDocument::Save() {
  m_store.Save();
  emit saved(m_store.CurrentPath());
}

void ScriptDocument::SaveTo(const QString& path) {
  m_store.SaveTo(path);
  emit saved(path);
}

void ScriptDocument::AppendLine(const QString& text) {
  m_store.AppendLine(text);
}

}  // namespace mobloc
