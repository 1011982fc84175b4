/*
 * Checks the editor's decisions without any window: which actions are on, where a vehicle is
 * inserted, which couplings are accepted and what a drag and drop does. A small catalogue is built
 * once and shared by the tests, which ask it for trainsets written as short token strings and pass
 * these to functions of TEditorRules. The tables are data rows, so a new case usually needs just a
 * row. Catalogue keeps bare pointers into TData, so TData must be built before it and destroyed
 * after it.
 */
#include "core/TData.h"
#include "LogicAccess.h"
#include "core/TUtil.h"
#include "trainsets/TEditorRules.h"

#include <QTemporaryDir>
#include <QTest>

using namespace TEditorRules;

// Lets Qt Test carry these enums through addColumn and QFETCH. The macro has to stand at global
// scope and ahead of the first use of the types.
Q_DECLARE_METATYPE(TEditorRules::TDragSource)
Q_DECLARE_METATYPE(TEditorRules::TDropTarget)
Q_DECLARE_METATYPE(TEditorRules::TDropKind)

namespace {

// A small catalogue; trainsets are written as tokens, one per vehicle, a trailing ' standing for a
// turned vehicle:
//   L  locomotive, control type "E" at both ends      K  locomotive, control type "D"
//   C  car without a control line                      R  rail bus with a load kind
//   3a 3b 3c  three-part electric unit                 2a 2b  two-part unit
class Catalogue
{
public:
    // The flag numbers are sums of coupler bits: 3 is 1+2, 15 adds 4 and 8, and 135 is 1+2+4+128.
    // The rail bus and all unit parts share one TPhysics, so what sets R apart from the parts is
    // its type and that it is chained to nothing.
    explicit Catalogue(TData &data) : m_data(data)
    {
        TPhysics *loco = physics(15, 15, QStringLiteral("E"), {});
        TPhysics *other = physics(15, 15, QStringLiteral("D"), {});
        TPhysics *car = physics(3, 3, {}, QStringLiteral("Wegiel"));
        TPhysics *unit = physics(135, 135, QStringLiteral("ED"), QStringLiteral("Pasazerowie"));
        add(QStringLiteral("L"), tyELEKTROWOZ, loco);
        add(QStringLiteral("K"), tySPALINOWOZ, other);
        add(QStringLiteral("C"), tyA, car);
        add(QStringLiteral("R"), tySZYNOBUS, unit);
        add(QStringLiteral("3a"), tyEZT, unit);
        add(QStringLiteral("3b"), tyEZT, unit);
        add(QStringLiteral("3c"), tyEZT, unit);
        // Both parts must have been added already, since chain() follows their pointers. The
        // middle part 3b gets its two links from two calls, one as second and one as first.
        chain(QStringLiteral("3a"), QStringLiteral("3b"));
        chain(QStringLiteral("3b"), QStringLiteral("3c"));
        add(QStringLiteral("2a"), tyEZT, unit);
        add(QStringLiteral("2b"), tyEZT, unit);
        chain(QStringLiteral("2a"), QStringLiteral("2b"));
    }

