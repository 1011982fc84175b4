/*
 * Exercises TTrainOperations on small trainsets that are written as short text layouts and
 * compared again as text. Catalogue fills a TData with liveries, models and physics, turns a
 * layout such as "L* 3a 3b 3c" into vehicles, and turns the result back into tokens. Most tests
 * build the catalogue, run one operation on a trainset and compare order, selection, crews,
 * couplers and the returned refresh flags. The tests of random operations share the generator
 * behind TRandom::instance(), so they seed it directly before each run and replay the same draws
 * to work out what to expect.
 */
#include "core/TRandom.h"
#include "LogicAccess.h"
#include "core/TUtil.h"
#include "trainsets/TTrainOperations.h"

#include <QDir>
#include <QHash>
#include <QTest>

#include <algorithm>

namespace {

// The two flags and control types belong to the two ends of a vehicle, A and B. TData owns the
// object through a unique_ptr, so the returned pointer stays valid when later calls make the
// vector grow, but not beyond the life of data.
TPhysics *addPhysics(TData &data, const QString &name, int flagA, int flagB, const QString &controlA = {},
                     const QString &controlB = {})
{
    auto p = std::make_unique<TPhysics>();
    p->Name = name;
    p->Mass = 20000;
    p->Length = 15;
    p->AllowedFlagA = flagA;
    p->AllowedFlagB = flagB;
    p->ControlTypeA = controlA;
    p->ControlTypeB = controlB;
    data.Physics.push_back(std::move(p));
    return data.Physics.back().get();
}

// Appends a livery entry and returns a pointer that data owns. A multi-part vehicle takes one
// entry for each part, and chain() joins them afterwards.
TTexture *addEntry(TData &data, TTyp typ, const QString &plik, const QString &dir, std::vector<TModel> models)
{
    auto t = std::make_unique<TTexture>();
    // The ID is the position the entry is about to take in data.Textures, so it has to be read
    // before the push_back. chain() stores these IDs as links between parts.
    t->ID = int(data.Textures.size());
    t->Typ = typ;
    t->Plik = plik;
    t->Dir = dir;
    t->Models = std::move(models);
    data.Textures.push_back(std::move(t));
    return data.Textures.back().get();
}

// Links consecutive entries into one multi-part vehicle.
void chain(const QList<TTexture *> &parts)
{
    // The condition is i + 1 < size, so the last part gets no successor and the first no
    // predecessor. For 3a, 3b, 3c the links are 3a-3b and 3b-3c, and a list of one part sets no
    // link.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        parts[i]->NextTexID = parts[i + 1]->ID;
        parts[i + 1]->PrevTexID = parts[i]->ID;
    }
    // Every part carries the same value, one less than the number of parts: 1 for a two-part unit
    // and 2 for a three-part one.
    for (TTexture *part : parts)
        part->Crew = int(parts.size()) - 1;
}

// A small catalogue. Trainsets are written as tokens, one per vehicle, with marks after the token:
// ' turned (Dist -1), * head driver, ^ rear driver, + passenger; without a crew mark nobody sits
// in the cab.
//   L  electric locomotive (ends 15/15, control "E")      D  diesel locomotive whose model has a MiniD
//   M  locomotive with two models (minis ET22, ET22p)
//   C1 car (ends 3/3)   C2 car (ends 19/19)   N car without physics   X vehicle with livery "None"
//   2a 2b two-part rail bus (outer ends 3, inner 135 with control "SN")
//   3a 3b 3c three-part electric unit (ends 135, control "ED"); 3x 3y 3z another livery of it
//   K1 K2 two-part car (category B)
class Catalogue
{
public:
    // The catalogue keeps bare pointers into data, so data must be declared first and outlive it.
    explicit Catalogue(TData &data)
    {
        // The flag values are chosen so that the bits two facing ends share give the expected
        // coupler: 15 and 3 share 3, 19 and 135 share 3, 135 and 135 share 135. Equal control
        // types matter too: 15 and 135 share 7, yet the tests expect 3 between L and 3a, whose
        // types are "E" and "ED".
        TPhysics *loco = addPhysics(data, QStringLiteral("EV07"), 15, 15, QStringLiteral("E"), QStringLiteral("E"));
        TPhysics *car1 = addPhysics(data, QStringLiteral("414W"), 3, 3);
        TPhysics *car2 = addPhysics(data, QStringLiteral("424Z"), 19, 19);
        // The two halves mirror each other: 135 with "SN" is at end B of the first and end A of
        // the second. The inner ends therefore meet with 135, while the outer ends offer 3 to
        // neighbours.
        TPhysics *snA = addPhysics(data, QStringLiteral("SN-a"), 3, 135, {}, QStringLiteral("SN"));
        TPhysics *snB = addPhysics(data, QStringLiteral("SN-b"), 135, 3, QStringLiteral("SN"), {});
        TPhysics *ed = addPhysics(data, QStringLiteral("ED72"), 135, 135, QStringLiteral("ED"), QStringLiteral("ED"));
        TPhysics *twin = addPhysics(data, QStringLiteral("Twin"), 3, 3);

        add(QStringLiteral("L"), addEntry(data, tyELEKTROWOZ, QStringLiteral("ev07-001"), QStringLiteral("loco\\ev07"),
                                          {{QStringLiteral("EV07-424"), QStringLiteral("EV07"), {}, loco}}));
        add(QStringLiteral("D"),
            addEntry(data, tySPALINOWOZ, QStringLiteral("sm42-001"), QStringLiteral("loco\\sm42"),
                     {{QStringLiteral("SM42"), QStringLiteral("SM42"), QStringLiteral("SM42-D"), loco}}));
        // The first model has equal Mini and MiniD, the second has different ones. This lets one
        // token test both ways of naming a vehicle.
        add(QStringLiteral("M"),
            addEntry(data, tyELEKTROWOZ, QStringLiteral("et22-001"), QStringLiteral("loco\\et22"),
                     {{QStringLiteral("ET22"), QStringLiteral("ET22"), QStringLiteral("ET22"), loco},
                      {QStringLiteral("ET22-pant"), QStringLiteral("ET22p"), QStringLiteral("ET22p-2"), loco}}));
        add(QStringLiteral("C1"), addEntry(data, tyA, QStringLiteral("w1"), QStringLiteral("cars\\w1"),
                                           {{QStringLiteral("414W"), QStringLiteral("CAR1"), {}, car1}}));
        add(QStringLiteral("C2"), addEntry(data, tyE, QStringLiteral("w2"), QStringLiteral("cars\\w2"),
                                           {{QStringLiteral("424Z"), QStringLiteral("CAR2"), {}, car2}}));
        add(QStringLiteral("N"), addEntry(data, tyG, QStringLiteral("old"), QStringLiteral("cars\\old"),
                                          {{QStringLiteral("OLD"), QStringLiteral("OLD"), {}, nullptr}}));
        add(QStringLiteral("X"), addEntry(data, tyINNE, QStringLiteral("None"), QStringLiteral("misc\\x"),
                                          {{QStringLiteral("XX"), QStringLiteral("XX"), {}, nullptr}}));
        addUnit({QStringLiteral("2a"), QStringLiteral("2b")}, data, tySZYNOBUS, QStringLiteral("sn-1"),
                {snA, snB});
        // Both three-part units use the same physics and type and differ in livery and model
        // names. This is what lets the reskin tests swap 3a-3b-3c for 3x-3y-3z in place, and tell
        // that case from a change to a rail bus.
        addUnit({QStringLiteral("3a"), QStringLiteral("3b"), QStringLiteral("3c")}, data, tyEZT,
                QStringLiteral("ed-1"), {ed, ed, ed});
        addUnit({QStringLiteral("3x"), QStringLiteral("3y"), QStringLiteral("3z")}, data, tyEZT,
                QStringLiteral("ed-2"), {ed, ed, ed});
        addUnit({QStringLiteral("K1"), QStringLiteral("K2")}, data, tyB, QStringLiteral("twin"), {twin, twin});
    }

