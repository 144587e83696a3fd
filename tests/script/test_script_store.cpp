/*
 * Tests how ScriptStore reads a script into numbered slots and what it remembers of each line. A
 * load keeps the data lines from slot 0 up, puts EOF into the slot after the last one, and records
 * where each line stood, its text and its bytes. The tests then edit slots, save and load again to
 * see when those records are kept and when they are replaced. The slot limit and failed loads have
 * tests of their own, because a load that runs out of slots blocks writing until a complete one
 * follows.
 */
#include "support/bytes.h"
#include "support/error_of.h"
#include "support/working_folder.h"

#include "core/runtime_error.h"
#include "script/script_fixtures.h"
#include "script/script_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <optional>

using namespace mobloc;
using namespace mobloc::test;

class TestScriptStore : public QObject {
  Q_OBJECT

  std::optional<WorkingFolder> m_folder;

 private slots:
  void init() { QVERIFY(m_folder.emplace().IsValid()); }
  void cleanup() { m_folder.reset(); }

  // Before any load the whole range can be read and holds empty text. Even the end marker is
  // absent, since a load is what puts it there.
  void startsEmpty() {
    ScriptStore store;
    QCOMPARE(store.Count(), 0);
    QVERIFY(store.CurrentPath().isEmpty());
    QVERIFY(!store.LastLoadFailed());
    QVERIFY(store.GetLine(0).isEmpty());
    QVERIFY(store.GetLine(ScriptStore::kSlotCount - 1).isEmpty());
    // No path yet: nothing to write to.
    QCOMPARE(ErrorOf([&] { store.Save(); }), err::kBadFileName);
    QCOMPARE(ErrorOf([&] { store.AppendLine(QStringLiteral("x")); }), err::kBadFileName);
  }

