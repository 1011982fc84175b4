// The texture randomizer over the small catalogue of tests/fixtures/trainsets/randomizer: which
// liveries a vehicle can be given under the options and rules, the vehicles never changed,
// multi-part vehicles growing and shrinking, the name rule of locomotives and the couplings.
#include "TestSupport.h"
#include "LogicAccess.h"

#include "core/TRandom.h"
#include "core/TUtil.h"
#include "trainsets/TTexRandomizer.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using TRules = QList<QStringList>;

// A vehicle entry of a trainset: name, directory, livery, model, crew word and coupler.
QString node(const QString &dir, const QString &skin, const QString &model, const QString &crew = QStringLiteral("nobody"),
             const QString &name = QStringLiteral("v"), const QString &dist = QStringLiteral("0"), int coupler = 3)
{
    // The seven values are filled in by one arg call, so a percent sign inside a value is not
    // taken for a placeholder. The order of the text differs from that of the parameters: the name
    // comes first and the crew word follows the distance. node("a", "b", "c") gives " node -1 0 v
    // dynamic a b c 0 nobody 3 enddynamic".
    return QStringLiteral(" node -1 0 %1 dynamic %2 %3 %4 %5 %6 %7 enddynamic\n")
        .arg(name, dir, skin, model, dist, crew, QString::number(coupler));
}

QString trainset(const QString &nodes, const QString &name = QStringLiteral("T"))
{
    // The name is put into the header before the vehicles are joined on, so the vehicle text never
    // passes through arg. Results can be concatenated to make a scenario of several trainsets.
    return QStringLiteral("trainset %1 tor 0 0\n").arg(name) + nodes + QStringLiteral("endtrainset\n");
}

// Shorthands for vehicles of the catalogue.
QString wagon(const QString &model, const QString &skin, const QString &crew = QStringLiteral("nobody"))
{
    // The model doubles as the folder name: wagon("b10", "b10-01") stands in osobowe\b10. A car
    // whose folder and model differ has to be written with node directly.
    return node(QStringLiteral("osobowe\\") + model, skin, model, crew);
}
QString ev09(const QString &skin, const QString &name = QStringLiteral("loco"))
{
    // The crew word headdriver makes this the driven vehicle. The name can be set apart from the
    // livery, since the name rule of locomotives looks at names.
    return node(QStringLiteral("lokomotywy\\ev09"), skin, QStringLiteral("ev09"), QStringLiteral("headdriver"), name);
}
QString ed72(const QString &livery)
{
    // Only the first part carries the driver. ed72("ed72-001") yields the liveries ed72-001ra and
    // ed72-001rb, in that order.
    return node(QStringLiteral("ezt\\ed72"), livery + QStringLiteral("ra"), QStringLiteral("ed72ra"), QStringLiteral("headdriver"))
         + node(QStringLiteral("ezt\\ed72"), livery + QStringLiteral("rb"), QStringLiteral("ed72rb"));
}

QString skins(const TTrain &train)
{
    // One string shows the number of vehicles, their order and their liveries together, so a
    // single comparison also notices a part that was added, lost or moved.
    QStringList result;
    for (const TVehicle &v : train.Vehicles)
        result << v.ReplacableSkin;
    return result.join(QLatin1Char(' '));
}

TTexRandomizerOptions revisionOff()
{
    // The other options keep their defaults, so archival liveries remain excluded with the
    // revision check off.
    TTexRandomizerOptions o;
    o.RevDiff = false;
    return o;
}

TTexRandomizerOptions userYear(int year, int tolerance)
{
    // The revision check stays on by default, which the chosen year needs to have an effect.
    // userYear(2014, 2) admits 2012 to 2016.
    TTexRandomizerOptions o;
    o.UserYear = true;
    o.Year = year;
    o.TexAgeDiff = tolerance;
    return o;
}

TTexRandomizerOptions withArchival()
{
    TTexRandomizerOptions o;
    o.WithoutArchival = false;
    return o;
}

} // namespace

// Data columns hold their values as QVariant, so the options type is registered as a metatype. The
// macro specializes a Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TTexRandomizerOptions)

class TestRandomizer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the private slots as tests, this one before the others. A slot ending in _data
    // fills the table for the slot of the same name without the ending, so the two must be renamed
    // together.
    void initTestCase();
    void reachableLiveries_data();
    void reachableLiveries();
    void ownAndOneOtherEqualChance();
    void locomotiveNameRule_data();
    void locomotiveNameRule();
    void twoPartDrawsThreePartAndBack();
    void multiPartThroughRules();
    void turnedUnitsStay();
    void vehicleKeepsTheMatchedModel();
    void couplingsOfHeadsRedone();
    void declinedOptionsChangeNothing();
    void optionsAsTheWindowGivesThem_data();
    void optionsAsTheWindowGivesThem();
    void sameSeedSameResult();
    void rulesReadFromTheFile();
    void unreadableRulesLogged();
    void revisionYear_data();
    void revisionYear();