    // An empty token gives null, and an unknown one aborts the whole test program through qFatal.
    // A typing error in a layout therefore cannot pass for a result of the code under test.
    TTexture *entry(const QString &token) const
    {
        if (token.isEmpty())
            return nullptr;
        TTexture *t = m_entries.value(token);
        if (!t)
            qFatal("unknown token %s", qPrintable(token));
        return t;
    }

    // Vehicle i of a trainset is named "v" + i and has the coupler 100 + i, so that tests can
    // follow where it went and whether its coupling was recomputed.
    TTrain train(const QString &layout) const
    {
        TTrain train;
        const QStringList tokens = layout.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The number i counts vehicles and not units, so in "L 3a 3b" the part 3b is v2 with
        // coupler 102. The expected couplers here are 0, 3, 15 or 135 when computed, so a value
        // from 100 up marks one left alone, as long as a layout stays well below 36 vehicles.
        for (int i = 0; i < tokens.size(); ++i) {
            QString token = tokens[i];
            TVehicle v;
            v.CabOccupancy = coNobody;
            v.MaxLoad = -1;
            // Marks are taken off from the end until a token character appears, so they may be
            // combined in any order: "2a'*" gives a turned 2a with a head driver. Of two crew
            // marks the leftmost wins, because it is read last. The token itself has to remain,
            // since the entry is dereferenced below.
            while (!token.isEmpty() && QStringLiteral("'*^+").contains(token.back())) {
                switch (token.back().toLatin1()) {
                case '\'': v.Dist = -1; break;
                case '*': v.CabOccupancy = coHeadDriver; break;
                case '^': v.CabOccupancy = coRearDriver; break;
                case '+': v.CabOccupancy = coPassenger; break;
                }
                token.chop(1);
            }
            TTexture *t = entry(token);
            v.Texture = t;
            v.Dir = t->Dir;
            v.ReplacableSkin = t->Plik;
            // A vehicle starts with the first model of its entry. Its name is set to v and its
            // number instead of the livery, which makes a rename by an operation visible.
            v.TypeChk = t->Models[0].Model;
            v.Name = QStringLiteral("v") + QString::number(i);
            v.Coupler = 100 + i;
            train.Vehicles.push_back(v);
        }
        return train;
    }

    // Order and orientation, in the tokens of the vehicles' catalogue entries.
    QString describe(const TVehicles &vehicles) const
    {
        QStringList tokens;
        // Prints the turn mark for a Dist of exactly -1 and leaves crew marks out; crews() covers
        // those. A vehicle whose texture is not from this catalogue shows as "?", so a wrong
        // pointer fails the comparison with a readable text.
        for (const TVehicle &v : vehicles)
            tokens << m_tokens.value(v.Texture, QStringLiteral("?")) + (v.Dist == -1 ? QStringLiteral("'") : QString());
        return tokens.join(QLatin1Char(' '));
    }

private:
    // Fills both directions at once, token to entry for train() and entry to token for describe().
    // Tokens have to be unique, because a second insert would replace the first.
    void add(const QString &token, TTexture *t)
    {
        m_entries.insert(token, t);
        m_tokens.insert(t, token);
    }

    // The tokens are given from first to last part and need one physics entry each at the same
    // index. Model, mini and livery file all get the same text, for example "sn-1-2a", while the
    // directory is shared by the whole unit.
    void addUnit(const QStringList &tokens, TData &data, TTyp typ, const QString &livery,
                 const QList<TPhysics *> &physics)
    {
        QList<TTexture *> parts;
        for (int i = 0; i < tokens.size(); ++i) {
            const QString model = livery + QLatin1Char('-') + tokens[i];
            parts << addEntry(data, typ, model, QStringLiteral("units\\") + livery, {{model, model, {}, physics[i]}});
            add(tokens[i], parts.back());
        }
        // Linking comes after the loop because a part can point to its successor only once that
        // entry has its ID.
        chain(parts);
    }

    QHash<QString, TTexture *> m_entries;
    QHash<const TTexture *, QString> m_tokens;
};

QString crews(const TVehicles &vehicles)
{
    // The enum value is the index, so the letters have to follow the order head driver, rear
    // driver, passenger, nobody. An added or reordered crew value needs the same change here.
    static const char letters[] = {'H', 'R', 'P', 'N'};
    QStringList result;
    for (const TVehicle &v : vehicles)
        result << QString(QLatin1Char(letters[v.CabOccupancy]));
    return result.join(QLatin1Char(' '));
}

QString couplers(const TVehicles &vehicles)
{
    QStringList result;
    for (const TVehicle &v : vehicles)
        result << QString::number(v.Coupler);
    return result.join(QLatin1Char(' '));
}

QStringList names(const TVehicles &vehicles)
{
    QStringList result;
    for (const TVehicle &v : vehicles)
        result << v.Name;
    return result;
}

// Reads the candidate positions that the data rows give as text, so "0 2 5" becomes 0, 2, 5. A
// word that is no number would become 0.
QList<int> intList(const QString &text)
{
    QList<int> result;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result << word.toInt();
    return result;
}

// The couplings AutoCouplerAll gives these vehicles.
QString autoCouplers(TVehicles vehicles)
{
    // The list is a copy, so the caller's vehicles keep their couplers and can serve as the actual
    // side of a comparison. The last vehicle keeps the coupler it came with.
    for (int i = 0; i < int(vehicles.size()); ++i)
        AutoCoupler(Ctx(), vehicles, i);
    return couplers(vehicles);
}

} // namespace

