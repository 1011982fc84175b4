/*
 * Tests adding a whole list of catalogue entries in front of a trainset, either once per entry or
 * once per model name not met before. makeEntries() builds a catalogue from one line of text,
 * TBulkAdd puts it into the trainset through TTrainOperations, and liveries() reads the result
 * back as one line, so that order and repeats can be compared as text. Each vehicle goes in front
 * of the one added before it, so the list ends up reversed.
 */
#include "LogicAccess.h"
#include "core/TUtil.h"
#include "trainsets/TBulkAdd.h"

#include <QDir>
#include <QTest>

// Lets the enum be a test column: addColumn and QFETCH pass values through Qt's metatype system.
Q_DECLARE_METATYPE(TBulkAdd::TKind)

namespace {

// Catalogue entries written as "Plik=Model+Model ..."; every model shares one physics record.
QList<TTexture *> makeEntries(TData &data, const QString &layout)
{
    auto physics = std::make_unique<TPhysics>();
    physics->Name = QStringLiteral("car");
    physics->AllowedFlagA = 3;
    physics->AllowedFlagB = 3;
    // The raw pointer is taken before the move, which leaves physics empty. From then on data owns
    // the record, and the models only point to it.
    TPhysics *fiz = physics.get();
    data.Physics.push_back(std::move(physics));

    QList<TTexture *> entries;
    for (const QString &token : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = token.split(QLatin1Char('='));
        auto t = std::make_unique<TTexture>();
        // The ID is the index the entry is about to get, so it stays right when the function is
        // called twice on the same data, as addAtFront() does.
        t->ID = int(data.Textures.size());
        t->Typ = tyB;
        t->Plik = parts[0];
        t->Dir = QStringLiteral("cars\\") + parts[0];
        // "A=" leaves an empty second part, which yields no models at all, while "A=m1+m2" yields
        // two.
        for (const QString &model : parts.value(1).split(QLatin1Char('+'), Qt::SkipEmptyParts))
            t->Models.push_back({model, model, {}, fiz});
        data.Textures.push_back(std::move(t));
        // The entry lives on the heap under a unique_ptr, so the pointer handed out stays valid
        // when data.Textures grows.
        entries << data.Textures.back().get();
    }
    return entries;
}

// The liveries of the trainset from the front, one token per vehicle.
QString liveries(const TTrain &train)
{
    QStringList names;
    for (const TVehicle &v : train.Vehicles)
        names << v.ReplacableSkin;
    return names.join(QLatin1Char(' '));
}

} // namespace

class TestBulkAdd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addAtFront_data();
    void addAtFront();
    void chooseCalledPerAddition();
    void linkedPartsLeftOut();
    void stopsAtFailure();
};

// The choice column holds list indexes, one for each vehicle to add, so an index may repeat. The
// trainset column is that choice read backwards, followed by "old".
void TestBulkAdd::addAtFront_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<TBulkAdd::TKind>("kind");
    QTest::addColumn<QList<int>>("choice");
    QTest::addColumn<QString>("trainset"); // after adding in front of the one vehicle "old"

    QTest::newRow("every entry, reversed in front") << "A=a B=b C=c" << TBulkAdd::bkEveryEntry << QList<int>{0, 1, 2}
                                                     << "C B A old";
    QTest::newRow("every entry even with one model") << "A=m B=m" << TBulkAdd::bkEveryEntry << QList<int>{0, 1}
                                                      << "B A old";
    QTest::newRow("shared model name gives one") << "A=m B=m" << TBulkAdd::bkEveryModel << QList<int>{0} << "A old";
    // Both m1 and m2 are new, so index 0 is chosen twice and A stands twice in front.
    QTest::newRow("two new models in one entry give two")
        << "A=m1+m2" << TBulkAdd::bkEveryModel << QList<int>{0, 0} << "A A old";
    QTest::newRow("names differing in case are distinct")
        << "A=ET22 B=et22" << TBulkAdd::bkEveryModel << QList<int>{0, 1} << "B A old";
    // A brings m1, B adds only m2 and C only m3. Each entry has exactly one new name, so each is
    // chosen once, although C lists three models.
    QTest::newRow("only new names of an entry count")
        << "A=m1 B=m1+m2 C=m2+m3+m1" << TBulkAdd::bkEveryModel << QList<int>{0, 1, 2} << "C B A old";
    QTest::newRow("entry without models adds nothing per model")
        << "A= B=m" << TBulkAdd::bkEveryModel << QList<int>{1} << "B old";
    QTest::newRow("empty list") << "" << TBulkAdd::bkEveryEntry << QList<int>{} << "old";
}