private:
    std::unique_ptr<TScenario> scenario(const QString &entries) const;
    // Randomizes the scenario with a fresh randomizer; the rules replace those of the file.
    void randomize(TScenario &scn, const TTexRandomizerOptions &options, const TRules &rules) const;
    // Every layout of the first trainset seen over many seeds (each run from the scenario as written).
    QSet<QString> outcomes(const QString &entries, const TTexRandomizerOptions &options, const TRules &rules,
                           int vehicle = -1, int runs = 200) const;

    // Both are created in initTestCase and shared by the tests. The catalogue must stay alive as
    // long as a scenario does, because vehicles refer to its textures by pointer.
    std::unique_ptr<TUtil> m_util;
    std::unique_ptr<TData> m_data;
};

void TestRandomizer::initTestCase()
{
    // The order matters: loading the catalogue needs the context of the utility object, which is
    // rooted in the fixture folder.
    m_util = std::make_unique<TUtil>(FixturePath(QStringLiteral("trainsets/randomizer")));
    m_data = std::make_unique<TData>();
    TDataLoader::LoadData(m_util->Context(), *m_data);
    // Without this check a missing fixture folder would leave vehicles without entries, and rows
    // that expect an unchanged livery could pass for the wrong reason. A failure here keeps Qt
    // Test from running the remaining tests.
    QVERIFY(m_data->Textures.size() > 30);
}

std::unique_ptr<TScenario> TestRandomizer::scenario(const QString &entries) const
{
    // Parsing matches the vehicles against the catalogue, so it must be loaded by now. Each call
    // gives a scenario of its own, untouched by earlier draws.
    auto scn = std::make_unique<TScenario>();
    TScenarioReader::ParseEntries(m_util->Context(), *m_data, *scn, entries);
    return scn;
}

void TestRandomizer::randomize(TScenario &scn, const TTexRandomizerOptions &options, const TRules &rules) const
{
    TTexRandomizer randomizer(m_util->Context(), *m_data);
    // The constructor has already read the rules file. Clearing the list first makes the result
    // depend on the passed rules alone, and an empty list then really means no rules.
    randomizer.TexStock.clear();
    for (const QStringList &rule : rules)
        randomizer.TexStock.push_back({rule});
    // RandomTex calls back for the options and goes on only if the answer is true. They have to be
    // set inside the callback, because RandomTex resets them before asking; values set earlier
    // would be lost.
    const bool ran = randomizer.RandomTex(scn, [&](TTexRandomizer &r) {
        r.SetOptions(options);
        return true;
    });
    // A failed QVERIFY returns from this helper only. The test is marked as failed, but the caller
    // carries on with its next statement.
    QVERIFY(ran);
}

QSet<QString> TestRandomizer::outcomes(const QString &entries, const TTexRandomizerOptions &options, const TRules &rules,
                                       int vehicle, int runs) const
{
    // The seeds are fixed, 1 to runs, so a failure can be repeated. With eight equally likely
    // liveries the chance that 200 runs miss a given one is (7/8)^200, about 3 in 10^12, so an
    // absent livery means it cannot be drawn.
    QSet<QString> seen;
    for (int seed = 1; seed <= runs; ++seed) {
        TRandom::instance().Seed(quint64(seed));
        // The scenario is parsed anew for each seed. Reusing it would let one draw start from the
        // livery of the last, and the set would no longer describe what the written livery can
        // turn into.
        std::unique_ptr<TScenario> scn = scenario(entries);
        randomize(*scn, options, rules);
        const TTrain &train = *scn->Trains.front();
        // A negative index records the whole first trainset as one string, otherwise the livery of
        // one vehicle counted from 0. Later trainsets influence the run but are not recorded.
        seen << (vehicle < 0 ? skins(train) : train.Vehicles[size_t(vehicle)].ReplacableSkin);
    }
    return seen;
}