// QTest runs the private slots, and for each one with a matching _data slot it runs the test once
// per row. A test that is not declared here does not run.
class TestOperations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leadingInt_data();
    void leadingInt();
    void assignTexToVehicle_data();
    void assignTexToVehicle();
    void addVehicle_data();
    void addVehicle();
    void addVehicleTakesPanelValues();
    void addVehicleUsesChosenLivery();
    void removeVehicles_data();
    void removeVehicles();
    void removeVehicleByIndexes();
    void removeAllTrains();
    void moveVehicle_data();
    void moveVehicle();
    void unitStart_data();
    void unitStart();
    void reskinFromCatalogue_data();
    void reskinFromCatalogue();
    void reskinNeedsLiveryAndVehicle();
    void autoCouplerAll_data();
    void autoCouplerAll();
    void shuffleWagons_data();
    void shuffleWagons();
    void turnWagonsRandomly_data();
    void turnWagonsRandomly();
    void randomOrderNeedsVehicleBeforeLast_data();
    void randomOrderNeedsVehicleBeforeLast();
    void appendVehicles();
    void replaceVehicles_data();
    void replaceVehicles();
    void trainText_data();
    void trainText();
};

// The text is read up to the first character that no longer fits a number, and text without a
// leading number counts as 0. This is the rule the panel's free text fields rely on in
// addVehicleTakesPanelValues().
void TestOperations::leadingInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << "12" << 12;
    QTest::newRow("digits before letters") << "12abc" << 12;
    QTest::newRow("blanks and sign in front") << "  -7" << -7;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("no digits") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    // The text exceeds the 32-bit range, and the expected result is the largest int, not a wrapped
    // value or 0.
    QTest::newRow("too large stops at the limit") << "99999999999" << 2147483647;
}

void TestOperations::leadingInt()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(TTrainOperations::LeadingInt(text), expected);
}

// The rows cover three choices: which model is taken, where the name comes from and whether the
// load survives. A non-empty MiniD that differs from Mini names the vehicle, otherwise the livery
// does, and the livery "None" leaves the old name. Locomotives lose their load of 9, while the car
// and the other vehicle keep it.
void TestOperations::assignTexToVehicle_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<int>("modelID");
    QTest::addColumn<QString>("typeChk");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("load");

    QTest::newRow("no model chosen takes the first") << "M" << "" << 0 << "ET22" << "et22-001" << 0;
    // The spelling "et22P" matches the mini "ET22p" of the second model, hence ModelID 1. That
    // model's MiniD is "ET22p-2" and differs from its mini, so it becomes the name instead of
    // "et22-001".
    QTest::newRow("model found by mini ignoring case, named by its MiniD")
        << "M" << "et22P" << 1 << "ET22-pant" << "ET22p-2" << 0;
    QTest::newRow("unknown mini takes the first") << "M" << "EV07" << 0 << "ET22" << "et22-001" << 0;
    QTest::newRow("MiniD differing from Mini names the vehicle") << "D" << "" << 0 << "SM42" << "SM42-D" << 0;
    QTest::newRow("car keeps its load, named by livery") << "C1" << "CAR1" << 0 << "414W" << "w1" << 9;
    QTest::newRow("livery none keeps the name") << "X" << "" << 0 << "XX" << "old name" << 9;
}

void TestOperations::assignTexToVehicle()
{
    QFETCH(QString, token);
    QFETCH(QString, modelName);
    QFETCH(int, modelID);
    QFETCH(QString, typeChk);
    QFETCH(QString, name);
    QFETCH(int, load);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    // Every field starts with a value that differs from what the assignment should write. ModelID
    // 5, for instance, shows that 0 was really set, and coupler 77 shows that coupler, brake, crew
    // and turn are not touched.
    TVehicle v;
    v.Name = QStringLiteral("old name");
    v.Loadquantity = 9;
    v.Coupler = 77;
    v.Brake = QStringLiteral("G");
    v.CabOccupancy = coPassenger;
    v.Dist = -1;
    v.ModelID = 5;
    TTexture *tex = cat.entry(token);
    TTrainOperations::AssignTexToVehicle(v, tex, modelName);

    QCOMPARE(v.Texture, tex);
    QCOMPARE(v.ModelID, modelID);
    QCOMPARE(v.TypeChk, typeChk);
    QCOMPARE(v.Dir, tex->Dir);
    QCOMPARE(v.PathName, tex->Dir);
    QCOMPARE(v.ReplacableSkin, tex->Plik);
    QCOMPARE(v.Name, name);
    QCOMPARE(v.Loadquantity, load);
    QCOMPARE(v.Coupler, 77);
    QCOMPARE(v.Brake, QStringLiteral("G"));
    QCOMPARE(v.CabOccupancy, coPassenger);
    QCOMPARE(v.Dist, -1.0);
}

// Rows give the start layout, the insert position and the chosen part. The two flags tell whether
// the parts before and after the chosen one are brought along. Only the vehicle just in front of
// the insertion and the new ones get new couplers; the rest keep their 100-based values.
void TestOperations::addVehicle_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("checkPrev");
    QTest::addColumn<bool>("checkNext");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("expectedCrews");
    QTest::addColumn<QString>("expectedCouplers");

    // C1 in front was 101 and becomes 3, the new parts get 135, 135 and 3, and C2 and C1 keep 102
    // and 103 although they moved. L already has a head driver in front of the unit, so the unit
    // gets nobody.
    QTest::newRow("first part of three behind a driver")
        << "L* C1 C2 C1" << 2 << "3a" << true << true << "L C1 3a 3b 3c C2 C1" << 2 << "H N N N N N N"
        << "100 3 135 135 3 102 103";
    QTest::newRow("first part of three without a driver in front")
        << "C1 C1 C2 C1" << 2 << "3a" << true << true << "C1 C1 3a 3b 3c C2 C1" << 2 << "N N H N N N N"
        << "100 3 135 135 3 102 103";
    // Choosing 3b still inserts at position 2 with 3a first, so the selection points to 3a and not
    // to the chosen part. The driver sits in 3a as well.
    QTest::newRow("middle part brings both neighbours, chosen part empty")
        << "C1 C1 C2 C1" << 2 << "3b" << true << true << "C1 C1 3a 3b 3c C2 C1" << 2 << "N N H N N N N"
        << "100 3 135 135 3 102 103";
    QTest::newRow("last part brings the preceding parts")
        << "C1 C2" << 1 << "3c" << true << false << "C1 3a 3b 3c C2" << 1 << "N H N N N" << "3 135 135 3 101";
    // The chain is not followed forward, so 3a stands alone. Its coupler is therefore worked out
    // against C2, 135 and 19 sharing 3, and not against 3b.
    QTest::newRow("first part alone without CheckNext")
        << "C1 C2" << 1 << "3a" << true << false << "C1 3a C2" << 1 << "N H N" << "3 3 101";
    QTest::newRow("empty trainset takes position 0") << "" << 5 << "C1" << true << true << "C1" << 0 << "N" << "3";
    QTest::newRow("lone vehicle without physics gets coupler 3")
        << "" << 0 << "N" << true << true << "N" << 0 << "N" << "3";
    QTest::newRow("lone locomotive") << "" << 0 << "L" << true << true << "L" << 0 << "H" << "3";
    // Position 7 is cut to 2, the end of the trainset. The new last vehicle has nothing behind it
    // and gets 0, whereas a vehicle that is alone in its trainset gets 3.
    QTest::newRow("beyond the end appends")
        << "L* C1" << 7 << "C2" << true << true << "L C1 C2" << 2 << "H N N" << "100 3 0";
    QTest::newRow("two-part rail bus at the head")
        << "C1 C2" << 0 << "2a" << true << true << "2a 2b C1 C2" << 0 << "H N N N" << "135 3 100 101";
    QTest::newRow("locomotive behind a driven one") << "L*" << 1 << "L" << true << true << "L L" << 1 << "H N"
                                                    << "15 0";
    // Drivers count only when they are in front of the new vehicle, so the driver in the L at the
    // end does not stop the new one from getting its own.
    QTest::newRow("locomotive at the head despite a driver behind")
        << "C1 L*" << 0 << "L" << true << true << "L C1 L" << 0 << "H N H" << "3 100 101";
}

