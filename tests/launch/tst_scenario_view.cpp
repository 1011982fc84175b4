/*
 * Checks the logic behind the scenario list without a window: building and sorting the tree,
 * choosing the first selection, the overcast and season lists, attachment entries, the problem
 * lines and the weather taken over from a scenario. Most tests are tables: a slot ending in _data
 * adds rows, and Qt Test runs the slot of the same name once per row, which reads its columns with
 * QFETCH. makeScenarios and render translate between a short text notation and the real objects,
 * so a row can state a whole store and the tree expected from it. One TUtil, made before the first
 * test, serves the whole run.
 */
#include "core/TData.h"
#include "LogicAccess.h"
#include "core/TUtil.h"
#include "launch/TScenarioView.h"
#include "launch/TStartChoices.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// "name" for a scenario without group, "name@ID" with one, a trailing "!" for an archival one.
std::vector<std::unique_ptr<TScenario>> makeScenarios(const QStringList &entries)
{
    std::vector<std::unique_ptr<TScenario>> scenarios;
    for (QString entry : entries) {
        auto scn = std::make_unique<TScenario>();
        // The "!" is cut before the "@" is looked for, otherwise it would end up in the ID:
        // "a@stare!" gives Old, the name "a" and the ID "stare".
        scn->Old = entry.endsWith(u'!');
        if (scn->Old)
            entry.chop(1);
        const int at = entry.indexOf(u'@');
        scn->Name = at < 0 ? entry : entry.left(at);
        // An ID of "-" is how a scenario says that it has no group.
        scn->ID = at < 0 ? QStringLiteral("-") : entry.mid(at + 1);
        scenarios.push_back(std::move(scn));
    }
    return scenarios;
}

// Groups and scenario parents show their children in brackets: "alpha tory(b c)".
QString render(const std::vector<TScenarioNode> &nodes)
{
    QStringList parts;
    for (const TScenarioNode &node : nodes) {
        // A node without a Scenario is a group and gets a "/", so the group tory with b and c
        // reads "tory/(b c)", while a scenario linia with the child x reads "linia(x)". That lets
        // one string check order, nesting and kind of node.
        QString part = node.Text + (node.Scenario ? QString() : QStringLiteral("/"));
        if (!node.Children.empty())
            part += u'(' + render(node.Children) + u')';
        parts << part;
    }
    return parts.join(u' ');
}

} // namespace

class TestScenarioView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void tree_data();
    void tree();
    void treeKeepsScenarioObjects();
    void selection_data();
    void selection();
    void compareNodes();

    void overcastShown_data();
    void overcastShown();
    void overcastItemsWriteTheirValues();
    void seasonOfDay_data();
    void seasonOfDay();
    void seasonItemsSetTheirDays();

    void attachment_data();
    void attachment();

    void readerErrors_data();
    void readerErrors();
    void catalogueProblems();

    void weatherShown_data();
    void weatherShown();

private:
    // Declared ahead of m_util, so the directory is removed after the object that works in it.
    QTemporaryDir m_dir;
    std::unique_ptr<TUtil> m_util;
};

// Qt Test runs this slot once before the others and runs none of them if it fails.
void TestScenarioView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_util = std::make_unique<TUtil>(m_dir.path());
}

