#include "ui/main_window/file_commands.h"

#include "core/runtime_error.h"
#include "core/save_mark.h"
#include "script/journal.h"
#include "script/script_document.h"
#include "script/spawn_compose.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/line_table_texts.h"
#include "ui/dialogs/messages.h"
#include "ui/main_window/line_history.h"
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

FileCommands::FileCommands(const Ui& ui, Dialogs& dialogs, QWidget* window,
                           ScriptDocument& document, LineHistory& history, Journal* journal)
    : QObject(window),
      m_ui(ui),
      m_dialogs(dialogs),
      m_window(window),
      m_document(document),
      m_history(history),
      m_journal(journal) {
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
    m_document.Load(path, [&](int count) {
      stored = count;
      if (count == 1 && showsLineZero) {
        emit firstLineStored();
      }
    });
  } catch (const RuntimeError&) {
    m_lineNumbers->SetCount(stored);
    throw;
  }
  m_lineNumbers->SetCount(stored);
}

bool FileCommands::SettleInterruptedSave(const QString& path) {
  const std::optional<InterruptedSave> save = FindInterruptedSave(path, true);
  if (!save) {
    return true;
  }
  switch (AskInterruptedSave(m_dialogs, m_window, save->markPath)) {
    case InterruptedSaveChoice::Restore:
      try {
        RestoreInterruptedSave(*save);
      } catch (const RuntimeError& error) {
        ShowUnknownError(m_dialogs, m_window, error.Number());
        return false;
      }
      return true;
    case InterruptedSaveChoice::Keep:
      DiscardInterruptedSave(*save);
      return true;
    case InterruptedSaveChoice::Cancel:
      break;
  }
  return false;
}

void FileCommands::OfferJournal() {
  if (m_journal == nullptr) {
    return;
  }
  const Journal::Found found = m_journal->Look();
  switch (found.kind) {
    case Journal::Found::Kind::None:
      return;
    case Journal::Found::Kind::FileChanged:
      ShowJournalSetAside(m_dialogs, m_window, found.keptAt);
      return;
    case Journal::Found::Kind::Restorable:
      break;
  }
  if (!AskRestoreJournal(m_dialogs, m_window, static_cast<int>(found.lines.size()))) {
    m_journal->Discard();
    return;
  }
  // As updates: unsaved changes, which Ctrl+W then writes, and one step that can be taken back.
  // The form shows none of them yet: the open shows line 0 afterwards.
  m_history.Change(RestoreStepName(static_cast<int>(found.lines.size())), found.lines,
                   LineHistory::Form::Keep);
  AllowSave();
}

void FileCommands::EnableEditing() {
  m_ui.editFrame->setEnabled(true);
  m_ui.editMenu->setEnabled(true);
  m_ui.saveAsAction->setEnabled(true);
  m_ui.newPlacementSwitchAction->setEnabled(true);
  m_ui.checkScriptAction->setEnabled(true);
}

void FileCommands::AllowSave() {
  m_ui.saveAction->setEnabled(true);
}

bool FileCommands::MayWriteScript() {
  if (m_document.LastLoadFailed()) {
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
  m_ui.pageBox->setText(QString());
  try {
    m_ui.lineList->Clear();
    const QString chosen = choose();
    if (!chosen.isEmpty()) {
      m_dialogFileName = chosen;
      if (!SettleInterruptedSave(chosen)) {
        return;
      }
      LoadIntoLineList(chosen, true);
      OfferJournal();
      m_ui.pageBox->setText(QStringLiteral("0"));
      EnableEditing();
      emit mapWindowWanted();
    }
  } catch (const RuntimeError& error) {
    ShowLoadFailure(m_dialogs, m_window, LoadCommand::Open, error.Number());
  }
}

void FileCommands::OnDrop(const QMimeData* dropped) {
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
    if (path.isEmpty() || !SettleInterruptedSave(path)) {
      return;
    }
    LoadIntoLineList(path, true);
    OfferJournal();
    m_ui.pageBox->setText(QStringLiteral("0"));
    EnableEditing();
  } catch (const RuntimeError& error) {
    ShowLoadFailure(m_dialogs, m_window, LoadCommand::Drop, error.Number());
  }
}

SaveLayout FileCommands::Layout() const {
  return m_ui.keepCommentsAction->isChecked() ? SaveLayout::KeepLayout : SaveLayout::DataLines;
}

void FileCommands::OnSave() {
  if (!MayWriteScript()) {
    return;
  }
  // Another program's changes are not overwritten unasked; a file deleted meanwhile is
  // simply written again.
  if (m_document.ChangedOnDisk() && !AskOverwriteChanged(m_dialogs, m_window)) {
    return;
  }
  try {
    m_document.Save(Layout());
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
    m_document.SaveTo(chosen, Layout());
  } catch (const RuntimeError& error) {
    ShowWriteFailure(m_dialogs, m_window, WriteCommand::Save, error);
  }
}

void FileCommands::OnNewPlacement() {
  if (!MayWriteScript()) {
    return;
  }
  // A comma in the monster's name would split the line's monster part: nothing is asked or
  // written.
  const QString monsterName = SelectedListText(*m_ui.form.monsterNameList);
  if (!MonsterNameFitsLine(monsterName)) {
    ShowMonsterNameBreaksLine(m_dialogs, m_window, LineCommand::NewPlacement, monsterName,
                              SelectedListText(*m_ui.form.monsterIdList));
    return;
  }
  if (!AskNewPlacement(m_dialogs, m_window)) {
    return;
  }
  // As before Ctrl+W: another program's changes, or a link put in the file's place, are not
  // appended to unasked.
  if (m_document.ChangedOnDisk() && !AskAppendChanged(m_dialogs, m_window)) {
    return;
  }
  try {
    m_document.AppendLine(NewPlacementJoin(ReadJoinFields(m_ui.form)));
  } catch (const RuntimeError& error) {
    ShowWriteFailure(m_dialogs, m_window, WriteCommand::Append, error);
    return;
  }
  ShowNewPlacementDone(m_dialogs, m_window, m_document.CurrentPath());
  try {
    // A copy: the load sets the current path anew from what it is given.
    LoadIntoLineList(QString(m_document.CurrentPath()));
  } catch (const RuntimeError& error) {
    // The store now holds a partial copy, which the writing commands refuse from here on.
    ShowUnknownError(m_dialogs, m_window, error.Number());
    return;
  }
  // The unsaved changes are discarded, as the question before said.
  if (m_journal != nullptr) {
    m_journal->Discard();
  }
  m_ui.pageBox->setText(QString::number(m_document.Count() - 1));
}

}  // namespace mobloc
