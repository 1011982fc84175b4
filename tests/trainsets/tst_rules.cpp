/*
 * Table-driven checks of the trainset rules: coupling flags, multi-part units, crew, mass, loads,
 * captions and brake codes. A test that needs a catalogue fills a local TData through Catalogue,
 * writes a trainset as a string of tokens, lets the rule under test read or change the resulting
 * vehicles, and compares the outcome with a table row or a fixed value. The vehicles hold raw
 * pointers to entries, and the entries to physics records, that the TData owns, so the TData has
 * to outlive them. Nothing is shared between tests through these objects, because they are built
 * anew for each run. The random generator is the exception: it is one instance, seeded just before
 * use.
 */
#include "core/TRandom.h"
#include "LogicAccess.h"
#include "core/TUtil.h"
#include "trainsets/TrainRules.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTest>

#include <climits>

namespace {

// Appends a physics record owned by data and returns a plain pointer to it. The record lives
// behind a unique_ptr, so the pointer stays valid when later additions make the container grow.
// The optional arguments default to no control types, no accepted loads and a limit of 0.
TPhysics *addPhysics(TData &data, const QString &name, double mass, double length, int flagA, int flagB,
                     const QString &controlA = {}, const QString &controlB = {}, const QString &loads = {},
                     int maxLoad = 0)
{
    auto p = std::make_unique<TPhysics>();
    p->Name = name;
    p->Mass = mass;
    p->Length = length;
    p->AllowedFlagA = flagA;
    p->AllowedFlagB = flagB;
    p->ControlTypeA = controlA;
    p->ControlTypeB = controlB;
    p->LoadAccepted = loads;
    p->MaxLoad = maxLoad;
    data.Physics.push_back(std::move(p));
    return data.Physics.back().get();
}

// Appends a catalogue entry with a single model. A null fiz is allowed and produces an entry whose
// vehicles have no physics.
TTexture *addEntry(TData &data, TTyp typ, const QString &model, const QString &mini, TPhysics *fiz)
{
    auto t = std::make_unique<TTexture>();
    // The ID is the index the entry is about to get, so it has to be read before the push_back
    // below. chain() stores these IDs as links.
    t->ID = int(data.Textures.size());
    t->Typ = typ;
    t->Models.push_back(TModel{model, mini, QString(), fiz});
    data.Textures.push_back(std::move(t));
    return data.Textures.back().get();
}

// Links two neighbouring parts of a unit in both directions. Links are IDs rather than pointers,
// so both entries must already have been added. The outward links of the end parts are left at
// their defaults, which is how a unit ends.
void chain(TTexture *first, TTexture *second)
{
    first->NextTexID = second->ID;
    second->PrevTexID = first->ID;
}

// A small catalogue. Trainsets are written as tokens, one per vehicle, with marks after the token:
// ' turned (Dist -1), ~ other negative offset (Dist -2), * head driver, ^ rear driver,
// + passenger; without a crew mark nobody sits in the cab.
//   L  locomotive LOK-001 (model EV07-424, mini EV07)
//   C1 car W1 (model 414W, mini CAR1), accepts "Wegiel,Piasek"
//   c1 car W1b of another livery whose mini differs from C1's only in case
//   C2 car W2 (model 424Z, mini CAR2), accepts a quoted item among others
//   2a 2b two-part rail bus, 3a 3b 3c three-part electric unit
//   N  car without physics, P vehicle matched to the placeholder, 0 vehicle without any entry
class Catalogue
{
public:
    // Physics records are created first because the entries take pointers to them. The catalogue
    // keeps pointers into data and owns neither entries nor physics.
    explicit Catalogue(TData &data)
    {
        // The two ends allow different flags, 15 at A and 7 at B, so a test can tell which end a
        // rule has read.
        locoFiz = addPhysics(data, QStringLiteral("EV07-424"), 80000, 16, 15, 7, QStringLiteral("E"),
                             QStringLiteral("E"));
        car1Fiz = addPhysics(data, QStringLiteral("414W"), 20000, 14, 3, 3, {}, {},
                             QStringLiteral("Wegiel,Piasek"), 60);
        // The list mixes separators on purpose: a quoted item containing a space, a bare space, a
        // doubled comma, and a comma followed by a space. It has to be read as exactly three
        // items, which randomLoadsAreSeededAndAccepted() checks.
        car2Fiz = addPhysics(data, QStringLiteral("424Z"), 22000, 24.5, 19, 19, {}, {},
                             QStringLiteral("\"Drewno okragle\" Kontener,, Zwir"), 40);
        // The inner ends of the rail bus, B of the first part and A of the second, allow 135 (128
        // + 4 + 2 + 1) and share the control type SN. The outer ends allow 3. Coupled in order,
        // the parts therefore get 135 between them and 3 towards other vehicles.
        TPhysics *snA = addPhysics(data, QStringLiteral("SN-a"), 30000, 20, 3, 135, {}, QStringLiteral("SN"),
                                   QStringLiteral("Pasazerowie"), 100);
        TPhysics *snB = addPhysics(data, QStringLiteral("SN-b"), 30000, 20, 135, 3, QStringLiteral("SN"), {},
                                   QStringLiteral("Pasazerowie"), 100);
        TPhysics *ed = addPhysics(data, QStringLiteral("ED72"), 50000, 22, 135, 135, QStringLiteral("ED"),
                                  QStringLiteral("ED"));

        add(QStringLiteral("L"), QStringLiteral("LOK-001"),
            addEntry(data, tyELEKTROWOZ, QStringLiteral("EV07-424"), QStringLiteral("EV07"), locoFiz));
        add(QStringLiteral("C1"), QStringLiteral("W1"),
            addEntry(data, tyA, QStringLiteral("414W"), QStringLiteral("CAR1"), car1Fiz));
        // Shares model and physics with C1. The mini differs in letter case alone, which lets the
        // caption test prove that runs are grouped without regard to case.
        add(QStringLiteral("c1"), QStringLiteral("W1b"),
            addEntry(data, tyA, QStringLiteral("414W"), QStringLiteral("car1"), car1Fiz));
        add(QStringLiteral("C2"), QStringLiteral("W2"),
            addEntry(data, tyE, QStringLiteral("424Z"), QStringLiteral("CAR2"), car2Fiz));
        // Both parts are kept in locals because chain() needs the two finished entries before they
        // are registered under their tokens.
        TTexture *a2 = addEntry(data, tySZYNOBUS, QStringLiteral("SN-a"), QStringLiteral("SNa"), snA);
        TTexture *b2 = addEntry(data, tySZYNOBUS, QStringLiteral("SN-b"), QStringLiteral("SNb"), snB);
        chain(a2, b2);
        add(QStringLiteral("2a"), QStringLiteral("SN-1a"), a2);
        add(QStringLiteral("2b"), QStringLiteral("SN-1b"), b2);
        // The three parts share one model and one physics record and differ in their minis, so
        // what tells them apart as parts is the chain of IDs and not the model name.
        TTexture *a3 = addEntry(data, tyEZT, QStringLiteral("ED72"), QStringLiteral("ED72a"), ed);
        TTexture *b3 = addEntry(data, tyEZT, QStringLiteral("ED72"), QStringLiteral("ED72b"), ed);
        TTexture *c3 = addEntry(data, tyEZT, QStringLiteral("ED72"), QStringLiteral("ED72c"), ed);
        chain(a3, b3);
        chain(b3, c3);
        add(QStringLiteral("3a"), QStringLiteral("ED-1a"), a3);
        add(QStringLiteral("3b"), QStringLiteral("ED-1b"), b3);
        add(QStringLiteral("3c"), QStringLiteral("ED-1c"), c3);
        add(QStringLiteral("N"), QStringLiteral("OLD-1"),
            addEntry(data, tyG, QStringLiteral("OLD"), QStringLiteral("old"), nullptr));
        // Uses the placeholder that data already has instead of adding an entry, so every P
        // vehicle points to the same entry.
        add(QStringLiteral("P"), QStringLiteral("ghost"), data.Placeholder());
        add(QStringLiteral("0"), QStringLiteral("nothing"), nullptr);
        // "Zwir" and "Drewno okragle" are accepted by C2 but left out here, so the summary test
        // can exercise the default weight of 1000 per piece for kinds without a listed weight.
        data.Loads = {{QStringLiteral("Wegiel"), 1500}, {QStringLiteral("Piasek"), 1300},
                      {QStringLiteral("Kontener"), 2000}};
    }

