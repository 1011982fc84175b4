/*
 * Pins how numbers are written as text and read back, independent of the user's locale. Writing
 * keeps at most 15 significant digits and changes to exponent form for very large or small values.
 * Reading comes in two kinds: the Try functions return false and leave the output alone, while the
 * StrTo functions throw TError with the rejected text in the message. Floating point input may
 * have blanks on both sides, integer input only in front.
 */
#include "core/Numbers.h"
#include "core/TError.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

class TestNumbers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void floatToStr_data();
    void floatToStr();
    void floatToStrIgnoresLocale();
    void tryStrToFloat_data();
    void tryStrToFloat();
    void strToFloatThrows();
    void roundTrip_data();
    void roundTrip();
    void tryStrToInt_data();
    void tryStrToInt();
    void strToIntThrows();
};

void TestNumbers::floatToStr_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("whole hundred") << 100.0 << "100";
    QTest::newRow("minus one") << -1.0 << "-1";
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero is dropped.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fraction") << 123.456 << "123.456";
    QTest::newRow("negative fraction") << -0.5 << "-0.5";
    // The sum is really 0.30000000000000004, and the difference disappears when it is rounded to
    // 15 digits.
    QTest::newRow("sum error hidden by 15 digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("a third") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("two thirds rounds") << 2.0 / 3.0 << "0.666666666666667";
    // Fifteen digits before the point are the most that fixed form shows; the next whole number,
    // 10^15, already uses the exponent.
    QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
    QTest::newRow("10^15 in exponent form") << 1e15 << "1E15";
    QTest::newRow("negative 10^15") << -1e15 << "-1E15";
    // The form is chosen after rounding: 15 digits turn this value into 10^15, so it is written
    // like the rows above, not as sixteen fixed digits.
    QTest::newRow("rounds up into exponent form") << 999999999999999.9 << "1E15";
    QTest::newRow("long integer") << 123456789012345678.0 << "1.23456789012346E17";
    QTest::newRow("large exponent") << 1.5e300 << "1.5E300";
    // The lower limit of fixed form lies between this value and 0.00001 below, which is written as
    // 1E-5, with no padding of the exponent.
    QTest::newRow("0.0001 stays fixed") << 0.0001 << "0.0001";
    QTest::newRow("0.00012345 stays fixed") << 0.00012345 << "0.00012345";
    QTest::newRow("0.00001 in exponent form") << 0.00001 << "1E-5";
    QTest::newRow("small with fraction") << 2.5e-7 << "2.5E-7";
    QTest::newRow("1.5E-6") << 1.5e-6 << "1.5E-6";
    QTest::newRow("tiny") << 1e-300 << "1E-300";
    QTest::newRow("smallest denormal") << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
    QTest::newRow("mass in tonnes") << 83500.0 / 1000 << "83.5";
}

void TestNumbers::floatToStr()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Numbers::FloatToStr(value), expected);
}

void TestNumbers::floatToStrIgnoresLocale()
{
    // Holds the previous default locale. Polish writes a decimal comma, so any use of the default
    // locale would change the text or reject the point.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QString written = Numbers::FloatToStr(1234.5);
    double read = 0;
    const bool ok = Numbers::TryStrToFloat(QStringLiteral("1234.5"), read);
    // Restored before the checks, because a failing QCOMPARE leaves the function at once and the
    // later tests would then run with the Polish locale.
    QLocale::setDefault(saved);
    QCOMPARE(written, QStringLiteral("1234.5"));
    QVERIFY(ok);
    QCOMPARE(read, 1234.5);
}