  // Valid indices run from 0 to 9999, and one step beyond either end is refused. An error of 0
  // means that nothing was raised.
  void slotIndex_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("error");
    QTest::newRow("-1") << -1 << err::kSubscriptOutOfRange;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("9999") << 9999 << 0;
    QTest::newRow("10000") << 10000 << err::kSubscriptOutOfRange;
  }
  void slotIndex() {
    QFETCH(int, index);
    QFETCH(int, error);
    ScriptStore store;
    QCOMPARE(ErrorOf([&] { store.SetLine(index, QStringLiteral("line")); }), error);
    QCOMPARE(ErrorOf([&] { store.GetLine(index); }), error);
    if (error == 0) {
      QCOMPARE(store.GetLine(index), QStringLiteral("line"));
    }
    // Count follows the loaded lines, so text put into a slot by hand does not raise it.
    QCOMPARE(store.Count(), 0);
  }

  // A line is dropped if it is empty or starts with a slash, and a single slash is enough, as in
  // "/ two". Other lines are data, even if they hold nothing but spaces. CR LF, LF and a lone CR
  // each end a line, and a last line without a break still counts.
  void filter_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // Where each data line stood in the file, every line counted.
    QTest::addColumn<QList<int>>("fileLines");
    QTest::newRow("empty file") << QByteArray() << QStringList() << QList<int>{};
    QTest::newRow("only comments and blanks")
        << QByteArray("// one\r\n\r\n/ two\r\n\n//") << QStringList() << QList<int>{};
    QTest::newRow("one line between comments")
        << QByteArray("// a\r\ndata\r\n// b\r\n") << QStringList{QStringLiteral("data")}
        << QList<int>{2};
    QTest::newRow("spaces and TAB start data lines")
        << QByteArray("   \r\n\tx\r\n") << QStringList{QStringLiteral("   "), QStringLiteral("\tx")}
        << QList<int>{1, 2};
    QTest::newRow("EOF is an ordinary line")
        << QByteArray("a\r\nEOF\r\nb\r\n")
        << QStringList{QStringLiteral("a"), QStringLiteral("EOF"), QStringLiteral("b")}
        << QList<int>{1, 2, 3};
    QTest::newRow("CR LF, LF, CR, none") << QByteArray("a\r\nb\nc\rd")
                                         << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                        QStringLiteral("c"), QStringLiteral("d")}
                                         << QList<int>{1, 2, 3, 4};
    QTest::newRow("CR CR LF and LF CR")
        << QByteArray("a\r\r\nb\n\rc")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QList<int>{1, 3, 5};
    QTest::newRow("lone CR as the last byte")
        << QByteArray("a\r\nb\rc\r")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QList<int>{1, 2, 3};
    QTest::newRow("trailing blanks kept")
        << QByteArray("a \t\r\n") << QStringList{QStringLiteral("a \t")} << QList<int>{1};
    QTest::newRow("slash later in line kept")
        << QByteArray(" //a\r\nb/\r\n") << QStringList{QStringLiteral(" //a"), QStringLiteral("b/")}
        << QList<int>{1, 2};
    // The second byte of the last character is 5C, the same value as an ASCII backslash, so both
    // bytes have to be read as one pair.
    QTest::newRow("code page 932")
        << QByteArray("\x83\x82\x83\x93\r\n\x83\x5C\r\n")
        << QStringList{QString::fromUtf8("モン"), QString::fromUtf8("ソ")} << QList<int>{1, 2};
  }
  void filter() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, fileLines);
    ScriptStore store;
    QList<int> told;
    // The callback gets the running count after each stored line: 1, 2, 3 and so on. Dropped lines
    // cause no call.
    store.Load(m_folder->WriteFixture(QStringLiteral("s.txt"), bytes),
               [&](int count) { told.append(count); });
    QCOMPARE(store.Count(), lines.size());
    QVERIFY(!store.LastLoadFailed());
    for (int i = 0; i < lines.size(); ++i) {
      QCOMPARE(store.GetLine(i), lines[i]);
      // For a missing entry value gives 0, so a skipped call fails this comparison instead of
      // reading past the list.
      QCOMPARE(told.value(i), i + 1);
      QCOMPARE(store.FileLine(i), fileLines[i]);
    }
    // The sentinel and anything else beyond the data lines stood nowhere.
    QCOMPARE(store.FileLine(store.Count()), 0);
    QCOMPARE(store.FileLine(-1), 0);
    QCOMPARE(told.size(), lines.size());
    QCOMPARE(store.GetLine(store.Count()), QStringLiteral("EOF"));
    // Load never makes its file the current one. A caller who wants to save back has to call
    // SetCurrentPath.
    QVERIFY(store.CurrentPath().isEmpty());
  }

  void shorterLoadLeavesStaleSlots() {
    ScriptStore store;
    store.Load(m_folder->WriteFixture(QStringLiteral("eight.txt"), Script(8)));
    store.Load(m_folder->WriteFixture(QStringLiteral("five.txt"), "a\r\nb\r\nc\r\nd\r\ne\r\n"));
    QCOMPARE(store.Count(), 5);
    QCOMPARE(store.GetLine(4), QStringLiteral("e"));
    QCOMPARE(store.GetLine(5), QStringLiteral("EOF"));
    QCOMPARE(store.GetLine(6), QString::fromLatin1(DataLine(7)));
    QCOMPARE(store.GetLine(7), QString::fromLatin1(DataLine(8)));
    QCOMPARE(store.GetLine(8), QStringLiteral("EOF"));
    // The numbers are the new file's; the stale slots have none.
    QCOMPARE(store.FileLine(4), 5);
    QCOMPARE(store.FileLine(5), 0);
    QCOMPARE(store.FileLine(6), 0);
  }

  // An updated line keeps the number of the line it replaces: it still stands for that line
  // of the file until a save, after which the file holds the data lines alone.
  void fileLineSurvivesAnUpdate() {
    ScriptStore store;
    store.Load(
        m_folder->WriteFixture(QStringLiteral("s.txt"), "// head\r\n\r\na\r\n// mid\r\nb\r\n"));
    // The second data line is the fifth line of the file, after a comment, a blank, "a" and
    // another comment.
    QCOMPARE(store.FileLine(1), 5);
    store.SetLine(1, QStringLiteral("changed"));
    QCOMPARE(store.FileLine(1), 5);
    store.SetLine(2, QStringLiteral("beyond"));  // the sentinel's slot
    QCOMPARE(store.FileLine(2), 0);
    // A copy elsewhere leaves the numbers of the file; a save drops the comment lines there.
    store.SetCurrentPath(m_folder->FilePath(QStringLiteral("s.txt")));
    store.SaveTo(m_folder->FilePath(QStringLiteral("copy.txt")));
    QCOMPARE(store.FileLine(0), 3);
    store.Save();
    QCOMPARE(store.FileLine(0), 1);
    QCOMPARE(store.FileLine(1), 2);
    QCOMPARE(store.FileLine(2), 0);
  }

  // The slot limit, and the same limit lowered for testing (as the fuzz harness lowers it).
  // What each line held in its file: kept when a line is replaced, given back with the line's
  // own text, and taken from the file a save wrote (not from a copy written elsewhere).
  void changedSinceTheFile() {
    ScriptStore store;
    const QString path = m_folder->WriteFixture(QStringLiteral("s.txt"), "// c\r\none\r\ntwo\r\n");
    store.SetCurrentPath(path);
    store.Load(path);
    // Puts slots 0 to 2 into one string: a star if the slot differs from its file, then the text
    // the file has, not the current one. "*:one" means that slot 0 was edited and its file still
    // says "one".
    const auto state = [&store] {
      QStringList out;
      for (int i = 0; i < 3; ++i) {
        out << (store.IsChanged(i) ? QStringLiteral("*:") : QStringLiteral(" :")) +
                   store.BaselineText(i);
      }
      return out.join(u'|');
    };
    // Slot 2 holds EOF but stands for no line of the file, so its baseline is empty and it counts
    // as changed.
    QCOMPARE(state(), QStringLiteral(" :one| :two|*:"));  // slot 2 is the end marker's
    store.SetLine(0, QStringLiteral("ONE"));
    QCOMPARE(state(), QStringLiteral("*:one| :two|*:"));
    store.SetLine(0, QStringLiteral("one"));
    // The mark comes from comparing texts, not from the fact that SetLine was called, so putting
    // the old text back clears it.
    QCOMPARE(state(), QStringLiteral(" :one| :two|*:"));

    store.SetLine(1, QStringLiteral("TWO"));
    store.SaveTo(m_folder->FilePath(QStringLiteral("copy.txt")));
    QCOMPARE(state(), QStringLiteral(" :one|*:two|*:"));
    store.Save();
    QCOMPARE(state(), QStringLiteral(" :one| :TWO|*:"));
    store.SetLine(1, QStringLiteral("two"));
    // The save made "TWO" the baseline, so the text from the first load is now the change.
    QCOMPARE(state(), QStringLiteral(" :one|*:TWO|*:"));
    // Outside the slots these two calls return a plain answer, whereas GetLine raises an error
    // there.
    QVERIFY(!store.IsChanged(-1));
    QVERIFY(store.BaselineText(ScriptStore::kSlotCount).isEmpty());
  }

  // A line given its text with bytes of its own is written from them while it holds that text;
  // bytes that read as another text are ignored; a load or a save ends them.
  void heldBytes() {
    ScriptStore store;
    const QString path =
        m_folder->WriteFixture(QStringLiteral("s.txt"), "nec \x87\x90\r\nplain\r\n");
    store.SetCurrentPath(path);
    store.Load(path);
    // Two byte pairs of the code page read as this one character, 87 90 and 81 E0. The text alone
    // cannot tell which of them the file had, so the store has to hold the bytes beside it.
    const QString nec = store.GetLine(0);  // U+2252, also 0x81E0 in code page 932
    QCOMPARE(store.HeldBytes(0), QByteArray("nec \x87\x90"));
    store.SetLine(0, QStringLiteral("changed"));
    // Held bytes are valid only for the text they came with. A new text without bytes leaves none.
    QVERIFY(store.HeldBytes(0).isNull());
    store.Save();
    // After a save the held bytes are those just written for the line.
    QCOMPARE(store.HeldBytes(0), QByteArray("changed"));

    store.SetLine(0, nec, QByteArray("nec \x87\x90"));
    QVERIFY(store.IsChanged(0));
    QCOMPARE(store.HeldBytes(0), QByteArray("nec \x87\x90"));
    store.SetLine(1, QStringLiteral("plain"), QByteArray("other"));  // not its form: ignored
    QVERIFY(!store.IsChanged(1));
    store.Save();
    // Finding 87 90 here, not 81 E0, shows that the line was written from the bytes handed to
    // SetLine and not encoded anew from its text.
    QCOMPARE(ReadBytes(path), QByteArray("nec \x87\x90\r\nplain\r\n"));
    QVERIFY(!store.IsChanged(0));

    store.SetLine(0, QStringLiteral("again"));
    store.SetLine(0, nec, QByteArray("nec \x87\x90"));
    store.Load(path);
    QCOMPARE(store.HeldBytes(0), QByteArray("nec \x87\x90"));  // its file's now
  }

  // The end marker needs a slot of its own, so five slots take four data lines. A fifth line is
  // still stored but leaves no room for EOF, and the load fails. The rows 9999 and 10000 test the
  // same edge at full size.
  void limits_data() {
    QTest::addColumn<int>("lowered");  // the slots for testing; 0: kSlotCount
    QTest::addColumn<int>("dataLines");
    QTest::addColumn<int>("error");
    QTest::newRow("9999") << 0 << 9999 << 0;
    QTest::newRow("10000") << 0 << 10000 << err::kSubscriptOutOfRange;
    QTest::newRow("10001") << 0 << 10001 << err::kSubscriptOutOfRange;
    QTest::newRow("4 in 5 slots") << 5 << 4 << 0;
    QTest::newRow("5 in 5 slots") << 5 << 5 << err::kSubscriptOutOfRange;
    QTest::newRow("6 in 5 slots") << 5 << 6 << err::kSubscriptOutOfRange;
  }
  void limits() {
    QFETCH(int, lowered);
    QFETCH(int, dataLines);
    QFETCH(int, error);
    const QString path = m_folder->WriteFixture(QStringLiteral("big.txt"), Script(dataLines));
    testing::SetSlotCount(lowered);
    // The lowered count belongs to no single store and would carry over into later rows. The guard
    // resets it on every way out, including a failed QCOMPARE, which returns at once.
    const auto restore = qScopeGuard([] { testing::SetSlotCount(0); });
    const int slotCount = lowered > 0 ? lowered : ScriptStore::kSlotCount;
    ScriptStore store;
    store.SetCurrentPath(path);
    int told = 0;
    int lastTold = 0;
    QCOMPARE(ErrorOf([&] {
               store.Load(path, [&](int count) {
                 ++told;
                 lastTold = count;
               });
             }),
             error);
    // A load that runs out of slots keeps what it has stored: 10001 lines leave 10000, and 6 lines
    // in 5 slots leave 5. The callback has then been called once for each of those.
    const int stored = qMin(dataLines, slotCount);
    QCOMPARE(store.Count(), stored);
    QCOMPARE(told, stored);
    QCOMPARE(lastTold, stored);
    // DataLine counts from one and slots from zero. In the check of the file line after this, 9999
    // stored lines give 9999 + 10098 / 100 = 10099, since 100 comment lines stand among them.
    QCOMPARE(store.GetLine(stored - 1), QString::fromLatin1(DataLine(stored)));
    // A comment line stands before every hundredth data line.
    QCOMPARE(store.FileLine(stored - 1), stored + (stored + 99) / 100);
    QCOMPARE(ErrorOf([&] { store.GetLine(slotCount); }), err::kSubscriptOutOfRange);
    QCOMPARE(store.LastLoadFailed(), error != 0);
    if (error == 0) {
      QCOMPARE(store.GetLine(stored), QStringLiteral("EOF"));
      return;
    }
    // A partial store never reaches a file.
    const QByteArray before = ReadBytes(path);
    const QString other = m_folder->FilePath(QStringLiteral("other.txt"));
    // The current path is still that of the whole script, so writing the partial store back would
    // cut off its tail. All three ways of writing are refused, even the one to a new file.
    QCOMPARE(ErrorOf([&] { store.Save(); }), err::kLoadIncomplete);
    QCOMPARE(ErrorOf([&] { store.SaveTo(other); }), err::kLoadIncomplete);
    QCOMPARE(ErrorOf([&] { store.AppendLine(QStringLiteral("x")); }), err::kLoadIncomplete);
    QCOMPARE(ReadBytes(path), before);
    QVERIFY(!QFileInfo::exists(other));
    // A later complete load allows writing again.
    store.Load(m_folder->WriteFixture(QStringLiteral("small.txt"), "a\r\n"));
    QVERIFY(!store.LastLoadFailed());
    store.SaveTo(other);
    QCOMPARE(ReadBytes(other), QByteArray("a\r\n"));
  }

  // A missing file and a missing folder give different errors. A file used as a folder counts as a
  // missing path, and a folder used as a file as an access error.
  void loadErrors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::newRow("missing file") << QStringLiteral("none.txt") << err::kFileNotFound;
    QTest::newRow("missing folder") << QStringLiteral("none/x.txt") << err::kPathNotFound;
    QTest::newRow("folder part is a file")
        << QStringLiteral("good.txt/x.txt") << err::kPathNotFound;
    QTest::newRow("folder") << QStringLiteral("sub") << err::kPathFileAccess;
    QTest::newRow("empty path") << QString() << err::kBadFileName;
  }
  void loadErrors() {
    QFETCH(QString, name);
    QFETCH(int, error);
    QVERIFY(QDir(m_folder->Path()).mkdir(QStringLiteral("sub")));
    ScriptStore store;
    // The good load gives the store three lines first, so the Count of 0 below shows that a failed
    // load does not keep the earlier ones.
    store.Load(m_folder->WriteFixture(QStringLiteral("good.txt"), "a\r\nb\r\nc\r\n"));
    int told = 0;
    // An empty name is passed on as it is, not joined to the folder, so that Load itself meets the
    // empty path.
    const QString path = name.isEmpty() ? QString() : m_folder->FilePath(name);
    QCOMPARE(ErrorOf([&] { store.Load(path, [&](int) { ++told; }); }), error);
    QCOMPARE(store.Count(), 0);
    QCOMPARE(told, 0);
    QVERIFY(store.LastLoadFailed());
  }
};

QTEST_GUILESS_MAIN(TestScriptStore)
#include "test_script_store.moc"
