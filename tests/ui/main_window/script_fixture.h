#pragma once

#include "shell_fixture.h"

#include "script/script_store.h"
#include "ui/map_window/map_window.h"
#include "ui/widgets/list_box.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

namespace mobloc::test {

// A main window with its reference tables loaded over a working folder, plus scripts
// written into that folder and the commands that load them through the real handlers.
struct ScriptFixture : ShellFixture {
  ScriptFixture() { LoadTables(); }

  // Data line i: forest01 at X i, Y i + 1, monster 1001 or 1002 by parity, so that every
  // line and every X differs from the others.
  static QString DataLine(int i) {
    const QString monster =
        i % 2 == 0 ? QString::fromUtf8("\"スライム\" 1001") : QStringLiteral("\"Forest Rat\" 1002");
    return QStringLiteral("forest01,%1,%2,3,4\tmonster\t").arg(i).arg(i + 1) + monster +
           QStringLiteral(",%1,60000,30000,%2").arg(i % 200).arg(i % 2);
  }

  static QStringList DataLines(int count) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
      lines.append(DataLine(i));
    }
    return lines;
  }

  // Writes `count` data lines after a comment line and an empty line, with a comment
  // between the first two data lines; returns the full path ("" when writing failed).
  QString WriteScript(const QString& name, int count) const {
    QStringList lines = DataLines(count);
    lines.insert(qMin(1, lines.size()), QStringLiteral("// second placement follows"));
    lines.prepend(QString());
    lines.prepend(QStringLiteral("//=== invented sample script ==="));
    return WriteScriptLines(name, lines);
  }

  QString WriteScriptLines(const QString& name, const QStringList& lines) const {
    return folder.WriteLines(name, lines) ? folder.FilePath(name) : QString();
  }

  // What a save writes for `lines`: each in code page 932, CR LF after each.
  static QByteArray SavedBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
      bytes += EncodeCp932(line).value_or(QByteArray("?unmappable?")) + "\r\n";
    }
    return bytes;
  }

  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // The open command with `path` typed into its dialog ("" cancels it).
  void Open(const QString& path) {
    dialogs.fileNames.append(path);
    ui().openAction->trigger();
  }

  // A real drag over the window ending in a drop of `data` (Qt delivers a drop only to a
  // widget that a drag has entered).
  void Drop(const QMimeData& data) {
    QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDragMoveEvent move(QPoint(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
  }
  void DropFiles(const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) {
      urls.append(QUrl::fromLocalFile(path));
    }
    data.setUrls(urls);
    Drop(data);
  }

  QStringList ListTexts() const {
    QStringList texts;
    for (int i = 0; i < ui().lineList->Count(); ++i) {
      texts.append(ui().lineList->ItemText(i));
    }
    return texts;
  }

  static QStringList Numbers(int from, int to) {
    QStringList texts;
    for (int i = from; i <= to; ++i) {
      texts.append(QString::number(i));
    }
    return texts;
  }

  bool MapVisible() const { return window->HasMap() && window->Map().isVisible(); }

  // The titles of the messages shown so far, in order.
  QStringList Titles() const {
    QStringList titles;
    for (const ScriptedDialogs::Shown& shown : dialogs.messages) {
      titles.append(shown.title);
    }
    return titles;
  }

  // The text of the shared unknown-error message for `number`.
  static QString UnknownErrorText(int number) {
    return QString::fromUtf8("不明なエラーが発生しました\r\nエラー番号 ") + QString::number(number);
  }
};

}  // namespace mobloc::test