void TestNumbers::tryStrToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");
    QTest::newRow("decimal") << "1.5" << true << 1.5;
    QTest::newRow("blanks around") << "  2.25  " << true << 2.25;
    QTest::newRow("tabs around") << "\t7\t" << true << 7.0;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("whole of 15 digits") << "-999999999999999" << true << -999999999999999.0;
    // Above 2^53 not every whole number has a double. This one is stored as 12345678901234568, and
    // the literal rounds the same way.
    QTest::newRow("whole of 17 digits") << "12345678901234567" << true << 12345678901234567.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("plus sign") << "+4.5" << true << 4.5;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("capital exponent with sign") << "2.5E-7" << true << 2.5e-7;
    QTest::newRow("exponent with plus") << "1E+15" << true << 1e15;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    // Too small for a double counts as zero and succeeds, whereas too large, as in 1e400 below, is
    // an error.
    QTest::newRow("underflow reads as zero") << "1e-400" << true << 0.0;
    // With zero digits the exponent has no effect, so its size must not be taken for an overflow.
    QTest::newRow("zero with huge exponent") << "0e999" << true << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("trailing garbage") << "1.5x" << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
    QTest::newRow("exponent only") << "e5" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent sign without digits") << "1e+" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("double sign") << "--1" << false << 0.0;
    QTest::newRow("infinity word") << "inf" << false << 0.0;
    QTest::newRow("nan word") << "nan" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    // About 10^400 without any exponent, so the range check has to look at the value and not only
    // at a written exponent.
    QTest::newRow("overflow by digits") << QString(400, QLatin1Char('9')) << false << 0.0;
    // A digit by Unicode rules, but only the ASCII digits are accepted.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661") << false << 0.0;
}

void TestNumbers::tryStrToFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, expected);
    // A value that no row expects, so a write on failure is noticed.
    double value = -12345;
    QCOMPARE(Numbers::TryStrToFloat(text, value), ok);
    if (ok)
        QCOMPARE(value, expected);
    else
        QCOMPARE(value, -12345.0); // left untouched on failure
}

void TestNumbers::strToFloatThrows()
{
    QCOMPARE(Numbers::StrToFloat(QStringLiteral(" 0.25")), 0.25);
    try {
        Numbers::StrToFloat(QStringLiteral("1,5"));
        // Reached only if nothing was thrown; otherwise control passes straight to the handler.
        QFAIL("no error for a decimal comma");
    } catch (const TError &e) {
        QCOMPARE(e.message(), QStringLiteral("'1,5' is not a valid floating point value"));
    }
}

// These values need no more than 15 significant digits. One such as 1.0 / 3.0 would lose its last
// digits when written.
void TestNumbers::roundTrip_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("brake weight") << 45.75;
    QTest::newRow("wheel wear") << 0.0125;
    QTest::newRow("exponent form") << 3.5e-9;
    QTest::newRow("large") << 2.75e18;
    QTest::newRow("negative offset") << -120.125;
}

void TestNumbers::roundTrip()
{
    QFETCH(double, value);
    double read = 0;
    QVERIFY(Numbers::TryStrToFloat(Numbers::FloatToStr(value), read));
    // QCOMPARE compares doubles with a small relative tolerance, so this does not prove that every
    // bit survives.
    QCOMPARE(read, value);
}

void TestNumbers::tryStrToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("leading blanks and minus") << "  -7" << true << -7;
    QTest::newRow("plus sign") << "+3" << true << 3;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int literal, and the minus sign
    // is applied only afterwards.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("just above largest") << "2147483648" << false << 0;
    QTest::newRow("just below smallest") << "-2147483649" << false << 0;
    QTest::newRow("far too long") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    // Differs from the floating point reader, which accepts blanks at the end too.
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("decimal point") << "1.0" << false << 0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
}

void TestNumbers::tryStrToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    int value = -999;
    QCOMPARE(Numbers::TryStrToInt(text, value), ok);
    // One check for both outcomes: the parsed number on success, the starting value on failure.
    QCOMPARE(value, ok ? expected : -999);
}

void TestNumbers::strToIntThrows()
{
    QCOMPARE(Numbers::StrToInt(QStringLiteral("15")), 15);
    try {
        Numbers::StrToInt(QStringLiteral("x1"));
        QFAIL("no error for a letter");
    } catch (const TError &e) {
        QCOMPARE(e.message(), QStringLiteral("'x1' is not a valid integer value"));
    }
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
