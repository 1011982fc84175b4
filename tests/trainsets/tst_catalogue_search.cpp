/*
 * Tests the catalogue search on a small catalogue that TDataLoader reads from disk, so the results
 * depend on the reader as well as on the search. A query joins a kind, a type filter, a text and a
 * date range, and the search table compares the item texts of the results with their order and
 * repeats. The conversion of revision texts to dates and the type filters are tested separately
 * too, without a catalogue, which helps to tell a wrong rule from wrong data.
 */
#include "LogicAccess.h"
#include "TestSupport.h"

#include "trainsets/TCatalogueSearch.h"

#include <QTest>

namespace {

using TQuery = TCatalogueSearch::TQuery;

// The small catalogue of tests/fixtures/trainsets/catalogue_search, read as the program reads it.
struct TCatalogue
{
    // Both members are built before this body runs, so the context of Util is ready when the
    // loader fills Data. Each test makes its own TCatalogue and so reads the files afresh.
    TCatalogue() : Util(FixturePath(QStringLiteral("trainsets/catalogue_search"))) { TDataLoader::LoadData(Util.Context(), Data); }
    TUtil Util;
    TData Data;
};

// Keeps order and repeats, because an entry may rightly occur more than once.
QStringList items(const std::vector<TCatalogueSearch::TResult> &results)
{
    QStringList list;
    for (const auto &r : results)
        list << r.Item;
    return list;
}

} // namespace

class TestCatalogueSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fixtureAsExpected();
    void search_data();
    void search();
    void resultsCarryEntryAndModel();
    void revisionDate_data();
    void revisionDate();
    void filterSets();
};

// The rows below rely on what the fixture holds; a reader change that alters it shows here first.
void TestCatalogueSearch::fixtureAsExpected()
{
    TCatalogue c;
    QStringList pliki;
    // Index 0 is the placeholder and is left out, so a name's place in the list below, counted
    // from 1, is its index in Textures.
    for (size_t i = 1; i < c.Data.Textures.size(); ++i)
        pliki << c.Data.Textures[i]->Plik;
    QCOMPARE(pliki, (QStringList{"en57-1001ra", "en57-1001s", "en57-1001rb", "kontener-1", "et22-799", "et22-1001",
                                 "et22-szary", "et22-Żuraw", "sm42-żółta", "b10-a", "iglo-1", "eaos-1", "eaos-2"}));
    // These four are iglo-1 with the type tyI, kontener-1 with tyINNE, et22-799 with xx for its
    // day, and sm42-żółta, whose first model has no physics record.
    QCOMPARE(c.Data.Textures[11]->Typ, tyI);
    QCOMPARE(c.Data.Textures[4]->Typ, tyINNE);
    QCOMPARE(c.Data.Textures[5]->Revision, QStringLiteral("xx.05.2010"));
    QVERIFY(c.Data.Textures[9]->Models[0].Fiz == nullptr);
}

