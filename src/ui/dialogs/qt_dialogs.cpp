#include "ui/dialogs/qt_dialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <initializer_list>

namespace mobloc {

namespace {

QMessageBox::StandardButton ToStandardButton(Dialogs::Answer answer) {
  switch (answer) {
    case Dialogs::Answer::Yes:
      return QMessageBox::Yes;
    case Dialogs::Answer::No:
      return QMessageBox::No;
    case Dialogs::Answer::Cancel:
      return QMessageBox::Cancel;
    case Dialogs::Answer::Ok:
      break;
  }
  return QMessageBox::Ok;
}

// The part of the screen that a window of `widget` may take.
QRect AvailableArea(const QWidget* widget) {
  const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The width of the widest of `texts` in `metrics`.
int Widest(const QFontMetrics& metrics, std::initializer_list<QString> texts) {
  int widest = 0;
  for (const QString& text : texts) {
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  return widest;
}

// A message box that breaks its lines only where its text breaks them. Qt's box wraps a text
// wider than a fixed share of the screen at the last space or character that fits, which
// cuts a long Japanese line in the middle of a phrase; here the text and the details each
// ask for the width of their longest line, as far as the screen allows.
//
// Return held down on the button that put the box up goes on repeating into the box, whose
// buttons click on every press: the repeats are dropped, so that only a new press answers.
class MessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        return true;
      }
    }
    return QMessageBox::eventFilter(watched, event);
  }

  void showEvent(QShowEvent* event) override {
    for (QAbstractButton* button : buttons()) {
      button->installEventFilter(this);
    }
    installEventFilter(this);
    // Room beside the labels for the icon, the margins and the window's frame.
    const int limit = AvailableArea(this).width() * 9 / 10 - 120;
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
      if (auto* label = findChild<QLabel*>(QLatin1String(name))) {
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (QString line : label->text().split(QLatin1Char('\n'))) {
          line.remove(QLatin1Char('\r'));
          widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        label->setMinimumWidth(std::min(widest + metrics.averageCharWidth(), limit));
      }
    }
    QMessageBox::showEvent(event);  // sizes the box from the labels' minimum widths
  }
};