void TestScenarioView::tree_data()
{
    QTest::addColumn<QStringList>("scenarios");
    QTest::addColumn<bool>("hideArchival");
    QTest::addColumn<QString>("expected");

    // tory is met first in the store, yet alpha is shown ahead of it: scenarios without a group
    // come before the groups.
    QTest::newRow("ungrouped scenario before its group") << QStringList{"b@tory", "alpha", "c@tory"} << false
                                                         << "alpha tory/(b c)";
    QTest::newRow("ungrouped scenarios keep the store's order") << QStringList{"zz", "g@grupa", "aa", "mm"} << false
                                                                << "zz aa mm grupa/(g)";
    // Comparing by character code would give Alfa, Lublin, beta, zeta, Łódź; the expected order
    // needs a comparison that ignores case and knows that Ł follows L.
    QTest::newRow("groups alphabetical ignoring case, Polish letters")
        << QStringList{"1@zeta", "2@Łódź", "3@beta", "4@Lublin", "5@Alfa"} << false
        << "Alfa/(5) beta/(3) Lublin/(4) Łódź/(2) zeta/(1)";
    // The two IDs compare as equal when sorting but stay separate groups, so the order in which
    // they were first met has to survive the sort.
    QTest::newRow("group IDs differing in case are two groups, kept in order")
        << QStringList{"a@tory", "b@Tory", "c@tory"} << false << "tory/(a c) Tory/(b)";
    QTest::newRow("archival scenarios shown without the filter") << QStringList{"a@stare!", "b!", "c@nowe"} << false
                                                                 << "b nowe/(c) stare/(a)";
    // Both scenarios of stare are archival, so the group itself must vanish rather than remain as
    // an empty node.
    QTest::newRow("filter hides a group of archival scenarios")
        << QStringList{"a@stare!", "b!", "c@nowe", "d@stare!"} << true << "nowe/(c)";
    QTest::newRow("filter keeps a group with one current scenario")
        << QStringList{"a@mix!", "b@mix"} << true << "mix/(b)";
    // The ID linia is the name of a scenario, so x becomes its child instead of opening a group,
    // and y goes below x in the same way. A scenario can thus be a parent at more than one level.
    QTest::newRow("an ID naming a scenario puts the next one under it")
        << QStringList{"linia", "x@linia", "y@x"} << false << "linia(x(y))";
    QTest::newRow("an ID is matched with its letter case") << QStringList{"linia", "x@Linia"} << false
                                                           << "linia Linia/(x)";
    QTest::newRow("nothing to show") << QStringList{"a!"} << true << "";
}

// The store has to outlive the planned tree, because the nodes hold plain pointers into it.
void TestScenarioView::tree()
{
    QFETCH(QStringList, scenarios);
    QFETCH(bool, hideArchival);
    QFETCH(QString, expected);
    const auto store = makeScenarios(scenarios);
    QCOMPARE(render(TScenarioView::PlanTree(store, hideArchival, QString()).Nodes), expected);
}

// The nodes must refer to the store's own objects, not to copies: alpha is second in the store and
// first in the tree, and b is found below the group node, whose Scenario is null.
void TestScenarioView::treeKeepsScenarioObjects()
{
    const auto store = makeScenarios({"b@tory", "alpha"});
    const TScenarioTree tree = TScenarioView::PlanTree(store, false, QString());
    // QCOMPARE leaves the test on failure, so the indexing below stays in range.
    QCOMPARE(tree.Nodes.size(), size_t(2));
    QCOMPARE(tree.Nodes[0].Scenario, store[1].get());
    QVERIFY(!tree.Nodes[1].Scenario);
    QCOMPARE(tree.Nodes[1].Children[0].Scenario, store[0].get());
}

void TestScenarioView::selection_data()
{
    QTest::addColumn<QStringList>("scenarios");
    QTest::addColumn<bool>("hideArchival");
    QTest::addColumn<QString>("initSCN");
    QTest::addColumn<QString>("expected"); // the selected node as makeScenarios names it, "/" after a group

    QTest::newRow("first node carries a scenario") << QStringList{"alpha", "b@tory"} << false << "" << "alpha";
    // After sorting, alpha heads the tree, but the choice falls on the node that was first before
    // sorting: the group tory, from which its first scenario b is taken.
    QTest::newRow("group first: its first scenario") << QStringList{"b@tory", "c@tory", "alpha"} << false << ""
                                                     << "b@tory";
    QTest::newRow("InitSCN in capitals") << QStringList{"alpha", "b@tory", "demo_zima@tory"} << false << "DEMO_ZIMA"
                                         << "demo_zima@tory";
    // A group can be named as well, again ignoring case; the group node itself is then selected,
    // not its first scenario.
    QTest::newRow("InitSCN naming a group") << QStringList{"alpha", "b@tory"} << false << "Tory" << "tory/";
    QTest::newRow("InitSCN unknown") << QStringList{"alpha", "b@tory"} << false << "gamma" << "alpha";
    // The filter has removed b from the tree, so the name finds nothing and the choice falls back
    // to the first node, as for an unknown name.
    QTest::newRow("InitSCN hidden by the filter") << QStringList{"alpha", "b@tory!"} << true << "b" << "alpha";
    // Both names match when case is ignored. x in the group g was met first and wins, although
    // sorting puts X ahead of the group.
    QTest::newRow("first match in tree order") << QStringList{"x@g", "X"} << false << "x" << "x@g";
    QTest::newRow("empty tree") << QStringList{"a!"} << true << "a" << "";
}