    // An empty string gives an empty trainset, because empty parts are skipped. Coupler and load
    // are left at their defaults, and tests that need them set them on the result.
    TVehicles train(const QString &tokens) const
    {
        TVehicles vehicles;
        for (QString token : tokens.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            TVehicle v;
            // The mark has to come off before the lookup, as the catalogue knows only the bare
            // token. For "3c'" the vehicle gets Dist -1 and the texture of 3c.
            if (token.endsWith(QLatin1Char('\''))) {
                v.Dist = -1;
                token.chop(1);
            }
            // value() gives null for a token that was never added, and the assertion stops there
            // in a debug build, before a rule can follow the pointer.
            v.Texture = m_entries.value(token);
            Q_ASSERT(v.Texture);
            v.Name = token;
            vehicles.push_back(v);
        }
        return vehicles;
    }

private:
    // The bare pointer stays valid when more entries follow, because m_data owns each object
    // separately and only the owning pointers may move.
    TPhysics *physics(int flagA, int flagB, const QString &control, const QString &loads)
    {
        auto p = std::make_unique<TPhysics>();
        p->AllowedFlagA = flagA;
        p->AllowedFlagB = flagB;
        p->ControlTypeA = control;
        p->ControlTypeB = control;
        p->LoadAccepted = loads;
        p->Mass = 20000;
        m_data.Physics.push_back(std::move(p));
        return m_data.Physics.back().get();
    }
    void add(const QString &token, TTyp typ, TPhysics *fiz)
    {
        auto t = std::make_unique<TTexture>();
        // The ID equals the index the entry will have in Textures, so it is read before the entry
        // is stored.
        t->ID = int(m_data.Textures.size());
        t->Typ = typ;
        t->Plik = token;
        t->Models.push_back(TModel{token, token, QString(), fiz});
        // The pointer must be noted before the next line moves it into TData, after which t is
        // null.
        m_entries.insert(token, t.get());
        m_data.Textures.push_back(std::move(t));
    }
    // Links both ways, so that a unit can be followed from any part in either direction. The ends
    // keep the default in the link that leads nowhere.
    void chain(const QString &first, const QString &second)
    {
        m_entries[first]->NextTexID = m_entries[second]->ID;
        m_entries[second]->PrevTexID = m_entries[first]->ID;
    }

    // Held by reference and not owned, as are the textures behind m_entries.
    TData &m_data;
    QHash<QString, TTexture *> m_entries;
};

} // namespace

// Unlike a fixture rebuilt for each row, the catalogue lives through the whole run. This works
// because train() hands out new vehicles each time and the tests change only those, never the
// textures they point to.
class TestEditorRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void positionBehindUnit_data();
    void positionBehindUnit();
    void actionStates_data();
    void actionStates();
    void clipboardHoldsTrainset_data();
    void clipboardHoldsTrainset();
    void trainsetsPopup_data();
    void trainsetsPopup();
    void couplerItems();
    void editCoupler_data();
    void editCoupler();
    void loadCountEditable_data();
    void loadCountEditable();
    void numberFromAnswer_data();
    void numberFromAnswer();
    void loadKindItem();
    void drops_data();
    void drops();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TUtil> m_util;
    std::unique_ptr<TData> m_data;
    std::unique_ptr<Catalogue> m_catalogue;
};

// The order matters: the catalogue fills the TData it is given. TUtil is there for the context
// that EditCoupler asks for.
void TestEditorRules::initTestCase()
{
    m_util = std::make_unique<TUtil>(m_dir.path());
    m_data = std::make_unique<TData>();
    m_catalogue = std::make_unique<Catalogue>(*m_data);
}

// The reverse of initTestCase(), so the catalogue is gone before the textures it points to.
void TestEditorRules::cleanupTestCase()
{
    m_catalogue.reset();
    m_data.reset();
    m_util.reset();
}

void TestEditorRules::positionBehindUnit_data()
{
    QTest::addColumn<QString>("train");
    QTest::addColumn<int>("sel");
    QTest::addColumn<int>("position");
    QTest::newRow("empty trainset, nothing selected") << QString() << -1 << 0;
    // With nothing selected the position is the front, not the end, even if there are vehicles.
    QTest::newRow("nothing selected in a filled trainset") << QStringLiteral("L C") << -1 << 0;
    QTest::newRow("single vehicle") << QStringLiteral("L C C") << 0 << 1;
    QTest::newRow("last vehicle") << QStringLiteral("L C") << 1 << 2;
    // The unit fills indexes 1 to 3, so the position behind it is 4 whichever of its parts is
    // selected. Inserting at sel + 1 would split it.
    QTest::newRow("first part of a three-part unit") << QStringLiteral("L 3a 3b 3c C") << 1 << 4;
    QTest::newRow("middle part") << QStringLiteral("L 3a 3b 3c C") << 2 << 4;
    QTest::newRow("last part") << QStringLiteral("L 3a 3b 3c C") << 3 << 4;
    // In a turned unit the parts stand in reverse, 3c before 3b before 3a, so the links have to be
    // followed the other way to find its end.
    QTest::newRow("turned unit") << QStringLiteral("L 3c' 3b' 3a' C") << 1 << 4;
    // The second 2a does not continue the first 2b, although the types are equal. The links
    // decide, so the answer is 2 and not 4.
    QTest::newRow("two units back to back") << QStringLiteral("2a 2b 2a 2b") << 0 << 2;
    // The result may equal the number of vehicles, here 3, which means adding at the end.
    QTest::newRow("unit at the end") << QStringLiteral("C 2a 2b") << 1 << 3;
}