void TestOperations::addVehicle()
{
    QFETCH(QString, start);
    QFETCH(int, position);
    QFETCH(QString, token);
    QFETCH(bool, checkPrev);
    QFETCH(bool, checkNext);
    QFETCH(QString, expected);
    QFETCH(int, selected);
    QFETCH(QString, expectedCrews);
    QFETCH(QString, expectedCouplers);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(start);
    // An empty trainset starts with selection -1 and a filled one with 0, so the selection checked
    // below comes from AddVehicle in every row that expects a position above 0.
    TTrainOperations ops(Ctx(), Store(), &train, train.Vehicles.empty() ? -1 : 0);
    const TRefresh refresh = ops.AddVehicle(position, cat.entry(token), checkPrev, checkNext);

    QCOMPARE(cat.describe(train.Vehicles), expected);
    QCOMPARE(ops.SelVehicle(), selected);
    QCOMPARE(crews(train.Vehicles), expectedCrews);
    QCOMPARE(couplers(train.Vehicles), expectedCouplers);
    QCOMPARE(refresh, TRefresh(rfCaption | rfStrip));
}

// New vehicles take their settings from the editor panel. Number fields are free text with the
// leading-number rule, so "12abc" gives 12 and "x" gives 0. List fields are positions that map to
// codes, and -1, nothing chosen, gives an empty text.
void TestOperations::addVehicleTakesPanelValues()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TEditorInputs inputs;
    inputs.Panel.Sway = QStringLiteral("12abc");
    inputs.Panel.Flatness = QStringLiteral(" -3");
    inputs.Panel.FlatnessRand = QStringLiteral("x");
    inputs.Panel.FlatnessProb = QStringLiteral("40");
    inputs.Panel.BrakeItem = 2;
    inputs.Panel.BrakeStateItem = -1;
    inputs.Panel.BrakeAdjustItem = 3;
    inputs.Panel.LoadType = QStringLiteral("Pasazerowie");
    inputs.Panel.LoadCount = 7;
    TTrain train;
    TTrainOperations ops(Ctx(), Store(), &train, -1, inputs);
    ops.AddVehicle(0, cat.entry(QStringLiteral("2a")), true, true);
    // Position 2 is right behind the rail bus, because the first call inserted both of its parts.
    // The locomotive shares the panel values but shows the exception for the load.
    ops.AddVehicle(2, cat.entry(QStringLiteral("L")), true, true);

    QCOMPARE(cat.describe(train.Vehicles), QStringLiteral("2a 2b L"));
    for (int i = 0; i < 3; ++i) {
        const TVehicle &v = train.Vehicles[size_t(i)];
        QCOMPARE(v.MinDist, -1.0);
        QCOMPARE(v.MaxDist, 0.0);
        QCOMPARE(v.Dist, 0.0);
        QCOMPARE(v.Settings, QStringLiteral("0"));
        QCOMPARE(v.MaxLoad, -1);
        QCOMPARE(v.Sway, 12);
        QCOMPARE(v.Flatness, -3);
        QCOMPARE(v.FlatnessRand, 0);
        QCOMPARE(v.FlatnessProb, 40);
        QCOMPARE(v.Brake, QStringLiteral("P"));
        QCOMPARE(v.BrakeState, QString());
        QCOMPARE(v.BrakeAdjust, QStringLiteral("F"));
        QCOMPARE(v.LoadType, QStringLiteral("Pasazerowie"));
    }
    QCOMPARE(train.Vehicles[0].Loadquantity, 7);
    QCOMPARE(train.Vehicles[1].Loadquantity, 7);
    QCOMPARE(train.Vehicles[2].Loadquantity, 0); // a locomotive carries nothing
    QCOMPARE(train.Vehicles[0].Name, QStringLiteral("sn-1-2a"));
}

// A null entry makes AddVehicle fall back to the livery chosen in the inputs. Without that livery,
// or without a trainset, it returns rfNone and leaves vehicles and selection alone.
void TestOperations::addVehicleUsesChosenLivery()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(QStringLiteral("L*"));
    TEditorInputs inputs;
    inputs.Texture = cat.entry(QStringLiteral("C2"));
    TTrainOperations ops(Ctx(), Store(), &train, 0, inputs);
    QCOMPARE(ops.AddVehicle(1, nullptr, true, true), TRefresh(rfCaption | rfStrip));
    QCOMPARE(cat.describe(train.Vehicles), QStringLiteral("L C2"));
    QCOMPARE(ops.SelVehicle(), 1);

    // The same trainset is used again without inputs, so neither the argument nor the panel names
    // a livery. The layout must still be the "L C2" of the first call.
    TTrainOperations nothingChosen(Ctx(), Store(), &train, 0);
    QCOMPARE(nothingChosen.AddVehicle(1, nullptr, true, true), TRefresh(rfNone));
    QCOMPARE(cat.describe(train.Vehicles), QStringLiteral("L C2"));
    QCOMPARE(nothingChosen.SelVehicle(), 0);

    TTrainOperations noTrainset(Ctx(), Store(), nullptr, -1, inputs);
    QCOMPARE(noTrainset.AddVehicle(0, nullptr, true, true), TRefresh(rfNone));
}

// Naming any part removes the whole unit, and the count returned is that of vehicles, not units.
// The selection must end on an existing vehicle, or at -1 once the trainset is empty.
void TestOperations::removeVehicles_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedSelected");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("expectedCouplers");

    QTest::newRow("second part of a two-part unit, selection on the last moves back")
        << "L 2a 2b" << 2 << 2 << "L" << 0 << 2 << "100";
    QTest::newRow("first part of a two-part unit") << "L 2a 2b C1" << 1 << 1 << "L C1" << 1 << 2 << "100 103";
    // Index 2 is 3b, so positions 1 to 3 go. The selected C1 moves from 4 to 1 and stays selected.
    QTest::newRow("middle part of a three-part unit") << "L 3a 3b 3c C1" << 4 << 2 << "L C1" << 1 << 3 << "100 104";
    QTest::newRow("turned unit") << "C1 3c' 3b' 3a' C2" << 0 << 3 << "C1 C2" << 0 << 3 << "100 104";
    QTest::newRow("single vehicle") << "L C1 C2" << 1 << 1 << "L C2" << 1 << 1 << "100 102";
    QTest::newRow("last vehicle empties the trainset") << "C1" << 0 << 0 << "" << -1 << 1 << "";
    // The index 5 lies beyond the two vehicles. The call returns 0 and changes neither the layout
    // nor the selection.
    QTest::newRow("index outside removes nothing") << "L C1" << 1 << 5 << "L C1" << 1 << 0 << "100 101";
}

