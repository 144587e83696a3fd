// Record navigation: the page number, the line list, "<<" and ">>".
//
// Every way of moving writes a page number into Text0, and its Change handling (ShowPage)
// does the work. Setting a text or a list row from code runs the Change or Click handling
// nested, and only on a change: those two rules end every chain, so nothing here blocks
// signals or guards against re-entry.

#include "core/number_text.h"
#include "core/runtime_error.h"
#include "ui/dialogs/messages.h"
#include "ui/main_window/file_commands.h"
#include "ui/main_window/form/spawn_binding.h"
#include "ui/main_window/frmobloc.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mobloc {

void FrMobLoc::ConnectNavigation() {
  connect(m_ui.pageBox, &QLineEdit::textChanged, this, &FrMobLoc::ShowPage);
  // Clearing the list (or any other move to no row) is no click.
  connect(m_ui.lineList, &ListBox::currentRowChanged, this, [this](int row) {
    if (row >= 0) {
      OnLineListClick(row);
    }
  });
  // A user's click on the selected entry is a click too, though it changes no row.
  connect(m_ui.lineList, &ListBox::currentRowClicked, this, &FrMobLoc::OnLineListClick);
  connect(m_ui.previousLineButton, &QPushButton::clicked, this, &FrMobLoc::OnPreviousLine);
  connect(m_ui.nextLineButton, &QPushButton::clicked, this, &FrMobLoc::OnNextLine);
  connect(m_ui.previousLineAction, &QAction::triggered, this, &FrMobLoc::OnPreviousLine);
  connect(m_ui.nextLineAction, &QAction::triggered, this, &FrMobLoc::OnNextLine);
  // The stored line is shown as it is, never read as markup.
  m_ui.storedLineLabel->setTextFormat(Qt::PlainText);
}

void FrMobLoc::ShowPage() {
  // Each step reads the page number again: a nested run may have rewritten it.
  const auto page = [this] { return ToDouble(m_ui.pageBox->text()); };
  try {
    const double last = static_cast<double>(m_files->Store().Count() - 1);
    m_ui.previousLineAction->setEnabled(page() != 0.0);
    m_ui.nextLineAction->setEnabled(page() != last);
    m_ui.previousLineButton->setEnabled(page() != 0.0);
    m_ui.nextLineButton->setEnabled(page() != last);
    if (page() < 0.0) {
      m_ui.pageBox->setText(QStringLiteral("0"));
    }
    m_lineIndex.SetValue(RoundToInt32(page()));
    SetLineListRow(RoundToInt16(page()));

    const QString line = m_files->Store().GetLine(m_lineIndex.Value());
    m_ui.storedLineLabel->setText(line);
    ShowSpawnLine(m_ui, line);
  } catch (const RuntimeError& error) {
    // 9: the line lacks a piece; 13: the page number is empty or no number.
    if (error.number() != err::kSubscriptOutOfRange && error.number() != err::kTypeMismatch) {
      ShowUnknownError(m_dialogs, this, error.number());
    }
  }
}

void FrMobLoc::SetLineListRow(int row) {
  if (row < -1 || row >= m_ui.lineList->count()) {
    throw RuntimeError(
        err::kInvalidPropertyValue,
        QStringLiteral("line list row %1 outside -1..%2").arg(row).arg(m_ui.lineList->count() - 1));
  }
  m_ui.lineList->setCurrentRow(row);
}

void FrMobLoc::OnLineListClick(int row) {
  m_ui.pageBox->setText(QString::number(row));
}

void FrMobLoc::OnPreviousLine() {
  m_ui.pageBox->setText(QString::number(m_lineIndex.Value() - 1));
}

void FrMobLoc::OnNextLine() {
  m_ui.pageBox->setText(QString::number(m_lineIndex.Value() + 1));
}

}  // namespace mobloc