void TestScenarioView::selection()
{
    QFETCH(QStringList, scenarios);
    QFETCH(bool, hideArchival);
    QFETCH(QString, initSCN);
    QFETCH(QString, expected);
    const auto store = makeScenarios(scenarios);
    const TScenarioTree tree = TScenarioView::PlanTree(store, hideArchival, initSCN);
    // The path points into the sorted tree, so the node found is the one chosen before sorting.
    const TScenarioNode *node = TScenarioView::NodeAt(tree.Nodes, tree.Selected);
    // Rebuilds the notation of makeScenarios: "tory/" for a group, "b@tory" for a scenario in a
    // group, "alpha" for one without. A null node, as in an empty tree, leaves the string empty.
    QString shown;
    if (node && !node->Scenario)
        shown = node->Text + u'/';
    else if (node)
        shown = node->Text + (node->Scenario->ID == u"-" ? QString() : u'@' + node->Scenario->ID);
    QCOMPARE(shown, expected);
}

// A scenario sorts before a group whatever their texts are, here "zz" before "alfa". Two groups
// compare by text ignoring case.
void TestScenarioView::compareNodes()
{
    TScenario scn;
    const TScenarioNode scenario{QStringLiteral("zz"), &scn, {}};
    const TScenarioNode groupA{QStringLiteral("alfa"), nullptr, {}};
    const TScenarioNode groupB{QStringLiteral("Beta"), nullptr, {}};
    QCOMPARE(TScenarioView::tvSCNCompare(scenario, groupA), -1);
    QCOMPARE(TScenarioView::tvSCNCompare(groupA, scenario), 1);
    // Just the sign is checked, as the size of a text comparison's result carries no meaning.
    QVERIFY(TScenarioView::tvSCNCompare(groupA, groupB) < 0);
    QVERIFY(TScenarioView::tvSCNCompare(groupB, groupA) > 0);
    QCOMPARE(TScenarioView::tvSCNCompare(groupB, TScenarioNode{QStringLiteral("BETA"), nullptr, {}}), 0);
}

// The rows sit on both sides of each limit: an item starts at its lower limit and ends just short
// of the next, so 0.29 is still the second item and 0.3 already the third. Negative values show
// the random item, and the last item has no upper limit.
void TestScenarioView::overcastShown_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("item");
    QTest::newRow("-1") << -1.0 << "Losowe";
    QTest::newRow("-0.01") << -0.01 << "Losowe";
    QTest::newRow("0") << 0.0 << "Bezchmurnie";
    QTest::newRow("0.29") << 0.29 << "Bezchmurnie";
    QTest::newRow("0.3") << 0.3 << "Małe zachmurzenie";
    QTest::newRow("0.59") << 0.59 << "Małe zachmurzenie";
    QTest::newRow("0.6") << 0.6 << "Intensywne";
    QTest::newRow("0.89") << 0.89 << "Intensywne";
    QTest::newRow("0.9") << 0.9 << "Pełne";
    QTest::newRow("1.09") << 1.09 << "Pełne";
    QTest::newRow("1.1") << 1.1 << "Lekkie opady";
    QTest::newRow("1.39") << 1.39 << "Lekkie opady";
    QTest::newRow("1.4") << 1.4 << "Duże opady";
    QTest::newRow("7") << 7.0 << "Duże opady";
}

