// Start-up over reference tables that are missing, cut short, shifted by a missing field,
// too long for the 16-bit list positions, not text at all, or not files at all: the main
// window's load step and the start-up failure report.
//
// A table that fails stops the load step with its error, the report names the number and
// its standard description, its line on standard error names the table and the working
// folder, and nothing of either table reaches the lists. A table whose
// fields still make whole records loads, shifted, without complaint.

#include "support/shell_fixture.h"

#include "core/runtime_error.h"
#include "tables/comma_field_reader.h"
#include "tables/reference_tables.h"
#include "ui/dialogs/startup_failure.h"
#include "ui/widgets/list_box.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using namespace mobloc;
using namespace mobloc::test;

namespace {

enum class Table { Maps, Monsters };

enum class Content {
  Missing,
  CutInsideRecord,     // the last record lacks its last fields
  CutInsideQuote,      // the file ends inside a quoted field
  CutAfterLeadByte,    // the file ends after the first byte of a two-byte character
  OneFieldMissing,     // one record lacks a field: the total is no multiple
  EveryRecordShort,    // every record lacks its last field: the total is a multiple
  MaxRecords,          // 32,767 records: the most a list position can address
  OneRecordTooMany,    // 32,768 records
  BinaryNoDelimiters,  // random bytes without commas, quotes or line breaks
  BinaryRandom,        // random bytes of every value
  NamedPipe,           // a named pipe in the table's place: opening it waits for a writer
  EndlessDevice,       // a link to /dev/zero in the table's place
};

QString FieldsOfMap(int i) {
  return WorkingFolder::MapRecord(QStringLiteral("map%1").arg(i), QStringLiteral("Map %1").arg(i),
                                  QStringLiteral("map%1.png").arg(i), QStringLiteral("400"),
                                  QStringLiteral("300"));
}

QString FieldsOfMonster(int i) {
  return WorkingFolder::MonsterRecord(QString::number(1000 + i), QStringLiteral("Mob %1").arg(i));
}

QString Record(Table table, int i) {
  return table == Table::Maps ? FieldsOfMap(i) : FieldsOfMonster(i);
}

int FieldCount(Table table) {
  return table == Table::Maps ? 5 : 29;
}

QByteArray Lines(const QStringList& lines) {
  return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The record without its last field.
QString Short(const QString& record) {
  return record.left(record.lastIndexOf(QLatin1Char(',')));
}

QByteArray Random(quint32 seed, bool delimiters) {
  QRandomGenerator random(seed);
  QByteArray bytes(16 * 1024, Qt::Uninitialized);
  for (char& byte : bytes) {
    char value = static_cast<char>(random.bounded(256));
    if (!delimiters && (value == ',' || value == '"' || value == '\r' || value == '\n')) {
      value = '\0';
    }
    byte = value;
  }
  return bytes;
}

QByteArray Bytes(Table table, Content content) {
  QStringList records;
  switch (content) {
    case Content::Missing:
      return {};
    case Content::CutInsideRecord:
      return Lines({Record(table, 1), Short(Short(Record(table, 2)))});
    case Content::CutInsideQuote:
      return Lines({Record(table, 1)}) + "\"an unclosed quote, and then the end";
    case Content::CutAfterLeadByte:
      return Lines({Record(table, 1)}) + "x,\x81";
    case Content::OneFieldMissing:
      return Lines({Record(table, 1), Short(Record(table, 2)), Record(table, 3)});
    case Content::EveryRecordShort:
      for (int i = 1; i <= FieldCount(table); ++i) {
        records.append(Short(Record(table, i)));
      }
      return Lines(records);
    case Content::MaxRecords:
    case Content::OneRecordTooMany: {
      const int count = content == Content::MaxRecords ? 32767 : 32768;
      records.reserve(count);
      for (int i = 1; i <= count; ++i) {
        records.append(Record(table, i));
      }
      return Lines(records);
    }
    case Content::BinaryNoDelimiters:
      return Random(table == Table::Maps ? 11u : 12u, false);
    case Content::BinaryRandom:
      return Random(table == Table::Maps ? 21u : 22u, true);
    case Content::NamedPipe:
    case Content::EndlessDevice:
      break;
  }
  return {};
}

// Reports the failure as the program does, and gives what the report wrote to this
// process's standard error (file descriptor 2, sent to a file meanwhile).
QByteArray ReportCapturingStandardError(Dialogs& dialogs, const RuntimeError& error) {
  QTemporaryFile file;
  if (!file.open()) {
    return "(no temporary file)";
  }
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(file.handle(), STDERR_FILENO);
  ReportStartupFailure(dialogs, error);
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  file.seek(0);
  return file.readAll();
}

// The line expected on standard error, line end included.
QByteArray FailureLine(const QString& file, int number, const QString& folder) {
  return QStringLiteral("mobloc: cannot start: %1: %2 (run-time error %3); working folder: %4\n")
      .arg(file, RuntimeError(number).Description(), QString::number(number),
           QFileInfo(folder).canonicalFilePath())
      .toLocal8Bit();
}

// The details beneath the message: the file, and the working folder's absolute path.
QString FailureDetails(const QString& file, const QString& folder) {
  return QString::fromUtf8("ファイル: %1\n作業フォルダー: %2")
      .arg(file, QFileInfo(folder).canonicalFilePath());
}

// What the comma field reader itself makes of a table: its number of records, or the error
// that stops it. The load step must agree with it.
int ReaderRecords(const QString& path, int fieldCount, int* error) {
  *error = 0;
  int records = 0;
  try {
    CommaFieldReader reader;
    reader.Open(path);
    while (!reader.AtEnd()) {
      reader.ReadFields(fieldCount);
      ++records;
    }
  } catch (const RuntimeError& failure) {
    *error = failure.Number();
  }
  return records;
}

}  // namespace

Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(Content)

class TestStartupTables : public QObject {
  Q_OBJECT

