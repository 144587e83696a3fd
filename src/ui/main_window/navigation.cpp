#include "ui/main_window/navigation.h"

#include "core/number_text.h"
#include "core/runtime_error.h"
#include "script/script_document.h"
#include "ui/dialogs/messages.h"
#include "ui/widgets/cut_text.h"
#include "ui/widgets/list_box.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mobloc {

Navigation::Navigation(const Ui& ui, Dialogs& dialogs, QWidget* window,
                       const ScriptDocument& document)
    : QObject(window), m_ui(ui), m_dialogs(dialogs), m_window(window), m_document(document) {
  connect(&m_document, &ScriptDocument::reloaded, this, [this] {
    if (!m_document.LastLoadFailed()) {
      m_lineIndex.SetMax(m_document.Count() - 1);
    }
  });
  connect(m_ui.pageBox, &QLineEdit::textChanged, this, &Navigation::OnPageChanged);
  // Clearing the list (or any other move to no row) is no click.
  connect(m_ui.lineList, &ListBox::currentRowChanged, this, [this](int row) {
    if (row >= 0) {
      OnLineClick(row);
    }
  });
  // A user's click on the selected entry is a click too, though it changes no row.
  connect(m_ui.lineList, &ListBox::currentRowClicked, this, &Navigation::OnLineClick);
  connect(m_ui.previousLineButton, &QPushButton::clicked, this, &Navigation::OnPreviousLine);
  connect(m_ui.nextLineButton, &QPushButton::clicked, this, &Navigation::OnNextLine);
  connect(m_ui.previousLineAction, &QAction::triggered, this, &Navigation::OnPreviousLine);
  connect(m_ui.nextLineAction, &QAction::triggered, this, &Navigation::OnNextLine);
  // The stored line is shown as it is, never read as markup.
  m_ui.storedLineLabel->setTextFormat(Qt::PlainText);
}

void Navigation::OnPageChanged() {
  // Each step reads the page number again: a nested run may have rewritten it.
  const auto page = [this] { return ToDouble(m_ui.pageBox->text()); };
  try {
    const double last = static_cast<double>(m_document.Count() - 1);
    m_ui.previousLineAction->setEnabled(page() != 0.0);
    m_ui.nextLineAction->setEnabled(page() != last);
    m_ui.previousLineButton->setEnabled(page() != 0.0);
    m_ui.nextLineButton->setEnabled(page() != last);
    if (page() < 0.0) {
      m_ui.pageBox->setText(QStringLiteral("0"));
    }
    m_lineIndex.SetValue(RoundToInt32(page()));
    SetLineListRow(RoundToInt16(page()));

    const QString line = m_document.Store().GetLine(m_lineIndex.Value());
    // Cut as far as it is drawn (its tooltip shows as much as it holds).
    m_ui.storedLineLabel->setText(CutText(line, kDrawnTextLimit));
    emit lineShown(ShowSpawnLine(m_ui.form, line));
  } catch (const RuntimeError& error) {
    // 9 (subscript out of range) and 13 (the page number is empty or no number) end it silently.
    if (error.Number() != err::kSubscriptOutOfRange && error.Number() != err::kTypeMismatch) {
      ShowUnknownError(m_dialogs, m_window, error.Number());
    }
  }
}

void Navigation::ShowAgainIfAmong(const QList<int>& indexes) {
  const int shown = m_lineIndex.Value();
  if (shown >= m_ui.lineList->Count() || !indexes.contains(shown)) {
    return;
  }
  const QString page = QString::number(shown);
  if (m_ui.pageBox->text() == page) {
    OnPageChanged();
  } else {
    m_ui.pageBox->setText(page);
  }
}

void Navigation::SetLineListRow(int row) {
  if (row < -1 || row >= m_ui.lineList->Count()) {
    throw RuntimeError(
        err::kInvalidPropertyValue,
        QStringLiteral("line list row %1 outside -1..%2").arg(row).arg(m_ui.lineList->Count() - 1));
  }
  m_ui.lineList->SetCurrentRow(row);
}

void Navigation::OnLineClick(int row) {
  m_ui.pageBox->setText(QString::number(row));
}

void Navigation::OnPreviousLine() {
  m_ui.pageBox->setText(QString::number(m_lineIndex.Value() - 1));
}

void Navigation::OnNextLine() {
  m_ui.pageBox->setText(QString::number(m_lineIndex.Value() + 1));
}

}  // namespace mobloc