void TestScenarioView::overcastShown()
{
    QFETCH(double, value);
    QFETCH(QString, item);
    // QList::value gives an empty string for an index out of range, so a wrong index shows up as a
    // failed comparison.
    QCOMPARE(TScenarioView::OvercastItems().value(TScenarioView::OvercastIndex(value)), item);
}

void TestScenarioView::overcastItemsWriteTheirValues()
{
    const QStringList items = TScenarioView::OvercastItems();
    QCOMPARE(items, (QStringList{"Losowe", "Bezchmurnie", "Małe zachmurzenie", "Intensywne", "Pełne", "Lekkie opady",
                                 "Duże opady"}));
    // The value written for an item must lie inside the range that item is shown for. Item 3, for
    // example, writes 0.7, which lies between 0.6 and 0.9 and leads back to 3.
    const QList<double> values{-1.5, 0.0, 0.3, 0.7, 1.0, 1.1, 1.5};
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(TScenarioView::OvercastValue(i), values[i]);
        QCOMPARE(TScenarioView::OvercastIndex(TScenarioView::OvercastValue(i)), i); // shown as chosen
    }
}

// Index 0 is the entry for the current date and does not come out of a day. Spring to autumn are 1
// to 3; winter is 4 and covers both ends of the year, days 0 to 65 and 342 to 366. Days outside 0
// to 366 give -1.
void TestScenarioView::seasonOfDay_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("index");
    QTest::newRow("0 winter") << 0 << 4;
    QTest::newRow("65 winter") << 65 << 4;
    QTest::newRow("66 spring") << 66 << 1;
    QTest::newRow("158 spring") << 158 << 1;
    QTest::newRow("159 summer") << 159 << 2;
    QTest::newRow("200 summer") << 200 << 2;
    QTest::newRow("252 summer") << 252 << 2;
    QTest::newRow("253 autumn") << 253 << 3;
    QTest::newRow("341 autumn") << 341 << 3;
    QTest::newRow("342 winter") << 342 << 4;
    QTest::newRow("366 winter") << 366 << 4;
    QTest::newRow("367 none") << 367 << -1;
    QTest::newRow("-1 none") << -1 << -1;
}

void TestScenarioView::seasonOfDay()
{
    QFETCH(int, day);
    QFETCH(int, index);
    QCOMPARE(TScenarioView::SeasonIndex(day), index);
}

void TestScenarioView::seasonItemsSetTheirDays()
{
    QCOMPARE(TScenarioView::SeasonItems(), (QStringList{"Aktualna data", "Wiosna", "Lato", "Jesień", "Zima"}));
    const QDate today(2024, 3, 1); // a leap year: day 61
    QCOMPARE(TScenarioView::SeasonDay(0, today), 61);
    // One fixed day for each season from spring to winter. Each lies inside the range checked in
    // seasonOfDay_data, for example 113 within 66 to 158, so the chosen season is also the one
    // shown afterwards.
    const QList<int> days{113, 204, 297, 15};
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(TScenarioView::SeasonDay(i, today), days[i - 1]);
        QCOMPARE(TScenarioView::SeasonIndex(TScenarioView::SeasonDay(i, today)), i);
    }
    // An index past the last item gives -1, not a day.
    QCOMPARE(TScenarioView::SeasonDay(5, today), -1);
}