void TestEditorRules::positionBehindUnit()
{
    QFETCH(QString, train);
    QFETCH(int, sel);
    QFETCH(int, position);
    QCOMPARE(PositionBehindUnit(m_catalogue->train(train), sel), position);
}

void TestEditorRules::actionStates_data()
{
    QTest::addColumn<bool>("livery");
    QTest::addColumn<int>("selTrain");
    QTest::addColumn<int>("selVehicle");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("loadType");
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<QStringList>("on"); // actions enabled or visible; every other one is off

    // A chosen livery alone does not switch Add on: there must be a trainset to add to, as the row
    // with the empty one shows.
    QTest::newRow("nothing selected") << true << -1 << -1 << 0 << QString() << false << QStringList();
    // Paste depends neither on a livery nor on a selected trainset.
    QTest::newRow("clipboard with a trainset") << false << -1 << -1 << 0 << QString() << true
                                               << QStringList{QStringLiteral("Paste")};
    QTest::newRow("empty trainset with a livery")
        << true << 0 << -1 << 0 << QString() << false << QStringList{QStringLiteral("Add")};
    // The first vehicle has none in front of it, and CopyCoupler is off. It comes on in the rows
    // for the middle and the last vehicle.
    QTest::newRow("first of three vehicles, no livery")
        << false << 2 << 0 << 3 << QString() << false
        << QStringList{QStringLiteral("Remove"), QStringLiteral("RemoveTrain"), QStringLiteral("AutoCoupler"),
                       QStringLiteral("MaxLoad"), QStringLiteral("RandomLoad"), QStringLiteral("Number"),
                       QStringLiteral("Order"), QStringLiteral("Turn"), QStringLiteral("Copy")};
    QTest::newRow("middle vehicle with a load")
        << true << 0 << 1 << 3 << QStringLiteral("Wegiel") << false
        << QStringList{QStringLiteral("Add"),         QStringLiteral("Remove"),     QStringLiteral("RemoveTrain"),
                       QStringLiteral("CopyCoupler"), QStringLiteral("AutoCoupler"), QStringLiteral("CopyLoad"),
                       QStringLiteral("LoadToAll"),   QStringLiteral("MaxLoad"),    QStringLiteral("RandomLoad"),
                       QStringLiteral("Number"),      QStringLiteral("Order"),      QStringLiteral("Turn"),
                       QStringLiteral("Copy")};
    // Compared with the middle vehicle exactly three actions are missing: LoadToAll, Order and
    // Turn. They are on only in rows where vehicles stand behind the selected one.
    QTest::newRow("last vehicle with a load")
        << true << 0 << 2 << 3 << QStringLiteral("Wegiel") << false
        << QStringList{QStringLiteral("Add"),         QStringLiteral("Remove"),     QStringLiteral("RemoveTrain"),
                       QStringLiteral("CopyCoupler"), QStringLiteral("AutoCoupler"), QStringLiteral("CopyLoad"),
                       QStringLiteral("MaxLoad"),     QStringLiteral("RandomLoad"), QStringLiteral("Number"),
                       QStringLiteral("Copy")};
    // Compared with the first of three, a lone vehicle loses AutoCoupler, Order and Turn, which
    // need more than one vehicle.
    QTest::newRow("single vehicle")
        << false << 1 << 0 << 1 << QString() << false
        << QStringList{QStringLiteral("Remove"), QStringLiteral("RemoveTrain"), QStringLiteral("MaxLoad"),
                       QStringLiteral("RandomLoad"), QStringLiteral("Number"), QStringLiteral("Copy")};
}

