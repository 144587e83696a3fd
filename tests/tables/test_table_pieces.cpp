#include "support/bytes.h"
#include "support/error_of.h"
#include "support/working_folder.h"

#include "core/code_page.h"
#include "core/runtime_error.h"
#include "tables/comma_field_reader.h"
#include "tables/field_pieces.h"
#include "tables/map_table.h"
#include "tables/monster_table.h"

#include <QTest>
#include <QThreadPool>

#include <memory>
#include <thread>

using namespace mobloc;
using mobloc::test::Cp932;
using mobloc::test::ErrorOf;
using mobloc::test::WorkingFolder;

namespace {

// The limit that keeps any file in one piece, read on the calling thread alone.
constexpr qsizetype kOnePiece = qsizetype(1) << 40;

// Copies of a table's fields, which outlive the table (whose text they refer to), with a
// marker for a null field so that null and empty compare apart.
QStringList Copies(const QStringList& fields) {
  QStringList copies;
  for (const QString& field : fields) {
    copies.append(field.isNull() ? QStringLiteral("<null>")
                                 : QString(field.constData(), field.size()));
  }
  return copies;
}

QStringList MapFields(const MapEntry& e) {
  return Copies({e.scriptName, e.displayName, e.pictureFile, e.maxX, e.maxY});
}

QStringList MonsterFields(const MonsterEntry& e) {
  return Copies(QStringList(e.fields.begin(), e.fields.end()));
}

// What a load gives: its error, then every slot, then the columns.
template <typename Table, typename Fields>
QList<QStringList> Outcome(const QString& path, Table& table, Fields fields) {
  QList<QStringList> outcome{{QString::number(ErrorOf([&] { table.Load(path); }))}};
  for (int k = 0; k <= table.Count() && table.Count() > 0; ++k) {
    outcome.append(fields(table.Slot(k)));
  }
  return outcome;
}

QList<QStringList> MapOutcome(const QString& path) {
  MapTable table;
  QList<QStringList> outcome = Outcome(path, table, MapFields);
  outcome.append(Copies(table.ScriptNameColumn().ToList() + table.DisplayNameColumn().ToList() +
                        table.PictureFileColumn().ToList()));
  return outcome;
}

QList<QStringList> MonsterOutcome(const QString& path) {
  MonsterTable table;
  QList<QStringList> outcome = Outcome(path, table, MonsterFields);
  outcome.append(Copies(table.MonsterIdColumn().ToList() + table.MonsterNameColumn().ToList()));
  return outcome;
}

// `records` lines of `fields` fields each ("r<record>f<field>"), every line ended by `end`.
QByteArray Lines(int records, int fields, const QByteArray& end = "\r\n") {
  QByteArray bytes;
  for (int r = 0; r < records; ++r) {
    for (int f = 0; f < fields; ++f) {
      bytes += (f > 0 ? "," : "") + ("r" + QByteArray::number(r) + "f" + QByteArray::number(f));
    }
    bytes += end;
  }
  return bytes;
}

// Fields up to the end of each line, whatever their count; what the decoder makes of the
// bytes of code page 932 text with LF bytes right after lead bytes and invalid bytes.
QByteArray AwkwardBytes() {
  return Cp932("迷いの森,ソ表\r\n") + "x\x81\ny\x82\r\n\xff\n\xa0,\xfd\n" + "\x81\x0a\x0a" +
         Cp932("能,ｶﾅ\n") + "\xe0\n\xfc\r\n\x80\n";
}

}  // namespace