void TestRandomizer::reachableLiveries_data()
{
    // Each row gives the exact set of liveries, so it fails both when a forbidden one turns up and
    // when an allowed one never does. The vehicle index counts from 0: behind a locomotive the
    // first car is 1.
    QTest::addColumn<QString>("entries");
    QTest::addColumn<int>("vehicle");
    QTest::addColumn<TTexRandomizerOptions>("options");
    QTest::addColumn<TRules>("rules");
    QTest::addColumn<QStringList>("expected");

    // The defaults mean a tolerance of 3 years around the vehicle's own revision, no chosen year
    // and no archival liveries.
    const TTexRandomizerOptions initial;
    const QString head = ev09(QStringLiteral("ev09-001"));
    QTest::newRow("own livery the only candidate: kept")
        << trainset(wagon(QStringLiteral("bhp"), QStringLiteral("bhp-01"))) << 0 << initial << TRules{}
        << QStringList{QStringLiteral("bhp-01")};
    // This row and the next three that expect no change run with the revision check off, so a date
    // window cannot be what holds the livery.
    QTest::newRow("single railcar never changed")
        << trainset(node(QStringLiteral("ezt\\sn84"), QStringLiteral("sn84-001"), QStringLiteral("sn84"), QStringLiteral("headdriver")))
        << 0 << revisionOff() << TRules{} << QStringList{QStringLiteral("sn84-001")};
    QTest::newRow("single multiple unit never changed")
        << trainset(node(QStringLiteral("ezt\\ed59"), QStringLiteral("ed59-001"), QStringLiteral("ed59"), QStringLiteral("headdriver")))
        << 0 << revisionOff() << TRules{} << QStringList{QStringLiteral("ed59-001")};
    QTest::newRow("electric locomotive with ET4 never changed")
        << trainset(node(QStringLiteral("lokomotywy\\et41"), QStringLiteral("ET41-001"), QStringLiteral("et41"), QStringLiteral("headdriver")))
        << 0 << revisionOff() << TRules{} << QStringList{QStringLiteral("ET41-001")};
    QTest::newRow("112E in the livery never changed")
        << trainset(wagon(QStringLiteral("112e"), QStringLiteral("112E-01"))) << 0 << revisionOff() << TRules{}
        << QStringList{QStringLiteral("112E-01")};
    // 15.06.2010, operator PKP Intercity, tolerance 3: only its operator's liveries of 2007 to 2013;
    // the archival one, the one without physics and the one without a revision date are never drawn.
    QTest::newRow("revision window and operator")
        << trainset(head + wagon(QStringLiteral("111a"), QStringLiteral("111a-x10"))) << 1 << initial << TRules{}
        << QStringList{QStringLiteral("111a-x07"), QStringLiteral("111a-x10"), QStringLiteral("111a-x13")};
    // Same car and window as in the row before; the only addition is the archival livery.
    QTest::newRow("archival liveries allowed")
        << trainset(head + wagon(QStringLiteral("111a"), QStringLiteral("111a-x10"))) << 1 << withArchival() << TRules{}
        << QStringList{QStringLiteral("111a-x07"), QStringLiteral("111a-x10"), QStringLiteral("111a-x13"),
                       QStringLiteral("111a-xarch")};
    // With the window gone x06 and x14, just outside 2007 to 2013, come in, and so does xbez,
    // which has no revision date. The operator still counts, so y10 stays out, and so does the
    // archival livery.
    QTest::newRow("revision off: operator only")
        << trainset(head + wagon(QStringLiteral("111a"), QStringLiteral("111a-x10"))) << 1 << revisionOff() << TRules{}
        << QStringList{QStringLiteral("111a-x06"), QStringLiteral("111a-x07"), QStringLiteral("111a-x10"),
                       QStringLiteral("111a-x13"), QStringLiteral("111a-x14"), QStringLiteral("111a-xbez")};
    // The window is 2012 to 2016, so x13 and x14 fit while the car's own x10 does not. The own
    // livery gets no special place among the candidates, and the car changes in every run.
    QTest::newRow("around a chosen year: its own livery is outside")
        << trainset(head + wagon(QStringLiteral("111a"), QStringLiteral("111a-x10"))) << 1 << userYear(2014, 2) << TRules{}
        << QStringList{QStringLiteral("111a-x13"), QStringLiteral("111a-x14")};
    // A livery without operator lifts the date window as well: x06, x14 and the undated xbez
    // appear beside y10. Archival liveries are still held back by their own option.
    QTest::newRow("entry without operator: category and model alone")
        << trainset(head + wagon(QStringLiteral("111a"), QStringLiteral("111a-anon"))) << 1 << initial << TRules{}
        << QStringList{QStringLiteral("111a-anon"), QStringLiteral("111a-x06"), QStringLiteral("111a-x07"),
                       QStringLiteral("111a-x10"), QStringLiteral("111a-x13"), QStringLiteral("111a-x14"),
                       QStringLiteral("111a-xbez"), QStringLiteral("111a-y10")};
    // The undated livery can be drawn by other cars, as the row with the revision check off shows,
    // but a car that already wears it is left alone, even with that check off.
    QTest::newRow("empty revision never changed")
        << trainset(head + wagon(QStringLiteral("111a"), QStringLiteral("111a-xbez"))) << 1 << revisionOff() << TRules{}
        << QStringList{QStringLiteral("111a-xbez")};
    // The rule joins the liveries of both models, and these still pass the operator and revision
    // checks. The window follows the car's own revision: compared with the x10 car above, x07
    // drops out and x14 comes in.
    QTest::newRow("rule adds another model")
        << trainset(head + wagon(QStringLiteral("112a"), QStringLiteral("112a-x11"))) << 1 << initial
        << TRules{{QStringLiteral("111a"), QStringLiteral("112a")}}
        << QStringList{QStringLiteral("111a-x10"), QStringLiteral("111a-x13"), QStringLiteral("111a-x14"),
                       QStringLiteral("112a-x11"), QStringLiteral("112a-x12")};
    // The model 112a is found inside A_112A regardless of case, so this rule wins and brings in
    // 999x. If the second rule were applied too, liveries of 111a would appear in the result.
    QTest::newRow("first rule matching inside a longer name is the only one")
        << trainset(head + wagon(QStringLiteral("112a"), QStringLiteral("112a-x11"))) << 1 << initial
        << TRules{{QStringLiteral("A_112A"), QStringLiteral("999x")}, {QStringLiteral("111a"), QStringLiteral("112a")}}
        << QStringList{QStringLiteral("112a-x11"), QStringLiteral("112a-x12"), QStringLiteral("999x-01")};
    QTest::newRow("road vehicle without entry and no empty rule: kept")
        << trainset(node(QStringLiteral("road\\auto"), QStringLiteral("maluch"), QStringLiteral("auto"))) << 0 << initial
        << TRules{{QStringLiteral("111a"), QStringLiteral("112a")}} << QStringList{QStringLiteral("maluch")};
    // The name "empty" in a rule stands for road vehicles that have no catalogue entry. The
    // written livery maluch is not among the candidates, so such a vehicle is replaced in every
    // run.
    QTest::newRow("road vehicle without entry takes cars of the empty rule")
        << trainset(node(QStringLiteral("road\\auto"), QStringLiteral("maluch"), QStringLiteral("auto"))) << 0 << initial
        << TRules{{QStringLiteral("empty"), QStringLiteral("fiat126")}}
        << QStringList{QStringLiteral("fiat-czerwony"), QStringLiteral("fiat-zielony")};
    // The crew word decides here: an unknown vehicle with a driver is treated as a locomotive,
    // while the unknown ones below, with nobody aboard, are treated as cars.
    QTest::newRow("driver without entry guessed a diesel st44")
        << trainset(node(QStringLiteral("nieznane\\lok"), QStringLiteral("lok"), QStringLiteral("lok"), QStringLiteral("headdriver")))
        << 0 << initial << TRules{} << QStringList{QStringLiteral("st44-001"), QStringLiteral("st44-002")};
    QTest::newRow("car without entry guessed from the car in front")
        << trainset(head + wagon(QStringLiteral("b10"), QStringLiteral("b10-01"))
                    + node(QStringLiteral("nieznane\\wagon"), QStringLiteral("w"), QStringLiteral("w")))
        << 2 << initial << TRules{} << QStringList{QStringLiteral("b10-01"), QStringLiteral("b10-02")};
    // The car in front has a single livery, so the guess leads to no change and w stays. The car
    // behind is not tried as a second choice, or liveries of b10 would come up.
    QTest::newRow("car in front counts before the car behind")
        << trainset(wagon(QStringLiteral("bhp"), QStringLiteral("bhp-01"))
                    + node(QStringLiteral("nieznane\\wagon"), QStringLiteral("w"), QStringLiteral("w"))
                    + wagon(QStringLiteral("b10"), QStringLiteral("b10-01")))
        << 1 << initial << TRules{} << QStringList{QStringLiteral("w")};
    QTest::newRow("car without entry guessed from the car behind")
        << trainset(node(QStringLiteral("nieznane\\wagon"), QStringLiteral("w"), QStringLiteral("w"))
                    + wagon(QStringLiteral("b10"), QStringLiteral("b10-01")))
        << 0 << initial << TRules{} << QStringList{QStringLiteral("b10-01"), QStringLiteral("b10-02")};
    QTest::newRow("car without entry or neighbour guessed a 112A")
        << trainset(node(QStringLiteral("nieznane\\wagon"), QStringLiteral("w"), QStringLiteral("w"))) << 0 << initial
        << TRules{{QStringLiteral("112a"), QStringLiteral("A_112A")}}
        << QStringList{QStringLiteral("112a-x11"), QStringLiteral("112a-x12")};
}