void TestOperations::removeVehicles()
{
    QFETCH(QString, start);
    QFETCH(int, selected);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QFETCH(int, expectedSelected);
    QFETCH(int, removed);
    QFETCH(QString, expectedCouplers);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(start);
    TTrainOperations ops(Ctx(), Store(), &train, selected);
    QCOMPARE(ops.RemoveVehicles(index), removed);
    QCOMPARE(cat.describe(train.Vehicles), expected);
    QCOMPARE(ops.SelVehicle(), expectedSelected);
    QCOMPARE(couplers(train.Vehicles), expectedCouplers); // nothing recomputed
}

// RemoveVehicle takes exactly the given positions without widening them to units. When a list is
// passed it replaces the index argument, which is why L at position 0 survives the first call.
void TestOperations::removeVehicleByIndexes()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(QStringLiteral("L C1 C2 N"));
    TTrainOperations ops(Ctx(), Store(), &train, 3);
    // Both positions refer to the trainset before the call. After C1 is taken out, N has slid from
    // 3 to 2, so removing in list order without allowing for that would miss it. L and C2 must
    // remain.
    const QList<int> unsorted{1, 3};
    QCOMPARE(ops.RemoveVehicle(0, &unsorted), 2);
    QCOMPARE(cat.describe(train.Vehicles), QStringLiteral("L C2"));
    QCOMPARE(ops.SelVehicle(), 1);

    QCOMPARE(ops.RemoveVehicle(0), 1);
    QCOMPARE(cat.describe(train.Vehicles), QStringLiteral("C2"));
    QCOMPARE(ops.SelVehicle(), 0);

    // The unit is found in the given list, the vehicles are taken from the trainset.
    TTrain other = cat.train(QStringLiteral("3a 3b 3c"));
    // Position 1 is 3b in the other list, whose unit spans 0 to 2. Those same positions are L, C1
    // and C2 in the target, so N is left.
    TTrain target = cat.train(QStringLiteral("L C1 C2 N"));
    TTrainOperations onTarget(Ctx(), Store(), &target, 0);
    QCOMPARE(onTarget.RemoveVehicles(1, &other.Vehicles), 3);
    QCOMPARE(cat.describe(target.Vehicles), QStringLiteral("N"));
}

// Trainsets are emptied but stay in the scenario with their names, and one that is already empty
// is no obstacle. The operations object must also let go of its trainset and reset its selection
// to -1.
void TestOperations::removeAllTrains()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TScenario scn;
    scn.Trains.push_back(std::make_unique<TTrain>(cat.train(QStringLiteral("L* C1 C2"))));
    scn.Trains.push_back(std::make_unique<TTrain>(cat.train(QStringLiteral("3a 3b 3c"))));
    scn.Trains.push_back(std::make_unique<TTrain>());
    scn.Trains[1]->TrainName = QStringLiteral("kept");
    TTrainOperations ops(Ctx(), Store(), scn.Trains[0].get(), 2);
    QVERIFY(ops.RemoveAllTrains(&scn));
    QCOMPARE(scn.Trains.size(), size_t(3));
    for (const auto &train : scn.Trains)
        QVERIFY(train->Vehicles.empty());
    QCOMPARE(scn.Trains[1]->TrainName, QStringLiteral("kept"));
    QVERIFY(!ops.Train());
    QCOMPARE(ops.SelVehicle(), -1);

    // With a null scenario the call returns false instead of reading it.
    TTrainOperations none(Ctx(), Store());
    QVERIFY(!none.RemoveAllTrains(nullptr));
}

// The target is a position in the finished trainset. Moving forward, the last vehicle of the unit
// lands there; moving backward, the first one does. The selection follows to the target.
void TestOperations::moveVehicle_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("selected");

    // 2a and 2b take positions 2 and 3 of "C1 C2 2a 2b L", so 2b ends on target 3.
    QTest::newRow("two-part unit forward keeps its order") << "2a 2b C1 C2 L" << 0 << 3 << "C1 C2 2a 2b L" << 3;
    QTest::newRow("unit taken by its second part") << "2a 2b C1 C2 L" << 1 << 3 << "C1 C2 2a 2b L" << 3;
    QTest::newRow("three-part unit backward") << "L C1 C2 3a 3b 3c" << 4 << 1 << "L 3a 3b 3c C1 C2" << 1;
    QTest::newRow("single vehicle forward") << "L C1 C2 N" << 1 << 3 << "L C2 N C1" << 3;
    QTest::newRow("single vehicle backward") << "L C1 C2 N" << 3 << 0 << "N L C1 C2" << 0;
    QTest::newRow("turned unit forward stays together") << "C1 2b' 2a' C2 L" << 1 << 3 << "C1 C2 2b' 2a' L" << 3;
    QTest::newRow("turned unit taken by its last vehicle") << "C1 2b' 2a' C2 L" << 2 << 3 << "C1 C2 2b' 2a' L"
                                                           << 3;
    QTest::newRow("turned unit backward") << "L C1 3c' 3b' 3a'" << 3 << 0 << "3c' 3b' 3a' L C1" << 0;
    // A unit cannot be moved into itself. The order stays, but the selection goes to the requested
    // position 2, while the row below keeps it at 0 for a target that does not exist.
    QTest::newRow("target inside the own unit changes nothing") << "C1 3a 3b 3c" << 3 << 2 << "C1 3a 3b 3c" << 2;
    QTest::newRow("target beyond the end changes nothing") << "L C1 C2" << 0 << 5 << "L C1 C2" << 0;
}

void TestOperations::moveVehicle()
{
    QFETCH(QString, start);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    QFETCH(int, selected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(start);
    TTrainOperations ops(Ctx(), Store(), &train, from);
    // The refresh flags are the same in every row, including those in which no vehicle moves.
    QCOMPARE(ops.MoveVehicle(from, to), TRefresh(rfCaption | rfStrip));
    QCOMPARE(cat.describe(train.Vehicles), expected);
    QCOMPARE(ops.SelVehicle(), selected);
    // Every vehicle keeps its own coupling.
    for (const TVehicle &v : train.Vehicles)
        QCOMPARE(v.Coupler, 100 + v.Name.mid(1).toInt());
}

// The start of a unit is the position of its first part by the catalogue links, not the lowest
// position. In a turned unit the first part stands last, so UnitStart can return a higher index
// than it was given.
void TestOperations::unitStart_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    QTest::newRow("last part of a unit") << "L 3a 3b 3c" << 3 << 1;
    QTest::newRow("first part of a unit") << "L 3a 3b 3c" << 1 << 1;
    QTest::newRow("turned unit starts at its far end") << "L 3c' 3b' 3a'" << 1 << 3;
    QTest::newRow("single vehicle") << "L C1" << 1 << 1;
    // The links alone would fit either copy, since both use the same entries. Position 3 must lead
    // to the 2a next to it at 2 and not to the one at 0.
    QTest::newRow("two units of one kind are told apart") << "2a 2b 2a 2b" << 3 << 2;
}