void TestEditorRules::actionStates()
{
    QFETCH(bool, livery);
    QFETCH(int, selTrain);
    QFETCH(int, selVehicle);
    QFETCH(int, count);
    QFETCH(QString, loadType);
    QFETCH(bool, clipboard);
    QFETCH(QStringList, on);
    TEditorState state;
    state.LiveryChosen = livery;
    state.SelTrain = selTrain;
    state.SelVehicle = selVehicle;
    state.VehicleCount = count;
    state.LoadType = loadType;
    state.ClipboardHoldsTrain = clipboard;
    const TActionStates a = ActionStates(state);
    // Ties the names used in the rows to the fields of the result. A new action needs an entry
    // here, and the rows must spell its name the same way.
    const QList<QPair<QString, bool>> all = {
        {QStringLiteral("Add"), a.AddVehicle},           {QStringLiteral("Remove"), a.RemoveVehicle},
        {QStringLiteral("RemoveTrain"), a.RemoveTrainVisible}, {QStringLiteral("CopyCoupler"), a.CopyCoupler},
        {QStringLiteral("AutoCoupler"), a.AutoCoupler},  {QStringLiteral("CopyLoad"), a.CopyLoad},
        {QStringLiteral("LoadToAll"), a.CopyLoadToAll},  {QStringLiteral("MaxLoad"), a.SetMaxLoadToAll},
        {QStringLiteral("RandomLoad"), a.RandomLoad},    {QStringLiteral("Number"), a.SetNumber},
        {QStringLiteral("Order"), a.TrainRandomOrder},   {QStringLiteral("Turn"), a.TrainRandomTurn},
        {QStringLiteral("Copy"), a.CopyToClipboardVisible}, {QStringLiteral("Paste"), a.PasteFromClipboardVisible}};
    // Compares in both directions: an action that is on but not listed fails just as one that is
    // listed but off. The message names the action.
    for (const auto &[name, value] : all)
        QVERIFY2(value == on.contains(name), qPrintable(name));
}

void TestEditorRules::clipboardHoldsTrainset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("holds");
    const QString word = QStringLiteral("dynamic");
    // The keyword has 7 letters, so 94 more make 101 and 93 make 100. The text must be longer than
    // 100 characters, and this pair of rows pins the limit from both sides.
    QTest::newRow("101 characters with the keyword") << word + QString(94, u'x') << true;
    QTest::newRow("100 characters with the keyword") << word + QString(93, u'x') << false;
    QTest::newRow("long text without the keyword") << QString(300, u'x') << false;
    // Length is no problem here, so the row fails on letter case alone: the keyword is searched
    // for exactly.
    QTest::newRow("keyword in another letter case") << QStringLiteral("Dynamic") + QString(200, u'x') << false;
    QTest::newRow("empty") << QString() << false;
}

void TestEditorRules::clipboardHoldsTrainset()
{
    QFETCH(QString, text);
    QFETCH(bool, holds);
    QCOMPARE(ClipboardHoldsTrainset(text), holds);
}

void TestEditorRules::trainsetsPopup_data()
{
    QTest::addColumn<bool>("fromStrip");
    QTest::addColumn<int>("sel");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("removeVehicle");
    QTest::addColumn<bool>("schedule");
    QTest::newRow("from the list") << false << 0 << 3 << 2 << true << false << false;
    // The schedule item shows only for the first vehicle, index 0, and only from the strip. The
    // row from the list also has index 0 and does not get it.
    QTest::newRow("from the strip, first vehicle") << true << 0 << 3 << 2 << true << true << true;
    QTest::newRow("from the strip, last vehicle") << true << 2 << 3 << 2 << true << true << false;
    // With nothing listed the menu does not open at all.
    QTest::newRow("empty list") << false << -1 << 0 << 0 << false << false << false;
}