void TestRandomizer::reachableLiveries()
{
    QFETCH(QString, entries);
    QFETCH(int, vehicle);
    QFETCH(TTexRandomizerOptions, options);
    QFETCH(TRules, rules);
    QFETCH(QStringList, expected);
    // A QSet has no defined order, while lists are compared element by element, so both sides are
    // sorted before the comparison.
    QStringList seen = outcomes(entries, options, rules, vehicle).values();
    seen.sort();
    expected.sort();
    QCOMPARE(seen, expected);
}

void TestRandomizer::ownAndOneOtherEqualChance()
{
    const QString entries = trainset(ev09(QStringLiteral("ev09-001")) + wagon(QStringLiteral("b10"), QStringLiteral("b10-01")));
    int changed = 0;
    // Of 400 fair draws 200 are expected to change, with a standard deviation of sqrt(400 * 0.25)
    // = 10. The bounds below lie five deviations away; with another number of runs they must be
    // worked out again.
    const int runs = 400;
    for (int seed = 1; seed <= runs; ++seed) {
        TRandom::instance().Seed(quint64(seed));
        std::unique_ptr<TScenario> scn = scenario(entries);
        // The empty braces stand for the default options and no rules, which leaves the car
        // exactly two candidates, b10-01 and b10-02.
        randomize(*scn, {}, {});
        // The comparison adds 1 for a run that drew the other livery and 0 for one that kept its
        // own.
        changed += scn->Trains.front()->Vehicles[1].ReplacableSkin == QLatin1String("b10-02");
    }
    // A fair coin stays within these bounds in all but about one of a million runs of 400.
    QVERIFY2(changed > 150 && changed < 250, qPrintable(QString::number(changed)));
}