 private slots:
  void startUp_data();
  void startUp();
  void bothTablesFail_data();
  void bothTablesFail();
  void failureWithoutFileNamesBothTables();
};

void TestStartupTables::startUp_data() {
  QTest::addColumn<Table>("table");
  QTest::addColumn<Content>("content");
  QTest::addColumn<int>("number");   // the error that stops start-up; 0: it goes on
  QTest::addColumn<int>("records");  // records of the odd table after a start-up that goes on

  struct Row {
    const char* name;
    Content content;
    int number;
    int mapRecords;
    int monsterRecords;
  };
  const Row rows[] = {
      {"missing", Content::Missing, err::kFileNotFound, 0, 0},
      {"cut inside a record", Content::CutInsideRecord, err::kInputPastEnd, 0, 0},
      // An unclosed quote runs to the end of the file: one field, and the record runs short.
      {"cut inside a quoted field", Content::CutInsideQuote, err::kInputPastEnd, 0, 0},
      {"cut after a lead byte", Content::CutAfterLeadByte, err::kInputPastEnd, 0, 0},
      {"one record a field short", Content::OneFieldMissing, err::kInputPastEnd, 0, 0},
      // 5 records of 4 fields are 4 records of 5; 29 records of 28 are 28 of 29.
      {"every record a field short", Content::EveryRecordShort, 0, 4, 28},
      {"32,767 records", Content::MaxRecords, 0, 32767, 32767},
      {"32,768 records", Content::OneRecordTooMany, err::kOverflow, 0, 0},
      {"binary without delimiters", Content::BinaryNoDelimiters, err::kInputPastEnd, 0, 0},
      // Whatever the reader makes of it (-1: ask the reader).
      {"random binary", Content::BinaryRandom, -1, -1, -1},
      {"a named pipe", Content::NamedPipe, err::kPathFileAccess, 0, 0},
      {"an endless device", Content::EndlessDevice, err::kPathFileAccess, 0, 0},
  };
  for (const Row& row : rows) {
    QTest::addRow("map table %s", row.name)
        << Table::Maps << row.content << row.number << row.mapRecords;
    QTest::addRow("monster table %s", row.name)
        << Table::Monsters << row.content << row.number << row.monsterRecords;
  }
}

void TestStartupTables::startUp() {
  QFETCH(Table, table);
  QFETCH(Content, content);
  QFETCH(int, number);
  QFETCH(int, records);

  ShellFixture f;
  QVERIFY(f.folder.IsValid());
  const QString name =
      table == Table::Maps ? QStringLiteral("mapnametable.dat") : QStringLiteral("mob_stat_db.txt");
  if (content == Content::Missing) {
    QVERIFY(QFile::remove(f.folder.FilePath(name)));
  } else if (content == Content::NamedPipe) {
    QVERIFY(QFile::remove(f.folder.FilePath(name)));
    QCOMPARE(::mkfifo(QFile::encodeName(f.folder.FilePath(name)).constData(), 0644), 0);
  } else if (content == Content::EndlessDevice) {
    QVERIFY(QFile::remove(f.folder.FilePath(name)));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), f.folder.FilePath(name)));
  } else {
    QVERIFY(f.folder.WriteBytes(name, Bytes(table, content)));
  }
  if (number < 0) {
    records = ReaderRecords(f.folder.FilePath(name), FieldCount(table), &number);
    if (number != 0) {
      records = 0;
    } else if (records > 32767) {
      number = err::kOverflow;
    }
  }

  int raised = 0;
  QByteArray standardError;
  try {
    f.LoadTables();
  } catch (const RuntimeError& error) {
    raised = error.Number();
    standardError = ReportCapturingStandardError(f.dialogs, error);
  }
  QCOMPARE(raised, number);

  const Controls& ui = f.ui();
  if (number != 0) {
    QCOMPARE(standardError, FailureLine(name, number, f.folder.Path()));
    QCOMPARE(f.dialogs.messages.size(), 1);
    const ScriptedDialogs::Shown& shown = f.dialogs.messages.first();
    QCOMPARE(shown.text, QStringLiteral("Run-time error '%1':\n\n%2")
                             .arg(number)
                             .arg(RuntimeError(number).Description()));
    QVERIFY(RuntimeError(number).Description() !=
            RuntimeError(-1).Description());  // a description of its own
    QCOMPARE(shown.details, FailureDetails(name, f.folder.Path()));
    QVERIFY(shown.title.isEmpty());
    QVERIFY(shown.parent == nullptr);
    QCOMPARE(shown.icon, Dialogs::Icon::Exclamation);
    QCOMPARE(shown.buttons, Dialogs::Buttons::Ok);
    // Nothing of a failed start-up reaches the lists, not even the map table read first.
    for (const ListBox* list : {ui.mapList, ui.pictureList, ui.monsterNameList, ui.monsterIdList}) {
      QCOMPARE(list->Count(), 0);
    }
    for (const QComboBox* combo : {ui.mapCombo, ui.monsterNameCombo, ui.monsterIdCombo}) {
      QCOMPARE(combo->count(), 0);
    }
    return;
  }

  QVERIFY(f.dialogs.messages.isEmpty());
  // The other table is the fixture's three records.
  const int maps = table == Table::Maps ? records : 3;
  const int monsters = table == Table::Monsters ? records : 3;
  for (const ListBox* list : {ui.mapList, ui.pictureList}) {
    QCOMPARE(list->Count(), maps);
  }
  QCOMPARE(ui.mapCombo->count(), maps);
  for (const ListBox* list : {ui.monsterNameList, ui.monsterIdList}) {
    QCOMPARE(list->Count(), monsters);
  }
  QCOMPARE(ui.monsterNameCombo->count(), monsters);
  QCOMPARE(ui.monsterIdCombo->count(), monsters);
  QCOMPARE(ui.mapList->CurrentRow(), -1);
  QCOMPARE(ui.monsterNameList->CurrentRow(), -1);

  if (content == Content::EveryRecordShort) {
    // Each record takes its last field from the next line, so every later record starts
    // one column further on: an ID or a name comes from another column.
    if (table == Table::Maps) {
      QCOMPARE(ui.mapList->ItemText(0), QStringLiteral("map1"));
      QCOMPARE(ui.mapCombo->itemText(0), QStringLiteral("Map 1"));
      QCOMPARE(ui.mapList->ItemText(1), QStringLiteral("Map 2"));
      QCOMPARE(ui.mapCombo->itemText(1), QStringLiteral("map2.png"));
      QCOMPARE(ui.pictureList->ItemText(1), QStringLiteral("400"));
    } else {
      QCOMPARE(ui.monsterIdList->ItemText(0), QStringLiteral("1001"));
      QCOMPARE(ui.monsterNameList->ItemText(0), QStringLiteral("Mob 1"));
      QCOMPARE(ui.monsterIdList->ItemText(1), QStringLiteral("SPRITE_1002"));
      QCOMPARE(ui.monsterNameList->ItemText(1), QStringLiteral("4"));
    }
  }
}

