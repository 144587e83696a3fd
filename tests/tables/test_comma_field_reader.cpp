/*
 * Checks CommaFieldReader against small files written byte for byte into a WorkingFolder. The rows
 * of rules_data() each pair some bytes with the complete records they yield and the error that
 * stops the reading; the other functions look at the end of the file, long input, failed opens and
 * reuse of one reader. Errors are compared as the numbers ErrorOf() returns, with 0 for a call
 * that raises none.
 */
#include "support/bytes.h"
#include "support/error_of.h"
#include "support/working_folder.h"

#include "core/runtime_error.h"
#include "tables/comma_field_reader.h"

#include <QTest>

#include <memory>

using namespace mobloc;
using mobloc::test::Cp932;
using mobloc::test::ErrorOf;
using mobloc::test::WorkingFolder;

using Records = QList<QStringList>;

namespace {

QStringList Fields(std::initializer_list<const char*> utf8) {
  QStringList list;
  for (const char* text : utf8) {
    list.append(QString::fromUtf8(text));
  }
  return list;
}

}  // namespace

class TestCommaFieldReader : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and data row, and skips the function when the
  // check fails.
  void init() { QVERIFY(m_folder.IsValid()); }

  // Reads records of `count` fields until AtEnd, as both tables do; `error` is the number
  // the last read raises (0: the file reads to its end).
  void rules_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<Records>("records");
    QTest::addColumn<int>("error");

    QTest::newRow("space before a field is skipped")
        << QByteArray("a, b,c,d,e\r\n") << 5 << Records{Fields({"a", "b", "c", "d", "e"})} << 0;
    QTest::newRow("quoted field keeps its comma")
        << QByteArray("\"x,y\",z,w\r\n") << 3 << Records{Fields({"x,y", "z", "w"})} << 0;
    QTest::newRow("two commas give an empty field")
        << QByteArray("a,,b\r\n") << 3 << Records{Fields({"a", "", "b"})} << 0;
    // The number of fields asked for decides where a record ends, not the line: three come from
    // the first line and two from the second.
    QTest::newRow("record spans two lines")
        << QByteArray("a,b,c\r\nd,e\r\n") << 5 << Records{Fields({"a", "b", "c", "d", "e"})} << 0;
    // With two fields to a record, "c" is left over from the first line and "d" on the next line
    // completes its record.
    QTest::newRow("extra fields begin the next record")
        << QByteArray("a,b,c\r\nd\r\n") << 2 << Records{Fields({"a", "b"}), Fields({"c", "d"})}
        << 0;
    QTest::newRow("comma at the start of a line")
        << QByteArray(",a\r\n") << 2 << Records{Fields({"", "a"})} << 0;
    QTest::newRow("line end right after a comma")
        << QByteArray("a,\r\nb\r\n") << 3 << Records{Fields({"a", "", "b"})} << 0;
    QTest::newRow("empty line inside gives one empty field")
        << QByteArray("a\r\n\r\nb\r\n") << 3 << Records{Fields({"a", "", "b"})} << 0;
    QTest::newRow("no line end after the last record")
        << QByteArray("a,b\r\nc,d") << 2 << Records{Fields({"a", "b"}), Fields({"c", "d"})} << 0;
    // The first record takes its own CR LF. The second CR LF still counts as input, so AtEnd() is
    // false and a further read begins, which cannot fill two fields.
    QTest::newRow("empty line at the end")
        << QByteArray("a,b\r\n\r\n") << 2 << Records{Fields({"a", "b"})} << 62;
    // The third field is missing. The two already read are lost with the failed call, so no record
    // is expected.
    QTest::newRow("file ends right after a comma") << QByteArray("a,b,") << 3 << Records{} << 62;
    QTest::newRow("file ends inside the second record")
        << QByteArray("a,b\r\nc\r\n") << 2 << Records{Fields({"a", "b"})} << 62;
    // Blanks alone do not count as the end of the file: another read is tried and fails.
    QTest::newRow("only blanks left at the end")
        << QByteArray("a,b\r\n  \t") << 2 << Records{Fields({"a", "b"})} << 62;
    // AtEnd() holds from the start, so the loop in rules() has nothing to do and no error arises.
    QTest::newRow("empty file") << QByteArray() << 5 << Records{} << 0;

    // The choices for hand-edited files.
    QTest::newRow("tab before a field is skipped")
        << QByteArray("a,\tb,\t c\r\n") << 3 << Records{Fields({"a", "b", "c"})} << 0;
    // Only the blanks next to a delimiter go; the one inside "c d" stays.
    QTest::newRow("blanks before a delimiter are dropped")
        << QByteArray("a  ,b\t\r\nc d ,e") << 2 << Records{Fields({"a", "b"}), Fields({"c d", "e"})}
        << 0;
    QTest::newRow("quoted field keeps its blanks")
        << QByteArray("\" a \",\"\tb\t\"\r\n") << 2 << Records{Fields({" a ", "\tb\t"})} << 0;
    // A quote opens a quoted field only as its first character. Here the comma still separates,
    // giving ab"c and d".
    QTest::newRow("quote inside an unquoted field is a character")
        << QByteArray("ab\"c,d\"\r\n") << 2 << Records{Fields({"ab\"c", "d\""})} << 0;
    // The second field is four quotes in the file: one opens, two stand for a single quote and the
    // last one closes.
    QTest::newRow("two quotes inside a quoted field are one")
        << QByteArray("\"say \"\"hi\"\"\",\"\"\"\"\r\n") << 2
        << Records{Fields({"say \"hi\"", "\""})} << 0;
    QTest::newRow("empty quoted field")
        << QByteArray("\"\",x\r\n") << 2 << Records{Fields({"", "x"})} << 0;
    // The text cd joins the quoted ab, while the blank between the closing quote of "ef" and the
    // comma is dropped.
    QTest::newRow("text after the closing quote stays in the field")
        << QByteArray("\"ab\"cd,\"ef\" ,g\r\n") << 3 << Records{Fields({"abcd", "ef", "g"})} << 0;
    QTest::newRow("line end inside quotes belongs to the field")
        << QByteArray("\"a\r\nb\",c\r\n") << 2 << Records{Fields({"a\r\nb", "c"})} << 0;
    // One field is read at a time, so a CR LF left behind by "a" would show up as an empty record
    // before "b".
    QTest::newRow("line end after the closing quote is consumed")
        << QByteArray("\"a\"\r\n\"b\"\r\n") << 1 << Records{Fields({"a"}), Fields({"b"})} << 0;
    // The open quote swallows the comma and the line end, and the end of the file completes the
    // field without an error.
    QTest::newRow("unclosed quote runs to the end of the file")
        << QByteArray("\"abc,d\r\ne") << 1 << Records{Fields({"abc,d\r\ne"})} << 0;
    QTest::newRow("lone LF ends a line")
        << QByteArray("a,b\nc,d\n") << 2 << Records{Fields({"a", "b"}), Fields({"c", "d"})} << 0;
    QTest::newRow("lone CR ends a line")
        << QByteArray("a,b\rc,d\r") << 2 << Records{Fields({"a", "b"}), Fields({"c", "d"})} << 0;
    // LF CR holds an empty line between its two line ends, which is the empty third field.
    QTest::newRow("CR LF is one line end, LF CR two")
        << QByteArray("a\r\nb\n\rc") << 4 << Records{Fields({"a", "b", "", "c"})} << 0;
    // In code page 932 the second byte of ソ, 表 and 能 is 0x5C, the ASCII backslash, and the
    // half-width ｶﾅ take one byte each, so the row covers both character widths.
    QTest::newRow("code page 932 text is decoded")
        << Cp932("迷いの森,\"ソ表, 能\",ｶﾅ\r\n") << 3
        << Records{Fields({"迷いの森", "ソ表, 能", "ｶﾅ"})} << 0;
  }

  void rules() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(Records, records);
    QFETCH(int, error);

    const QString path = m_folder.WriteFixture(QStringLiteral("fields.txt"), bytes);
    QVERIFY(!path.isEmpty());
    CommaFieldReader reader;
    reader.Open(path);
    Records read;
    int raised = 0;
    // Complete records read before an error stay in `read`. The loop stops at the first error, as
    // AtEnd() may still be false then and a later read would overwrite `raised`.
    while (!reader.AtEnd()) {
      raised = ErrorOf([&] { read.append(reader.ReadFields(count)); });
      if (raised != 0) {
        break;
      }
    }
    reader.Close();
    QCOMPARE(read, records);
    QCOMPARE(raised, error);
  }

  void atEndAfterLastRecord_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("with line end") << QByteArray("a,b,c,d,e\r\n");
    QTest::newRow("without line end") << QByteArray("a,b,c,d,e");
    QTest::newRow("after a closing quote") << QByteArray("a,b,c,d,\"e\"");
  }

  void atEndAfterLastRecord() {
    QFETCH(QByteArray, bytes);
    const QString path = m_folder.WriteFixture(QStringLiteral("one.txt"), bytes);
    CommaFieldReader reader;
    reader.Open(path);
    QVERIFY(!reader.AtEnd());
    QCOMPARE(reader.ReadFields(5).size(), 5);
    // The last field has to take its line end, or its closing quote, with it; otherwise callers
    // looping on AtEnd() would start a record that is not there.
    QVERIFY(reader.AtEnd());
    QCOMPARE(ErrorOf([&] { reader.ReadFields(1); }), err::kInputPastEnd);
  }

  // Plain lines of short numbers and words, many repeated and many not, with and without
  // leading zeros, read exactly as a split of each line gives them: the texts the reader
  // shares between equal fields never mix.
  void manyShortFields() {
    QByteArray bytes;
    QList<QStringList> lines;
    // The fixed seed makes the same file on each run; the unsigned arithmetic wraps modulo 2^32 by
    // definition.
    quint32 state = 1;
    const auto next = [&state] { return state = state * 1103515245u + 12345u; };
    for (int line = 0; line < 20000; ++line) {
      QStringList fields;
      for (int f = 0; f < 6; ++f) {
        // Drops the low eight bits, which repeat after short periods in a generator of this kind,
        // before r % 4 picks the sort of field.
        const quint32 r = next() >> 8;
        switch (r % 4) {
          case 0:
            // r is a multiple of 4 here, so only ten texts can occur (0, 4, up to 36) and they
            // repeat often.
            fields.append(QString::number(r % 40));
            break;
          case 1:
            fields.append(QString::number(r % 100000));
            break;
          case 2:
            // Pads to a width of 1 to 4: r = 102 gives the number 2 and the width 3, so "002".
            // Longer numbers are not cut.
            fields.append(QString::number(r % 100).rightJustified(1 + (r >> 4) % 4, u'0'));
            break;
          default:
            fields.append(QString(QChar(u'a' + char16_t(r % 26))).repeated(1 + (r >> 4) % 5));
        }
      }
      bytes += fields.join(u',').toLatin1() + "\r\n";
      lines.append(fields);
    }
    const QString path = m_folder.WriteFixture(QStringLiteral("short.txt"), bytes);
    CommaFieldReader reader;
    reader.Open(path);
    for (const QStringList& expected : lines) {
      QString read[6];
      reader.ReadFields(6, read);
      QCOMPARE(QStringList(std::begin(read), std::end(read)), expected);
    }
    QVERIFY(reader.AtEnd());
  }

  // A missing file and a missing folder on the way raise the same error, while a folder given as
  // the file raises a different one. After the failures the reader has nothing to read.
  void openFailures() {
    CommaFieldReader reader;
    QCOMPARE(ErrorOf([&] { reader.Open(m_folder.FilePath(QStringLiteral("missing.dat"))); }),
             err::kFileNotFound);
    QCOMPARE(ErrorOf([&] { reader.Open(m_folder.FilePath(QStringLiteral("no/such/file.dat"))); }),
             err::kFileNotFound);
    QCOMPARE(ErrorOf([&] { reader.Open(m_folder.Path()); }), err::kPathFileAccess);
    QVERIFY(reader.AtEnd());
  }

  // Open replaces the file read before, and Close leaves nothing to read.
  void reopenAndClose() {
    const QString first = m_folder.WriteFixture(QStringLiteral("1.txt"), "a,b\r\n");
    const QString second = m_folder.WriteFixture(QStringLiteral("2.txt"), "c,d\r\n");
    CommaFieldReader reader;
    reader.Open(first);
    // Leaves "b" unread, so a reader that kept old input across Open() would return it next.
    QCOMPARE(reader.ReadFields(1), Fields({"a"}));
    reader.Open(second);
    QCOMPARE(reader.ReadFields(2), Fields({"c", "d"}));
    reader.Open(first);
    reader.Close();
    QVERIFY(reader.AtEnd());
    QCOMPARE(ErrorOf([&] { reader.ReadFields(1); }), err::kInputPastEnd);
  }

 private:
  WorkingFolder m_folder;
};

// Creates a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestCommaFieldReader)

#include "test_comma_field_reader.moc"