void TestRandomizer::locomotiveNameRule_data()
{
    // The number of vehicles elsewhere in the scenario that already carry the name of one
    // candidate livery. One bearer still lets the livery be drawn, two rule it out.
    QTest::addColumn<int>("bearers");
    QTest::addColumn<QStringList>("expected");
    // The railcars keep their names: they are never changed themselves.
    QTest::newRow("one vehicle bears ev09-002") << 1
        << QStringList{QStringLiteral("ev09-001"), QStringLiteral("ev09-002"), QStringLiteral("ev09-003")};
    QTest::newRow("two vehicles bear ev09-002") << 2 << QStringList{QStringLiteral("ev09-001"), QStringLiteral("ev09-003")};
}

void TestRandomizer::locomotiveNameRule()
{
    QFETCH(int, bearers);
    QFETCH(QStringList, expected);
    QString railcars;
    // The name is written in capitals while the livery is ev09-002, so the rule has to compare
    // without regard to case.
    for (int i = 0; i < bearers; ++i)
        railcars += node(QStringLiteral("ezt\\sn84"), QStringLiteral("sn84-001"), QStringLiteral("sn84"),
                         QStringLiteral("headdriver"), QStringLiteral("EV09-002"));
    // The bearers stand in a second trainset, which shows that names are counted over the whole
    // scenario and not just in the locomotive's own train.
    const QString entries = trainset(ev09(QStringLiteral("ev09-001"))) + trainset(railcars, QStringLiteral("R"));
    // Revision off: all three liveries of the operator are candidates.
    QStringList seen = outcomes(entries, revisionOff(), {}, 0).values();
    seen.sort();
    QCOMPARE(seen, expected);
}

void TestRandomizer::twoPartDrawsThreePartAndBack()
{
    const TReadContext context = m_util->Context();
    // Searches the catalogue by livery name and hands out a pointer that the catalogue still owns.
    // An unknown name gives null, so the names used below must exist in the fixture.
    auto entry = [this](const QString &plik) -> TTexture * {
        for (const auto &t : m_data->Textures)
            if (t->Plik == plik)
                return t.get();
        return nullptr;
    };
    TTexRandomizer randomizer(context, *m_data);

    // ApplyTexture is called directly in this test, without a draw, so no seed is needed and each
    // layout is fully determined. The car behind the unit shows whether parts are inserted or
    // removed at the right place.
    std::unique_ptr<TScenario> scn =
        scenario(trainset(ed72(QStringLiteral("ed72-001")) + wagon(QStringLiteral("bhp"), QStringLiteral("bhp-01"))));
    TTrain &train = *scn->Trains.front();
    {
        // The operations object lives in a block of its own for a single change, so the checks
        // that follow read the train after it is gone.
        TTrainOperations operations(context, *m_data, &train);
        randomizer.ApplyTexture(operations, *scn, 0, entry(QStringLiteral("en57-001ra")), 0);
    }
    // The two parts take the first two liveries, the third is inserted behind them, the car stays.
    QCOMPARE(skins(train), QStringLiteral("en57-001ra en57-001s en57-001rb bhp-01"));
    // The driver written for the first ed72 part stays with the first vehicle, and the inserted
    // part gets nobody rather than a copy of the driver.
    QCOMPARE(train.Vehicles[0].CabOccupancy, coHeadDriver);
    QCOMPARE(train.Vehicles[2].CabOccupancy, coNobody);
    QCOMPARE(train.Vehicles[1].TypeChk, QStringLiteral("en57s"));
    // Compares pointers: the inserted part must refer to the catalogue entry itself, not merely
    // show the same livery name.
    QCOMPARE(train.Vehicles[2].Texture, entry(QStringLiteral("en57-001rb")));
    // The inserted part is coupled to both neighbours.
    QCOMPARE(train.Vehicles[1].Coupler, 7);
    // A vehicle's coupler describes the link to the one behind it. The second part holds 7 towards
    // the inserted one, and the inserted part holds 3 towards the ordinary car.
    QCOMPARE(train.Vehicles[2].Coupler, 3);

    {
        TTrainOperations operations(context, *m_data, &train);
        // Works on the train as the first change left it, now three parts long. The new livery has
        // two, so the vehicle at index 2 must be removed and not the car behind it.
        randomizer.ApplyTexture(operations, *scn, 0, entry(QStringLiteral("ed72-002ra")), 0);
    }
    // The leftover third part goes.
    QCOMPARE(skins(train), QStringLiteral("ed72-002ra ed72-002rb bhp-01"));
    QCOMPARE(train.Vehicles[1].Name, QStringLiteral("ed72-002rb"));

    // At the end of the trainset the missing parts are appended.
    std::unique_ptr<TScenario> single = scenario(trainset(ed72(QStringLiteral("ed72-001"))));
    // With no vehicle behind the unit the third part goes to index 2, which is the end of the list
    // rather than a place between two vehicles.
    TTrain &alone = *single->Trains.front();
    {
        TTrainOperations operations(context, *m_data, &alone);
        randomizer.ApplyTexture(operations, *single, 0, entry(QStringLiteral("en57-001ra")), 0);
    }
    QCOMPARE(skins(alone), QStringLiteral("en57-001ra en57-001s en57-001rb"));
}

