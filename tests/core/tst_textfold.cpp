/*
 * Checks the folding of Latin letters with diacritics to plain letters, and the comparison and
 * substring search that ignore both diacritics and letter case. QTest pairs each test slot with
 * its _data slot: the _data slot fills a table, then the test slot runs once per row and fetches
 * the columns by name. The rows share no state, so they can be added or reordered freely.
 */
#include "core/TextFold.h"

#include <QTest>

class TestTextFold : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void foldText_data();
    void foldText();
    void sameFolded_data();
    void sameFolded();
    void containsFolded_data();
    void containsFolded();
};

void TestTextFold::foldText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii unchanged") << "EV07-241 Bombardier 3/4" << "EV07-241 Bombardier 3/4";
    QTest::newRow("polish small letters") << QStringLiteral("zażółć gęślą jaźń") << "zazolc gesla jazn";
    // Capitals stay capitals here. Folding removes the diacritics but keeps letter case, and
    // ignoring case is left to the comparing functions.
    QTest::newRow("polish capitals") << QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ") << "ZAZOLC GESLA JAZN";
    QTest::newRow("all polish letters")
        << QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ") << "acelnoszzACELNOSZZ";
    QTest::newRow("letters with strokes") << QStringLiteral("Đurđevac Øresund ø ħ") << "Durdevac Oresund o h";
    QTest::newRow("other latin diacritics") << QStringLiteral("naïve café Šťastný Ångström")
                                            << "naive cafe Stastny Angstrom";
    QTest::newRow("cyrillic stays") << QStringLiteral("Москва Ёлка Ђ") << QStringLiteral("Москва Ёлка Ђ");
    QTest::newRow("code page symbols stay") << QStringLiteral("№ 5 € «x» §") << QStringLiteral("№ 5 € «x» §");
    // Five letters give five question marks, so a letter without a plain counterpart is replaced,
    // not dropped.
    QTest::newRow("greek without best fit") << QStringLiteral("Ωμέγα") << "?????";
    QTest::newRow("cjk without best fit") << QStringLiteral("日本") << "??";
    // The emoji takes two UTF-16 units in a QString yet must give one mark, so folding cannot work
    // unit by unit.
    QTest::newRow("one mark for a character outside the BMP") << QStringLiteral("a😀b") << "a?b";
    QTest::newRow("empty") << "" << "";
}

void TestTextFold::foldText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FoldText(text), expected);
}

void TestTextFold::sameFolded_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("expected");
    QTest::newRow("diacritics against plain capitals") << QStringLiteral("Łódź Kaliska") << "LODZ KALISKA" << true;
    QTest::newRow("town name") << QStringLiteral("Kraków Płaszów") << "krakow plaszow" << true;
    QTest::newRow("cyrillic ignoring case") << QStringLiteral("МОСКВА") << QStringLiteral("москва") << true;
    // Folded and in one case these are lodz and lodzia: a shared beginning is not equality.
    QTest::newRow("different words") << QStringLiteral("Łódź") << "Lodzia" << false;
    QTest::newRow("different letters") << QStringLiteral("żuraw") << "zurek" << false;
}

void TestTextFold::sameFolded()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, expected);
    QCOMPARE(SameFolded(a, b), expected);
    // The swapped call demands the same answer whichever side carries the diacritics.
    QCOMPARE(SameFolded(b, a), expected);
}

void TestTextFold::containsFolded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<bool>("expected");
    // The fragment crosses a blank and stops inside a word, so the search is for a substring, not
    // for whole words.
    QTest::newRow("plain fragment in a name with diacritics")
        << QStringLiteral("Elektrowóz EV07 Łódź Olechów") << "lodz olech" << true;
    QTest::newRow("capital fragment") << QStringLiteral("Wagon żółty") << "ZOLTY" << true;
    QTest::newRow("fragment with diacritics in plain text") << "Wagon zolty" << QStringLiteral("Żółty") << true;
    QTest::newRow("absent") << QStringLiteral("Węglarka") << "cysterna" << false;
    QTest::newRow("empty fragment") << "Wagon" << "" << true;
}

void TestTextFold::containsFolded()
{
    QFETCH(QString, text);
    QFETCH(QString, fragment);
    QFETCH(bool, expected);
    QCOMPARE(ContainsFolded(text, fragment), expected);
}

QTEST_GUILESS_MAIN(TestTextFold)
#include "tst_textfold.moc"