// An entry starts with a two-letter tag and a blank; the path runs from there to the next blank.
// The caption is found by a separate search for a blank, which is why short paths behave
// differently.
void TestScenarioView::attachment_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::newRow("path and caption") << "pl rozklady\\ET22.pdf Rozkład jazdy" << "rozklady\\ET22.pdf"
                                      << "Rozkład jazdy";
    // Counting from 0, the blank after this path stands at index 9, the earliest place at which
    // the caption's blank is found.
    QTest::newRow("six-character path") << "pl abcdef Karta próby" << "abcdef" << "Karta próby";
    // Here the blank after the path stands at index 8 and is passed over. The next one follows
    // "Rozkład", which leaves "jazdy" as the caption.
    QTest::newRow("short path: caption after a later blank") << "pl a.pdf Rozkład jazdy" << "a.pdf" << "jazdy";
    QTest::newRow("short path, no later blank: the whole entry") << "pl a.pdf Opis" << "a.pdf" << "pl a.pdf Opis";
    QTest::newRow("no blank after the path: no path") << "pl scenery\\doc.pdf" << "" << "pl scenery\\doc.pdf";
    QTest::newRow("shorter than a tag") << "pl" << "" << "pl";
}

void TestScenarioView::attachment()
{
    QFETCH(QString, entry);
    QFETCH(QString, path);
    QFETCH(QString, caption);
    const TAttachment attachment = TScenarioView::ParseAttachment(entry);
    QCOMPARE(attachment.Path, path);
    QCOMPARE(attachment.Caption, caption);
}

// Of the log, the lines starting with "#" count if they follow the latest parsing header of this
// scenario and precede the next "->" line. The "#" is cut off, but a blank after it stays, hence "
// Błąd A" beside "B".
void TestScenarioView::readerErrors_data()
{
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("expected");
    const QString header = QStringLiteral("-> Parsowanie scenerii demo");
    QTest::newRow("lines after the header") << QStringList{"start", header, "# Błąd A", "#B", "-> Ładowanie scenerii demo",
                                                           "# obcy"}
                                            << QStringList{" Błąd A", "B"};
    QTest::newRow("only the latest reading")
        << QStringList{header, "# stary", "-> Ładowanie scenerii demo", header, "# nowy"} << QStringList{" nowy"};
    QTest::newRow("header in other letter case") << QStringList{"-> PARSOWANIE SCENERII DEMO", "# x"}
                                                 << QStringList{" x"};
    // The header is compared as a whole, so a name that merely begins with "demo" does not match.
    QTest::newRow("another scenario's header") << QStringList{"-> Parsowanie scenerii demo2", "# x"} << QStringList{};
    // The older reading had an error, but the latest one had none, so nothing is reported.
    QTest::newRow("a clean reading") << QStringList{header, "# stary", header, "-> Ładowanie scenerii demo", "# x"}
                                     << QStringList{};
    QTest::newRow("never read") << QStringList{"# x"} << QStringList{};
}

void TestScenarioView::readerErrors()
{
    QFETCH(QStringList, log);
    QFETCH(QStringList, expected);
    QCOMPARE(TScenarioView::ReaderErrors(Msgs(), log, QStringLiteral("demo")), expected);
}

void TestScenarioView::catalogueProblems()
{
    // Two of these textures carry two errors, to show that a vehicle yields one line: a missing
    // file outranks missing multimedia, and a missing model outranks missing physics even though
    // the physics error is inserted first.
    TTexture good, noFile, noModelNoPhysics, noMultimedia;
    noFile.Errors.insert(teNoFile);
    noFile.Errors.insert(teNoMultimedia);
    noModelNoPhysics.Errors.insert(teNoPhysics);
    noModelNoPhysics.Errors.insert(teNoModel);
    noMultimedia.Errors.insert(teNoMultimedia);
    auto vehicle = [](const QString &skin, TTexture *texture) {
        TVehicle v;
        v.ReplacableSkin = skin;
        v.Texture = texture;
        return v;
    };
    TScenario scn;
    // InfoLines below finds the parsing header in the log by this name.
    scn.Name = QStringLiteral("demo");
    auto first = std::make_unique<TTrain>();
    // A vehicle with a faultless texture and one with no texture at all both add no line.
    first->Vehicles = {vehicle("ok", &good), vehicle("a", &noFile), vehicle("none", nullptr)};
    auto second = std::make_unique<TTrain>();
    second->Vehicles = {vehicle("b", &noModelNoPhysics), vehicle("c", &noMultimedia)};
    scn.Trains.push_back(std::move(first));
    scn.Trains.push_back(std::move(second));
    scn.Vehicles = {vehicle("single", &noFile)}; // vehicles placed singly are not looked at

    const QStringList expected{"a - brak pliku tekstury.", "b - brak pliku modelu.", "c - brak pliku multimediów."};
    QCOMPARE(TScenarioView::CatalogueProblems(Msgs(), scn), expected);
    // The reader's errors come first, followed by the catalogue's problems in the order of
    // trainsets and vehicles.
    QCOMPARE(TScenarioView::InfoLines(Msgs(), {"-> Parsowanie scenerii demo", "# zły wpis"}, scn),
             QStringList{" zły wpis"} + expected);
}