class TestTablePieces : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(m_folder.IsValid()); }
  void cleanup() {
    testing::SetPieceLimits(0, 0);
    testing::SetMismeasure(false);
  }

  // Each piece decodes alone to exactly its part of the whole text, wherever the cuts fall,
  // and the fields counted piece by piece are those of the whole text. So it is when pieces
  // are measured wrongly: their reads fail, and the text is decoded again as a whole.
  void piecesDecodeAsTheWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b) {
      everyByte += static_cast<char>(b);
      everyByte += '\n';
    }
    QTest::newRow("lead byte right before a line feed") << QByteArray("ab\x81\ncd\x9f\n\xe0\n");
    QTest::newRow("invalid bytes before line feeds") << QByteArray("\x80\n\xa0\n\xfd\xfe\xff\n.");
    QTest::newRow("every byte value before a line feed") << everyByte;
    QTest::newRow("CR LF, LF CR and lone CR") << QByteArray("a\r\nb\n\rc\rd\r\n\r\n\n\re");
    QTest::newRow("double-byte text on every line") << Cp932("迷いの森\n港町\r\nソ表\n能\n");
    QTest::newRow("lead byte at the very end") << QByteArray("a,b\nc\x81");
    QTest::newRow("quoted line breaks") << QByteArray("\"a\nb\nc\",d\n\"e\n\"\"f\n\"\n");
    QTest::newRow("only blanks after the last line feed") << QByteArray("a\nb\n \t ");
    QTest::newRow("everything") << AwkwardBytes();
  }

  void piecesDecodeAsTheWhole() {
    QFETCH(QByteArray, bytes);
    const QString whole = DecodeCp932(bytes);
    qsizetype fields = 0;
    bool endsInBlanks = false;
    for (FieldScanner scanner(whole); !scanner.AtEnd(); ++fields) {
      if (!scanner.Skip()) {
        endsInBlanks = true;
        break;
      }
    }
    for (int count = 1; count <= 2 * (bytes.count('\n') + 1); ++count) {
      // Every count twice: measured rightly, then wrongly.
      const int pieceCount = (count + 1) / 2;
      testing::SetMismeasure(count % 2 == 0);
      FieldPieces pieces(bytes, pieceCount);
      QVERIFY(pieces.Count() <= pieceCount);
      for (int i = 0; i < pieces.Count(); ++i) {
        pieces.Measure(i);
      }
      pieces.Place();
      for (int i = pieces.Count() - 1; i >= 0; --i) {
        pieces.Read(i);
      }
      pieces.Join();
      QCOMPARE(pieces.Text(), whole);
      QCOMPARE(pieces.FieldCount(), fields);
      QCOMPARE(pieces.EndsInBlanks(), endsInBlanks);
    }
  }

  // Both tables read in pieces give exactly what they give on one thread: the same error, the
  // same entries (null fields included), the same columns, for every way of cutting the file,
  // and when the pieces' text has to be decoded again as a whole.
  void tablesInPiecesAsOnOneThread_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("mostPieces");  // all piece counts from 2 up to this

    QTest::newRow("CR LF lines") << Lines(12, 5) << 16;
    QTest::newRow("LF lines") << Lines(12, 5, "\n") << 16;
    QTest::newRow("CR lines") << Lines(12, 5, "\r") << 16;
    QTest::newRow("29-field lines") << Lines(6, 29) << 10;
    QTest::newRow("29-field lines, lone CR at every line end") << Lines(6, 29, "\r") << 10;
    QTest::newRow("line ends of all three kinds")
        << QByteArray("a,b\r\nc,d\ne\r\rf,g\n\rh\r\n\ni,j,k\n\r\n") + Lines(6, 5) << 24;
    QTest::newRow("quoted fields across line ends")
        << QByteArray("a,\"b\r\nc\r\nd\",e,f,g\r\n\"h\ni\",j,k,\"l\rm\",n\n") + Lines(4, 5) +
               "\"o\np\nq\nr\ns\nt\nu\",v,w,x,y\n"
        << 24;
    QTest::newRow("a quoted field over many lines") << "a,\"" + Lines(9, 5) + "\",c,d,e\n" << 16;
    QTest::newRow("made fields across line ends")
        << QByteArray("\"a\"\"\nb\",\"c\"d\r\ne,\"\"\"\",\"f\" g ,\"h\n\"\"i\"\"\"\r\n") +
               Lines(3, 5) + "\"\"x,\"\"\n,\"\",\"y\"\n"
        << 20;
    QTest::newRow("code page 932 text and invalid bytes") << AwkwardBytes() + Lines(3, 5) << 20;
    QTest::newRow("blanks only after the last line end") << Lines(8, 5) + " \t " << 12;
    QTest::newRow("blanks and a line end after the last record") << Lines(8, 5) + " \r\n" << 12;
    QTest::newRow("empty lines at the end") << Lines(8, 5) + "\r\n\r\n" << 12;
    QTest::newRow("a record cut short") << Lines(8, 5) + "a,b\r\n" << 12;
    QTest::newRow("a quoted field never closed")
        << Lines(4, 5) + "\"a\r\nb,c\r\n" + Lines(4, 5) << 12;
    QTest::newRow("no line end at all") << Lines(1, 40, "") << 4;
    QTest::newRow("empty fields and blanks")
        << QByteArray(",,,,\r\n , ,\t,,\r\n\r\n\r\n,\r\n,,,") + Lines(2, 5) << 16;
  }

  void tablesInPiecesAsOnOneThread() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, mostPieces);
    const QString path = m_folder.WriteFixture(QStringLiteral("table.txt"), bytes);
    QVERIFY(!path.isEmpty());
    testing::SetPieceLimits(kOnePiece, 1);
    const QList<QStringList> maps = MapOutcome(path);
    const QList<QStringList> monsters = MonsterOutcome(path);
    for (int pieces = 2; pieces <= mostPieces; ++pieces) {
      testing::SetPieceLimits(1, pieces);
      for (const bool mismeasure : {false, true}) {
        testing::SetMismeasure(mismeasure);
        QCOMPARE(MapOutcome(path), maps);
        QCOMPARE(MonsterOutcome(path), monsters);
      }
    }
  }

  // Around the record limit the pieces are counted into records: 6 for a complete 32,768th
  // record, 62 when the file ends inside a record, whichever record that is.
  void recordLimitInPieces_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");  // the display name of the last map
    QTest::newRow("32,767 records") << Lines(32767, 5) << 0 << 32767 << "r32766f1";
    QTest::newRow("32,768 records") << Lines(32768, 5) << 6 << 0 << "";
    QTest::newRow("32,767 records and part of one") << Lines(32767, 5) + "a,b\r\n" << 62 << 0 << "";
    QTest::newRow("32,767 records and blanks") << Lines(32767, 5) + "  " << 62 << 0 << "";
    QTest::newRow("32,767 records and an empty line") << Lines(32767, 5) + "\r\n" << 62 << 0 << "";
    QTest::newRow("32,768 records and part of one") << Lines(32768, 5) + "a,b\r\n" << 6 << 0 << "";
    QTest::newRow("32,766 records and part of one") << Lines(32766, 5) + "a,b\r\n" << 62 << 0 << "";
    QTest::newRow("32,767 records, the last one quoted over two lines")
        << Lines(32766, 5) + "a,\"b\r\n\",c,d,e" << 0 << 32767 << "b\r\n";
  }

  void recordLimitInPieces() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(int, count);
    QFETCH(QString, last);
    const QString path = m_folder.WriteFixture(QStringLiteral("big.txt"), bytes);
    for (int pieces : {1, 2, 7, 64}) {
      testing::SetPieceLimits(pieces == 1 ? kOnePiece : 1, pieces);
      MapTable table;
      QCOMPARE(ErrorOf([&] { table.Load(path); }), error);
      QCOMPARE(table.Count(), count);
      if (count > 0) {
        QCOMPARE(table.Slot(count).displayName, last);
        QCOMPARE(table.Slot(count - 1).scriptName, QStringLiteral("r32765f0"));
      }
    }
  }

  // A large piece gives the memory of its bytes back as it decodes them. The records are still
  // those of the file read at once, wherever the cuts fall, and so they are when the pieces
  // have to be decoded again as a whole, from the file read anew.
  void bytesGivenBackAsRead() {
    // 32,000 records of five fields, some 3 MB: single-byte and double-byte text, quoted fields
    // across line ends, lone CRs and LFs.
    const QByteArray padding(60, 'x');
    const QByteArray wide = Cp932("迷いの森の大ガエルと港町のソ表、能の面のｶﾅ文字");
    QByteArray bytes;
    for (int i = 0; i < 16000; ++i) {
      const QByteArray n = QByteArray::number(i);
      bytes += "a" + n + ",b" + padding + ",\"c\r\n" + n + "\",d,e" + n + "\r\n";
      bytes += wide + n + "," + wide + ",\"" + wide + "\r\n\"," + wide + "\n" + n + "\r";
    }
    const QString path = m_folder.WriteFixture(QStringLiteral("large.txt"), bytes);
    QVERIFY(!path.isEmpty());
    QList<QStringList> records;
    CommaFieldReader reader;
    reader.Open(path);
    while (!reader.AtEnd()) {
      records.append(Copies(reader.ReadFields(5)));
    }
    reader.Close();
    QCOMPARE(records.size(), 32000);

    for (int pieces : {1, 3, 8}) {
      for (const bool mismeasure : {false, true}) {
        testing::SetPieceLimits(pieces == 1 ? kOnePiece : 1, pieces);
        testing::SetMismeasure(mismeasure);
        MapTable table;
        table.Load(path);
        QCOMPARE(table.Count(), records.size());
        for (int k = 1; k <= table.Count(); ++k) {
          QCOMPARE(MapFields(table.Slot(k)), records[k - 1]);
        }
      }
    }
  }

  // A load that fails in pieces leaves the table as it was; a copy of a loaded table keeps its
  // fields after the original is gone.
  void failedLoadAndCopiesInPieces() {
    testing::SetPieceLimits(1, 8);
    const QString good = m_folder.WriteFixture(QStringLiteral("good.txt"), Lines(6, 29));
    const QString cut = m_folder.WriteFixture(QStringLiteral("cut.txt"), Lines(7, 29) + "a\r\n");
    auto table = std::make_unique<MonsterTable>();
    table->Load(good);
    QCOMPARE(ErrorOf([&] { table->Load(cut); }), err::kInputPastEnd);
    const MonsterTable copy = *table;
    table.reset();
    QCOMPARE(copy.Count(), 6);
    QCOMPARE(copy.Slot(6).fields[28], QStringLiteral("r5f28"));
    QCOMPARE(copy.MonsterNameColumn().ToList().constFirst(), QStringLiteral("r0f2"));
  }

  // The main window loads both tables at the same time; each load draws on the same pool.
  // Loads on many threads at once, from outside the pool and from its own threads, all give
  // what they give alone.
  void loadsAtTheSameTime() {
    testing::SetPieceLimits(64, 16);
    const QString maps = m_folder.WriteFixture(QStringLiteral("maps.txt"), Lines(400, 5));
    const QString monsters =
        m_folder.WriteFixture(QStringLiteral("monsters.txt"), Lines(100, 29, "\n"));
    const QList<QStringList> mapsAlone = MapOutcome(maps);
    const QList<QStringList> monstersAlone = MonsterOutcome(monsters);
    QCOMPARE(mapsAlone.size(), 1 + 401 + 1);

    constexpr int kLoads = 6;
    QList<QStringList> outcomes[kLoads];
    {
      std::vector<std::thread> threads;
      for (int i = 0; i < kLoads; ++i) {
        threads.emplace_back(
            [&, i] { outcomes[i] = i % 2 == 0 ? MapOutcome(maps) : MonsterOutcome(monsters); });
      }
      for (std::thread& thread : threads) {
        thread.join();
      }
    }
    for (int i = 0; i < kLoads; ++i) {
      QCOMPARE(outcomes[i], i % 2 == 0 ? mapsAlone : monstersAlone);
    }

    QThreadPool* pool = QThreadPool::globalInstance();
    std::vector<QList<QStringList>> inPool(static_cast<std::size_t>(pool->maxThreadCount() + 2));
    for (std::size_t i = 0; i < inPool.size(); ++i) {
      pool->start([&, i] { inPool[i] = i % 2 == 0 ? MapOutcome(maps) : MonsterOutcome(monsters); });
    }
    pool->waitForDone();
    for (std::size_t i = 0; i < inPool.size(); ++i) {
      QCOMPARE(inPool[i], i % 2 == 0 ? mapsAlone : monstersAlone);
    }
  }

 private:
  WorkingFolder m_folder;
};

QTEST_GUILESS_MAIN(TestTablePieces)

#include "test_table_pieces.moc"