    // Builds one vehicle from a token. The argument is taken by value because the marks are cut
    // off its end until the bare token remains for the lookup.
    TVehicle vehicle(QString token) const
    {
        TVehicle v;
        // Set explicitly so that a crew member appears only through a mark in the token.
        v.CabOccupancy = coNobody;
        // A negative value means the vehicle has no limit of its own. Zero would not do, since
        // loadLimit() treats 0 as an own limit that wins over the physics.
        v.MaxLoad = -1;
        // Marks are read from right to left and may be combined: "2a'*" first sets the head
        // driver, then Dist -1, and leaves "2a". If two marks set the same field, the one nearer
        // the token wins because it is read last.
        while (!token.isEmpty() && QStringLiteral("'~*^+").contains(token.back())) {
            switch (token.back().toLatin1()) {
            case '\'': v.Dist = -1; break;
            case '~': v.Dist = -2; break;
            case '*': v.CabOccupancy = coHeadDriver; break;
            case '^': v.CabOccupancy = coRearDriver; break;
            case '+': v.CabOccupancy = coPassenger; break;
            }
            token.chop(1);
        }
        // An iterator is used instead of value() because the token 0 is registered with a null
        // entry, and a null result would not tell it from a mistyped token. A mistyped token ends
        // the run through qFatal.
        const auto it = m_entries.constFind(token);
        if (it == m_entries.constEnd())
            qFatal("unknown token %s", qPrintable(token));
        v.Name = it->first;
        v.Texture = it->second;
        // Entries with an ID above 0 give their model name. The placeholder and a missing entry
        // fall back to the vehicle's own name, which is why the caption test expects "ghost" for
        // P.
        v.TypeChk = it->second && it->second->ID > 0 ? it->second->Models[0].Model : it->first;
        return v;
    }

    // Empty parts are skipped, so an empty layout gives a trainset without vehicles and extra
    // spaces do no harm.
    TVehicles train(const QString &layout) const
    {
        TVehicles vehicles;
        for (const QString &token : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            vehicles.push_back(vehicle(token));
        return vehicles;
    }

    // Order and orientation of a trainset, in the tokens it was written with.
    QString describe(const TVehicles &vehicles) const
    {
        // Tokens are found again by vehicle name, so this works only while the names given by
        // vehicle() are unchanged. Crew marks are not written back, and a positive Dist looks the
        // same as 0.
        QStringList tokens;
        for (const TVehicle &v : vehicles)
            tokens << m_tokens.value(v.Name)
                          + (v.Dist == -1 ? QStringLiteral("'") : v.Dist < 0 ? QStringLiteral("~") : QString());
        return tokens.join(QLatin1Char(' '));
    }

    // Exposed so that tests can alter the physics. An entry refers to the same record, so a change
    // also reaches vehicles that were created earlier.
    TPhysics *locoFiz = nullptr;
    TPhysics *car1Fiz = nullptr;
    TPhysics *car2Fiz = nullptr;

private:
    // Fills both lookups together. Names must be unique across tokens, otherwise describe() would
    // report the token registered last. The entry may be null.
    void add(const QString &token, const QString &name, TTexture *entry)
    {
        m_entries.insert(token, {name, entry});
        m_tokens.insert(name, token);
    }

    // Token to vehicle name and catalogue entry, used when a layout is read.
    QHash<QString, std::pair<QString, TTexture *>> m_entries;
    // The opposite direction, vehicle name to token, used when a layout is written.
    QHash<QString, QString> m_tokens;
};

// Returns one item per vehicle, keeping empty types, so positions in the result match positions in
// the trainset.
QStringList loadTypes(const TVehicles &vehicles)
{
    QStringList result;
    for (const TVehicle &v : vehicles)
        result << v.LoadType;
    return result;
}

QList<int> loadCounts(const TVehicles &vehicles)
{
    QList<int> result;
    for (const TVehicle &v : vehicles)
        result << v.Loadquantity;
    return result;
}

// A vehicle of an entry of its own, with physics made for the case (or none).
TVehicle couplingVehicle(TData &data, bool withPhysics, int allowed, const QString &control)
{
    // Both ends get the same flags and control type, so the orientation of the vehicle cannot
    // affect a coupling test. Without physics the vehicle still has a proper entry, but its model
    // carries a null pointer.
    TPhysics *fiz = withPhysics ? addPhysics(data, QStringLiteral("X"), 1000, 10, allowed, allowed, control, control)
                                : nullptr;
    TVehicle v;
    v.Texture = addEntry(data, tyA, QStringLiteral("X"), QStringLiteral("X"), fiz);
    return v;
}

} // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data is called before the test
// of the same name and supplies its rows; the test then runs once per row and reads the columns
// with QFETCH. Column names and types must match between the two.
class TestRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void flagSet_data();
    void flagSet();
    void commonFlags_data();
    void commonFlags();
    void endsFollowOrientation_data();
    void endsFollowOrientation();
    void unreadablePhysicsLogsAndGivesNeutralValue();
    void autoCoupler_data();
    void autoCoupler();
    void autoCouplerOutsideListDoesNothing();
    void couplerChangeAllowed_data();
    void couplerChangeAllowed();
    void unitIndexes_data();
    void unitIndexes();
    void turnUnit_data();
    void turnUnit();
    void turnUnitTwiceRestoresOrderAndCouplings();
    void canDropAt_data();
    void canDropAt();
    void defaultCabOccupancy_data();
    void defaultCabOccupancy();
    void isDrivable_data();
    void isDrivable();
    void countsInMass_data();
    void countsInMass();
    void summaryOfDrivenLocomotiveAlone();
    void summaryAddsLoadsAndLogsUnsupportedOnes();
    void summaryOfNoTrainsetIsZero();
    void acceptsLoad_data();
    void acceptsLoad();
    void loadLimit_data();
    void loadLimit();
    void setMaxLoads();
    void copyLoadForward();
    void randomLoadsAreSeededAndAccepted();
    void trainCaption_data();
    void trainCaption();
    void brakeCodes_data();
    void brakeCodes();
    void brakeItemsOfOtherCodes_data();
    void brakeItemsOfOtherCodes();
};

