#include "ui/main_window/file_commands.h"

#include "core/runtime_error.h"
#include "script/spawn_compose.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/messages.h"
#include "ui/main_window/form/controls.h"
#include "ui/main_window/form/spawn_binding.h"
#include "ui/widgets/line_number_model.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

#include <utility>

namespace mobloc {

namespace {

// The folder the open dialog starts in: "scripts" below the working folder when there is
// one, else the working folder itself; the pattern lists the .txt files.
QString InitialOpenName() {
  const QDir working = QDir::current();
  const QString scripts = QStringLiteral("scripts");
  const QString folder = working.exists(scripts) ? working.filePath(scripts) : working.path();
  return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("*.txt")));
}

}  // namespace

FileCommands::FileCommands(const Controls& ui, Dialogs& dialogs, QWidget* window, Hooks hooks)
    : m_ui(ui), m_dialogs(dialogs), m_window(window), m_hooks(std::move(hooks)) {
  connect(m_ui.openAction, &QAction::triggered, this, &FileCommands::OnOpen);
  connect(m_ui.saveAction, &QAction::triggered, this, &FileCommands::OnSave);
  connect(m_ui.saveAsAction, &QAction::triggered, this, &FileCommands::OnSaveAs);
  connect(m_ui.newPlacementButton, &QPushButton::clicked, this, &FileCommands::OnNewPlacement);
  // The line list shows the numbers 1..Count of the open script, made as they are drawn.
  m_lineNumbers = new LineNumberModel(m_ui.lineList);
  m_ui.lineList->SetContents(*m_lineNumbers);
}

FileCommands::~FileCommands() = default;

void FileCommands::LoadIntoLineList(const QString& path, bool showsLineZero) {
  m_ui.lineList->Clear();
  int stored = 0;
  try {
    m_store.Load(path, [&](int count) {
      stored = count;
      if (count == 1 && showsLineZero && m_hooks.firstLineStored) {
        m_hooks.firstLineStored();
      }
    });
  } catch (const RuntimeError&) {
    m_lineNumbers->SetCount(stored);
    throw;
  }
  m_lineNumbers->SetCount(stored);
  m_hooks.setLastLineIndex(m_store.Count() - 1);
}

void FileCommands::EnableEditing() {
  m_scriptLoaded = true;
  m_ui.editFrame->setEnabled(true);
  m_ui.editMenu->setEnabled(true);
  m_ui.saveAsAction->setEnabled(true);
  m_ui.newPlacementSwitchAction->setEnabled(true);
  m_ui.checkScriptAction->setEnabled(true);
}

bool FileCommands::MayWriteScript() {
  if (m_store.LastLoadFailed()) {
    ShowWriteRefused(m_dialogs, m_window);
    return false;
  }
  return true;
}

void FileCommands::OnOpen() {
  Open([this] {
    m_dialogFileName = InitialOpenName();
    Dialogs::FileRequest request;
    request.filter = ScriptFileFilter();
    request.fileName = m_dialogFileName;
    request.overwritePrompt = m_dialogOverwritePrompt;
    request.pathMustExist = m_dialogPathMustExist;
    return m_dialogs.OpenFile(m_window, request);
  });
}

void FileCommands::OpenScript(const QString& path) {
  Open([&path] { return path; });
}

void FileCommands::Open(const std::function<QString()>& choose) {
  const auto changed = qScopeGuard([this] { m_hooks.scriptChanged(); });
  m_ui.pageBox->setText(QString());
  try {
    m_ui.lineList->Clear();
    const QString chosen = choose();
    if (!chosen.isEmpty()) {
      m_dialogFileName = chosen;
      m_store.SetCurrentPath(chosen);
      LoadIntoLineList(chosen, true);
      m_ui.pageBox->setText(QStringLiteral("0"));
      EnableEditing();
      m_hooks.showMap();
    }
  } catch (const RuntimeError& error) {
    ShowLoadFailure(m_dialogs, m_window, LoadCommand::Open, error.Number());
  }
}

void FileCommands::OnDrop(const QMimeData* dropped) {
  const auto changed = qScopeGuard([this] { m_hooks.scriptChanged(); });
  m_ui.pageBox->setText(QString());
  try {
    m_ui.lineList->Clear();
    if (dropped == nullptr || !dropped->hasUrls()) {
      return;
    }
    // Only local files make a file list; the first one is loaded, the others ignored.
    QString path;
    const QList<QUrl> urls = dropped->urls();
    for (const QUrl& url : urls) {
      if (url.isLocalFile()) {
        path = QDir::toNativeSeparators(url.toLocalFile());
        break;
      }
    }
    if (path.isEmpty()) {
      return;
    }
    m_store.SetCurrentPath(path);
    LoadIntoLineList(path, true);
    m_ui.pageBox->setText(QStringLiteral("0"));
    EnableEditing();
  } catch (const RuntimeError& error) {
    ShowLoadFailure(m_dialogs, m_window, LoadCommand::Drop, error.Number());
  }
}

void FileCommands::OnSave() {
  // A save renumbers the lines: the file then holds the data lines alone.
  const auto changed = qScopeGuard([this] { m_hooks.scriptChanged(); });
  if (!MayWriteScript()) {
    return;
  }
  // Another program's changes are not overwritten unasked; a file deleted meanwhile is
  // simply written again.
  if (m_store.ChangedOnDisk() && !AskOverwriteChanged(m_dialogs, m_window)) {
    return;
  }
  try {
    m_store.Save();
  } catch (const RuntimeError& error) {
    ShowWriteFailure(m_dialogs, m_window, WriteCommand::Save, error);
  }
}

void FileCommands::OnSaveAs() {
  if (!MayWriteScript()) {
    return;
  }
  // Once turned on by this command the two flags stay on for every later use.
  m_dialogOverwritePrompt = true;
  m_dialogPathMustExist = true;
  Dialogs::FileRequest request;
  request.filter = ScriptFileFilter();
  request.fileName = m_dialogFileName;
  // The filter has one entry only; the dialog preselects the first for an index beyond it.
  request.filterIndex = 2;
  request.overwritePrompt = m_dialogOverwritePrompt;
  request.pathMustExist = m_dialogPathMustExist;
  const QString chosen = m_dialogs.SaveFile(m_window, request);
  if (chosen.isEmpty()) {
    return;
  }
  m_dialogFileName = chosen;
  try {
    m_store.SaveTo(chosen);
  } catch (const RuntimeError& error) {
    ShowWriteFailure(m_dialogs, m_window, WriteCommand::Save, error);
  }
}

void FileCommands::OnNewPlacement() {
  const auto changed = qScopeGuard([this] { m_hooks.scriptChanged(); });
  if (!MayWriteScript()) {
    return;
  }
  if (!AskNewPlacement(m_dialogs, m_window)) {
    return;
  }
  try {
    m_store.AppendLine(NewPlacementJoin(ReadJoinFields(m_ui)));
  } catch (const RuntimeError& error) {
    ShowWriteFailure(m_dialogs, m_window, WriteCommand::Append, error);
    return;
  }
  ShowNewPlacementDone(m_dialogs, m_window, m_store.CurrentPath());
  try {
    LoadIntoLineList(m_store.CurrentPath());
  } catch (const RuntimeError& error) {
    // The store now holds a partial copy, which the writing commands refuse from here on.
    ShowUnknownError(m_dialogs, m_window, error.Number());
    return;
  }
  m_ui.pageBox->setText(QString::number(m_store.Count() - 1));
}

}  // namespace mobloc