void TestOperations::unitStart()
{
    QFETCH(QString, start);
    QFETCH(int, index);
    QFETCH(int, expected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(start);
    QCOMPARE(TTrainOperations(Ctx(), Store(), &train, index).UnitStart(index), expected);
}

// Reskinning has two outcomes. A livery of the same family is swapped in place and keeps crew,
// couplers, turn and selection. Otherwise the old unit is removed and the new one is inserted
// where it began, which selects its first vehicle and computes couplers again.
void TestOperations::reskinFromCatalogue_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedSelected");
    QTest::addColumn<QString>("expectedCrews");
    QTest::addColumn<QString>("expectedCouplers");
    QTest::addColumn<int>("refresh");

    // A change in place also refreshes the summary, a replacement does not. The values are plain
    // ints because the refresh column is declared as int and QTest requires the streamed type to
    // match.
    const int inPlace = rfStrip | rfCaption | rfSummary;
    const int replaced = rfStrip | rfCaption;
    QTest::newRow("same family in place from the middle part")
        << "L* 3a 3b 3c C1" << 2 << "3x" << "L 3x 3y 3z C1" << 2 << "H N N N N" << "100 101 102 103 104" << inPlace;
    // Choosing 3y from the other livery still gives 3x, 3y, 3z in order. The chosen part names the
    // unit and is not laid on the selected position.
    QTest::newRow("same family chosen by a later part")
        << "L* 3a 3b 3c C1" << 3 << "3y" << "L 3x 3y 3z C1" << 3 << "H N N N N" << "100 101 102 103 104" << inPlace;
    QTest::newRow("turned unit in place") << "L* 3c' 3b' 3a'" << 1 << "3x" << "L 3z' 3y' 3x'" << 1 << "H N N N"
                                          << "100 101 102 103" << inPlace;
    // C1 and C2 have different physics and types, yet a single car for a single car counts as in
    // place: L and both cars keep 100 to 102.
    QTest::newRow("single car in place refreshes its picture only")
        << "L* C1 C2" << 1 << "C2" << "L C2 C2" << 1 << "H N N" << "100 101 102"
        << int(rfVehicleImage | rfCaption | rfSummary);
    // The unit of three began at 2, so the rail bus goes there and the selection moves from 3 to
    // 2. C1 in front is coupled anew with 3, while L keeps 100 and C2 keeps 105.
    QTest::newRow("other family replaces the unit where it began")
        << "L* C1 3a 3b 3c C2" << 3 << "2a" << "L C1 2a 2b C2" << 2 << "H N N N N" << "100 3 135 3 105" << replaced;
    QTest::newRow("car replaced by a unit") << "L* C1 C2" << 1 << "3a" << "L 3a 3b 3c C2" << 1 << "H N N N N"
                                            << "3 135 135 3 102" << replaced;
    // The lowest position of the turned unit, 1, is where the car goes, although its first part
    // stood at 3. The new vehicle is not turned.
    QTest::newRow("turned unit replaced where it began")
        << "L* 3c' 3b' 3a' C2" << 2 << "C1" << "L C1 C2" << 1 << "H N N" << "3 3 104" << replaced;
    // The driver sat in 2a, which is removed with the unit. The locomotive has no driver in front
    // of it and so gets one, and being last it gets coupler 0.
    QTest::newRow("unit replaced by a locomotive that takes the crew")
        << "C1 2a* 2b" << 2 << "L" << "C1 L" << 1 << "N H" << "3 0" << replaced;
}

void TestOperations::reskinFromCatalogue()
{
    QFETCH(QString, start);
    QFETCH(int, selected);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QFETCH(int, expectedSelected);
    QFETCH(QString, expectedCrews);
    QFETCH(QString, expectedCouplers);
    QFETCH(int, refresh);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(start);
    TEditorInputs inputs;
    inputs.Texture = cat.entry(chosen);
    TTrainOperations ops(Ctx(), Store(), &train, selected, inputs);
    QCOMPARE(int(ops.ReskinFromCatalogue()), refresh);
    QCOMPARE(cat.describe(train.Vehicles), expected);
    QCOMPARE(ops.SelVehicle(), expectedSelected);
    QCOMPARE(crews(train.Vehicles), expectedCrews);
    QCOMPARE(couplers(train.Vehicles), expectedCouplers);
}

// Without a chosen livery, or without a vehicle to reskin, the call returns rfNone and changes
// nothing. The empty trainset also shows that no vehicle is added in place of a missing one.
void TestOperations::reskinNeedsLiveryAndVehicle()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(QStringLiteral("L C1"));
    TTrainOperations noLivery(Ctx(), Store(), &train, 1);
    QCOMPARE(noLivery.ReskinFromCatalogue(), TRefresh(rfNone));
    QCOMPARE(cat.describe(train.Vehicles), QStringLiteral("L C1"));

    TEditorInputs inputs;
    inputs.Texture = cat.entry(QStringLiteral("C2"));
    TTrain empty;
    TTrainOperations onEmpty(Ctx(), Store(), &empty, -1, inputs);
    QCOMPARE(onEmpty.ReskinFromCatalogue(), TRefresh(rfNone));
    QVERIFY(empty.Vehicles.empty());
}

// Each coupler describes the joint to the next vehicle, so the last vehicle has none to compute
// and keeps its 100-based value.
void TestOperations::autoCouplerAll_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expectedCouplers");

    QTest::newRow("locomotive, unit and car; the last keeps its value") << "L 3a 3b 3c C1" << "3 135 135 3 104";
    // The facing ends of L and the turned L' both offer 15 with control "E", so all of 15 stays.
    // Against 3a, with control "ED", the row above expects 3.
    QTest::newRow("locomotives back to back keep the control flag") << "L L'" << "15 101";
    QTest::newRow("vehicles without physics") << "N N" << "3 101";
}

void TestOperations::autoCouplerAll()
{
    QFETCH(QString, start);
    QFETCH(QString, expectedCouplers);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(start);
    TTrainOperations ops(Ctx(), Store(), &train, 0);
    QCOMPARE(ops.AutoCouplerAll(), TRefresh(rfCoupler));
    QCOMPARE(couplers(train.Vehicles), expectedCouplers);
}