// Values above 255 saturate to all eight flags and negative ones give none. Plain masking would
// fail here: 256 & 255 is 0 and -1 & 255 is 255, the opposite of what the rows expect.
void TestRules::flagSet_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("mechanical and control") << 5 << 5;
    QTest::newRow("locked and mechanical") << 129 << 129;
    QTest::newRow("all eight") << 255 << 255;
    QTest::newRow("256 gives all") << 256 << 255;
    QTest::newRow("300 gives all") << 300 << 255;
    QTest::newRow("largest integer gives all") << INT_MAX << 255;
    QTest::newRow("negative gives none") << -1 << 0;
    QTest::newRow("smallest integer gives none") << INT_MIN << 0;
}

void TestRules::flagSet()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(FlagSet(value), expected);
}

// Each side is reduced to a flag set before the two are intersected. 7 (4 + 2 + 1) and 13 (8 + 4 +
// 1) share 4 + 1 = 5.
void TestRules::commonFlags_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("7 and 13") << 7 << 13 << 5;
    QTest::newRow("nothing shared") << 3 << 12 << 0;
    // Separates saturation from masking: 300 becomes 255, and 255 & 98 is 98. Masking would turn
    // 300 into 44 and leave just 32.
    QTest::newRow("300 allows every flag of the other") << 300 << 98 << 98;
    QTest::newRow("300 with 300") << 300 << 300 << 255;
    QTest::newRow("negative allows none") << -5 << 255 << 0;
    QTest::newRow("above 255 on one side") << 259 << 3 << 3;
}

void TestRules::commonFlags()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    // Both argument orders are compared because the result must not depend on which vehicle is
    // named first.
    QCOMPARE(CommonFlags(a, b), expected);
    QCOMPARE(CommonFlags(b, a), expected);
}

// Front and rear are positions in the running direction, A and B are the ends of the vehicle
// itself. The sign of Dist maps one to the other: zero or positive puts A in front, negative puts
// B there.
void TestRules::endsFollowOrientation_data()
{
    QTest::addColumn<double>("dist");
    QTest::addColumn<bool>("front");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("control");
    // The locomotive allows 15 ("A") at end A and 7 ("B") at end B.
    QTest::newRow("forward, front is A") << 0.0 << true << 15 << "A";
    QTest::newRow("forward, rear is B") << 0.0 << false << 7 << "B";
    QTest::newRow("positive offset faces forward") << 12.5 << true << 15 << "A";
    QTest::newRow("turned, front is B") << -1.0 << true << 7 << "B";
    QTest::newRow("turned, rear is A") << -1.0 << false << 15 << "A";
    // For the ends of a vehicle the sign alone decides. Units are stricter and take just -1 as
    // turned, see unitIndexes_data().
    QTest::newRow("any negative offset is turned") << -2.0 << true << 7 << "B";
}

void TestRules::endsFollowOrientation()
{
    QFETCH(double, dist);
    QFETCH(bool, front);
    QFETCH(int, flags);
    QFETCH(QString, control);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    // The catalogue gives both ends the same control type, which would hide a swap. Distinct
    // values make the row's expected end visible.
    cat.locoFiz->ControlTypeA = QStringLiteral("A");
    cat.locoFiz->ControlTypeB = QStringLiteral("B");
    TVehicle v = cat.vehicle(QStringLiteral("L"));
    v.Dist = dist;
    QCOMPARE(AllowedFlagOf(Ctx(), v, front), flags);
    QCOMPARE(ControlTypeOf(Ctx(), v, front), control);

    // This vehicle has an entry but no physics. Both ends then allow 3 and have an empty control
    // type, whatever the orientation.
    TVehicle bare = cat.vehicle(QStringLiteral("N"));
    bare.Dist = dist;
    QCOMPARE(AllowedFlagOf(Ctx(), bare, front), 3);
    QCOMPARE(ControlTypeOf(Ctx(), bare, front), QString());
}

// Covers physics that cannot be reached, as opposed to physics that is absent: here the flags are
// 0 instead of 3, and every failed read adds a log line.
void TestRules::unreadablePhysicsLogsAndGivesNeutralValue()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TVehicles vehicles = cat.train(QStringLiteral("L C1"));
    vehicles[0].ModelID = 3; // the entry has one model only
    // An unlikely starting value, so that the 0 expected below proves AutoCoupler wrote the field.
    vehicles[0].Coupler = 77;
    // The log may already hold lines, so the test remembers its length and looks at the additions
    // alone.
    const int before = util.LogCount();

    QCOMPARE(AllowedFlagOf(Ctx(), vehicles[0], true), 0);
    QCOMPARE(ControlTypeOf(Ctx(), vehicles[0], false), QString());
    AutoCoupler(Ctx(), vehicles, 0);
    QCOMPARE(vehicles[0].Coupler, 0);

    const QStringList added = util.Log().mid(before);
    // The two direct reads log one line each and AutoCoupler adds two more. The size is compared
    // before indexing because a failed QCOMPARE leaves the method.
    QCOMPARE(added.size(), 4);
    QCOMPARE(added[0], QStringLiteral("Błąd sprawdzania wartości AllowedFlag. Należy sprawdzić plik .fiz dla EV07-424"));
    QCOMPARE(added[1], QStringLiteral("Błąd sprawdzania wartości ControlType. Należy sprawdzić plik .fiz dla EV07-424"));
}

// The coupling is the set of flags common to the facing ends. The control flag, 4, survives only
// when both control types are equal, compared with letter case. A side without physics counts as
// allowing 3.
void TestRules::autoCoupler_data()
{
    QTest::addColumn<bool>("rearPhysics");
    QTest::addColumn<int>("rearAllowed");
    QTest::addColumn<QString>("rearControl");
    QTest::addColumn<bool>("frontPhysics");
    QTest::addColumn<int>("frontAllowed");
    QTest::addColumn<QString>("frontControl");
    QTest::addColumn<int>("expected");
    QTest::newRow("no physics on either") << false << 0 << "" << false << 0 << "" << 3;
    // The missing side counts as 3, and 3 & 17 leaves 1.
    QTest::newRow("no physics on one side") << false << 0 << "" << true << 17 << "" << 1;
    QTest::newRow("7 and 13 give 5") << true << 7 << "E" << true << 13 << "E" << 5;
    QTest::newRow("same control types keep control") << true << 7 << "E" << true << 7 << "E" << 7;
    // 7 & 7 is 7; the types E and S differ, so 4 is removed and 3 remains.
    QTest::newRow("different control types drop control") << true << 7 << "E" << true << 7 << "S" << 3;
    QTest::newRow("control types differing in case") << true << 7 << "ezt" << true << 7 << "EZT" << 3;
    // 11 is 8 + 2 + 1 and contains no control flag, so differing control types change nothing.
    QTest::newRow("different control types, no control flag") << true << 11 << "E" << true << 11 << "S" << 11;
    QTest::newRow("300 allows every flag") << true << 300 << "" << true << 300 << "" << 255;
    QTest::newRow("negative allows none") << true << -1 << "" << true << 255 << "" << 0;
}

