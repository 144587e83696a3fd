/*
 * Checks the core conversions that report failure by a numbered error or an empty result: error
 * texts, number parsing, rounding, code page 932 and case-ignoring keys. Most cases are tables of
 * input and expected outcome, run through the function and, where there is one, its inverse or
 * sibling. ErrorOf turns the error a call ends with into its number, so refusals are compared like
 * ordinary values. The cases share no state and can run in any order.
 */
#include "core/code_page.h"
#include "core/folded_text.h"
#include "core/number_text.h"
#include "core/runtime_error.h"
#include "support/error_of.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace mobloc;
using mobloc::test::ErrorOf;

namespace {}  // namespace

// Qt Test calls a slot named with the suffix _data first and then runs its partner once for each
// row; a slot without such a partner runs once.
class TestCore : public QObject {
  Q_OBJECT

 private slots:
  void descriptions_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("6") << 6 << QStringLiteral("Overflow");
    QTest::newRow("9") << 9 << QStringLiteral("Subscript out of range");
    QTest::newRow("13") << 13 << QStringLiteral("Type mismatch");
    QTest::newRow("52") << 52 << QStringLiteral("Bad file name or number");
    QTest::newRow("53") << 53 << QStringLiteral("File not found");
    QTest::newRow("62") << 62 << QStringLiteral("Input past end of file");
    QTest::newRow("76") << 76 << QStringLiteral("Path not found");
    QTest::newRow("380") << 380 << QStringLiteral("Invalid property value");
    QTest::newRow("481") << 481 << QStringLiteral("Invalid picture");
  }
  void descriptions() {
    QFETCH(int, number);
    QFETCH(QString, description);
    const RuntimeError error(number);
    QCOMPARE(error.Number(), number);
    QCOMPARE(error.Description(), description);
    // Only containment is checked here; the exact layout of the text is pinned down in whatText().
    QVERIFY(QString::fromUtf8(error.what()).contains(description));
  }

  // The text names the number, the description, the line and the detail, in a copy made before
  // it was first asked for too.
  void whatText() {
    const RuntimeError error(err::kFileNotFound, QStringLiteral("mapnametable.dat"));
    const RuntimeError copy = error;
    QCOMPARE(QByteArray(error.what()), QByteArray("53: File not found (mapnametable.dat)"));
    QCOMPARE(QByteArray(copy.what()), QByteArray(error.what()));
    QCOMPARE(QByteArray(RuntimeError(err::kOverflow).what()), QByteArray("6: Overflow"));
    // The line number comes before the detail in parentheses; the overflow error above has
    // neither, and its text ends after the description.
    QCOMPARE(QByteArray(RuntimeError(err::kUnmappableCharacter, QStringLiteral("x"), 12).what()),
             QByteArray("1001: Character not available in code page 932, line 12 (x)"));
  }

  void numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << QStringLiteral("120") << true << 120.0;
    QTest::newRow("spaces around") << QStringLiteral("  12 ") << true << 12.0;
    QTest::newRow("leading zero") << QStringLiteral("03") << true << 3.0;
    QTest::newRow("negative") << QStringLiteral("-1") << true << -1.0;
    QTest::newRow("plus") << QStringLiteral("+7") << true << 7.0;
    QTest::newRow("fraction") << QStringLiteral("0.4") << true << 0.4;
    QTest::newRow("no integer part") << QStringLiteral(".5") << true << 0.5;
    QTest::newRow("trailing point") << QStringLiteral("5.") << true << 5.0;
    QTest::newRow("exponent") << QStringLiteral("1.5e3") << true << 1500.0;
    QTest::newRow("exponent sign") << QStringLiteral("25E-1") << true << 2.5;
    // In the refused rows the 0.0 is only a filler, which numbers() does not compare.
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("spaces only") << QStringLiteral("   ") << false << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << false << 0.0;
    QTest::newRow("two numbers") << QStringLiteral("1 2") << false << 0.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << false << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << false << 0.0;
    QTest::newRow("bare exponent") << QStringLiteral("1e") << false << 0.0;
    // Spaces around a number are accepted, but a tab is not, so a general whitespace trim would
    // break this row.
    QTest::newRow("tab") << QStringLiteral("\t1") << false << 0.0;
    QTest::newRow("comma") << QStringLiteral("1,000") << false << 0.0;
    QTest::newRow("hex") << QStringLiteral("0x10") << false << 0.0;
    QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << false << 0.0;
    // A number too large for a double is still a number: its value is infinity, which the
    // conversion to a double refuses with an overflow.
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("beyond double") << QStringLiteral("1e999") << true << inf;
    QTest::newRow("1e400") << QStringLiteral("1e400") << true << inf;
    QTest::newRow("-1e400") << QStringLiteral("-1e400") << true << -inf;
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << true << inf;
    QTest::newRow("400 digits, negative, spaces")
        << QStringLiteral(" -") + QString(400, QLatin1Char('1')) + QStringLiteral(" ") << true
        << -inf;
    QTest::newRow("largest double")
        << QStringLiteral("1.7976931348623157e308") << true << std::numeric_limits<double>::max();
    QTest::newRow("just beyond the largest double") << QStringLiteral("1.8e308") << true << inf;
    QTest::newRow("below double is zero") << QStringLiteral("1e-400") << true << 0.0;
    // This is -1e-403, far below the smallest double. A negative zero would pass too, as it
    // compares equal to 0.0.
    QTest::newRow("below double, fraction") << QStringLiteral("-0.0001e-399") << true << 0.0;
    // The value is 1e309, just past the largest double of about 1.8e308.
    QTest::newRow("beyond double, fraction") << QStringLiteral("0.001e312") << true << inf;
    // The exponent is about 6.3e19 and does not fit a 64-bit integer, so the parser must cope with
    // an exponent it cannot store; the result is still infinity.
    QTest::newRow("exponent beyond long")
        << QStringLiteral("2127888888888888888888888888.5888888888e62688268888888888888") << true
        << inf;
    // The same oversized exponent with a minus sign has to end at zero, not at infinity or a
    // refusal.
    QTest::newRow("negative exponent beyond long")
        << QStringLiteral("1e-62688268888888888888") << true << 0.0;
  }
  void numbers() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    QCOMPARE(IsNumber(text), isNumber);
    if (!isNumber) {
      // A refused text has no parsed value to dereference, so ParseNumber is used only in the
      // branches below, after IsNumber has agreed.
      QCOMPARE(ErrorOf([&] { ToDouble(text); }), err::kTypeMismatch);
    } else if (std::isinf(value)) {
      // Infinities match only with the same sign, so the negative rows check the sign as well.
      QCOMPARE(*ParseNumber(text), value);
      QCOMPARE(ErrorOf([&] { ToDouble(text); }), err::kOverflow);
    } else {
      QCOMPARE(*ParseNumber(text), value);
      QCOMPARE(ToDouble(text), value);
    }
  }

  void rounding_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("int32");
    QTest::addColumn<int>("int16");  // 0 marks an expected overflow where int32 is not 0
    // This flag, not the 0, selects the check in rounding(): 0.4 has a genuine int16 result of 0.
    QTest::addColumn<bool>("int16Overflows");
    // A tie goes to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
    QTest::newRow("2.5 to even") << 2.5 << 2 << 2 << false;
    QTest::newRow("3.5 to even") << 3.5 << 4 << 4 << false;
    QTest::newRow("-2.5 to even") << -2.5 << -2 << -2 << false;
    QTest::newRow("0.4 down") << 0.4 << 0 << 0 << false;
    QTest::newRow("0.6 up") << 0.6 << 1 << 1 << false;
    QTest::newRow("int16 max") << 32767.0 << 32767 << 32767 << false;
    // The tie between 32767 and 32768 goes to the even 32768, which fits int32 but not int16. The
    // range therefore applies to the rounded value, not to the input cut to an integer.
    QTest::newRow("int16 max + half rounds to even") << 32767.5 << 32768 << 0 << true;
    QTest::newRow("int16 min") << -32768.0 << -32768 << -32768 << false;
    QTest::newRow("beyond int16") << 40000.0 << 40000 << 0 << true;
  }
  void rounding() {
    QFETCH(double, value);
    QFETCH(int, int32);
    QFETCH(int, int16);
    QFETCH(bool, int16Overflows);
    QCOMPARE(RoundToInt32(value), int32);
    if (int16Overflows) {
      QCOMPARE(ErrorOf([&] { RoundToInt16(value); }), err::kOverflow);
    } else {
      QCOMPARE(int(RoundToInt16(value)), int16);
    }
  }

  void int32Limits() {
    QCOMPARE(RoundToInt32(2147483647.0), 2147483647);
    // The minimum is written as a subtraction because 2147483648 does not fit an int, and its
    // negation would have a wider type than the result compared with it.
    QCOMPARE(RoundToInt32(-2147483648.0), -2147483647 - 1);
    // The tie rounds to the even 2147483648, one past the maximum.
    QCOMPARE(ErrorOf([] { RoundToInt32(2147483647.5); }), err::kOverflow);
    QCOMPARE(ErrorOf([] { RoundToInt32(-2147483649.0); }), err::kOverflow);
    QCOMPARE(ErrorOf([] { RoundToInt32(1e300); }), err::kOverflow);
    // 1e300 is a finite double but exceeds the largest float, about 3.4e38, so narrowing must
    // report an overflow instead of giving infinity.
    QCOMPARE(ErrorOf([] { ToSingle(1e300); }), err::kOverflow);
    QCOMPARE(ToSingle(400.0), 400.0f);
  }

  void codePage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // These bytes stand for U+FF5E in both directions; the similar U+301C is refused in
    // strictEncoding_data().
    QTest::newRow("wave dash") << QByteArray("\x81\x60") << QStringLiteral("\uFF5E");
    QTest::newRow("circled one") << QByteArray("\x87\x40") << QStringLiteral("\u2460");
    QTest::newRow("backslash") << QByteArray("\x5C") << QStringLiteral("\\");
    QTest::newRow("half-width katakana") << QByteArray("\xB1") << QStringLiteral("\uFF71");
    QTest::newRow("kanji") << QByteArray("\x8C\x8E") << QStringLiteral("\u6708");
  }
  void codePage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeCp932(bytes), text);
    // The fallback text makes a refused encoding show up as a readable mismatch instead of reading
    // an empty optional.
    QCOMPARE(EncodeCp932(text).value_or(QByteArray("<none>")), bytes);
  }

  void strictEncoding_data() {
    QTest::addColumn<QString>("text");
    // The a and b could be encoded, so this row shows that one character without a mapping refuses
    // the whole text.
    QTest::newRow("wave dash U+301C") << QStringLiteral("a\u301Cb");
    QTest::newRow("yen sign") << QStringLiteral("\u00A5");
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("replacement character") << QStringLiteral("\uFFFD");
    QTest::newRow("decoded invalid bytes, edited") << QStringLiteral("\uFFFD,a\u3042");
  }
  void strictEncoding() {
    QFETCH(QString, text);
    QVERIFY(!EncodeCp932(text).has_value());
    // A refusal must not weaken the next call, nor refuse the next text that can be held.
    QVERIFY(!EncodeCp932(text).has_value());
    QCOMPARE(EncodeCp932(QStringLiteral("a\u3042")).value_or(QByteArray("<none>")),
             QByteArray("a\x82\xa0"));
  }

  void decodeNeverFails() {
    // An invalid byte and a lead byte at the very end still decode to something.
    QVERIFY(!DecodeCp932(QByteArray("a\xA0z")).isEmpty());
    QVERIFY(DecodeCp932(QByteArray("ab\x81")).startsWith(QStringLiteral("ab")));
    // With two letters before it, a length of at least 3 means that the unfinished lead byte
    // yields a character and is not silently dropped.
    QVERIFY(DecodeCp932(QByteArray("ab\x81")).size() >= 3);
  }
  // Keys that ignore letter case the way the list searches do: ASCII letters, full-width
  // letters, and characters outside ASCII that fold into it; a key of equal texts hashes
  // alike whichever side is ASCII, and the rule on texts in place agrees with the keys.
  void foldedText_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("ascii case") << QStringLiteral("Prt_Fild01") << QStringLiteral("pRT_fILD01")
                                << true;
    QTest::newRow("ascii other") << QStringLiteral("forest01") << QStringLiteral("forest02")
                                 << false;
    QTest::newRow("ascii prefix") << QStringLiteral("forest") << QStringLiteral("forest01")
                                  << false;
    QTest::newRow("full-width case")
        << QStringLiteral("ＦＯＲＥＳＴ") << QStringLiteral("ｆｏｒｅｓｔ") << true;
    QTest::newRow("full-width is not ascii")
        << QStringLiteral("ＦＯＲＥＳＴ") << QStringLiteral("forest") << false;
    // The Kelvin sign folds to an ASCII k, so a key made from text outside ASCII must equal, and
    // hash like, one made from plain ASCII.
    QTest::newRow("kelvin sign") << QStringLiteral("\u212Aey") << QStringLiteral("key") << true;
    QTest::newRow("kana has no case") << QStringLiteral("森の") << QStringLiteral("森の") << true;
    // One side is a null string and the other an empty one; as keys they must not differ.
    QTest::newRow("empty") << QString() << QStringLiteral("") << true;
  }

  void foldedText() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(FoldedText(a) == FoldedText(b), equal);
    // Both orders are tried because the two sides may be of different kinds, ASCII and not, and
    // equality has to be symmetric.
    QCOMPARE(FoldedText(b) == FoldedText(a), equal);
    if (equal) {
      // Equal keys with different hashes would be missed in a hash table. Unequal keys may share a
      // hash, so nothing is demanded of them.
      QCOMPARE(qHash(FoldedText(a), 7), qHash(FoldedText(b), 7));
    }
    // The same rule on the texts in place, with the keys' hashes.
    QCOMPARE(FoldedEqual(a, b), equal);
    QCOMPARE(FoldedEqual(b, a), equal);
    // This holds for unequal rows too: a hash taken from the text in place must match the key's
    // under the same seed, or a look-up without building a key would search the wrong bucket.
    QCOMPARE(FoldedHash(a, 7), qHash(FoldedText(a), 7));
    QCOMPARE(FoldedHash(b, 7), qHash(FoldedText(b), 7));
  }
};

// This main creates no application object, so the code tested here must not depend on one.
QTEST_APPLESS_MAIN(TestCore)
#include "test_core.moc"
