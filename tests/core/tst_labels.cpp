/*
 * Compares the message table as seen through a TUtil object with the static Labels functions,
 * which must agree on texts and identifiers. Identifiers are empty until FillLangLabels() runs,
 * while texts are there from the start and can be replaced per object. The enum order matters too:
 * the members with a default text come first, followed by those without one.
 */
#include "core/TLabels.h"
#include "core/TUtil.h"

#include <QDir>
#include <QTest>

// The message table: default texts, identifiers and the access through the services object.
class TestLabels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultTexts_data();
    void defaultTexts();
    void identsAfterFillLangLabels();
    void membersWithoutText();
    void identLookupIsExact();
};

void TestLabels::defaultTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << int(LAB_CAR_NO) << QStringLiteral("Numer wagonu:");
    QTest::newRow("CAP_NO") << int(CAP_NO) << QStringLiteral("Nie");
    QTest::newRow("CAP_START_NO_SCN") << int(CAP_START_NO_SCN) << QStringLiteral("Brak wybranego scenariusza");
    QTest::newRow("placeholder kept") << int(CAP_NO_VEHICLES) << QStringLiteral("Wpis bez pojazdów. (Tor: %s)");
    QTest::newRow("typo kept as users know it") << int(LOG_PHYSICS_PARSE_FAULT)
                                                << QStringLiteral("Błąd prztwarzania elementu fizyki. Token:");
    QTest::newRow("polish letters") << int(CAP_LOADING_WEIGHTS) << QStringLiteral("Wczytywanie ładunków...");
    // Bare numbers pin the order of the enum. A member inserted or removed before them shifts the
    // texts and fails these rows, which the rows using names would not notice.
    QTest::newRow("index 74 is the last text") << 74 << QStringLiteral("Wczytywanie ładunków...");
    QTest::newRow("index 48") << 48 << QStringLiteral("Nie znaleziono pliku: %s");
}

void TestLabels::defaultTexts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    TUtil util(QDir::tempPath());
    QCOMPARE(util.LabelStr(TLabels(id)), text);
    QCOMPARE(Labels::defaultText(TLabels(id)), text);
}

void TestLabels::identsAfterFillLangLabels()
{
    TUtil util(QDir::tempPath());
    QVERIFY(util.Label(LOG_INTERNAL_ERROR).Ident.isEmpty());
    // Replaced before the identifiers are filled in, so the check further down shows that filling
    // does not restore the default "Nie".
    util.SetLabelText(CAP_NO, QStringLiteral("No"));
    util.FillLangLabels();
    QCOMPARE(util.Label(LOG_INTERNAL_ERROR).Ident, QStringLiteral("LOG_INTERNAL_ERROR"));
    QCOMPARE(util.Label(CAP_LOADING_WEIGHTS).Ident, QStringLiteral("CAP_LOADING_WEIGHTS"));
    QCOMPARE(util.Label(CAP_PARSE_PHYSICS_FAULT).Ident, QStringLiteral("CAP_PARSE_PHYSICS_FAULT"));
    // A second call must change nothing, neither identifiers nor texts.
    util.FillLangLabels();
    QCOMPARE(util.LabelStr(CAP_NO), QStringLiteral("No")); // texts untouched
    for (int i = 0; i < TLabelsCount; ++i)
        QCOMPARE(util.Label(TLabels(i)).Ident, Labels::identName(TLabels(i)));
}

void TestLabels::membersWithoutText()
{
    // Marks the border between the two groups: the first member without a text has the index
    // TLabelsWithText.
    QCOMPARE(int(CAP_LOAD_MODELS_FAULT), TLabelsWithText);
    QCOMPARE(int(CAP_PARSE_PHYSICS_FAULT), TLabelsCount - 1);
    for (int i = 0; i < TLabelsCount; ++i)
        QCOMPARE(Labels::defaultText(TLabels(i)).isEmpty(), i >= TLabelsWithText);
}

void TestLabels::identLookupIsExact()
{
    // Starts with a label that none of the lookups should return, so the comparison proves that
    // the lookup wrote its result.
    TLabels id = LAB_CAR_NO;
    QVERIFY(Labels::fromIdent(QStringLiteral("CAP_NO"), id));
    QCOMPARE(id, CAP_NO);
    // CAP_NO is a prefix of CAP_NO_DIR, so a lookup that stopped at a partial match could return
    // the wrong one.
    QVERIFY(Labels::fromIdent(QStringLiteral("CAP_NO_DIR"), id));
    QCOMPARE(id, CAP_NO_DIR);
    QVERIFY(!Labels::fromIdent(QStringLiteral("cap_no"), id));
    QVERIFY(!Labels::fromIdent(QStringLiteral("CAP_NO "), id));
}

QTEST_GUILESS_MAIN(TestLabels)
#include "tst_labels.moc"