void TestCatalogueSearch::search_data()
{
    // Kind and filter travel as int, which needs no metatype declaration; search() casts them
    // back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");
    // An invalid date marks a row without a range, which search() recognises with isValid().
    const QDate none;
    auto row = [&](const char *name, TCatalogueSearch::TKind kind, const QString &text, const QStringList &expected,
                   TCatalogueSearch::TFilter filter = TCatalogueSearch::sfAllTypes) {
        QTest::newRow(name) << int(kind) << int(filter) << text << none << none << expected;
    };
    auto dates = [&](const char *name, QDate from, QDate to, const QStringList &expected) {
        QTest::newRow(name) << int(TCatalogueSearch::skRevisionYear) << int(TCatalogueSearch::sfAllTypes) << QString()
                            << from << to << expected;
    };
    using S = TCatalogueSearch;
    row("texture name: a fragment, MiniD suffix", S::skTextureName, "799", {"et22-799 [ET22_799x]"});
    // There is a 7 in et22-799, so the empty result comes from the text being too short and not
    // from the lack of a match.
    row("one character finds nothing", S::skTextureName, "7", {});
    row("empty text finds nothing", S::skTextureName, "", {});
    // Here ż, ó and ł count as z, o and l. The ł needs a rule of its own, since Unicode does not
    // split it into a letter and a mark.
    row("texture name typed without diacritics", S::skTextureName, "zolta", {"sm42-żółta"});
    row("texture name in capitals with diacritics", S::skTextureName, "ŻURAW", {"et22-Żuraw"});
    // eaos-1 has the text in its own name but shows no picture name in brackets, so it is not
    // found. eaos-2 is found through E_eaos_2.
    row("mini name: only the alternative picture is tested", S::skMiniName, "eaos", {"eaos-2 [E_eaos_2]"});
    row("operator: the whole name in any case", S::skOperator, "pkp CARGO",
        {"et22-799 [ET22_799x]", "sm42-żółta", "iglo-1", "eaos-1", "eaos-2 [E_eaos_2]"});
    row("operator: a part of the name is not enough", S::skOperator, "Cargo", {});
    row("operator: diacritics ignored", S::skOperator, "KOLEJE mazowieckie",
        {"en57-1001ra", "en57-1001s", "en57-1001rb"});
    row("texture author", S::skTextureAuthor, "slezak", {"et22-1001", "b10-a"});
    row("photo author", S::skPhotoAuthor, "Żółtowski", {"et22-799 [ET22_799x]"});
    // Two models of en57-1001ra have this name, and each gives a result of its own, so the entry
    // is listed twice.
    row("model: equal in any case, once per matching model", S::skModel, "EN57RA", {"en57-1001ra", "en57-1001ra"});
    row("model: a fragment is not enough", S::skModel, "en57", {});
    // The accepted loads belong to the physics record, so a model without one has nothing to
    // compare and must be skipped, not read.
    row("load: once per model with that load; models without physics passed over", S::skLoad, "PASAZ",
        {"en57-1001ra", "en57-1001ra", "en57-1001s", "en57-1001rb", "b10-a"});
    row("load: one of several", S::skLoad, "piasek", {"eaos-1", "eaos-2 [E_eaos_2]"});
    row("home station", S::skHomeStation, "lodz", {"et22-799 [ET22_799x]", "sm42-żółta", "iglo-1"});
    // The same author is asked for under three filters, so only the type can make the difference:
    // first eaos-1, then two electric locomotives, then sm42-żółta.
    row("only wagons: never the type Wagony I", S::skTextureAuthor, "kowalski", {"eaos-1"}, S::sfWagons);
    row("only electric locomotives", S::skTextureAuthor, "kowalski", {"et22-799 [ET22_799x]", "et22-Żuraw"},
        S::sfElectric);
    row("only diesel locomotives", S::skTextureAuthor, "kowalski", {"sm42-żółta"}, S::sfDiesel);
    row("only multiple units", S::skHomeStation, "warszawa", {"en57-1001ra", "en57-1001s", "en57-1001rb"},
        S::sfMultipleUnits);
    row("all types: Wagony I listed", S::skTextureName, "IGLO", {"iglo-1"});
    row("all types: Inne listed", S::skTextureName, "kontener", {"kontener-1"});
    dates("revision: xx as the day of a May date", QDate(2010, 5, 1), QDate(2010, 5, 1), {"et22-799 [ET22_799x]"});
    dates("revision: both days of the range included", QDate(2010, 5, 1), QDate(2010, 6, 15),
          {"et22-799 [ET22_799x]", "b10-a", "iglo-1"});
    // This row and the next divide the thirteen entries: eleven have a date in the range, while
    // kontener-1 and et22-szary fall back to 30 December 1899 and need a range of that day to be
    // found.
    dates("revision: a year alone never in a recent range", QDate(2000, 1, 1), QDate(2030, 12, 31),
          {"en57-1001ra", "en57-1001s", "en57-1001rb", "et22-799 [ET22_799x]", "et22-1001", "et22-Żuraw",
           "sm42-żółta", "b10-a", "iglo-1", "eaos-1", "eaos-2 [E_eaos_2]"});
    dates("revision: texts that are no date count as day zero", QDate(1899, 12, 30), QDate(1899, 12, 30),
          {"kontener-1", "et22-szary"});
    // The two ends are not swapped; a backward range holds no day.
    dates("revision: a range ending before it starts", QDate(2011, 1, 1), QDate(2010, 1, 1), {});
    dates("revision: xx for day and month", QDate(2010, 1, 1), QDate(2010, 1, 1), {"et22-Żuraw"});
}

void TestCatalogueSearch::search()
{
    QFETCH(int, kind);
    QFETCH(int, filter);
    QFETCH(QString, text);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    TCatalogue c;
    TQuery query;
    query.Kind = TCatalogueSearch::TKind(kind);
    query.Filter = TCatalogueSearch::TFilter(filter);
    query.Text = text;
    // Rows without dates leave the query with the range it was constructed with.
    if (from.isValid()) {
        query.From = from;
        query.To = to;
    }
    // The lists must agree in order as well: results come in catalogue order and are not sorted,
    // which is why sm42-żółta can stand before b10-a.
    QCOMPARE(items(TCatalogueSearch::Search(c.Data.Textures, query)), expected);
}