void TestRules::autoCoupler()
{
    QFETCH(bool, rearPhysics);
    QFETCH(int, rearAllowed);
    QFETCH(QString, rearControl);
    QFETCH(bool, frontPhysics);
    QFETCH(int, frontAllowed);
    QFETCH(QString, frontControl);
    QFETCH(int, expected);
    TUtil util(QDir::tempPath());
    TData data;
    // The rear end of vehicle 0 faces the front end of vehicle 1. The coupling between them is
    // stored on the vehicle in front, index 0.
    TVehicles vehicles{couplingVehicle(data, rearPhysics, rearAllowed, rearControl),
                       couplingVehicle(data, frontPhysics, frontAllowed, frontControl)};
    // A marker that must survive: coupling index 0 may not touch the following vehicle.
    vehicles[1].Coupler = 42;
    AutoCoupler(Ctx(), vehicles, 0);
    QCOMPARE(vehicles[0].Coupler, expected);
    QCOMPARE(vehicles[1].Coupler, 42);
}

void TestRules::autoCouplerOutsideListDoesNothing()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TVehicles vehicles = cat.train(QStringLiteral("L C1"));
    vehicles[0].Coupler = 11;
    vehicles[1].Coupler = 22;
    // With two vehicles, index 1 is the last one and has no follower to couple with. It is treated
    // like an index outside the list: the old value stays and is not reset to 0.
    for (int i : {-1, 1, 2, 100})
        AutoCoupler(Ctx(), vehicles, i);
    QCOMPARE(vehicles[0].Coupler, 11);
    QCOMPARE(vehicles[1].Coupler, 22);
    TVehicles empty;
    AutoCoupler(Ctx(), empty, 0);
    QVERIFY(empty.empty());
}