void TestEditorRules::trainsetsPopup()
{
    QFETCH(bool, fromStrip);
    QFETCH(int, sel);
    QFETCH(int, count);
    QFETCH(int, listed);
    QFETCH(bool, opens);
    QFETCH(bool, removeVehicle);
    QFETCH(bool, schedule);
    const TTrainsetsPopup p = TrainsetsPopup(fromStrip, sel, count, listed);
    QCOMPARE(p.Opens, opens);
    QCOMPARE(p.RemoveVehicleVisible, removeVehicle);
    // Has no column of its own, because it must follow the place the menu was opened from in every
    // row.
    QCOMPARE(p.TrainRandomOrderVisible, fromStrip);
    QCOMPARE(p.TrainScheduleVisible, schedule);
}

void TestEditorRules::couplerItems()
{
    const QStringList items = CouplerCaptions();
    QCOMPARE(items.size(), 8);
    QCOMPARE(items[2], QStringLiteral("Ukrotnienie"));
    QCOMPARE(items[7], QStringLiteral("Blokada"));
    // Tick number i stands for the bit 2 to the power i, so ticks 0, 1 and 7 give 1 + 2 + 128 =
    // 131. The order of the captions is therefore part of the stored value and cannot be changed
    // freely.
    QCOMPARE(CouplerFromTicks({true, true, false, false, false, false, false, true}), 131);
    // No ticks at all are accepted and mean uncoupled.
    QCOMPARE(CouplerFromTicks({}), 0);
}

void TestEditorRules::editCoupler_data()
{
    QTest::addColumn<QString>("train");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("old");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("refused");
    // Taking flags away is not checked against the neighbour: 3 to 1 only drops the bit 2.
    QTest::newRow("removing a flag") << QStringLiteral("L C") << 0 << 3 << 1 << false << 1 << false;
    QTest::newRow("allowed flag added") << QStringLiteral("L L") << 0 << 3 << 11 << false << 11 << false;
    // 7 adds the bit 4 to the old 3. Both locomotives allow that bit, but their control types "E"
    // and "D" differ, so the edit is refused and 3 stays.
    QTest::newRow("control line to another control type") << QStringLiteral("L K") << 0 << 3 << 7 << false << 3
                                                          << true;
    // Ctrl overrides the refusal and the typed value is taken as it is.
    QTest::newRow("the same with Ctrl held") << QStringLiteral("L K") << 0 << 3 << 7 << true << 7 << false;
    // 11 is 3 + 8. The locomotive allows 15 but the car only 3, so the bit 8 has no partner.
    QTest::newRow("flag the car does not have") << QStringLiteral("L C") << 0 << 3 << 11 << false << 3 << true;
    QTest::newRow("control line between equal types") << QStringLiteral("L L") << 0 << 3 << 7 << false << 7
                                                      << false;
    // Nothing stands behind index 1, so only the locomotive's own flags count, and 15 includes the
    // added 8.
    QTest::newRow("last vehicle, flag of its own end") << QStringLiteral("C L") << 1 << 3 << 11 << false << 11
                                                       << false;
    // The bit 4 needs an equal control type on the other side. With no vehicle there it is
    // refused, although the locomotive's own flags include it.
    QTest::newRow("last vehicle, control line with nothing behind") << QStringLiteral("C L") << 1 << 3 << 7 << false
                                                                     << 3 << true;
}

void TestEditorRules::editCoupler()
{
    QFETCH(QString, train);
    QFETCH(int, index);
    QFETCH(int, old);
    QFETCH(int, typed);
    QFETCH(bool, ctrl);
    QFETCH(int, kept);
    QFETCH(bool, refused);
    TVehicles vehicles = m_catalogue->train(train);
    // The old value is passed inside the vehicle, since EditCoupler has no argument for it, and it
    // is what must come back when the edit is refused.
    vehicles[size_t(index)].Coupler = old;
    const TCouplerEdit edit = EditCoupler(Ctx(), vehicles, index, typed, ctrl);
    QCOMPARE(edit.Value, kept);
    QCOMPARE(edit.Refused, refused);
}