// The candidates column lists the positions whose vehicles may change places. Everything else must
// be found where it was.
void TestOperations::shuffleWagons_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("candidates");

    // K1 and K2 at 11 and 12 are cars by type but linked to each other, so they stay. The single
    // cars at 0, 2, 5, 6, 10 and 13 remain as candidates, including N, which has no physics.
    QTest::newRow("locomotives, rail buses, units and multi-part cars stay")
        << "C1 L C2 2a 2b N C1 3a 3b 3c C2 K1 K2 C1" << 0 << "0 2 5 6 10 13";
    QTest::newRow("vehicles in front of the selected one stay") << "C1 C2 N C1 C2" << 2 << "2 3 4";
}

void TestOperations::shuffleWagons()
{
    QFETCH(QString, start);
    QFETCH(int, selected);
    QFETCH(QString, candidates);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    const QList<int> movable = intList(candidates);
    const int c = int(movable.size());

    // One seed may happen to leave the order as it was, so a change is asked of the 30 seeds
    // together and not of each one.
    bool changedOnce = false;
    for (int seed = 1; seed <= 30; ++seed) {
        TTrain train = cat.train(start);
        // Names are compared instead of tokens because C1 occurs several times, and swapping two
        // equal cars would not show in the tokens.
        const QStringList before = names(train.Vehicles);
        TTrainOperations ops(Ctx(), Store(), &train, selected);
        TRandom::instance().Seed(seed);
        QCOMPARE(ops.ShuffleWagons(), TRefresh(rfCaption | rfStrip | rfCoupler));
        // This draw has to follow the shuffle directly. It records where the generator stands, and
        // the replay below must arrive at the same number.
        const int following = TRandom::instance().Next(1000000);

        const QStringList after = names(train.Vehicles);
        QStringList movedBefore, movedAfter;
        for (int i = 0; i < after.size(); ++i) {
            if (movable.contains(i)) {
                movedBefore << before[i];
                movedAfter << after[i];
            } else {
                QCOMPARE(after[i], before[i]);
            }
        }
        // Sorting removes the order, so the comparison shows that the candidate places hold the
        // same vehicles as before, with none lost or doubled.
        std::sort(movedBefore.begin(), movedBefore.end());
        std::sort(movedAfter.begin(), movedAfter.end());
        QCOMPARE(movedAfter, movedBefore);
        changedOnce = changedOnce || after != before;
        QCOMPARE(couplers(train.Vehicles), autoCouplers(train.Vehicles));

        // Two draws among the candidates for each candidate, nothing more.
        TRandom::instance().Seed(seed);
        // With six candidates this makes twelve draws. One draw more or fewer in the shuffle would
        // leave the generator elsewhere, and the next number would then almost surely differ.
        for (int k = 0; k < 2 * c; ++k)
            TRandom::instance().Next(c);
        QCOMPARE(TRandom::instance().Next(1000000), following);
    }
    QVERIFY(changedOnce);
}

// Each unit has one candidate position, that of its first part, so a unit gets one toss however
// many parts it has.
void TestOperations::turnWagonsRandomly_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("candidates");

    // 3a stands at 2, but 2b' 2a' is turned and has its first part at 7, hence 7 and not 6. C1 at
    // 0 lies in front of the selection and gets no toss.
    QTest::newRow("units turn whole, from the selected vehicle on")
        << "C1 L 3a 3b 3c C2 2b' 2a' N" << 1 << "1 2 5 7 8";
    QTest::newRow("from the first vehicle") << "L 2a 2b C1" << 0 << "0 1 3";
}

void TestOperations::turnWagonsRandomly()
{
    QFETCH(QString, start);
    QFETCH(int, selected);
    QFETCH(QString, candidates);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);
    const QList<int> turnable = intList(candidates);

    bool turnedOnce = false;
    bool keptOnce = false;
    for (int seed = 1; seed <= 20; ++seed) {
        // The expected trainset is built first from the same seed. The tosses are drawn in rising
        // order of position, one for each candidate, and the operation has to draw in that order
        // to match.
        TRandom::instance().Seed(seed);
        QList<bool> tosses;
        for (int k = 0; k < turnable.size(); ++k)
            tosses << CoinToss();
        TTrain expected = cat.train(start);
        // The positions stay right while units are turned, because a turn reverses a unit within
        // its own places and shifts nothing outside it.
        for (int k = 0; k < turnable.size(); ++k) {
            if (tosses[k])
                TurnUnit(Ctx(), expected.Vehicles, turnable[k]);
        }
        turnedOnce = turnedOnce || tosses.contains(true);
        keptOnce = keptOnce || tosses.contains(false);

        TTrain train = cat.train(start);
        TTrainOperations ops(Ctx(), Store(), &train, selected);
        // Seeding again puts the generator back to the first toss, since building the expected
        // trainset has used up the sequence.
        TRandom::instance().Seed(seed);
        QCOMPARE(ops.TurnWagonsRandomly(), TRefresh(rfCaption | rfStrip | rfCoupler));
        QCOMPARE(cat.describe(train.Vehicles), cat.describe(expected.Vehicles));
        QCOMPARE(names(train.Vehicles), names(expected.Vehicles));
        QCOMPARE(couplers(train.Vehicles), autoCouplers(expected.Vehicles));
        for (int i = 0; i < selected; ++i)
            QCOMPARE(train.Vehicles[size_t(i)].Name, QStringLiteral("v") + QString::number(i));
    }
    // These two guard the test itself: if every toss fell the same way, either the turning or the
    // keeping would have gone unchecked.
    QVERIFY(turnedOnce);
    QVERIFY(keptOnce);
}

// Random order needs a selected vehicle with at least one behind it. In a trainset of three, -1
// and 2 are the two ends of what is refused.
void TestOperations::randomOrderNeedsVehicleBeforeLast_data()
{
    QTest::addColumn<int>("selected");
    QTest::newRow("nothing selected") << -1;
    QTest::newRow("last vehicle selected") << 2;
}

