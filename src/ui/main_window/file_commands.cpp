// The script file commands: open, drop, save, save as and the new placement.
//
// A load that fails never ends the program: its message is shown and the editor goes on
// with what the load left. A store whose last load failed part-way is never written: the
// commands that write refuse before they start.

#include "core/runtime_error.h"
#include "script/spawn_compose.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/messages.h"
#include "ui/main_window/form/spawn_binding.h"
#include "ui/main_window/frmobloc.h"
#include "ui/widgets/find_list_item.h"
#include "ui/widgets/line_number_model.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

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

void FrMobLoc::ConnectFileCommands() {
  connect(m_ui.openAction, &QAction::triggered, this, &FrMobLoc::OnFileOpen);
  connect(m_ui.saveAction, &QAction::triggered, this, &FrMobLoc::OnFileSave);
  connect(m_ui.saveAsAction, &QAction::triggered, this, &FrMobLoc::OnSaveAs);
  connect(m_ui.newPlacementButton, &QPushButton::clicked, this, &FrMobLoc::OnNewPlacement);
  // The line list shows the numbers 1..Count of the open script, made as they are drawn.
  m_lineNumbers = new LineNumberModel(m_ui.lineList);
  m_ui.lineList->SetContents(*m_lineNumbers);
}

void FrMobLoc::LoadIntoLineList(const QString& path) {
  m_ui.lineList->clear();
  int stored = 0;
  try {
    m_store.Load(path, [&stored](int count) { stored = count; });
  } catch (const RuntimeError&) {
    m_lineNumbers->SetCount(stored);
    throw;
  }
  m_lineNumbers->SetCount(stored);
  m_lineIndex.SetMax(m_store.Count() - 1);
}

void FrMobLoc::EnableAfterLoad() {
  m_ui.editFrame->setEnabled(true);
  m_ui.editMenu->setEnabled(true);
  m_ui.saveAsAction->setEnabled(true);
  m_ui.newPlacementSwitchAction->setEnabled(true);
}

bool FrMobLoc::MayWriteScript() {
  if (m_store.LastLoadFailed()) {
    ShowWriteRefused(m_dialogs, this);
    return false;
  }
  return true;
}

void FrMobLoc::OnFileOpen() {
  m_ui.pageBox->setText(QString());
  try {
    m_ui.lineList->clear();
    m_dialogFileName = InitialOpenName();
    Dialogs::FileRequest request;
    request.filter = ScriptFileFilter();
    request.fileName = m_dialogFileName;
    request.overwritePrompt = m_dialogOverwritePrompt;
    request.pathMustExist = m_dialogPathMustExist;
    const QString chosen = m_dialogs.OpenFile(this, request);
    if (chosen.isEmpty()) {
      return;
    }
    m_dialogFileName = chosen;
    m_store.SetCurrentPath(chosen);
    LoadIntoLineList(chosen);
    m_ui.pageBox->setText(QStringLiteral("0"));
    EnableAfterLoad();
    ShowMap();
  } catch (const RuntimeError& error) {
    ShowLoadFailure(m_dialogs, this, LoadCommand::Open, error.number());
  }
}

void FrMobLoc::OnDrop(const QMimeData* dropped) {
  m_ui.pageBox->setText(QString());
  try {
    m_ui.lineList->clear();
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
    LoadIntoLineList(path);
    m_ui.pageBox->setText(QStringLiteral("0"));
    EnableAfterLoad();
  } catch (const RuntimeError& error) {
    ShowLoadFailure(m_dialogs, this, LoadCommand::Drop, error.number());
  }
}

void FrMobLoc::OnFileSave() {
  if (!MayWriteScript()) {
    return;
  }
  // Another program's changes are not overwritten unasked; a file deleted meanwhile is
  // simply written again.
  if (m_store.ChangedOnDisk() && !AskOverwriteChanged(m_dialogs, this)) {
    return;
  }
  try {
    m_store.Save();
  } catch (const RuntimeError& error) {
    ShowWriteFailure(m_dialogs, this, WriteCommand::Save, error);
  }
}

void FrMobLoc::OnSaveAs() {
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
  const QString chosen = m_dialogs.SaveFile(this, request);
  if (chosen.isEmpty()) {
    return;
  }
  m_dialogFileName = chosen;
  try {
    m_store.SaveTo(chosen);
  } catch (const RuntimeError& error) {
    ShowWriteFailure(m_dialogs, this, WriteCommand::Save, error);
  }
}

void FrMobLoc::OnNewPlacement() {
  if (!MayWriteScript()) {
    return;
  }
  if (!AskNewPlacement(m_dialogs, this)) {
    return;
  }
  try {
    m_store.AppendLine(NewPlacementJoin(ReadJoinFields(m_ui)));
  } catch (const RuntimeError& error) {
    ShowWriteFailure(m_dialogs, this, WriteCommand::Append, error);
    return;
  }
  ShowNewPlacementDone(m_dialogs, this, m_store.CurrentPath());
  try {
    LoadIntoLineList(m_store.CurrentPath());
  } catch (const RuntimeError& error) {
    // The store now holds a partial copy, which the writing commands refuse from here on.
    ShowUnknownError(m_dialogs, this, error.number());
    return;
  }
  m_ui.pageBox->setText(QString::number(m_store.Count() - 1));
}

}  // namespace mobloc