void TestStartupTables::bothTablesFail_data() {
  QTest::addColumn<Content>("maps");
  QTest::addColumn<Content>("monsters");
  QTest::addColumn<int>("number");
  QTest::newRow("map table missing, monster table cut")
      << Content::Missing << Content::CutInsideRecord << int(err::kFileNotFound);
  QTest::newRow("map table cut, monster table missing")
      << Content::CutInsideRecord << Content::Missing << int(err::kInputPastEnd);
  QTest::newRow("map table too long, monster table missing")
      << Content::OneRecordTooMany << Content::Missing << int(err::kOverflow);
}

// As the program starts: the read begins before the window is built. When both tables fail,
// the map table's error is the one raised.
void TestStartupTables::bothTablesFail() {
  QFETCH(Content, maps);
  QFETCH(Content, monsters);
  QFETCH(int, number);

  ShellFixture f;
  QVERIFY(f.folder.IsValid());
  const std::pair<Table, Content> tables[] = {{Table::Maps, maps}, {Table::Monsters, monsters}};
  for (const auto& [table, content] : tables) {
    const QString name = table == Table::Maps ? QStringLiteral("mapnametable.dat")
                                              : QStringLiteral("mob_stat_db.txt");
    if (content == Content::Missing) {
      QVERIFY(QFile::remove(f.folder.FilePath(name)));
    } else {
      QVERIFY(f.folder.WriteBytes(name, Bytes(table, content)));
    }
  }

  ReferenceTablesRead read;
  f.window = std::make_unique<MainWindow>(f.dialogs);
  int raised = 0;
  QByteArray standardError;
  try {
    f.window->Load(read);
  } catch (const RuntimeError& error) {
    raised = error.Number();
    standardError = ReportCapturingStandardError(f.dialogs, error);
  }
  QCOMPARE(raised, number);
  QCOMPARE(standardError, FailureLine(QStringLiteral("mapnametable.dat"), number, f.folder.Path()));
  QCOMPARE(f.ui().mapList->Count(), 0);
  QCOMPARE(f.ui().monsterIdList->Count(), 0);
}

// Memory that runs out while the tables are read leaves no file with the error: the line
// names both tables, and the message is the one of any start-up failure.
void TestStartupTables::failureWithoutFileNamesBothTables() {
  ShellFixture f;
  QVERIFY(f.folder.IsValid());
  const QByteArray standardError =
      ReportCapturingStandardError(f.dialogs, RuntimeError(err::kOutOfMemory));
  QCOMPARE(standardError, FailureLine(QStringLiteral("mapnametable.dat or mob_stat_db.txt"),
                                      err::kOutOfMemory, f.folder.Path()));
  QCOMPARE(f.dialogs.messages.size(), 1);
  QCOMPARE(f.dialogs.messages.first().text, QStringLiteral("Run-time error '7':\n\nOut of memory"));
  QCOMPARE(f.dialogs.messages.first().details,
           FailureDetails(QString::fromUtf8("mapnametable.dat または mob_stat_db.txt"),
                          f.folder.Path()));
}

QTEST_MAIN(TestStartupTables)

#include "test_startup_tables.moc"