void TestOperations::randomOrderNeedsVehicleBeforeLast()
{
    QFETCH(int, selected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(QStringLiteral("C1 C2 N"));
    TTrainOperations ops(Ctx(), Store(), &train, selected);
    QCOMPARE(ops.ShuffleWagons(), TRefresh(rfNone));
    QCOMPARE(ops.TurnWagonsRandomly(), TRefresh(rfNone));
    // The parentheses around the list are needed because the preprocessor would otherwise split
    // the macro arguments at the commas inside the braces.
    QCOMPARE(names(train.Vehicles), (QStringList{"v0", "v1", "v2"}));
    QCOMPARE(couplers(train.Vehicles), QStringLiteral("100 101 102"));
}

// Appended vehicles keep their load, brake, number, turn and coupler but are named anew from their
// entries. The couplers are not computed again, so the car still has 101 in its new place.
void TestOperations::appendVehicles()
{
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(QStringLiteral("L*"));
    TTrain source = cat.train(QStringLiteral("D C1' X"));
    source.Vehicles[1].LoadType = QStringLiteral("Wegiel");
    source.Vehicles[1].Loadquantity = 20;
    source.Vehicles[1].Brake = QStringLiteral("P");
    source.Vehicles[1].Number = 12;
    TTrainOperations ops(Ctx(), Store(), &train, -1);
    QCOMPARE(ops.AppendVehicles(source.Vehicles), TRefresh(rfCaption | rfStrip));

    QCOMPARE(cat.describe(train.Vehicles), QStringLiteral("L D C1' X"));
    // The new names follow the same rule as assigning a livery: the MiniD for D, the livery for
    // C1, and the old name for X, whose livery is "None". L was there before and is not renamed.
    QCOMPARE(names(train.Vehicles), (QStringList{"v0", "SM42-D", "w1", "v2"}));
    QCOMPARE(ops.SelVehicle(), 0);
    const TVehicle &copy = train.Vehicles[2];
    QCOMPARE(copy.LoadType, QStringLiteral("Wegiel"));
    QCOMPARE(copy.Loadquantity, 20);
    QCOMPARE(copy.Brake, QStringLiteral("P"));
    QCOMPARE(copy.Number, 12);
    QCOMPARE(copy.Coupler, 101);
    QCOMPARE(copy.Texture, source.Vehicles[1].Texture);
    QCOMPARE(source.Vehicles[1].Name, QStringLiteral("v1")); // the source is left as it was

    // Appending a trainset to itself doubles it.
    TTrainOperations self(Ctx(), Store(), &source, 2);
    // The argument is the trainset's own vector, so it grows while it is the source. Exactly six
    // vehicles must result, which means the count to copy is settled before anything is added.
    self.AppendVehicles(source.Vehicles);
    QCOMPARE(cat.describe(source.Vehicles), QStringLiteral("D C1' X D C1' X"));

    TTrain empty;
    // The selection 5 points at nothing, and appending nothing leaves the trainset empty, so it
    // must become -1. With selection -1 and vehicles present, the first call above moves it to 0.
    TTrainOperations onEmpty(Ctx(), Store(), &empty, 5);
    onEmpty.AppendVehicles({});
    QCOMPARE(onEmpty.SelVehicle(), -1);
}

// The selection starts at 1 in every row. It returns to 0 when there are vehicles afterwards and
// becomes -1 when there are none.
void TestOperations::replaceVehicles_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("fromItself");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("selected");

    QTest::newRow("other vehicles") << "L* C1" << "C2 N" << false << "C2 N" << 0;
    QTest::newRow("nothing empties the trainset") << "L* C1" << "" << false << "" << -1;
    QTest::newRow("its own vehicles stay") << "L* 3a 3b 3c" << "" << true << "L 3a 3b 3c" << 0;
}

void TestOperations::replaceVehicles()
{
    QFETCH(QString, start);
    QFETCH(QString, source);
    QFETCH(bool, fromItself);
    QFETCH(QString, expected);
    QFETCH(int, selected);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train = cat.train(start);
    const TTrain other = cat.train(source);
    TTrainOperations ops(Ctx(), Store(), &train, 1);
    // Both branches name existing vectors, so the conditional passes one of them on without a
    // copy. In the last row the source is therefore the very list being replaced, and emptying it
    // before reading would lose the four vehicles.
    QCOMPARE(ops.ReplaceVehicles(fromItself ? train.Vehicles : other.Vehicles), TRefresh(rfCaption | rfStrip));
    QCOMPARE(cat.describe(train.Vehicles), expected);
    QCOMPARE(ops.SelVehicle(), selected);
}

void TestOperations::trainText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("track");
    QTest::addColumn<double>("dist");
    QTest::addColumn<double>("vel");
    QTest::addColumn<bool>("withVehicles");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("expectedTrack");

    // An empty name or track is written as "none". For the track this is also stored in the
    // trainset, which is why a separate column checks it after the call.
    QTest::newRow("no name and no track") << "" << "" << 0.0 << 0.0 << false
                                          << "trainset none none 0 0\r\nendtrainset" << "none";
    // Blanks would split the name into several words of the text format, so they become
    // underscores. Numbers are written without needless decimals: 12.5 stays and 40.0 becomes 40.
    QTest::newRow("blanks in the name, fractions")
        << "Os 12 34" << "t1" << 12.5 << 40.0 << false << "trainset Os_12_34 t1 12.5 40\r\nendtrainset" << "t1";
    QTest::newRow("vehicle lines each end with a line break")
        << "R1" << "tor" << -0.25 << 0.0 << true
        << "trainset R1 tor -0.25 0\r\n"
           "node -1 0 w1 dynamic cars\\w1 w1 414W 0 headdriver 3.BPH L10 20 Wegiel enddynamic\r\n"
           "node -1 0 old#7 dynamic cars\\old old OLD -1 nobody 3 0 enddynamic\r\n"
           "endtrainset"
        << "tor";
}

void TestOperations::trainText()
{
    QFETCH(QString, name);
    QFETCH(QString, track);
    QFETCH(double, dist);
    QFETCH(double, vel);
    QFETCH(bool, withVehicles);
    QFETCH(QString, expected);
    QFETCH(QString, expectedTrack);
    TUtil util(QDir::tempPath());
    TData data;
    Catalogue cat(data);

    TTrain train;
    train.TrainName = name;
    train.Track = track;
    train.Dist = dist;
    train.Vel = vel;
    if (withVehicles) {
        TEditorInputs inputs;
        inputs.Panel.BrakeItem = 2;
        inputs.Panel.BrakeAdjustItem = 2;
        inputs.Panel.LoadType = QStringLiteral("Wegiel");
        inputs.Panel.LoadCount = 20;
        TTrainOperations ops(Ctx(), Store(), &train, -1, inputs);
        ops.AddVehicle(0, cat.entry(QStringLiteral("C1")), true, true);
        // Set by hand because AddVehicle gives a car no driver, and a maximum load above -1 is
        // needed for the L10 part to appear.
        train.Vehicles[0].CabOccupancy = coHeadDriver;
        train.Vehicles[0].MaxLoad = 10;
        // This vehicle is pushed directly, past AddVehicle, so it has none of the panel's brake or
        // load settings. Its coupler has to be set to 3 here, or the text would show the 100 from
        // the catalogue.
        TVehicle old = cat.train(QStringLiteral("N")).Vehicles[0];
        old.MinDist = -1;
        old.Name = QStringLiteral("old");
        old.Number = 7;
        old.Dist = -1;
        old.Coupler = 3;
        train.Vehicles.push_back(old);
    }
    // The text has to be made before the track is compared, because TrainText is what writes the
    // default track into train.
    QCOMPARE(TTrainOperations::TrainText(train), expected);
    QCOMPARE(train.Track, expectedTrack);
}

// Runs the tests with a core application and no GUI. The moc output is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOperations)
#include "tst_operations.moc"
