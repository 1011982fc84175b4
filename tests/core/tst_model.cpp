/*
 * Builds small stores in memory and checks the rules that link textures, models, physics and
 * vehicles. A fresh store already has one placeholder texture at index 0, so added textures count
 * from 1. The first TData alive becomes the current store, which matters where a test reaches its
 * data through Store(). Vehicles refer to a texture by pointer and to a model by its index in that
 * texture, and the remaining tests follow these references, copy them, or order whole trains.
 */
#include "core/TData.h"
#include "LogicAccess.h"

#include <QTest>

// The data store and the records' own operations.
class TestModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshStoreHoldsOnlyPlaceholder();
    void storeBecomesCurrentOnlyWhenNoneIs();
    void loadsIndexIgnoresCaseAndTakesFirst_data();
    void loadsIndexIgnoresCaseAndTakesFirst();
    void firstIndexWalksBackAlongChain();
    void vehicleModelAndPhysics();
    void assignToCopiesReferencesNotObjects();
    void compareOrderings_data();
    void compareOrderings();
};

void TestModel::freshStoreHoldsOnlyPlaceholder()
{
    TData data;
    QCOMPARE(int(data.Textures.size()), 1);
    const TTexture &p = *data.Textures[0];
    QCOMPARE(p.ID, 0);
    QCOMPARE(p.Typ, tyUNKNOWN);
    // -1 means no neighbour in the chain. 0 could not serve for that, as it is the index of this
    // texture.
    QCOMPARE(p.NextTexID, -1);
    QCOMPARE(p.PrevTexID, -1);
    QCOMPARE(int(p.Models.size()), 1);
    QVERIFY(p.Models[0].Model.isEmpty());
    QVERIFY(p.Models[0].Fiz == nullptr);
    QCOMPARE(data.Placeholder(), data.Textures[0].get());
    QVERIFY(data.Scenarios.empty() && data.Physics.empty() && data.Depot.empty() && data.Loads.empty());
}

void TestModel::storeBecomesCurrentOnlyWhenNoneIs()
{
    QVERIFY(TData::current() == nullptr);
    {
        TData first;
        QCOMPARE(TData::current(), &first);
        // The second store must not take over from one that is still alive. At the end of the
        // block it is destroyed first, then the current one.
        TData second;
        QCOMPARE(TData::current(), &first);
    }
    QVERIFY(TData::current() == nullptr);
}

void TestModel::loadsIndexIgnoresCaseAndTakesFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << "Wegiel" << 0;
    QTest::newRow("other case") << "WEGIEL" << 0;
    // "Piasek" at 1 and "piasek" at 2 both match when case is ignored. The exact spelling at 2
    // gets no preference.
    QTest::newRow("duplicate name gives first") << "piasek" << 1;
    QTest::newRow("unknown") << "Drewno" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestModel::loadsIndexIgnoresCaseAndTakesFirst()
{
    QFETCH(QString, name);
    QFETCH(int, expected);
    TData data;
    data.Loads = {{QStringLiteral("wegiel"), 1000}, {QStringLiteral("Piasek"), 1500}, {QStringLiteral("piasek"), 9}};
    QCOMPARE(data.LoadsIndex(name), expected);
}

// Appends a texture with one blank model and returns a pointer to it. The store owns the object
// through a unique_ptr, so the pointer stays valid when the vector grows.
static TTexture *addTexture(TData &data)
{
    auto t = std::make_unique<TTexture>();
    // Taken before the push, so the ID equals the index the texture will get: 1 for the first one
    // after the placeholder.
    t->ID = int(data.Textures.size());
    t->Models.push_back(TModel{});
    data.Textures.push_back(std::move(t));
    return data.Textures.back().get();
}

void TestModel::firstIndexWalksBackAlongChain()
{
    TData data;
    TTexture *single = addTexture(data); // 1
    TTexture *a = addTexture(data);      // 2
    TTexture *b = addTexture(data);      // 3
    TTexture *c = addTexture(data);      // 4
    TTexture *next = addTexture(data);   // 5: a new vehicle right after the chain
    // Links 2, 3 and 4 in both directions. From c the walk goes 4, 3, 2 and ends there, as a has
    // no previous texture.
    a->NextTexID = b->ID;
    b->PrevTexID = a->ID;
    b->NextTexID = c->ID;
    c->PrevTexID = b->ID;
    QCOMPARE(data.Placeholder()->FirstIndex(Store().Textures), 0);
    QCOMPARE(single->FirstIndex(Store().Textures), 1);
    QCOMPARE(a->FirstIndex(Store().Textures), 2);
    QCOMPARE(b->FirstIndex(Store().Textures), 2);
    QCOMPARE(c->FirstIndex(Store().Textures), 2);
    // Directly behind the chain in the list but not linked to it, so it starts a vehicle of its
    // own.
    QCOMPARE(next->FirstIndex(Store().Textures), 5);
}