// The rule looks at the flag in which the old and new values differ and requires it at both facing
// ends. From 1 to 9 the difference is 8, which both 11 and 9 contain. Whenever the control flag is
// involved, the control types must match as well.
void TestRules::couplerChangeAllowed_data()
{
    QTest::addColumn<int>("rearAllowed");
    QTest::addColumn<QString>("rearControl");
    QTest::addColumn<bool>("last");
    QTest::addColumn<int>("frontAllowed");
    QTest::addColumn<QString>("frontControl");
    QTest::addColumn<int>("oldValue");
    QTest::addColumn<int>("newValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("flag allowed at both ends") << 11 << "" << false << 9 << "" << 1 << 9 << true;
    QTest::newRow("flag missing at the rear end") << 3 << "" << false << 11 << "" << 3 << 11 << false;
    QTest::newRow("flag missing at the front end") << 11 << "" << false << 3 << "" << 3 << 11 << false;
    QTest::newRow("control flag, same control types") << 7 << "E" << false << 7 << "E" << 3 << 7 << true;
    QTest::newRow("control flag, different control types") << 7 << "E" << false << 7 << "S" << 3 << 7 << false;
    QTest::newRow("control types differing in case") << 7 << "e" << false << 7 << "E" << 3 << 7 << false;
    // The changed flag is 8 and both ends allow it, yet the change is refused because the control
    // flag is set in the coupling and the types E and S differ.
    QTest::newRow("other flag while control set, types differ")
        << 15 << "E" << false << 15 << "S" << 7 << 15 << false;
    // 267 - 3 is 264, which is 256 + 8. The part above eight bits is dropped, leaving the flag 8,
    // which both ends allow.
    QTest::newRow("difference reduced to eight bits") << 11 << "" << false << 11 << "" << 3 << 3 + 8 + 256 << true;
    QTest::newRow("last vehicle, flag allowed at its rear") << 9 << "E" << true << 0 << "" << 1 << 9 << true;
    QTest::newRow("last vehicle, flag not allowed at its rear") << 3 << "" << true << 0 << "" << 1 << 9 << false;
    // Without a following vehicle the neighbour acts as one with an empty control type: "E" does
    // not match it, while the empty type in the next row does.
    QTest::newRow("last vehicle, control flag with a control type") << 7 << "E" << true << 0 << "" << 3 << 7 << false;
    QTest::newRow("last vehicle, control flag without control type") << 7 << "" << true << 0 << "" << 3 << 7 << true;
}

void TestRules::couplerChangeAllowed()
{
    QFETCH(int, rearAllowed);
    QFETCH(QString, rearControl);
    QFETCH(bool, last);
    QFETCH(int, frontAllowed);
    QFETCH(QString, frontControl);
    QFETCH(int, oldValue);
    QFETCH(int, newValue);
    QFETCH(bool, expected);
    TUtil util(QDir::tempPath());
    TData data;
    // A vehicle that allows every flag stands in front, so the tested index 1 is not the head. Its
    // flags must not rescue a row in which the end behind index 1 lacks the flag.
    TVehicles vehicles{couplingVehicle(data, true, 255, QString()),
                       couplingVehicle(data, true, rearAllowed, rearControl)};
    // For rows marked last the vehicle is left out, which makes index 1 the end of the list; the
    // front columns of those rows are not used.
    if (!last)
        vehicles.push_back(couplingVehicle(data, true, frontAllowed, frontControl));
    QCOMPARE(CouplerChangeAllowed(Ctx(), vehicles, 1, oldValue, newValue), expected);
}

// The result starts with the asked index, continues with the parts in front of it, nearest first,
// and ends with the parts behind. Index 6, the last part of the three-part unit, gives 6, 5, 4.
void TestRules::unitIndexes_data()
{
    QTest::addColumn<QString>("train");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("expected");
    const QString t = QStringLiteral("L C1 2a 2b 3a 3b 3c C2");
    QTest::newRow("middle of three-part unit") << t << 5 << QList<int>{5, 4, 6};
    QTest::newRow("first of three-part unit") << t << 4 << QList<int>{4, 5, 6};
    QTest::newRow("last of three-part unit") << t << 6 << QList<int>{6, 5, 4};
    QTest::newRow("second of two-part unit") << t << 3 << QList<int>{3, 2};
    QTest::newRow("single vehicle") << t << 1 << QList<int>{1};
    QTest::newRow("head of the list") << t << 0 << QList<int>{0};
    QTest::newRow("tail of the list") << t << 7 << QList<int>{7};
    // When a unit is turned its parts stand in reverse order, so the links have to be followed the
    // other way through the list. The order of the resulting indexes keeps the same rule.
    const QString turned = QStringLiteral("L 3c' 3b' 3a' 2b' 2a'");
    QTest::newRow("turned unit, middle") << turned << 2 << QList<int>{2, 1, 3};
    QTest::newRow("turned unit, front") << turned << 1 << QList<int>{1, 2, 3};
    QTest::newRow("turned unit, rear") << turned << 3 << QList<int>{3, 2, 1};
    QTest::newRow("turned unit at the end of the list") << turned << 4 << QList<int>{4, 5};
    // A Dist of -2 is not accepted as turned here, so the parts do not join even though they stand
    // in the order of a turned unit.
    QTest::newRow("other negative offset is not turned for units")
        << QStringLiteral("2b~ 2a~") << 0 << QList<int>{0};
    QTest::newRow("forward parts in reverse order are apart") << QStringLiteral("2b 2a") << 1 << QList<int>{1};
    // Vehicles that share the placeholder, or have no entry, must not be mistaken for parts of one
    // unit.
    QTest::newRow("placeholder vehicles are apart") << QStringLiteral("P P 0 0") << 1 << QList<int>{1};
}

void TestRules::unitIndexes()
{
    QFETCH(QString, train);
    QFETCH(int, index);
    QFETCH(QList<int>, expected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    QCOMPARE(UnitIndexes(cat.train(train), index), expected);
}

// Turning reverses the order of the parts and flips each of them, and any part of the unit may be
// given as the index. Vehicles outside the unit keep their places.
void TestRules::turnUnit_data()
{
    QTest::addColumn<QString>("train");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two-part unit at its first part") << "L 2a 2b C1" << 1 << "L 2b' 2a' C1";
    QTest::newRow("two-part unit at its second part") << "L 2a 2b C1" << 2 << "L 2b' 2a' C1";
    QTest::newRow("three-part unit in the middle") << "L 3a 3b 3c" << 2 << "L 3c' 3b' 3a'";
    QTest::newRow("turned three-part unit back") << "3c' 3b' 3a' C2" << 0 << "3a 3b 3c C2";
    QTest::newRow("single vehicle") << "L C1 C2" << 1 << "L C1' C2";
    QTest::newRow("single vehicle back") << "C1'" << 0 << "C1";
    // A negative Dist of any size becomes 0 when turned, so the original offset is not kept.
    QTest::newRow("other negative offset turns back") << "C1~ C2" << 0 << "C1 C2";
}

void TestRules::turnUnit()
{
    QFETCH(QString, train);
    QFETCH(int, index);
    QFETCH(QString, expected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TVehicles vehicles = cat.train(train);
    TurnUnit(Ctx(), vehicles, index);
    QCOMPARE(cat.describe(vehicles), expected);
    // describe() writes no mark for a positive Dist, so the exact values are checked separately.
    for (const TVehicle &v : vehicles)
        QVERIFY(v.Dist == 0 || v.Dist == -1);
}

// Besides the order, this checks which couplings a turn recalculates: those inside the unit and
// the one behind it, but not the one in front.
void TestRules::turnUnitTwiceRestoresOrderAndCouplings()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TVehicles vehicles = cat.train(QStringLiteral("L 2a 2b C1"));
    // The last index is included without harm, since AutoCoupler leaves a vehicle without a
    // follower alone.
    for (int i = 0; i < int(vehicles.size()); ++i)
        AutoCoupler(Ctx(), vehicles, i);
    QCOMPARE(vehicles[1].Coupler, 135); // locked, control and brake inside the unit
    QCOMPARE(vehicles[2].Coupler, 3);
    vehicles[0].Coupler = 99; // the coupling in front of the unit is left to the caller

    TurnUnit(Ctx(), vehicles, 1);
    QCOMPARE(cat.describe(vehicles), QStringLiteral("L 2b' 2a' C1"));
    QCOMPARE(vehicles[0].Coupler, 99);
    // After the turn the rear of 2b' is its end A and the front of 2a' is its end B. Both allow
    // 135 with control type SN, so the inner coupling is the same as before.
    QCOMPARE(vehicles[1].Coupler, 135);
    QCOMPARE(vehicles[2].Coupler, 3);

    // Cleared so that the 3 expected at the end has to come from the second turn. That turn is
    // also started from the other part of the unit.
    vehicles[2].Coupler = 0;
    TurnUnit(Ctx(), vehicles, 2);
    QCOMPARE(cat.describe(vehicles), QStringLiteral("L 2a 2b C1"));
    QCOMPARE(vehicles[1].Dist, 0.0);
    QCOMPARE(vehicles[2].Dist, 0.0);
    QCOMPARE(vehicles[1].Coupler, 135);
    QCOMPARE(vehicles[2].Coupler, 3);
}

// Moving towards the head, or staying in place, is accepted in these rows even inside a unit.
// Moving towards the tail is refused when the target belongs to a unit of several parts.
void TestRules::canDropAt_data()
{
    QTest::addColumn<QString>("train");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("expected");
    const QString t = QStringLiteral("L C1 2a 2b 3a 3b 3c C2");
    QTest::newRow("target before source") << t << 5 << 1 << true;
    QTest::newRow("target is source inside a unit") << t << 5 << 5 << true;
    QTest::newRow("target before source inside a unit") << t << 6 << 4 << true;
    QTest::newRow("onto a single vehicle") << t << 0 << 1 << true;
    QTest::newRow("onto the first part of a unit") << t << 0 << 2 << false;
    QTest::newRow("onto the last part of a unit") << t << 0 << 3 << false;
    QTest::newRow("onto the middle part of a unit") << t << 0 << 5 << false;
    QTest::newRow("onto the last vehicle") << t << 0 << 7 << true;
    QTest::newRow("onto a unit's last part at the end") << QStringLiteral("L 2a 2b") << 0 << 2 << false;
    // A first part without its partner forms no unit of several parts, so it behaves like a single
    // vehicle.
    QTest::newRow("onto a lone first part at the end") << QStringLiteral("L 2a") << 0 << 1 << true;
    // A source of -1 stands for a vehicle from outside the list. Target 0 lies after it and
    // belongs to a unit, but placing something at the head is still accepted.
    QTest::newRow("onto the head from outside") << QStringLiteral("2a 2b") << -1 << 0 << true;
}

void TestRules::canDropAt()
{
    QFETCH(QString, train);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(bool, expected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    QCOMPARE(CanDropAt(cat.train(train), source, target), expected);
}

// A vehicle that can be driven gets a head driver unless some vehicle before it already has a
// driver, in either cab. Drivers further back and passengers do not count. Cars and vehicles
// without physics get nobody.
void TestRules::defaultCabOccupancy_data()
{
    QTest::addColumn<QString>("train");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    QTest::newRow("car at the head") << "C1 L*" << 0 << int(coNobody);
    QTest::newRow("car without physics") << "N" << 0 << int(coNobody);
    QTest::newRow("placeholder vehicle") << "P" << 0 << int(coNobody);
    QTest::newRow("locomotive behind a driven locomotive") << "L* L" << 1 << int(coNobody);
    QTest::newRow("locomotive behind a driver in cab B") << "C1 L^ C2 L" << 3 << int(coNobody);
    QTest::newRow("locomotive at the head, driver behind") << "L L*" << 0 << int(coHeadDriver);
    QTest::newRow("locomotive behind cars") << "C1 C2 L" << 2 << int(coHeadDriver);
    QTest::newRow("locomotive behind a passenger") << "L+ L" << 1 << int(coHeadDriver);
    QTest::newRow("unit part behind a driven locomotive") << "L* 2a" << 1 << int(coNobody);
    QTest::newRow("unit part at the head") << "3a" << 0 << int(coHeadDriver);
}

void TestRules::defaultCabOccupancy()
{
    QFETCH(QString, train);
    QFETCH(int, position);
    QFETCH(int, expected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    QCOMPARE(int(DefaultCabOccupancy(cat.train(train), position)), expected);
}

// A driver must sit in the first or the last vehicle, in either cab. One in the middle of the
// trainset is not enough.
void TestRules::isDrivable_data()
{
    QTest::addColumn<QString>("train");
    QTest::addColumn<bool>("expected");
    QTest::newRow("no vehicles") << "" << false;
    QTest::newRow("driver in cab A at the head") << "L* C1" << true;
    QTest::newRow("driver in cab B at the head") << "L^ C1" << true;
    QTest::newRow("driver at the end") << "C1 C2 L^" << true;
    QTest::newRow("driver only in the middle") << "C1 L* C2" << false;
    QTest::newRow("passenger at the head") << "L+ C1" << false;
    QTest::newRow("nobody") << "C1 C2" << false;
}

void TestRules::isDrivable()
{
    QFETCH(QString, train);
    QFETCH(bool, expected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TTrain t;
    t.Vehicles = cat.train(train);
    QCOMPARE(IsDrivable(t), expected);
}

// A locomotive with a driver is left out unless withDriven asks for it; a passenger does not make
// it driven. Rail buses and electric units count even when driven, and a vehicle without physics
// does not count even with withDriven.
void TestRules::countsInMass_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("withDriven");
    QTest::addColumn<bool>("expected");
    QTest::newRow("driven locomotive") << "L*" << false << false;
    QTest::newRow("driven locomotive, with driven") << "L*" << true << true;
    QTest::newRow("locomotive driven from cab B") << "L^" << false << false;
    QTest::newRow("locomotive with a passenger") << "L+" << false << true;
    QTest::newRow("locomotive without crew") << "L" << false << true;
    QTest::newRow("driven rail bus") << "2a*" << false << true;
    QTest::newRow("driven electric unit") << "3b^" << false << true;
    QTest::newRow("car without physics") << "N" << true << false;
    QTest::newRow("placeholder vehicle") << "P" << true << false;
}

void TestRules::countsInMass()
{
    QFETCH(QString, token);
    QFETCH(bool, withDriven);
    QFETCH(bool, expected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    QCOMPARE(CountsInMass(cat.vehicle(token), withDriven), expected);
}

// The flag affects mass alone. A driven locomotive always contributes its length and is always
// counted, so with the flag off the result is mass 0 with length 16.
void TestRules::summaryOfDrivenLocomotiveAlone()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TTrain train;
    train.Vehicles = cat.train(QStringLiteral("L*"));
    TTrainSummary s = TrainSummary(Ctx(), Store(), &train, false);
    QCOMPARE(s.Mass, 0.0);
    QCOMPARE(s.Length, 16.0);
    QCOMPARE(s.Load, 0.0);
    QCOMPARE(s.Count, 1);
    s = TrainSummary(Ctx(), Store(), &train, true);
    QCOMPARE(s.Mass, 80000.0);
    QCOMPARE(s.Length, 16.0);
}

void TestRules::summaryAddsLoadsAndLogsUnsupportedOnes()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TTrain train;
    train.Vehicles = cat.train(QStringLiteral("L* C1 C2 C2 C1 C1 N C2"));
    // Gives a vehicle its own name so that log lines can be traced to it. describe() can no longer
    // be used on this trainset afterwards.
    auto load = [&](int i, const QString &name, int count, const QString &type) {
        train.Vehicles[i].Name = name;
        train.Vehicles[i].LoadType = type;
        train.Vehicles[i].Loadquantity = count;
    };
    // The locomotive accepts no loads, so if it were examined after all, the exact comparison of
    // log lines below would show a third one.
    train.Vehicles[0].LoadType = QStringLiteral("Wegiel"); // not counted: driven
    train.Vehicles[0].Loadquantity = 50;
    load(1, QStringLiteral("coal"), 10, QStringLiteral("wegiel"));        // 10 x 1500
    load(2, QStringLiteral("gravel"), 20, QStringLiteral("Zwir"));        // accepted, unknown kind: 20 x 1000
    load(3, QStringLiteral("timber"), 2, QStringLiteral("Drewno okragle")); // 2 x 1000
    // "Kontener" has a listed weight but C1 does not accept it, so it adds nothing to the load and
    // is reported. The next vehicle carries "Zwir", which C2 accepts and C1 does not.
    load(4, QStringLiteral("first-bad"), 5, QStringLiteral("Kontener"));
    load(5, QStringLiteral("second-bad"), 7, QStringLiteral("Zwir"));
    load(6, QStringLiteral("old"), 3, QStringLiteral("Wegiel"));          // no physics: ignored silently
    // A quantity without a load type neither weighs anything nor causes a log line.
    load(7, QStringLiteral("empty"), 9, QString());
    const int before = util.LogCount();

    const TTrainSummary s = TrainSummary(Ctx(), Store(), &train, false);
    // Three C1 and three C2 give 60000 + 66000 = 126000. The driven locomotive and the car without
    // physics are left out here, although the count of 8 below includes both.
    QCOMPARE(s.Mass, 20000.0 * 3 + 22000.0 * 3);
    QCOMPARE(s.Length, 16 + 14 * 3 + 24.5 * 3);
    // 15000 + 20000 + 2000 = 37000, from the three accepted loads.
    QCOMPARE(s.Load, 10 * 1500.0 + 20 * 1000.0 + 2 * 1000.0);
    QCOMPARE(s.Count, 8);
    const QString tail = QStringLiteral(" - zastosowany nieobsługiwany ładunek przez pojazd");
    // From the last vehicle to the first.
    QCOMPARE(util.Log().mid(before),
             (QStringList{QStringLiteral("second-bad") + tail, QStringLiteral("first-bad") + tail}));

    // Nothing remembers that a load was reported, so a second call writes the same two lines
    // again.
    TrainSummary(Ctx(), Store(), &train, false);
    QCOMPARE(util.LogCount(), before + 4);
}

// A null trainset and one without vehicles are both valid input and give zeros instead of an
// error.
void TestRules::summaryOfNoTrainsetIsZero()
{
    TUtil util(QDir::tempPath());
    TData data;
    const TTrainSummary s = TrainSummary(Ctx(), Store(), nullptr, true);
    QCOMPARE(s.Mass, 0.0);
    QCOMPARE(s.Length, 0.0);
    QCOMPARE(s.Load, 0.0);
    QCOMPARE(s.Count, 0);
    TTrain empty;
    QCOMPARE(TrainSummary(Ctx(), Store(), &empty, true).Count, 0);
}

// The load name is searched for as text within the whole accepted list, ignoring letter case, so a
// fragment such as "egie" also matches.
void TestRules::acceptsLoad_data()
{
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("load");
    QTest::addColumn<bool>("expected");
    QTest::newRow("listed") << "Wegiel,Piasek" << "Piasek" << true;
    QTest::newRow("other letter case") << "Wegiel,Piasek" << "WEGIEL" << true;
    QTest::newRow("part of an item") << "Wegiel,Piasek" << "egie" << true;
    QTest::newRow("quoted item") << "\"Drewno okragle\" Kontener" << "drewno okragle" << true;
    QTest::newRow("not listed") << "Wegiel,Piasek" << "Zwir" << false;
    // Needs a check of its own, because an empty string is contained in any text.
    QTest::newRow("empty name") << "Wegiel,Piasek" << "" << false;
    QTest::newRow("nothing accepted") << "" << "Wegiel" << false;
}

void TestRules::acceptsLoad()
{
    QFETCH(QString, accepted);
    QFETCH(QString, load);
    QFETCH(bool, expected);
    TPhysics fiz;
    fiz.LoadAccepted = accepted;
    QCOMPARE(AcceptsLoad(&fiz, load), expected);
    // Repeated for every row: without physics no load name is accepted.
    QVERIFY(!AcceptsLoad(nullptr, load));
}

// An own limit of 0 or more wins, including 0. A negative one falls back to the limit from the
// physics, which is raised to 0 if it is negative: -1 with -3 gives 0. Without physics the
// fallback is 0.
void TestRules::loadLimit_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<bool>("withPhysics");
    QTest::addColumn<int>("physicsMax");
    QTest::addColumn<int>("expected");
    QTest::newRow("own limit wins") << 5 << true << 60 << 5;
    QTest::newRow("own zero means no bound") << 0 << true << 60 << 0;
    QTest::newRow("physics limit without own") << -1 << true << 60 << 60;
    QTest::newRow("physics limit zero") << -1 << true << 0 << 0;
    QTest::newRow("physics limit negative") << -1 << true << -3 << 0;
    QTest::newRow("no physics") << -1 << false << 60 << 0;
}

void TestRules::loadLimit()
{
    QFETCH(int, own);
    QFETCH(bool, withPhysics);
    QFETCH(int, physicsMax);
    QFETCH(int, expected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TVehicle v = cat.vehicle(withPhysics ? QStringLiteral("C1") : QStringLiteral("N"));
    // The limit is changed after the vehicle was made; its entry points to this same record, so
    // LoadLimit sees the new value. In the row without physics the vehicle is N and the change has
    // no effect.
    cat.car1Fiz->MaxLoad = physicsMax;
    v.MaxLoad = own;
    QCOMPARE(LoadLimit(v), expected);
}

void TestRules::setMaxLoads()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    // Without this line the P vehicle would stay at 1 simply for lack of physics. With it, a limit
    // of 60 is within reach and the vehicle must still be skipped.
    data.Placeholder()->Models[0].Fiz = cat.car1Fiz; // a category-less entry that has physics
    TVehicles vehicles = cat.train(QStringLiteral("L C1 C2 N P 2a C2"));
    const QStringList types{QStringLiteral("Wegiel"), QStringLiteral("Wegiel"), QString(), QStringLiteral("Wegiel"),
                            QStringLiteral("Wegiel"), QStringLiteral("Pasazerowie"), QStringLiteral("Zwir")};
    for (int i = 0; i < int(vehicles.size()); ++i) {
        vehicles[i].LoadType = types[i];
        vehicles[i].Loadquantity = 1;
        vehicles[i].MaxLoad = 5; // the vehicle's own limit plays no part
    }
    SetMaxLoads(vehicles);
    // C1 takes 60, 2a takes 100 and the last C2 takes 40 from their physics. The first C2 has no
    // load type and keeps 1, as do the locomotive, N and P.
    QCOMPARE(loadCounts(vehicles), (QList<int>{1, 60, 1, 1, 1, 100, 40}));
    QCOMPARE(loadTypes(vehicles), types);
}

// The load goes to vehicles behind the given index that accept it. The vehicle at the index itself
// is not changed, and those that refuse the load keep what they had.
void TestRules::copyLoadForward()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TVehicles vehicles = cat.train(QStringLiteral("C1 C2 C1 N C2 L"));
    CopyLoadForward(vehicles, 0, QStringLiteral("Piasek"), 12);
    QCOMPARE(loadTypes(vehicles),
             (QStringList{QString(), QString(), QStringLiteral("Piasek"), QString(), QString(), QString()}));
    QCOMPARE(loadCounts(vehicles), (QList<int>{0, 0, 12, 0, 0, 0}));

    // Starting behind index 1, only the C2 at index 4 accepts it. The match ignores case, but the
    // type is stored exactly as passed, in lower case. The C1 at index 2 keeps the load from the
    // first call.
    CopyLoadForward(vehicles, 1, QStringLiteral("kontener"), 3);
    QCOMPARE(loadTypes(vehicles), (QStringList{QString(), QString(), QStringLiteral("Piasek"), QString(),
                                               QStringLiteral("kontener"), QString()}));
    QCOMPARE(loadCounts(vehicles), (QList<int>{0, 0, 12, 0, 3, 0}));

    CopyLoadForward(vehicles, 5, QStringLiteral("Piasek"), 1); // nothing after the last one
    QCOMPARE(loadCounts(vehicles), (QList<int>{0, 0, 12, 0, 3, 0}));
}

void TestRules::randomLoadsAreSeededAndAccepted()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    const QString layout = QStringLiteral("L C1 C2 C2 C2 C2 N 2a");
    // Builds a fresh trainset for a seed, with a known type and quantity on each vehicle, so that
    // untouched fields can be recognised afterwards. The generator is seeded right before
    // RandomLoads so that nothing drawn earlier can shift the sequence.
    auto draw = [&](std::uint64_t seed) {
        TVehicles vehicles = cat.train(layout);
        for (TVehicle &v : vehicles) {
            v.LoadType = QStringLiteral("kept");
            v.Loadquantity = 4;
        }
        TRandom::instance().Seed(seed);
        RandomLoads(vehicles);
        return vehicles;
    };

    const QSet<QString> car1Items{QStringLiteral("Wegiel"), QStringLiteral("Piasek")};
    const QSet<QString> car2Items{QStringLiteral("Drewno okragle"), QStringLiteral("Kontener"), QStringLiteral("Zwir")};
    QSet<QString> seenCar2;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const TVehicles vehicles = draw(seed);
        // Drawing again with the same seed must give the same types in the same order.
        QCOMPARE(loadTypes(draw(seed)), loadTypes(vehicles));
        QCOMPARE(vehicles[0].LoadType, QStringLiteral("kept")); // locomotive
        QVERIFY(car1Items.contains(vehicles[1].LoadType));
        // Indexes 2 to 5 are the four C2 cars. Their types must equal whole items, so the quotes
        // have to be gone and no empty item may come from the doubled comma.
        for (int i = 2; i <= 5; ++i) {
            QVERIFY2(car2Items.contains(vehicles[i].LoadType), qPrintable(vehicles[i].LoadType));
            seenCar2 << vehicles[i].LoadType;
        }
        QCOMPARE(vehicles[6].LoadType, QStringLiteral("kept")); // no physics
        QCOMPARE(vehicles[7].LoadType, QStringLiteral("Pasazerowie"));
        // RandomLoads chooses types only; the quantity of 4 must remain on all eight vehicles.
        QCOMPARE(loadCounts(vehicles), QList<int>(8, 4));
    }
    // 40 seeds with four C2 cars make 160 draws, in which each of the three items has to turn up.
    // The seeds are fixed, so the outcome does not vary between runs.
    QCOMPARE(seenCar2, car2Items);
}