void TestBulkAdd::addAtFront()
{
    QFETCH(QString, entries);
    QFETCH(TBulkAdd::TKind, kind);
    QFETCH(QList<int>, choice);
    QFETCH(QString, trainset);

    TUtil util(QDir::tempPath());
    TData data;
    const QList<TTexture *> list = makeEntries(data, entries);
    // A QList of plain pointers does not convert to a QList of const pointers, so the list is
    // copied for Choice().
    const QList<const TTexture *> constList(list.cbegin(), list.cend());
    QCOMPARE(TBulkAdd::Choice(constList, kind), choice);

    TTrain train;
    TTexture *old = makeEntries(data, QStringLiteral("old=o")).constFirst();
    TTrainOperations ops(Ctx(), Store(), &train);
    TEditorInputs inputs;
    inputs.Texture = old;
    ops.SetInputs(inputs);
    // "old" reaches the trainset through the inputs set above, as the call itself names no entry.
    // It has to be there first, so that the row can show the others going in front of it.
    QCOMPARE(ops.AddVehicle(0, nullptr, false, false), rfCaption | rfStrip);

    QVERIFY(TBulkAdd::AddAtFront(ops, list, kind));
    QCOMPARE(liveries(train), trainset);
}

// The callback gets a list index once per addition, not once per entry. A brings m1 and m2 and is
// reported twice, B has only the known m2 and is passed over, and C brings m3, which gives 0, 0,
// 2.
void TestBulkAdd::chooseCalledPerAddition()
{
    TUtil util(QDir::tempPath());
    TData data;
    const QList<TTexture *> list = makeEntries(data, QStringLiteral("A=m1+m2 B=m2 C=m3"));
    TTrain train;
    TTrainOperations ops(Ctx(), Store(), &train);
    QList<int> chosen;
    const bool added = TBulkAdd::AddAtFront(ops, list, TBulkAdd::bkEveryModel, [&](int i) {
        chosen << i;
        TEditorInputs inputs;
        inputs.Texture = list[i];
        ops.SetInputs(inputs);
    });
    QVERIFY(added);
    QCOMPARE(chosen, (QList<int>{0, 0, 2}));
    QCOMPARE(liveries(train), QStringLiteral("C A A"));
}

void TestBulkAdd::linkedPartsLeftOut()
{
    TUtil util(QDir::tempPath());
    TData data;
    const QList<TTexture *> list = makeEntries(data, QStringLiteral("ra=u s=u rb=u"));
    // Each join is recorded on both sides, so linking three entries into ra, s, rb takes four
    // assignments.
    list[0]->NextTexID = list[1]->ID;
    list[1]->PrevTexID = list[0]->ID;
    list[1]->NextTexID = list[2]->ID;
    list[2]->PrevTexID = list[1]->ID;
    TTrain train;
    TTrainOperations ops(Ctx(), Store(), &train);
    // Only the middle part is in the list, and it must go in alone: the links to ra and rb are not
    // followed.
    QVERIFY(TBulkAdd::AddAtFront(ops, {list[1]}, TBulkAdd::bkEveryEntry));
    QCOMPARE(liveries(train), QStringLiteral("s"));
}

void TestBulkAdd::stopsAtFailure()
{
    TUtil util(QDir::tempPath());
    TData data;
    QList<TTexture *> list = makeEntries(data, QStringLiteral("A=a B=b C=c"));
    list[1] = nullptr; // an entry that cannot be added
    TTrain train;
    TTrainOperations ops(Ctx(), Store(), &train);
    // The null makes the second addition fail. What was added before it stays, with no rollback,
    // and C after it is not added, so a caller that gets false may still have a changed trainset.
    QVERIFY(!TBulkAdd::AddAtFront(ops, list, TBulkAdd::bkEveryEntry));
    QCOMPARE(liveries(train), QStringLiteral("A"));

    // Operations built without a trainset must answer false too.
    TTrainOperations noTrain(Ctx(), Store());
    QVERIFY(!TBulkAdd::AddAtFront(noTrain, list, TBulkAdd::bkEveryEntry));
}

QTEST_GUILESS_MAIN(TestBulkAdd)
#include "tst_bulk_add.moc"