// Each result names its entry and the model that matched; entry-level kinds give model 0, and
// the placeholder entry is never a result even where its empty texts would match.
void TestCatalogueSearch::resultsCarryEntryAndModel()
{
    TCatalogue c;
    TQuery query;
    query.Kind = TCatalogueSearch::skModel;
    query.Text = QStringLiteral("en57ra");
    auto results = TCatalogueSearch::Search(c.Data.Textures, query);
    QCOMPARE(int(results.size()), 2);
    QCOMPARE(results[0].Texture, c.Data.Textures[1].get());
    QCOMPARE(results[0].Model, 0);
    // The second result is for the same entry, and only the model index tells the two apart.
    QCOMPARE(results[1].Model, 1);

    query.Kind = TCatalogueSearch::skTextureName;
    query.Text = QStringLiteral("eaos");
    results = TCatalogueSearch::Search(c.Data.Textures, query);
    QCOMPARE(int(results.size()), 2);
    // eaos-1 comes first and eaos-2 second; its ID 13 is also its index in the catalogue.
    QCOMPARE(results[1].Texture->ID, 13);
    QCOMPARE(results[1].Model, 0);

    query.Kind = TCatalogueSearch::skRevisionYear;
    // An empty revision counts as day zero, so a range of just that day is the query that would
    // bring up the placeholder if the search did not pass it over.
    query.From = query.To = TCatalogueSearch::DayZero();
    for (const auto &r : TCatalogueSearch::Search(c.Data.Textures, query))
        QVERIFY(r.Texture != c.Data.Placeholder());
}

// A revision gives a date when it has the ten-character form day.month.year, with xx read as 1 for
// the day or the month. The other rows expect day zero, which is a valid date, so it can still be
// compared with a range.
void TestCatalogueSearch::revisionDate_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QDate>("expected");
    // Written out instead of calling DayZero(), so the rows also pin the value that the conversion
    // falls back to.
    const QDate zero(1899, 12, 30);
    QTest::newRow("day.month.year") << "03.04.2011" << QDate(2011, 4, 3);
    QTest::newRow("xx day") << "xx.05.2010" << QDate(2010, 5, 1);
    QTest::newRow("xx month") << "15.xx.2012" << QDate(2012, 1, 15);
    QTest::newRow("xx day and month") << "xx.xx.2010" << QDate(2010, 1, 1);
    QTest::newRow("year only") << "2008" << zero;
    QTest::newRow("ISO form") << "2018-04-12" << zero;
    QTest::newRow("no such day") << "31.02.2010" << zero;
    QTest::newRow("nine characters") << "3.04.2011" << zero;
    // This text and the next are ten characters long, so their length does not give them away.
    // QString::toInt would read both " 3" and "+3" as 3, so the fields have to be checked for
    // digits.
    QTest::newRow("a blank in a field") << " 3.04.2011" << zero;
    QTest::newRow("a sign in a field") << "+3.04.2011" << zero;
    QTest::newRow("empty") << "" << zero;
}

void TestCatalogueSearch::revisionDate()
{
    QFETCH(QString, revision);
    QFETCH(QDate, expected);
    QCOMPARE(TCatalogueSearch::RevisionDate(revision), expected);
}

void TestCatalogueSearch::filterSets()
{
    using S = TCatalogueSearch;
    // The captions are indexed by the enum value, as the next check does, so a kind added without
    // its caption would leave the two out of step.
    QCOMPARE(S::KindCaptions().size(), S::KindCount);
    QCOMPARE(S::KindCaptions()[S::skRevisionYear], QStringLiteral("Roku rewizji"));
    QCOMPARE(S::FilterCaptions().size(), S::FilterCount);
    QStringList wagons;
    // Goes through every TTyp value, so a type that is added later is checked against the filters
    // too. The comparisons with == demand that a single-type filter admits its type and refuses
    // all others.
    for (int t = 0; t < TTypCount; ++t) {
        QVERIFY(S::Admits(S::sfAllTypes, TTyp(t)));
        if (S::Admits(S::sfWagons, TTyp(t)))
            wagons << Types::name(TTyp(t));
        QCOMPARE(S::Admits(S::sfElectric, TTyp(t)), t == tyELEKTROWOZ);
        QCOMPARE(S::Admits(S::sfDiesel, TTyp(t)), t == tySPALINOWOZ);
        QCOMPARE(S::Admits(S::sfMultipleUnits, TTyp(t)), t == tyEZT);
    }
    // The names are gathered in enum order, so a failure shows which type is missing or extra.
    // Neither tyI nor tyINNE counts as a wagon here.
    QCOMPARE(wagons, (QStringList{"tyA", "tyB", "tyD", "tyE", "tyF", "tyG", "tyH", "tyL", "tyP", "tyR", "tyS", "tyU",
                                  "tyV", "tyW", "tyX", "tyZ"}));
}

QTEST_GUILESS_MAIN(TestCatalogueSearch)
#include "tst_catalogue_search.moc"