void TestEditorRules::loadCountEditable_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("loadType");
    QTest::addColumn<bool>("editable");
    // A load kind by itself is not enough, as the locomotive has one here too. The car without a
    // kind shows that the vehicle by itself is not enough either.
    QTest::newRow("locomotive with a load kind") << QStringLiteral("L") << QStringLiteral("Wegiel") << false;
    QTest::newRow("car with a load kind") << QStringLiteral("C") << QStringLiteral("Wegiel") << true;
    QTest::newRow("car without a load kind") << QStringLiteral("C") << QString() << false;
    QTest::newRow("rail bus with a load kind") << QStringLiteral("R") << QStringLiteral("Pasazerowie") << true;
}

void TestEditorRules::loadCountEditable()
{
    QFETCH(QString, token);
    QFETCH(QString, loadType);
    QFETCH(bool, editable);
    // front() refers into a temporary trainset that ends with this statement, so the vehicle has
    // to be copied and not bound to a reference.
    TVehicle v = m_catalogue->train(token).front();
    v.LoadType = loadType;
    QCOMPARE(LoadCountEditable(v), editable);
}

void TestEditorRules::numberFromAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("number");
    QTest::newRow("empty answer") << QString() << 0;
    QTest::newRow("number") << QStringLiteral("1234") << 1234;
    // Reading stops at the first character that is no digit. An answer without leading digits
    // gives 0, the same as an empty one, so the caller cannot tell these apart from a typed 0.
    QTest::newRow("number followed by text") << QStringLiteral("12a") << 12;
    QTest::newRow("text only") << QStringLiteral("abc") << 0;
}

void TestEditorRules::numberFromAnswer()
{
    QFETCH(QString, answer);
    QFETCH(int, number);
    QCOMPARE(NumberFromAnswer(answer), number);
}

void TestEditorRules::loadKindItem()
{
    const QStringList kinds = {QStringLiteral("Wegiel"), QStringLiteral(" Piasek")};
    QCOMPARE(LoadKindItem(kinds, QStringLiteral("Wegiel")), 0);
    QCOMPARE(LoadKindItem(kinds, QStringLiteral(" Piasek")), 1);
    QCOMPARE(LoadKindItem(kinds, QStringLiteral("Piasek")), -1); // items stand as read, untrimmed
    QCOMPARE(LoadKindItem(kinds, QStringLiteral("wegiel")), 0); // load kinds ignore letter case
    QCOMPARE(LoadKindItem(kinds, QStringLiteral(" PIASEK")), 1);
    // An exact match wins over an earlier one that differs only in letter case, so the result is 1
    // and not 0. A search that stopped at the first loose match would fail here.
    QCOMPARE(LoadKindItem({QStringLiteral("wegiel"), QStringLiteral("Wegiel")}, QStringLiteral("Wegiel")), 1);
    // No load kind selects no item.
    QCOMPARE(LoadKindItem(kinds, QString()), -1);
}