void TestRandomizer::multiPartThroughRules()
{
    const QString entries = trainset(ed72(QStringLiteral("ed72-001")) + wagon(QStringLiteral("bhp"), QStringLiteral("bhp-01")));
    // The rule names only the models of the first parts; the other parts follow from the livery
    // drawn. Whole trainsets are recorded, so a mixture such as ed72-001ra with ed72-002rb would
    // show up as an extra layout.
    QSet<QString> seen = outcomes(entries, {}, {{QStringLiteral("ed72ra"), QStringLiteral("en57ra")}});
    // Multiple units are matched without operator or revision, so all three vehicles come up.
    QCOMPARE(seen, (QSet<QString>{QStringLiteral("ed72-001ra ed72-001rb bhp-01"), QStringLiteral("ed72-002ra ed72-002rb bhp-01"),
                                  QStringLiteral("en57-001ra en57-001s en57-001rb bhp-01")}));
    // Without the rule the unit keeps to its own model.
    seen = outcomes(entries, {}, {});
    // The en57 layout is gone, so it was the rule that allowed the change of model. Both ed72
    // units remain, since a unit can still draw among its own.
    QCOMPARE(seen, (QSet<QString>{QStringLiteral("ed72-001ra ed72-001rb bhp-01"), QStringLiteral("ed72-002ra ed72-002rb bhp-01")}));
}

void TestRandomizer::turnedUnitsStay()
{
    // A turned two-part car stands with its first part last. The car in front changes in about half
    // of the runs, and the turned unit stays whole and turned in all of them.
    const QString entries = trainset(ev09(QStringLiteral("ev09-001")) + wagon(QStringLiteral("b10"), QStringLiteral("b10-01"))
                                     + node(QStringLiteral("osobowe\\twin"), QStringLiteral("twin-01b"), QStringLiteral("twinb"),
                                            QStringLiteral("nobody"), QStringLiteral("t2"), QStringLiteral("-1"))
                                     + node(QStringLiteral("osobowe\\twin"), QStringLiteral("twin-01a"), QStringLiteral("twina"),
                                            QStringLiteral("nobody"), QStringLiteral("t1"), QStringLiteral("-1")));
    // Three liveries of the locomotive times two of the car give six layouts. If they are equally
    // likely, 60 runs miss a given one with a chance of (5/6)^60, about 2 in 100000.
    const QSet<QString> seen = outcomes(entries, revisionOff(), {}, -1, 60);
    QCOMPARE(seen, (QSet<QString>{QStringLiteral("ev09-001 b10-01 twin-01b twin-01a"),
                                  QStringLiteral("ev09-001 b10-02 twin-01b twin-01a"),
                                  QStringLiteral("ev09-002 b10-01 twin-01b twin-01a"),
                                  QStringLiteral("ev09-002 b10-02 twin-01b twin-01a"),
                                  QStringLiteral("ev09-003 b10-01 twin-01b twin-01a"),
                                  QStringLiteral("ev09-003 b10-02 twin-01b twin-01a")}));
    // The set above holds liveries only, so one more run is made to look at the vehicles
    // themselves. The distance of -1 marks both parts as turned and must survive the run.
    TRandom::instance().Seed(5);
    std::unique_ptr<TScenario> scn = scenario(entries);
    randomize(*scn, revisionOff(), {});
    QCOMPARE(scn->Trains.front()->Vehicles[2].Dist, -1.0);
    QCOMPARE(scn->Trains.front()->Vehicles[3].Dist, -1.0);
}

void TestRandomizer::vehicleKeepsTheMatchedModel()
{
    // A car of the second model of a livery with two models. Whatever model the catalogue browser
    // shows, the drawn livery keeps the model the candidates were matched on.
    std::unique_ptr<TScenario> scn = scenario(trainset(node(QStringLiteral("osobowe\\bdmnu"), QStringLiteral("bdmnu-01"),
                                                            QStringLiteral("bdmnu2"))));
    // Models are counted from 0, so 1 is the second model, bdmnu2. Checking it first makes sure
    // that the written vehicle was matched as intended.
    QCOMPARE(scn->Trains.front()->Vehicles[0].ModelID, 1);
    TEditorInputs inputs;
    // The browser is deliberately set to the first model, the one the vehicle does not have. If
    // the drawn livery took its model from here, ModelID would become 0.
    inputs.ModelName = QStringLiteral("bdmnu");
    QSet<QString> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        TRandom::instance().Seed(quint64(seed));
        std::unique_ptr<TScenario> copy = scenario(trainset(node(QStringLiteral("osobowe\\bdmnu"), QStringLiteral("bdmnu-01"),
                                                                 QStringLiteral("bdmnu2"))));
        TTexRandomizer randomizer(m_util->Context(), *m_data);
        // The randomize helper has no parameter for these inputs, so RandomTex is called directly.
        // The callback accepts without setting options, which leaves them unset.
        randomizer.RandomTex(*copy, [](TTexRandomizer &) { return true; }, inputs);
        const TVehicle &v = copy->Trains.front()->Vehicles[0];
        QCOMPARE(v.ModelID, 1);
        QCOMPARE(v.TypeChk, QStringLiteral("bdmnu2"));
        QCOMPARE(v.Dir, QStringLiteral("osobowe\\bdmnu"));
        // Only a vehicle that changed its livery is checked for its new name, which follows the
        // livery.
        if (v.ReplacableSkin != QLatin1String("bdmnu-01"))
            QCOMPARE(v.Name, QStringLiteral("bdmnu-02"));
        seen << v.ReplacableSkin;
    }
    // Both liveries must have come up; otherwise the checks in the loop might have looked only at
    // vehicles that were never changed.
    QCOMPARE(seen, (QSet<QString>{QStringLiteral("bdmnu-01"), QStringLiteral("bdmnu-02")}));
}

