/*
 * Checks the search and texbase commands in-process against a small fixture catalogue, with data
 * tables giving the arguments and the expected rows. run() points --dir straight at the fixture
 * instead of a copy, so a command tested here must not write to its installation. It returns the
 * exit code and the parsed JSON object, from which the tests pick cells by column index. A valid
 * query that finds nothing exits with 0 and empty lists, while wrong usage exits with 2 and a
 * message.
 */
#include "TCli.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// peronik-cli search and texbase over the small catalogue fixture: the window's results and grids
// as JSON, and the usage errors.
class TestSearchCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchResults_data();
    void searchResults();
    void texbaseGrids();
    void texbaseFilters_data();
    void texbaseFilters();
    void listedInHelp();
    void badUsage_data();
    void badUsage();

private:
    // Static, because it keeps no state: each call builds a new TCli and new output strings.
    static int run(const QStringList &args, QJsonObject *json = nullptr, QString *err = nullptr);
};

int TestSearchCli::run(const QStringList &args, QJsonObject *json, QString *errText)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    TCli cli;
    RegisterCommands(cli);
    const int code = cli.Run(QStringList{QStringLiteral("--dir"), FixturePath(QStringLiteral("trainsets/catalogue_search"))}
                                 + args,
                             QString(), out, err);
    // Text that is no JSON object gives an empty object here, so the tests also check its keys or
    // lists.
    if (json)
        *json = QJsonDocument::fromJson(o.toUtf8()).object();
    if (errText)
        *errText = e;
    return code;
}

void TestSearchCli::searchResults_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QJsonArray>("expected");
    // Builds one expected result. fromUtf8() keeps names with Polish letters correct whatever the
    // platform's 8-bit encoding is.
    auto result = [](const char *item, const char *plik, int model) {
        return QJsonObject{{"Item", QString::fromUtf8(item)}, {"Plik", QString::fromUtf8(plik)}, {"Model", model}};
    };
    // Item is the text for display, with the bracketed suffix; Plik holds the bare texture name.
    QTest::newRow("texture name, MiniD suffix")
        << QStringList{"search", "--by", "0", "--text", "799"} << QJsonArray{result("et22-799 [ET22_799x]", "et22-799", 0)};
    // One livery comes twice because two of its models match, and Model tells the rows apart by
    // index.
    QTest::newRow("model: once per model, its index")
        << QStringList{"search", "--by", "6", "--text", "EN57RA"}
        << QJsonArray{result("en57-1001ra", "en57-1001ra", 0), result("en57-1001ra", "en57-1001ra", 1)};
    QTest::newRow("only wagons, = form of the options")
        << QStringList{"search", "--by=3", "--text=kowalski", "--types=4"} << QJsonArray{result("eaos-1", "eaos-1", 0)};
    // The first hit has the revision "xx.05.2010" with no day, as the grid test below shows, and
    // still falls into a range that starts on 2010-05-01.
    QTest::newRow("revision range")
        << QStringList{"search", "--by", "5", "--from", "2010-05-01", "--to", "2010-06-15"}
        << QJsonArray{result("et22-799 [ET22_799x]", "et22-799", 0), result("b10-a", "b10-a", 0),
                      result("iglo-1", "iglo-1", 0)};
    // Not an error: the exit code is 0, although the letter occurs in several names.
    QTest::newRow("one character finds nothing") << QStringList{"search", "--by", "0", "--text", "e"} << QJsonArray{};
    // A missing --text is accepted and finds nothing, while a missing --by is wrong usage, see
    // badUsage_data().
    QTest::newRow("without --text nothing") << QStringList{"search", "--by", "8"} << QJsonArray{};
}

void TestSearchCli::searchResults()
{
    QFETCH(QStringList, args);
    QFETCH(QJsonArray, expected);
    QJsonObject json;
    QCOMPARE(run(args, &json), 0);
    QCOMPARE(json.keys(), QStringList{"Results"});
    // Comparing the arrays whole also fixes the order of the results.
    QCOMPARE(json.value("Results").toArray(), expected);
}