// The first vehicle is shown by its name if it is a locomotive or unit part and by its model if it
// is a car. Later ones are shown by their mini. Adjacent cars with the same mini merge into one
// item with a count, so five C1 become "CAR1(5)".
void TestRules::trainCaption_data()
{
    QTest::addColumn<QString>("train");
    QTest::addColumn<QString>("expected");
    QTest::newRow("locomotive and runs of cars") << "L C1 C1 C1 C1 C1 C2" << "LOK-001 + CAR1(5) + CAR2";
    QTest::newRow("single car gives its model") << "C1" << "414W";
    QTest::newRow("two identical cars at the end") << "L C2 C1 C1" << "LOK-001 + CAR2 + CAR1(2)";
    QTest::newRow("first car opens a run") << "C1 C1 C2" << "414W(2) + CAR2";
    QTest::newRow("minis compared ignoring case") << "L C1 c1" << "LOK-001 + CAR1(2)";
    // Vehicles that can be driven are listed one by one, so two equal locomotives get no count.
    QTest::newRow("identical locomotives are no run") << "L L" << "LOK-001 + EV07";
    QTest::newRow("unit at the head gives its name") << "2a 2b C1" << "SN-1a + SNb + CAR1";
    QTest::newRow("vehicle without entry gives its model") << "L P C1" << "LOK-001 + ghost + CAR1";
}