void TestModel::vehicleModelAndPhysics()
{
    TData data;
    TPhysics fiz;
    fiz.Name = QStringLiteral("EV07");
    TTexture *t = addTexture(data);
    t->Models.push_back(TModel{QStringLiteral("EV07"), QStringLiteral("ev07"), QString(), &fiz});

    TVehicle v;
    // A vehicle without a texture gives null for both instead of failing.
    QVERIFY(v.Model() == nullptr);
    QVERIFY(v.Fiz() == nullptr);
    v.Texture = t;
    v.ModelID = 1;
    QCOMPARE(v.Model()->Model, QStringLiteral("EV07"));
    QCOMPARE(v.Fiz(), &fiz);
    // The texture has the blank model at 0 and EV07 at 1, so 2 is one past the end and must throw
    // rather than return null.
    v.ModelID = 2;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, v.Model());
}

void TestModel::assignToCopiesReferencesNotObjects()
{
    TData data;
    TPhysics fiz;
    TTexture *t = addTexture(data);
    t->Models[0].Fiz = &fiz;
    TVehicle v;
    v.Name = QStringLiteral("EV07-005");
    v.Texture = t;
    v.Coupler = 3;
    v.BrakeAdjust = QStringLiteral("H");
    v.MaxLoad = 12;
    v.ThermoDynamic = true;
    TVehicle copy;
    // Copies from v into the argument. The texture pointer is shared, and the physics is found
    // through it, while the strings are independent, as the rename below shows.
    v.AssignTo(copy);
    QCOMPARE(copy.Texture, t);
    QCOMPARE(copy.Fiz(), &fiz);
    QCOMPARE(copy.Name, v.Name);
    QCOMPARE(copy.Coupler, 3);
    QCOMPARE(copy.BrakeAdjust, QStringLiteral("H"));
    QCOMPARE(copy.MaxLoad, 12);
    QVERIFY(copy.ThermoDynamic);
    copy.Name = QStringLiteral("changed");
    QCOMPARE(v.Name, QStringLiteral("EV07-005"));
}

void TestModel::compareOrderings_data()
{
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<QString>("vehicleA");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<QString>("vehicleB");
    QTest::addColumn<int>("byName");   // sign
    QTest::addColumn<int>("byVehicle"); // sign
    QTest::newRow("equal ignoring case") << "ROJ1234" << "EV07" << "roj1234" << "ev07" << 0 << 0;
    QTest::newRow("ordered") << "A100" << "SM42" << "B200" << "EN57" << -1 << 1;
    QTest::newRow("first empty") << "A" << "" << "B" << "X" << -1 << -1;
    // By name alone B against A would give 1. The expected -1 shows that a train without vehicles
    // settles the result before any text is compared.
    QTest::newRow("second empty") << "B" << "X" << "A" << "" << -1 << -1;
}

void TestModel::compareOrderings()
{
    QFETCH(QString, nameA);
    QFETCH(QString, vehicleA);
    QFETCH(QString, nameB);
    QFETCH(QString, vehicleB);
    QFETCH(int, byName);
    QFETCH(int, byVehicle);
    auto make = [](const QString &name, const QString &vehicle) {
        TTrain t;
        t.TrainName = name;
        // An empty text stands for a train without vehicles, not for a vehicle with an empty name.
        if (!vehicle.isEmpty()) {
            TVehicle v;
            v.Name = vehicle;
            t.Vehicles.push_back(v);
        }
        return t;
    };
    const TTrain a = make(nameA, vehicleA);
    const TTrain b = make(nameB, vehicleB);
    // The tests rely only on the sign of a comparison, so 7 and 1 count as the same result.
    auto sign = [](int x) { return (x > 0) - (x < 0); };
    QCOMPARE(sign(CompareByTrainName(a, b)), byName);
    QCOMPARE(sign(CompareByFirstVehicle(a, b)), byVehicle);
}

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