// The common file dialog of both commands. Qt's own dialog, never the desktop's, so that
// the options hold on every desktop: with pathMustExist, a chosen name whose folder does not
// exist is refused with a warning and the dialog stays open for another name; a missing
// file in an existing folder passes (the caller reports it).
class CommonFileDialog : public QFileDialog {
 public:
  CommonFileDialog(QWidget* parent, const Dialogs::FileRequest& request, AcceptMode mode)
      : QFileDialog(parent), m_pathMustExist(request.pathMustExist) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode);
    // Any name may be typed; a missing file is for the caller to report.
    setFileMode(QFileDialog::AnyFile);
    // Asking before a file is replaced only means something when saving.
    setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    Prepare(request);
    FitListColumns();
  }

  // The chosen file's full path; empty when the user cancelled.
  QString Run() {
    if (exec() != QDialog::Accepted) {
      return {};
    }
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : QDir::toNativeSeparators(files.first());
  }

 protected:
  void accept() override {
    const QStringList files = selectedFiles();
    if (m_pathMustExist && !files.isEmpty()) {
      const QFileInfo chosen(files.first());
      if (!chosen.absoluteDir().exists()) {
        // Qt's own wording for a missing folder, so that its translations apply.
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             QCoreApplication::translate("QFileDialog",
                                                         "%1\nDirectory not found.\nPlease "
                                                         "verify the correct directory name "
                                                         "was given.")
                                 .arg(QDir::toNativeSeparators(chosen.absolutePath())));
        return;
      }
    }
    QFileDialog::accept();
  }

  // Once laid out, the dialog grows by what its list lacks for the columns (and a scroll bar
  // that a long folder needs), as far as the screen allows.
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr || m_listWidth == 0) {
      return;
    }
    const QRect area = AvailableArea(this);
    const int limit = area.width() - (frameGeometry().width() - width());
    const int before = width();
    for (int round = 0; round < 3; ++round) {
      const int scrollBar = view->verticalScrollBar()->isVisible()
                                ? 0
                                : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
      const int missing = m_listWidth + scrollBar - view->viewport()->width();
      if (missing <= 0 || width() >= limit) {
        break;
      }
      resize(std::min(width() + missing, limit), height());
      layout()->activate();
    }
    // Placed for its first width: it grows to both sides alike, and stays on the screen.
    if (width() != before) {
      const QRect frame = frameGeometry();
      const int left = frame.left() - (width() - before) / 2;
      move(std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
           frame.top());
    }
  }

 private:
  // Filter, initial name and preselected entry.
  void Prepare(const Dialogs::FileRequest& request) {
    setNameFilter(request.filter);
    const QStringList filters = nameFilters();
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
      selectNameFilter(filters.at(request.filterIndex - 1));
    }
    if (request.fileName.isEmpty()) {
      return;
    }
    const QFileInfo info(request.fileName);
    const QString name = info.fileName();
    const bool pattern = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
    if (QDir(info.path()).exists()) {
      setDirectory(info.absolutePath());
    }
    if (!pattern) {
      selectFile(request.fileName);
    }
  }

  // Qt sizes the list's columns for short English texts and opens the dialog at its smallest,
  // so sizes, the type of a text file and dates come out cut ("1....iB"), in Japanese the
  // more. The columns get the width of the longest text each shows for a script or a
  // folder, in the user's language, and the dialog the width that shows them all.
  void FitListColumns() {
    auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr) {
      return;
    }
    QHeaderView* header = view->header();
    const QFontMetrics metrics(view->font());
    const QLocale locale = QLocale::system();
    // The item view's margins on both sides of a text, and a little air.
    const int padding =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
        metrics.averageCharWidth();
    const qint64 kib = 1024;
    const int needed[] = {
        // The name: Qt's own width, or thirty characters.
        std::max(header->sectionSize(0), 30 * metrics.averageCharWidth()),
        Widest(metrics,
               {locale.formattedDataSize(kib - 1), locale.formattedDataSize(kib * kib - 11),
                locale.formattedDataSize(kib * kib * kib - 11 * kib)}),
        Widest(metrics, {QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment(),
                         QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                                     "All other platforms")}),
        Widest(metrics, {locale.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)),
                                         QLocale::ShortFormat)}),
    };
    m_listWidth = 0;
    for (int column = 0; column < header->count() && column < 4; ++column) {
      const int width = std::max({needed[column] + (column > 0 ? padding : 0),
                                  header->sectionSizeHint(column), header->sectionSize(column)});
      header->resizeSection(column, width);
      m_listWidth += width;
    }
    const QRect area = AvailableArea(parentWidget());
    resize(sizeHint().width(),
           std::min(std::max(sizeHint().height(), 26 * metrics.lineSpacing()), area.height()));
  }

  bool m_pathMustExist;
  int m_listWidth = 0;  // the list's columns together, once fitted
};

}  // namespace

Dialogs::Answer QtDialogs::Message(QWidget* parent, const QString& title, const QString& text,
                                   Buttons buttons, Icon icon, Answer defaultAnswer) {
  return MessageWithDetails(parent, title, text, QString(), buttons, icon, defaultAnswer);
}

Dialogs::Answer QtDialogs::MessageWithDetails(QWidget* parent, const QString& title,
                                              const QString& text, const QString& details,
                                              Buttons buttons, Icon icon, Answer defaultAnswer) {
  MessageBox box(parent);
  box.setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
  // A file name in a message is never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  if (!details.isEmpty()) {
    box.setInformativeText(details);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
      label->setTextFormat(Qt::PlainText);
    }
  }
  box.setIcon(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
  switch (buttons) {
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case Buttons::YesNoCancel:
      // Escape and the close button answer Cancel.
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  box.setDefaultButton(ToStandardButton(defaultAnswer));
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      break;
  }
  switch (buttons) {
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::YesNoCancel:
      return Answer::Cancel;
    case Buttons::Ok:
      break;
  }
  return Answer::Ok;
}

QString QtDialogs::OpenFile(QWidget* parent, const FileRequest& request) {
  CommonFileDialog dialog(parent, request, QFileDialog::AcceptOpen);
  return dialog.Run();
}

QString QtDialogs::SaveFile(QWidget* parent, const FileRequest& request) {
  CommonFileDialog dialog(parent, request, QFileDialog::AcceptSave);
  return dialog.Run();
}

}  // namespace mobloc