// In the rows with a frame as source, sourceTag is the index of the dragged vehicle. "from" is -1
// wherever the effect is an addition, since nothing is taken out. The parts 3a, 3b and 3c stand at
// indexes 3 to 5 and the last car at 6.
void TestEditorRules::drops_data()
{
    QTest::addColumn<TDragSource>("source");
    QTest::addColumn<int>("sourceTag");
    QTest::addColumn<TDropTarget>("target");
    QTest::addColumn<int>("targetTag");
    QTest::addColumn<bool>("rightHalf");
    QTest::addColumn<bool>("livery");
    QTest::addColumn<int>("selTrain");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<TDropKind>("kind");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Trainset: L C C 3a 3b 3c C
    QTest::newRow("mini, right half of vehicle 2") << dsMini << 0 << dtPicture << 2 << true << true << 0 << true
                                                   << dkAdd << -1 << 3;
    // The half under the pointer picks the side: the left one gives the tag itself, 2, and the
    // right one the tag plus one, 3.
    QTest::newRow("mini, left half of vehicle 2") << dsMini << 0 << dtPicture << 2 << false << true << 0 << true
                                                  << dkAdd << -1 << 2;
    // Equal tags are refused without a look at what is dragged, and a mini carries tag 0 here. The
    // effect is still worked out, as position 1.
    QTest::newRow("mini over the first vehicle (equal tags)") << dsMini << 0 << dtPicture << 0 << true << true << 0
                                                              << false << dkAdd << -1 << 1;
    QTest::newRow("mini without a chosen livery") << dsMini << 0 << dtPicture << 2 << true << false << 0 << false
                                                  << dkAdd << -1 << 3;
    QTest::newRow("mini, right half of the frame") << dsMini << 0 << dtFrame << 4 << true << true << 0 << true
                                                   << dkAdd << -1 << 5;
    QTest::newRow("mini, left half of the frame") << dsMini << 0 << dtFrame << 4 << false << true << 0 << true
                                                  << dkAdd << -1 << 4;
    // The background has no index of its own, hence -1, and stands for the end of the trainset:
    // position 7 with seven vehicles.
    QTest::newRow("mini over the background") << dsMini << 0 << dtBackground << -1 << false << true << 0 << true
                                              << dkAdd << -1 << 7;
    QTest::newRow("background without a trainset") << dsMini << 0 << dtBackground << -1 << false << true << -1
                                                   << false << dkAdd << -1 << 7;
    // Moving backwards in the train, a vehicle may not land on the middle or last part of a unit.
    // The car behind the unit is accepted.
    QTest::newRow("frame onto a later middle part") << dsFrame << 1 << dtPicture << 4 << false << true << 0 << false
                                                    << dkMove << 1 << 4;
    QTest::newRow("frame onto a later last part") << dsFrame << 1 << dtPicture << 5 << false << true << 0 << false
                                                  << dkMove << 1 << 5;
    // The right half is set here, yet the target is 6 and not 7: a move goes by the vehicle's
    // index and ignores the half.
    QTest::newRow("frame onto the car behind the unit") << dsFrame << 1 << dtPicture << 6 << true << true << 0 << true
                                                        << dkMove << 1 << 6;
    QTest::newRow("frame onto an earlier vehicle") << dsFrame << 5 << dtPicture << 0 << false << true << 0 << true
                                                   << dkMove << 5 << 0;
    // Forwards the same middle part is accepted as a target, because the moved vehicle comes from
    // behind it. The check depends on the direction of the move.
    QTest::newRow("frame onto an earlier part of a unit") << dsFrame << 6 << dtPicture << 4 << false << true << 0
                                                          << true << dkMove << 6 << 4;
    QTest::newRow("frame onto its own picture") << dsFrame << 2 << dtPicture << 2 << false << true << 0 << false
                                                << dkMove << 2 << 2;
    // Only a frame dropped on a picture counts as a move. On a frame or the background the effect
    // says dkAdd even for a dragged frame, so it means nothing until AcceptsDrop has agreed.
    QTest::newRow("frame onto itself") << dsFrame << 2 << dtFrame << 2 << false << true << 0 << false << dkAdd << -1
                                       << 2;
    QTest::newRow("frame onto the background") << dsFrame << 2 << dtBackground << -1 << false << true << 0 << false
                                               << dkAdd << -1 << 7;
}

void TestEditorRules::drops()
{
    QFETCH(TDragSource, source);
    QFETCH(int, sourceTag);
    QFETCH(TDropTarget, target);
    QFETCH(int, targetTag);
    QFETCH(bool, rightHalf);
    QFETCH(bool, livery);
    QFETCH(int, selTrain);
    QFETCH(bool, accepted);
    QFETCH(TDropKind, kind);
    QFETCH(int, from);
    QFETCH(int, to);
    const TVehicles vehicles = m_catalogue->train(QStringLiteral("L C C 3a 3b 3c C"));
    const TDrop drop{source, sourceTag, target, targetTag, rightHalf};
    // Both functions are checked in every row, refused drops included, since DropEffect does not
    // ask whether the drop is allowed. The livery and the selected trainset matter only to
    // AcceptsDrop.
    QCOMPARE(AcceptsDrop(vehicles, drop, livery, selTrain), accepted);
    const TDropEffect effect = DropEffect(vehicles, drop);
    QCOMPARE(effect.Kind, kind);
    QCOMPARE(effect.From, from);
    QCOMPARE(effect.To, to);
}

// The rules need no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestEditorRules)
#include "tst_editor_rules.moc"