// Both grids as the window shows them: the models of the type, the liveries of the first model or
// of --mini, sorted by --sort.
void TestSearchCli::texbaseGrids()
{
    QJsonObject json;
    // Without --mini the liveries are those of the first model, here ET22_799, which has one.
    QCOMPARE(run({"texbase", "--type", "0"}, &json), 0);
    QCOMPARE(json.keys(), (QStringList{"Liveries", "Models"}));
    QCOMPARE(json.value("Models").toArray(),
             (QJsonArray{QJsonArray{"1.", "ET22_799", "PKP\\ET22"}, QJsonArray{"2.", "ET22_1001", "PKP\\ET22"},
                         QJsonArray{"3.", "ET22_zuraw", "PKP\\ET22"}}));
    // One row: the inner array goes in as a value, or clang takes the outer braces for a copy of it.
    QCOMPARE(json.value("Liveries").toArray(),
             (QJsonArray{QJsonValue(QJsonArray{"1.", "et22-799", "ET22_799", "", "et22", "PKP Cargo",
                                    QString::fromUtf8("Lokomotywownia Łódź Olechów"), "xx.05.2010", "Jan Kowalski",
                                    QString::fromUtf8("Paweł Żółtowski")})}));

    // The model is given in lower case and still finds the liveries listed under ET22_1001. The
    // sort column counts from 0: in the row above, index 5 holds the operator.
    QCOMPARE(run({"texbase", "--type", "0", "--mini", "et22_1001", "--sort", "5"}, &json), 0);
    const QJsonArray liveries = json.value("Liveries").toArray();
    QCOMPARE(liveries.size(), 2);
    // Sorted by operator: the empty one first, renumbered.
    QCOMPARE(liveries[0].toArray()[0].toString(), QStringLiteral("1."));
    QCOMPARE(liveries[0].toArray()[1].toString(), QStringLiteral("et22-szary"));
    QCOMPARE(liveries[1].toArray()[1].toString(), QStringLiteral("et22-1001"));
    for (const QJsonValue &row : liveries) {
        // Ten cells, indexes 0 to 9, which is why badUsage_data() expects --sort 10 to be refused.
        QCOMPARE(row.toArray().size(), 10);
        QCOMPARE(row.toArray()[3].toString(), QString());
    }

    // A name that is no row of the model grid: the window could not show its liveries.
    QCOMPARE(run({"texbase", "--type", "1", "--mini", "ET22_799"}, &json), 0);
    QCOMPARE(json.value("Liveries").toArray(), QJsonArray{});
    QCOMPARE(run({"texbase", "--type", "2"}, &json), 0);
    QCOMPARE(json.value("Models").toArray(), QJsonArray{});
    QCOMPARE(json.value("Liveries").toArray(), QJsonArray{});
}

void TestSearchCli::texbaseFilters_data()
{
    // The arguments leave out the command name, which texbaseFilters() puts in front.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QStringList>("liveries");
    // Upper case finds the lower-case name. The model grid shrinks to models with a matching
    // livery and shows the spelling used there: et22_1001 here, ET22_1001 in the --photos row.
    QTest::newRow("--tex") << QStringList{"--type", "0", "--tex", "SZARY"} << QStringList{"et22_1001"}
                           << QStringList{"et22-szary"};
    QTest::newRow("--minid") << QStringList{"--type", "0", "--minid", "799"} << QStringList{"ET22_799"}
                             << QStringList{"et22-799"};
    // Neither case nor the underscore counts: "en57r" finds EN57_ra and EN57_rb. Three models
    // match, but the livery grid belongs to the first one.
    QTest::newRow("--model") << QStringList{"--type", "4", "--model", "en57r"}
                             << QStringList{"EN57_ra", "EN57_ra_b", "EN57_rb"} << QStringList{"en57-1001ra"};
    // An empty operator is a real search value and finds liveries that have none. For --tex an
    // empty text finds nothing, see the last row.
    QTest::newRow("--operator empty") << QStringList{"--type", "0", "--operator", ""} << QStringList{"et22_1001"}
                                      << QStringList{"et22-szary"};
    QTest::newRow("--station") << QStringList{"--type", "1", "--station", "lodz"} << QStringList{"SM42_zolta"}
                               << QStringList{QString::fromUtf8("sm42-żółta")};
    QTest::newRow("--rev-from") << QStringList{"--type", "8", "--rev-from", "2010-01-01"} << QStringList{"E_eaos"}
                                << QStringList{"eaos-1"};
    // The upper limit removes the liveries of 2010, such as et22-799 of May, and leaves one older
    // entry.
    QTest::newRow("--rev-to") << QStringList{"--type", "0", "--rev-to", "2009-12-31"} << QStringList{"et22_1001"}
                              << QStringList{"et22-szary"};
    QTest::newRow("--author") << QStringList{"--type", "8", "--author", "was"} << QStringList{"E_eaos"}
                              << QStringList{"eaos-2"};
    QTest::newRow("--photos") << QStringList{"--type", "0", "--photos", "kowalski"} << QStringList{"ET22_1001"}
                              << QStringList{"et22-1001"};
    QTest::newRow("--tex empty: nothing") << QStringList{"--type", "0", "--tex", ""} << QStringList{}
                                          << QStringList{};
}

