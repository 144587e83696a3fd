// Qt's own dialogs in the user's language: the translations main installs at start-up, the
// editor's file dialog on a Japanese desktop (the test runs with LANG=ja_JP.UTF-8), and the
// language chosen from the locale.

#include "support/expected_texts.h"
#include "support/working_folder.h"

#include "app/qt_translations.h"
#include "ui/dialogs/qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace mobloc;
using mobloc::test::kScriptFileFilter;
using mobloc::test::WorkingFolder;

Q_DECLARE_METATYPE(QLocale)

class TestQtTranslations : public QObject {
  Q_OBJECT

 private slots:
  void editorsFileDialogInJapanese();
  void languageOfTheLocale_data();
  void languageOfTheLocale();
};

void TestQtTranslations::editorsFileDialogInJapanese() {
  // The locale is compared first, so that a run under another language stops here and names that
  // locale, instead of failing later on a list of button texts.
  QCOMPARE(QLocale::system().name(), QStringLiteral("ja_JP"));
  QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance());
  QVERIFY2(translator != nullptr, "no Qt translation for ja_JP (qt6-translations-l10n)");

  WorkingFolder folder;
  QVERIFY(folder.IsValid());
  Dialogs::FileRequest request;
  request.filter = kScriptFileFilter;
  request.fileName = folder.FilePath(QStringLiteral("*.txt"));

  // The open dialog as Ctrl+O shows it; read once it is up, then cancelled.
  QStringList buttons;
  QStringList labels;
  QTimer poll;
  // OpenFile blocks until its dialog closes, so the reading has to happen from this timer, which
  // fires inside the dialog's own event loop. The cast gives null while no modal window is up, or
  // when it is not a QFileDialog; the handler then returns and the next tick tries again.
  connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      return;
    }
    // Stopped once the dialog is found, so that the texts are collected a single time.
    poll.stop();
    const auto* box = dialog->findChild<QDialogButtonBox*>();
    if (box != nullptr) {
      for (const QAbstractButton* button : box->buttons()) {
        buttons.append(button->text());
      }
    }
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
      labels.append(label->text());
    }
    // Rejecting ends the modal loop: OpenFile returns, and the empty name compared below stands
    // for a cancelled dialog.
    dialog->reject();
  });
  // Started before OpenFile; a timer started after that call would run only once the dialog had
  // closed.
  poll.start(10);
  QtDialogs dialogs;
  QCOMPARE(dialogs.OpenFile(nullptr, request), QString());

  QCOMPARE(buttons, QStringList({QString::fromUtf8("開く(&O)"), QString::fromUtf8("キャンセル")}));
  QCOMPARE(labels,
           QStringList({QString::fromUtf8("アドレス:"), QString::fromUtf8("ファイル名(&N):"),
                        QString::fromUtf8("ファイルの種類:")}));

  // Taken out again so that the next test starts without Japanese texts: its Esperanto and C rows
  // expect the English "Cancel".
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

void TestQtTranslations::languageOfTheLocale_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<bool>("installed");
  QTest::addColumn<QString>("cancel");
  QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << true
                            << QString::fromUtf8("キャンセル");
  QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true
                          << QStringLiteral("Abbrechen");
  // Qt has no translation of its own for these: its English texts stay.
  QTest::newRow("Esperanto") << QLocale(QLocale::Esperanto) << false << QStringLiteral("Cancel");
  QTest::newRow("C") << QLocale::c() << false << QStringLiteral("Cancel");
}

void TestQtTranslations::languageOfTheLocale() {
  QFETCH(QLocale, locale);
  QFETCH(bool, installed);
  QFETCH(QString, cancel);

  QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance(), locale);
  QCOMPARE(translator != nullptr, installed);
  // The box is built after the translator is installed, because a standard button gets its text
  // when it is created.
  const QDialogButtonBox box(QDialogButtonBox::Cancel);
  QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
  // Rows without a translation get null, so there is nothing to remove or delete for them.
  if (translator != nullptr) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

QTEST_MAIN(TestQtTranslations)

#include "test_qt_translations.moc"