void TestRules::trainCaption()
{
    QFETCH(QString, train);
    QFETCH(QString, expected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    TTrain t;
    t.Vehicles = cat.train(train);
    QCOMPARE(TrainCaption(Msgs(), t), expected);

    TTrain empty;
    // An empty trainset has no vehicle to name, so its caption is built from the track instead.
    // This does not depend on the row and is simply repeated.
    empty.Track = QStringLiteral("T1_2");
    QCOMPARE(TrainCaption(Msgs(), empty), QStringLiteral("Wpis bez pojazdów. (Tor: T1_2)"));
}

// Item 0 of each list has an empty code, even where its caption begins with N. The other codes are
// one character, and for the state list that character is not the index: code "0" belongs to item
// 1.
void TestRules::brakeCodes_data()
{
    QTest::addColumn<int>("field"); // 0 Brake, 1 BrakeState, 2 BrakeAdjust
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("code");
    QTest::newRow("brake none") << 0 << 0 << "Brak" << "";
    QTest::newRow("brake G") << 0 << 1 << "G - nastawa towarowa" << "G";
    QTest::newRow("brake P") << 0 << 2 << "P - nastawa pasażerska" << "P";
    QTest::newRow("brake R") << 0 << 3 << "R - nastawa pospieszna" << "R";
    QTest::newRow("brake M") << 0 << 4 << "R + magn. ham. szynowy" << "M";
    QTest::newRow("brake Q") << 0 << 5 << "Q - bez powietrza" << "Q";
    QTest::newRow("state on") << 1 << 0 << "N - hamulec włączony" << "";
    QTest::newRow("state 0") << 1 << 1 << "0 - wyłączony, odluźniony" << "0";
    QTest::newRow("state 1") << 1 << 2 << "1 - wył., odl. z 10% szansą" << "1";
    QTest::newRow("adjust neutral") << 2 << 0 << "N - nastawienie neutralne" << "";
    QTest::newRow("adjust T") << 2 << 1 << "T - próżny" << "T";
    QTest::newRow("adjust H") << 2 << 2 << "H - ładowny I" << "H";
    QTest::newRow("adjust F") << 2 << 3 << "F - ładowny II" << "F";
}

void TestRules::brakeCodes()
{
    QFETCH(int, field);
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(QString, code);
    const QStringList captions[] = {BrakeCaptions(), BrakeStateCaptions(), BrakeAdjustCaptions()};
    const int sizes[] = {6, 3, 4};
    QCOMPARE(captions[field].size(), sizes[field]);
    QCOMPARE(captions[field].at(item), caption);
    // All three functions are called for each row, so some receive an item beyond their own list,
    // such as 5 for the three brake states. Just the result for the row's field is compared.
    const QString codes[] = {BrakeCode(item), BrakeStateCode(item), BrakeAdjustCode(item)};
    QCOMPARE(codes[field], code);
    // The way back from code to item must return the item it came from, so an empty code has to
    // select item 0 in the row's list.
    const int items[] = {BrakeItem(code), BrakeStateItem(code), BrakeAdjustItem(code)};
    QCOMPARE(items[field], item);
}

// Codes that the opposite functions do not produce for the same list. -1 means no item matches, so
// a caller can leave its selection alone.
void TestRules::brakeItemsOfOtherCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("brake");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("adjust");
    // N is understood as item 0 for state and adjustment, although the code written for that item
    // is empty. The brake list has no such item and gives -1.
    QTest::newRow("N selects neutral items only") << "N" << -1 << 0 << 0;
    QTest::newRow("unknown code keeps the selection") << "X" << -1 << -1 << -1;
    QTest::newRow("code of another box") << "T" << -1 << -1 << 1;
}

void TestRules::brakeItemsOfOtherCodes()
{
    QFETCH(QString, code);
    QFETCH(int, brake);
    QFETCH(int, state);
    QFETCH(int, adjust);
    QCOMPARE(BrakeItem(code), brake);
    QCOMPARE(BrakeStateItem(code), state);
    QCOMPARE(BrakeAdjustItem(code), adjust);
}

// Creates a main function without a graphical interface, which is enough since no widgets are
// used. The moc output is included after it because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
