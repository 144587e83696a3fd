/*
 * Replays short scripted sequences of insertions and look-ups on a small byte-limited cache and
 * compares what is left with a result worked out by hand. Each data row supplies the capacity, the
 * steps, the surviving keys and their byte total. The count and total are read before the
 * survivors are looked up one by one. Every run builds its own cache, so no case depends on
 * another.
 */
#include "core/byte_bounded_lru.h"

#include <QStringList>
#include <QTest>

using namespace mobloc;

class TestByteBoundedLru : public QObject {
  Q_OBJECT

 private slots:
  // Each step is "+key:bytes" (keep a value of that cost; the value is the step's number) or
  // "?key" (look it up, which makes it the most recently used). Afterwards exactly `kept` are
  // kept, in total `bytes`, each with the value of its last keeping.
  void keepsTheMostRecentlyUsed_data() {
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<qint64>("bytes");
    const auto steps = [](const char* text) {
      return QString::fromLatin1(text).split(QLatin1Char(' '));
    };
    QTest::newRow("all fit") << qint64(10) << steps("+a:3 +b:3 +c:4") << steps("a b c")
                             << qint64(10);
    QTest::newRow("the oldest goes")
        << qint64(10) << steps("+a:3 +b:3 +c:4 +d:1") << steps("b c d") << qint64(8);
    QTest::newRow("a look-up keeps a value")
        << qint64(10) << steps("+a:3 +b:3 +c:4 ?a +d:1") << steps("a c d") << qint64(8);
    // Dropping a and b only brings 19 bytes down to 13, so c has to go as well.
    QTest::newRow("as many go as needed")
        << qint64(10) << steps("+a:3 +b:3 +c:4 +d:9") << steps("d") << qint64(9);
    QTest::newRow("exactly the capacity")
        << qint64(10) << steps("+a:5 +b:5") << steps("a b") << qint64(10);
    // Replacing a's 3 bytes by 4 gives 7, not 10, so c's 3 still fit exactly.
    QTest::newRow("keeping again replaces and renews")
        << qint64(10) << steps("+a:3 +b:3 +a:4 +c:3") << steps("a b c") << qint64(10);
    // The total would be 6 + 3 + 3 = 12; a was just renewed, so b is the oldest and goes, leaving
    // 9.
    QTest::newRow("a replacement that grows pushes others out")
        << qint64(10) << steps("+a:3 +b:3 +c:3 +a:6") << steps("a c") << qint64(9);
    QTest::newRow("too large alone: not kept, and the old value goes")
        << qint64(10) << steps("+a:3 +b:3 +b:11") << steps("a") << qint64(3);
    QTest::newRow("a missing look-up changes nothing")
        << qint64(10) << steps("+a:5 ?z +b:5 +c:5") << steps("b c") << qint64(10);
  }
  void keepsTheMostRecentlyUsed() {
    QFETCH(qint64, capacity);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, kept);
    QFETCH(qint64, bytes);
    ByteBoundedLru<QString, int> lru(capacity);
    QHash<QString, int> lastValue;
    for (int i = 0; i < steps.size(); ++i) {
      const QString& step = steps[i];
      // A look-up step such as "?a" has no colon, so its first section is the whole key.
      const QString key = step.mid(1).section(QLatin1Char(':'), 0, 0);
      if (step.startsWith(QLatin1Char('+'))) {
        lru.Insert(key, i, step.section(QLatin1Char(':'), 1).toLongLong());
        lastValue[key] = i;
      } else {
        lru.Find(key);
      }
    }
    // A matching count rules out extra keys, since the loop below only proves that the expected
    // ones are present.
    QCOMPARE(lru.Count(), kept.size());
    QCOMPARE(lru.Bytes(), bytes);
    for (const QString& key : kept) {
      const int* value = lru.Find(key);
      QVERIFY2(value != nullptr, qPrintable(key));
      QCOMPARE(*value, lastValue.value(key));
    }
  }

  void remove() {
    ByteBoundedLru<QString, int> lru(10);
    lru.Insert(QStringLiteral("a"), 1, 4);
    lru.Insert(QStringLiteral("b"), 2, 4);
    lru.Remove(QStringLiteral("a"));
    lru.Remove(QStringLiteral("z"));
    QCOMPARE(lru.Count(), 1);
    QCOMPARE(lru.Bytes(), qint64(4));
    QVERIFY(lru.Find(QStringLiteral("a")) == nullptr);
    // The room it took is free again.
    lru.Insert(QStringLiteral("c"), 3, 6);
    // 4 + 6 fills the 10 exactly; if a's bytes still counted, b would be pushed out.
    QVERIFY(lru.Find(QStringLiteral("b")) != nullptr);
  }
};

QTEST_APPLESS_MAIN(TestByteBoundedLru)
#include "test_byte_bounded_lru.moc"