void TestRandomizer::couplingsOfHeadsRedone()
{
    // Couplers 0 as written; after the run the driven head and the units' parts are coupled anew,
    // the cars keep theirs.
    const QString entries = trainset(node(QStringLiteral("lokomotywy\\ev09"), QStringLiteral("ev09-001"), QStringLiteral("ev09"),
                                          QStringLiteral("headdriver"), QStringLiteral("l"), QStringLiteral("0"), 0)
                                     + node(QStringLiteral("osobowe\\bhp"), QStringLiteral("bhp-01"), QStringLiteral("bhp"),
                                            QStringLiteral("nobody"), QStringLiteral("w"), QStringLiteral("0"), 0)
                                     + node(QStringLiteral("osobowe\\bhp"), QStringLiteral("bhp-01"), QStringLiteral("bhp"),
                                            QStringLiteral("nobody"), QStringLiteral("w2"), QStringLiteral("0"), 0))
                           + trainset(node(QStringLiteral("ezt\\ed59"), QStringLiteral("ed59-001"), QStringLiteral("ed59"),
                                           QStringLiteral("passenger"), QStringLiteral("e1"), QStringLiteral("0"), 0)
                                      + node(QStringLiteral("ezt\\ed59"), QStringLiteral("ed59-002"), QStringLiteral("ed59"),
                                             QStringLiteral("passenger"), QStringLiteral("e2"), QStringLiteral("0"), 0));
    // The couplers are written as 0 because the default of 3 equals the expected result for the
    // locomotive and would hide whether anything was done.
    std::unique_ptr<TScenario> scn = scenario(entries);
    randomize(*scn, {}, {});
    const TVehicles &first = scn->Trains[0]->Vehicles;
    QCOMPARE(first[0].Coupler, 3);
    QCOMPARE(first[1].Coupler, 0);
    // The units carry passengers and no driver, so this coupling is redone because they are parts
    // of a multiple unit, not because of a driven head.
    QCOMPARE(scn->Trains[1]->Vehicles[0].Coupler, 7);
}

void TestRandomizer::declinedOptionsChangeNothing()
{
    std::unique_ptr<TScenario> scn = scenario(trainset(wagon(QStringLiteral("b10"), QStringLiteral("b10-01"), QStringLiteral("nobody"))));
    TTexRandomizer randomizer(m_util->Context(), *m_data);
    // Values that differ from the unset state of -1, so that the callback can tell whether
    // RandomTex really resets them.
    randomizer.RevisionTolerance = 5;
    randomizer.RevYear = 2000;
    int asked = 0;
    QList<int> seenOptions;
    for (int seed = 1; seed <= 20; ++seed) {
        TRandom::instance().Seed(quint64(seed));
        const bool ran = randomizer.RandomTex(*scn, [&](TTexRandomizer &r) {
            ++asked;
            // Two values are noted for each of the 20 calls, which makes the 40 entries compared
            // below. Noting them before declining shows the state in which the callback finds the
            // options.
            seenOptions << r.RevisionTolerance << r.RevYear;
            return false;
        });
        QVERIFY(!ran);
    }
    QCOMPARE(asked, 20);
    // The options start unset, whatever the randomizer held before.
    QCOMPARE(seenOptions, QList<int>(40, -1));
    QCOMPARE(skins(*scn->Trains.front()), QStringLiteral("b10-01"));
}

void TestRandomizer::optionsAsTheWindowGivesThem_data()
{
    QTest::addColumn<TTexRandomizerOptions>("options");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("withoutArchival");
    // A year of -1 means that none was chosen, and the window then follows each vehicle's own
    // revision.
    QTest::newRow("initial state") << TTexRandomizerOptions{} << 3 << -1 << true;
    QTest::newRow("chosen year") << userYear(1999, 8) << 8 << 1999 << true;
    // Starts from a chosen year and tolerance so that both have something to lose: with the
    // revision check off they arrive as -1 and -1. The archival option is passed on regardless.
    TTexRandomizerOptions off = userYear(1999, 8);
    off.RevDiff = false;
    off.WithoutArchival = false;
    QTest::newRow("revision off: the year is ignored") << off << -1 << -1 << false;
}

void TestRandomizer::optionsAsTheWindowGivesThem()
{
    QFETCH(TTexRandomizerOptions, options);
    QFETCH(int, tolerance);
    QFETCH(int, year);
    QFETCH(bool, withoutArchival);
    TTexRandomizer randomizer(m_util->Context(), *m_data);
    std::unique_ptr<TScenario> scn = scenario(trainset(wagon(QStringLiteral("bhp"), QStringLiteral("bhp-01"))));
    randomizer.RandomTex(*scn, [&](TTexRandomizer &r) {
        r.SetOptions(options);
        return true;
    });
    QCOMPARE(randomizer.RevisionTolerance, tolerance);
    QCOMPARE(randomizer.RevYear, year);
    QCOMPARE(randomizer.WithoutArchival, withoutArchival);
}