// The fog slider runs against the distance: the position is 2510 minus the fog end, kept within 10
// to 2500. A fog end of 2000 gives 510; 0 would give 2510 and is held at 2500.
void TestScenarioView::weatherShown_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<int>("fogEnd");
    QTest::addColumn<int>("shownDay");
    QTest::addColumn<int>("shownTemperature");
    QTest::addColumn<int>("shownFog");
    const int today = 61; // 1 March 2024
    QTest::newRow("day 0 is today") << 0 << 15.0 << 2000 << today << 15 << 510;
    QTest::newRow("negative day is today") << -3 << 15.0 << 2000 << today << 15 << 510;
    QTest::newRow("day 200") << 200 << 15.0 << 2000 << 200 << 15 << 510;
    QTest::newRow("day past the year") << 400 << 15.0 << 2000 << 365 << 15 << 510;
    // Two rules meet for temperatures: -20 and 50 are taken to the slider's ends, -15 and 45,
    // whereas 72 and -51 are discarded in favour of 15.
    QTest::newRow("temperature 72 beyond belief") << 1 << 72.0 << 2000 << 1 << 15 << 510;
    QTest::newRow("temperature -20 at the slider's end") << 1 << -20.0 << 2000 << 1 << -15 << 510;
    QTest::newRow("temperature -51 beyond belief") << 1 << -51.0 << 2000 << 1 << 15 << 510;
    QTest::newRow("temperature 50 at the slider's end") << 1 << 50.0 << 2000 << 1 << 45 << 510;
    // 14.5 and 15.5 go to 14 and 16, the nearest even numbers; rounding halves upwards would give
    // 15 for the first.
    QTest::newRow("half rounds to even down") << 1 << 14.5 << 2000 << 1 << 14 << 510;
    QTest::newRow("half rounds to even up") << 1 << 15.5 << 2000 << 1 << 16 << 510;
    QTest::newRow("fog end 0 at the bad end") << 1 << 15.0 << 0 << 1 << 15 << 2500;
    QTest::newRow("fog end 2500 at the good end") << 1 << 15.0 << 2500 << 1 << 15 << 10;
    QTest::newRow("fog end past the range") << 1 << 15.0 << 9000 << 1 << 15 << 10;
}

void TestScenarioView::weatherShown()
{
    QFETCH(int, day);
    QFETCH(double, temperature);
    QFETCH(int, fogEnd);
    QFETCH(int, shownDay);
    QFETCH(int, shownTemperature);
    QFETCH(int, shownFog);
    TScenario scn;
    scn.Config.Day = day;
    scn.Config.Temperature = temperature;
    scn.Config.FogEnd = fogEnd;
    // The date is passed in, so the rows expecting today's day number 61 do not depend on when the
    // test runs.
    const TStartChoices shown = TStartChoices::FromScenario(scn, QDate(2024, 3, 1));
    QCOMPARE(shown.Day, shownDay);
    QCOMPARE(shown.Temperature, shownTemperature);
    QCOMPARE(shown.FogPosition, shownFog);
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc file included below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestScenarioView)
#include "tst_scenario_view.moc"
