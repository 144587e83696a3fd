// The messages of the script file commands: which load failures show what, and how a
// failed write is reported.

#include "support/expected_texts.h"
#include "support/scripted_dialogs.h"

#include "core/runtime_error.h"
#include "ui/dialogs/messages.h"

#include <QTest>

#include <optional>

using namespace mobloc;
using namespace mobloc::test;

// Runs one case per table row against the function that reports a failed load or write. The data
// slots pair a command and an error number with the expected title and text. The test slots pass
// the command and error to ShowLoadFailure or ShowWriteFailure along with a fresh ScriptedDialogs,
// then read back the messages it collected. Both command enums are declared as metatypes so that
// the table columns can store them and QFETCH can return them by type.
Q_DECLARE_METATYPE(mobloc::LoadCommand)
Q_DECLARE_METATYPE(mobloc::WriteCommand)

namespace {}  // namespace

// Qt Test pairs each test slot with the slot of the same name plus _data and runs it once per row.
// Renaming one of a pair alone would leave QFETCH without its columns.
class TestScriptMessages : public QObject {
  Q_OBJECT

 private slots:
  void loadFailureMessages_data();
  void loadFailureMessages();
  void writeFailureMessages_data();
  void writeFailureMessages();
};

void TestScriptMessages::loadFailureMessages_data() {
  QTest::addColumn<LoadCommand>("command");
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("title");  // "-" for no message
  QTest::addColumn<QString>("text");
  // Error 52 stays silent, 53 is an open error and 9 an unknown one, for both commands alike. The
  // name goes into the row tag, as in "open 53", to tell the two runs apart.
  for (LoadCommand command : {LoadCommand::Open, LoadCommand::Drop}) {
    const char* const name = command == LoadCommand::Open ? "open" : "drop";
    QTest::addRow("%s 52", name) << command << 52 << QStringLiteral("-") << QString();
    QTest::addRow("%s 53", name) << command << 53 << kOpenErrorTitle << kM3;
    QTest::addRow("%s 9", name) << command << 9 << kUnknownErrorTitle << UnknownErrorText(9);
  }
  // Error 62 is where the commands differ: a drop reports it under the open error title, the open
  // command as an unknown error.
  QTest::newRow("drop 62") << LoadCommand::Drop << 62 << kOpenErrorTitle << kM4;
  QTest::newRow("open 62") << LoadCommand::Open << 62 << kUnknownErrorTitle << UnknownErrorText(62);
}

void TestScriptMessages::loadFailureMessages() {
  QFETCH(LoadCommand, command);
  QFETCH(int, number);
  QFETCH(QString, title);
  QFETCH(QString, text);
  ScriptedDialogs dialogs;
  ShowLoadFailure(dialogs, nullptr, command, number);
  // The return matters here, because the checks below call first(), which needs a list that is not
  // empty.
  if (title == QStringLiteral("-")) {
    QVERIFY(dialogs.messages.isEmpty());
    return;
  }
  QCOMPARE(dialogs.messages.size(), 1);
  QCOMPARE(dialogs.messages.first().title, title);
  QCOMPARE(dialogs.messages.first().text, text);
  QCOMPARE(dialogs.messages.first().icon, Dialogs::Icon::Exclamation);
  QCOMPARE(dialogs.messages.first().buttons, Dialogs::Buttons::Ok);
}

void TestScriptMessages::writeFailureMessages_data() {
  QTest::addColumn<WriteCommand>("command");
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("detail");
  QTest::addColumn<int>("line");  // the error's line; 0 for none
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  // The refusals name the editor's own numbers, as the error table of the README lists them.
  const QString unmappable = QString::fromUtf8(
      "に、ファイルに書き込めない文字（シフトJISにない文字）が含まれています\r\n"
      "ファイルには何も書き込まれていません\r\n"
      "エラー番号 1001");
  QTest::newRow("unmappable on save")
      << WriteCommand::Save << err::kUnmappableCharacter << QString() << 12 << kRefusedTitle
      << QString::fromUtf8("Ｎｏ．12 のデータ") + unmappable;
  // An append names the added data as its subject. The detail "appended line" does not appear in
  // the expected text.
  QTest::newRow("unmappable on append")
      << WriteCommand::Append << err::kUnmappableCharacter << QStringLiteral("appended line") << 0
      << kRefusedTitle << QString::fromUtf8("追加するデータ") + unmappable;
  QTest::newRow("unmappable, no line named")
      << WriteCommand::Save << err::kUnmappableCharacter << QString() << 0 << kRefusedTitle
      << QString::fromUtf8("データ") + unmappable;
  // The line comes from the error's data, never from a number in its text.
  QTest::newRow("unmappable, a number only in the detail")
      << WriteCommand::Save << err::kUnmappableCharacter << QStringLiteral("line 12") << 0
      << kRefusedTitle << QString::fromUtf8("データ") + unmappable;
  QTest::newRow("incomplete load")
      << WriteCommand::Save << err::kLoadIncomplete << QString() << 0 << kRefusedTitle
      << QString::fromUtf8(
             "前回のファイル読み込みが完了していないため、書き込みを中止しました\r\n"
             "ファイルには何も書き込まれていません\r\n"
             "エラー番号 1000");
  // The expected text is built from the number 61 alone, so the path given as detail does not show
  // in it.
  QTest::newRow("full disk") << WriteCommand::Save << err::kDiskFull << QStringLiteral("/x") << 0
                             << kUnknownErrorTitle << UnknownErrorText(61);
}

void TestScriptMessages::writeFailureMessages() {
  QFETCH(WriteCommand, command);
  QFETCH(int, number);
  QFETCH(QString, detail);
  QFETCH(int, line);
  QFETCH(QString, title);
  QFETCH(QString, text);
  ScriptedDialogs dialogs;
  // The table's 0 becomes an error without a line, while 12 is passed on as the line number.
  ShowWriteFailure(
      dialogs, nullptr, command,
      RuntimeError(number, detail, line > 0 ? std::optional<int>(line) : std::nullopt));
  // Unlike a failed load, no write row expects silence.
  QCOMPARE(dialogs.messages.size(), 1);
  QCOMPARE(dialogs.messages.first().title, title);
  QCOMPARE(dialogs.messages.first().text, text);
  QCOMPARE(dialogs.messages.first().icon, Dialogs::Icon::Exclamation);
  QCOMPARE(dialogs.messages.first().buttons, Dialogs::Buttons::Ok);
}

QTEST_MAIN(TestScriptMessages)

#include "test_script_messages.moc"