void TestRandomizer::sameSeedSameResult()
{
    // Three cars with eight candidates each give 512 combinations, so two seeds are unlikely to
    // agree by accident.
    const QString entries = trainset(ev09(QStringLiteral("ev09-001")) + wagon(QStringLiteral("111a"), QStringLiteral("111a-anon"))
                                     + wagon(QStringLiteral("111a"), QStringLiteral("111a-anon"))
                                     + wagon(QStringLiteral("111a"), QStringLiteral("111a-anon")));
    QStringList results;
    for (int round = 0; round < 2; ++round) {
        for (quint64 seed : {11u, 12u}) {
            TRandom::instance().Seed(seed);
            std::unique_ptr<TScenario> scn = scenario(entries);
            randomize(*scn, {}, {});
            results << skins(*scn->Trains.front());
        }
    }
    // The results lie in the order seed 11, seed 12, seed 11, seed 12, so entries two apart share
    // a seed. The last check shows that the seed matters at all; equal results everywhere would
    // satisfy the first two.
    QCOMPARE(results[2], results[0]);
    QCOMPARE(results[3], results[1]);
    QVERIFY(results[0] != results[1]);
}

void TestRandomizer::rulesReadFromTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Opening a file for writing does not create its folder, so the folder has to be made first.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("peronik")));
    QFile file(dir.filePath(QStringLiteral("peronik/reguly.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The third line holds five fields: 112a, a quoted one whose doubled quote stands for a single
    // quote, an empty one, 111a and an empty one at the end. The empty fields are dropped, leaving
    // three names. The line break after 999x does not add another empty rule.
    file.write("# 111a,112a\r\n\r\n\"112a\",\"A 1\"\"x\",,111a,\r\n999x\r\n");
    // Closing writes out the buffered text, which must be on disk before the randomizer below
    // reads it.
    file.close();
    TUtil util(dir.path());
    // The rules are read in the constructor, relative to the folder of the given context. The
    // catalogue still comes from the fixture, as it plays no part in reading rules.
    TTexRandomizer randomizer(util.Context(), *m_data);
    QList<QStringList> rules;
    for (const TTexStock &rule : randomizer.TexStock)
        rules << rule.Stock;
    // The comment is no rule, the empty line a rule without names, quoted names lose their quotes.
    QCOMPARE(rules, (QList<QStringList>{{},
                                        {QStringLiteral("112a"), QStringLiteral("A 1\"x"), QStringLiteral("111a")},
                                        {QStringLiteral("999x")}}));

    // A missing file is no fault: no rules, nothing logged.
    QVERIFY(QFile::remove(file.fileName()));
    // Taken after the first randomizer was built, so the comparison covers the missing file alone.
    const int before = util.LogCount();
    QVERIFY(TTexRandomizer(util.Context(), *m_data).TexStock.empty());
    QCOMPARE(util.LogCount(), before);
}

void TestRandomizer::unreadableRulesLogged()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder where the file should be cannot be read as one.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("peronik/reguly.txt")));
    TUtil util(dir.path());
    const int before = util.LogCount();
    TTexRandomizer randomizer(util.Context(), *m_data);
    QVERIFY(randomizer.TexStock.empty());
    // Exactly one entry is added. Unlike a missing file, one that exists but cannot be read is
    // reported, and in both cases the list of rules stays empty.
    QCOMPARE(util.LogCount(), before + 1);
    // Only the beginning is compared, because the details that follow depend on the system.
    QVERIFY2(util.Log().last().startsWith(QStringLiteral("Błąd wczytywania reguł (peronik\\reguly.txt). Szczegóły błędu: ")),
             qPrintable(util.Log().last()));
}

void TestRandomizer::revisionYear_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("year");
    // The rows fit a year read from up to four characters at index 6. "15.06.2010" has 2010 there,
    // "2018-04-12" has "4-12", which is no number, and "1.1.20" ends before it. In "15.6.2010"
    // only "010" is left, which gives 10.
    QTest::newRow("dd.mm.yyyy") << QStringLiteral("15.06.2010") << true << 2010;
    QTest::newRow("longer text") << QStringLiteral("01.01.1999 r.") << true << 1999;
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("year first") << QStringLiteral("2018-04-12") << false << 0;
    QTest::newRow("too short") << QStringLiteral("1.1.20") << false << 0;
    QTest::newRow("one-digit month: what stands there counts") << QStringLiteral("15.6.2010") << true << 10;
}

void TestRandomizer::revisionYear()
{
    QFETCH(QString, revision);
    QFETCH(bool, ok);
    QFETCH(int, year);
    int found = 0;
    // The year is compared only after a success; the 0 in the failing rows is a filler and
    // promises nothing about the output value.
    QCOMPARE(TTexRandomizer::RevisionYear(revision, found), ok);
    if (ok)
        QCOMPARE(found, year);
}

// Supplies main with a core application and no GUI, so the test runs without a display. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestRandomizer)
#include "tst_randomizer.moc"