void TestSearchCli::texbaseFilters()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, models);
    QFETCH(QStringList, liveries);
    QJsonObject json;
    QCOMPARE(run(QStringList{"texbase"} + args, &json), 0);
    QStringList gotModels, gotLiveries;
    // Cell 0 is the row number; the name is in cell 1 in both grids.
    for (const QJsonValue &row : json.value("Models").toArray())
        gotModels << row.toArray()[1].toString();
    for (const QJsonValue &row : json.value("Liveries").toArray())
        gotLiveries << row.toArray()[1].toString();
    // List comparison, so the order of the rows matters as well.
    QCOMPARE(gotModels, models);
    QCOMPARE(gotLiveries, liveries);
}

void TestSearchCli::listedInHelp()
{
    QString o;
    // Both streams share one string, so the check does not depend on which of them the help goes
    // to.
    QTextStream out(&o), err(&o);
    TCli cli;
    RegisterCommands(cli);
    QCOMPARE(cli.Run({"--help"}, QString(), out, err), 0);
    QVERIFY(o.contains("search --by K --text T"));
    QVERIFY(o.contains("texbase --type N"));
    o.clear();
    // Help after the command name wins over the missing --type, which alone would be wrong usage.
    QCOMPARE(run({"texbase", "--help"}), 0);
}

void TestSearchCli::badUsage_data()
{
    // No column for the exit code: badUsage() expects 2 for each row.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("search without --by") << QStringList{"search", "--text", "ab"};
    // Kind 8 is accepted in searchResults_data(), so 9 is the first value past the end.
    QTest::newRow("search kind out of range") << QStringList{"search", "--by", "9", "--text", "ab"};
    QTest::newRow("search kind not a number") << QStringList{"search", "--by", "x"};
    // The same edge for --types, where 4 is accepted above.
    QTest::newRow("search filter out of range") << QStringList{"search", "--by", "0", "--types", "5"};
    // Dates have the form year-month-day. This row has the wrong form, while the next has the
    // right form but names a day that does not exist.
    QTest::newRow("search date form") << QStringList{"search", "--by", "5", "--from", "01.05.2010"};
    QTest::newRow("search date impossible") << QStringList{"search", "--by", "5", "--to", "2010-02-30"};
    QTest::newRow("search option without value") << QStringList{"search", "--by"};
    // The option belongs to texbase; search must refuse it and not pass over it.
    QTest::newRow("search unknown option") << QStringList{"search", "--by", "0", "--mini", "x"};
    // A repeated option is refused, so neither value silently wins.
    QTest::newRow("search option twice") << QStringList{"search", "--by", "0", "--by", "1"};
    QTest::newRow("texbase without --type") << QStringList{"texbase", "--mini", "x"};
    QTest::newRow("texbase people have no item") << QStringList{"texbase", "--type", "29"};
    QTest::newRow("texbase sort column") << QStringList{"texbase", "--type", "0", "--sort", "10"};
    QTest::newRow("texbase date") << QStringList{"texbase", "--type", "0", "--rev-from", "2010"};
    QTest::newRow("texbase stray word") << QStringList{"texbase", "--type", "0", "ET22"};
}

void TestSearchCli::badUsage()
{
    QFETCH(QStringList, args);
    QString err;
    QCOMPARE(run(args, nullptr, &err), 2);
    // The prefix shows that the message is the program's own error line.
    QVERIFY(err.startsWith(QStringLiteral("peronik-cli: ")));
}

QTEST_GUILESS_MAIN(TestSearchCli)
#include "tst_search_cli.moc"
