/*
 * Checks the static functions of TCatalogueView, which turn the vehicle catalogue into what a view
 * shows: model names, liveries, texts, a picture path and the entry that belongs to a vehicle. No
 * window is needed; the tests build a small catalogue or a single record, call a function and
 * compare the result. In these catalogues an entry's ID is its index, index 0 is the placeholder,
 * and PrevTexID links an entry to the unit before it, so moving a row in a test table changes the
 * numbers that other rows and the expected values use.
 */
#include "core/TUtil.h"
#include "LogicAccess.h"
#include "TestSupport.h"
#include "core/TVehicle.h"
#include "platform/Platform.h"
#include "trainsets/TCatalogueView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TTextures = TCatalogueView::TTextures;

// One table row for catalogue(). The trailing fields have defaults, so a row can stop after its
// minis; a row that sets PrevTexID has to give Archive too, because the values are matched by
// position.
struct TEntry
{
    const char *Plik;
    TTyp Typ;
    QStringList Minis;
    bool Archive = false;
    // Index of the previous unit's entry in the finished catalogue, with the placeholder counted
    // as 0; -1 when there is none.
    int PrevTexID = -1;
    const char *Dir = "Dir";
};

// A catalogue with the placeholder at index 0 and the given entries after it.
TTextures catalogue(const QList<TEntry> &entries)
{
    TTextures textures;
    auto placeholder = std::make_unique<TTexture>();
    placeholder->Typ = tyUNKNOWN;
    placeholder->Models.push_back(TModel{});
    textures.push_back(std::move(placeholder));
    for (const TEntry &e : entries) {
        auto t = std::make_unique<TTexture>();
        // The size before the push is the index the entry will get, so the first row after the
        // placeholder has ID 1.
        t->ID = int(textures.size());
        t->Plik = QString::fromUtf8(e.Plik);
        t->Typ = e.Typ;
        t->Archive = e.Archive;
        t->PrevTexID = e.PrevTexID;
        t->Dir = QString::fromUtf8(e.Dir);
        // The model name is the mini's name in lower case, and the null pointer means that the
        // model has no physics record.
        for (const QString &mini : e.Minis)
            t->Models.push_back(TModel{mini.toLower(), mini, QString(), nullptr});
        textures.push_back(std::move(t));
    }
    return textures;
}

// Reduces a result to its Plik names, so that a failed comparison prints readable text instead of
// pointers.
QStringList pliki(const std::vector<TTexture *> &list)
{
    QStringList result;
    for (const TTexture *t : list)
        result << t->Plik;
    return result;
}

} // namespace

class TestCatalogueView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modelNames_data();
    void modelNames();
    void liveries();
    void keepsLiveryPosition_data();
    void keepsLiveryPosition();
    void physicsText();
    void textureText();
    void modelPicturePath();
    void vehicleTarget_data();
    void vehicleTarget();
    void vehicleLoadsAndMismatch();
};

void TestCatalogueView::modelNames_data()
{
    QTest::addColumn<bool>("hideArchival");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");
    // EV07_1 and ev07_1 become one item in the spelling met first. The expected order is that of
    // lower-case text, where the underscore (95) comes before p (112); in upper case P (80) would
    // come first.
    QTest::newRow("sorted ignoring case, duplicates once") << true << int(tyELEKTROWOZ)
                                                           << QStringList{"ep09", "ET22_1", "EV07_1", "EV07P"};
    QTest::newRow("only archival entries hidden") << true << int(tyB) << QStringList{};
    QTest::newRow("only archival entries shown") << false << int(tyB) << QStringList{"B_bhp"};
    // With archival entries shown, EV07_005 joins the list and sorts before EV07_1, as 0 comes
    // before 1.
    QTest::newRow("archival model shown with the rest") << false << int(tyELEKTROWOZ)
                                                        << QStringList{"ep09", "ET22_1", "EV07_005", "EV07_1", "EV07P"};
    QTest::newRow("second units give no models") << true << int(tyEZT) << QStringList{"EN57_ra"};
    QTest::newRow("type without entries") << true << int(tyZWIERZE) << QStringList{};
}

void TestCatalogueView::modelNames()
{
    QFETCH(bool, hideArchival);
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    // The 7 in the last row is the index of en57-ra, counted with the placeholder as 0. A row
    // added above it has to raise that number, or en57-s would point to another entry.
    const TTextures textures = catalogue({
        {"ev07-1", tyELEKTROWOZ, {"EV07_1", "EV07P"}},
        {"ev07-1b", tyELEKTROWOZ, {"ev07_1"}}, // same mini in other letter case: one item
        {"et22", tyELEKTROWOZ, {"ET22_1"}},
        {"ep09", tyELEKTROWOZ, {"ep09"}},
        {"ev07-005", tyELEKTROWOZ, {"EV07_005"}, true},
        {"bhp-1", tyB, {"B_bhp"}, true},
        {"en57-ra", tyEZT, {"EN57_ra"}},
        {"en57-s", tyEZT, {"EN57_s"}, false, 7},
    });
    QCOMPARE(TCatalogueView::ModelNames(textures, type, hideArchival), expected);
}

void TestCatalogueView::liveries()
{
    const TTextures textures = catalogue({
        {"zeta", tyB, {"B_111a"}},
        {"Alfa", tyB, {"b_111A", "B_other"}},
        {"beta", tyINNE, {"B_111a"}}, // another type shares the mini name: listed too
        {"arch", tyB, {"B_111a"}, true},
        {"other", tyB, {"B_other"}},
    });
    // The mini is matched ignoring letter case, so "Alfa" is found through b_111A, and the result
    // is sorted by Plik, also ignoring case.
    QCOMPARE(pliki(TCatalogueView::Liveries(textures, QStringLiteral("B_111a"), true)),
             (QStringList{"Alfa", "beta", "zeta"}));
    QCOMPARE(pliki(TCatalogueView::Liveries(textures, QStringLiteral("B_111a"), false)),
             (QStringList{"Alfa", "arch", "beta", "zeta"}));
    QCOMPARE(pliki(TCatalogueView::Liveries(textures, QStringLiteral("missing"), false)), QStringList{});
    // Index 2 is "Alfa", the second row, and B_other is the second of its minis, hence 1. A mini
    // the entry does not have gives -1.
    QCOMPARE(TCatalogueView::ModelIndex(*textures[2], QStringLiteral("b_other")), 1);
    QCOMPARE(TCatalogueView::ModelIndex(*textures[2], QStringLiteral("none")), -1);
}

void TestCatalogueView::keepsLiveryPosition_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("keeps");
    QTest::newRow("EZT") << int(tyEZT) << "EN57_ra" << true;
    QTest::newRow("rail bus") << int(tySZYNOBUS) << "SN84" << true;
    // For a locomotive the model's name decides, and its letter case counts: ET40_01a keeps the
    // position, et40_01a does not.
    QTest::newRow("ET40 locomotive") << int(tyELEKTROWOZ) << "ET40_01a" << true;
    QTest::newRow("et40 in lower case") << int(tyELEKTROWOZ) << "et40_01a" << false;
    QTest::newRow("other locomotive") << int(tyELEKTROWOZ) << "EV07_1" << false;
    // The name has an effect together with the locomotive type; on a wagon type it changes
    // nothing.
    QTest::newRow("ET4 name on a wagon type") << int(tyB) << "ET4" << false;
    QTest::newRow("wagon") << int(tyB) << "B_111a" << false;
}

void TestCatalogueView::keepsLiveryPosition()
{
    QFETCH(int, type);
    QFETCH(QString, model);
    QFETCH(bool, keeps);
    QCOMPARE(TCatalogueView::KeepsLiveryPosition(type, model), keeps);
}

void TestCatalogueView::physicsText()
{
    TPhysics fiz;
    // The mass is shown divided by 1000, so 45500 becomes 45.5. The length, 16.25, has an exact
    // binary value and prints without a rounding tail.
    fiz.Mass = 45500;
    fiz.VMax = 120;
    fiz.Length = 16.25;
    const auto text = TCatalogueView::PhysicsText(&fiz);
    QCOMPARE(text.Mass, QStringLiteral("45.5"));
    QCOMPARE(text.VMax, QStringLiteral("120"));
    QCOMPARE(text.Length, QStringLiteral("16.25"));
    // A model may have no physics record, and null then gives three empty texts.
    const auto none = TCatalogueView::PhysicsText(nullptr);
    QVERIFY(none.Mass.isEmpty() && none.VMax.isEmpty() && none.Length.isEmpty());
}

void TestCatalogueView::textureText()
{
    TTexture t;
    t.Dir = QStringLiteral("PKP\\EV07");
    t.Owner = QStringLiteral("PKP Intercity");
    t.Station = QStringLiteral("Sekcja Łódź");
    t.Revision = QStringLiteral("2019-05-01");
    t.Works = QStringLiteral("ZNTK");
    t.Author = QStringLiteral("Jan Kowalski");
    t.Photos = QStringLiteral("foto");
    t.Models = {TModel{"ev07", "EV07_1", "", nullptr}, TModel{"ev07p", "EV07P", "", nullptr}};
    const auto text = TCatalogueView::TextureText(t, 1);
    // The text joins the directory and the chosen model's name: index 1 picks ev07p. The hint is
    // the same directory under dynamic, without the model.
    QCOMPARE(text.Model, QStringLiteral("PKP\\EV07\\ev07p"));
    QCOMPARE(text.ModelHint, QStringLiteral("dynamic\\PKP\\EV07\\"));
    QCOMPARE((QStringList{text.Owner, text.Station, text.Revision, text.Works, text.Author, text.Photos}),
             (QStringList{"PKP Intercity", "Sekcja Łódź", "2019-05-01", "ZNTK", "Jan Kowalski", "foto"}));
    // With no model chosen the model text is empty, but the data that belongs to the whole entry
    // is still shown.
    QVERIFY(TCatalogueView::TextureText(t, -1).Model.isEmpty());
    QCOMPARE(TCatalogueView::TextureText(t, -1).Owner, QStringLiteral("PKP Intercity"));
}

void TestCatalogueView::modelPicturePath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("textures/Mini")));
    // Creates an empty file, as the look-up is about names and not about picture contents. A
    // failing QVERIFY in here returns from the lambda alone: the failure is recorded, but the test
    // goes on.
    const auto touch = [&](const QString &name) {
        QFile f(dir.filePath(QStringLiteral("textures/Mini/") + name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("EV07_1.bmp"));
    // The file was made without the path cache knowing, so the cache is emptied before the
    // look-up; otherwise it could answer from an earlier state of the folder.
    Platform::invalidatePathCache();
    TUtil util(dir.path());
    // The name asked for is in lower case and the file is not, so it has to be found on file
    // systems that tell the two apart.
    QCOMPARE_PATH(TCatalogueView::ModelPicturePath(util.Context(), QStringLiteral("ev07_1")),
                  QDir::toNativeSeparators(dir.filePath(QStringLiteral("textures/Mini/EV07_1.bmp"))));
    QVERIFY(TCatalogueView::ModelPicturePath(util.Context(), QStringLiteral("missing")).isEmpty());
    touch(QStringLiteral("other.bmp"));
    Platform::invalidatePathCache();
    // Once other.bmp exists it stands in for a missing picture; before that the same question gave
    // an empty path.
    QVERIFY(TCatalogueView::ModelPicturePath(util.Context(), QStringLiteral("missing")).endsWith(QStringLiteral("other.bmp")));
    // The temporary folder goes away after this test, so paths remembered from it are dropped as
    // well.
    Platform::invalidatePathCache();
}

void TestCatalogueView::vehicleTarget_data()
{
    QTest::addColumn<int>("entry");     // the vehicle's entry
    QTest::addColumn<QString>("dir");   // the vehicle's directory
    QTest::addColumn<int>("modelID");
    QTest::addColumn<int>("expected");  // entry shown, -1 clears
    QTest::addColumn<int>("expectedModel");
    QTest::newRow("single unit") << 1 << "PKP\\EV07" << 1 << 1 << 1;
    // Entry 5 is followed back through PrevTexID: 5 to 4, 4 to 3, and 3 has none, so 3 is shown.
    QTest::newRow("last unit goes to the first") << 5 << "Ezt\\EN57" << 0 << 3 << 0;
    // The vehicle uses model 1, but entry 3 has a single model, so the choice falls back to model
    // 0.
    QTest::newRow("model beyond the first unit's models") << 5 << "Ezt\\EN57" << 1 << 3 << 0;
    // A vehicle on the placeholder has no entry of its own, so the first entry with its directory
    // is taken, here number 3.
    QTest::newRow("placeholder, directory found ignoring case") << 0 << "ezt\\en57" << 0 << 3 << 0;
    QTest::newRow("placeholder, unknown directory clears") << 0 << "Nic\\Tu" << 0 << -1 << 0;
    QTest::newRow("placeholder, empty directory clears") << 0 << "" << 0 << -1 << 0;
}

void TestCatalogueView::vehicleTarget()
{
    QFETCH(int, entry);
    QFETCH(QString, dir);
    QFETCH(int, modelID);
    QFETCH(int, expected);
    QFETCH(int, expectedModel);
    TTextures textures = catalogue({
        {"ev07-1", tyELEKTROWOZ, {"EV07_1", "EV07P"}, false, -1, "PKP\\EV07"},
        {"x", tyB, {"B_x"}, false, -1, "Osobowe\\X"},
        {"en57-ra", tyEZT, {"EN57_ra"}, false, -1, "Ezt\\EN57"},
        {"en57-s", tyEZT, {"EN57_s", "EN57_s2"}, false, 3, "Ezt\\EN57"},
        {"en57-rb", tyEZT, {"EN57_rb", "EN57_rb2"}, false, 4, "Ezt\\EN57"},
    });
    TVehicle v;
    v.Texture = textures[entry].get();
    v.Dir = dir;
    v.ModelID = modelID;
    const auto target = TCatalogueView::VehicleTarget(textures, v);
    QVERIFY(target.Act);
    // Act with a null texture means that the view is to be cleared, which the table writes as -1.
    QCOMPARE(target.Texture ? target.Texture->ID : -1, expected);
    if (target.Texture) {
        QCOMPARE(target.ModelID, expectedModel);
        // A match by directory alone is not exact and names no livery. Otherwise the livery is
        // that of the entry shown, so a vehicle with entry 5 gives the Plik of entry 3.
        QCOMPARE(target.Exact, entry != 0);
        QCOMPARE(target.Livery.isEmpty(), entry == 0);
        if (entry != 0)
            QCOMPARE(target.Livery, target.Texture->Plik);
    }

    // With just the placeholder left there is no catalogue to choose from, and Act is false: the
    // view is left alone, which differs from clearing it.
    textures.resize(1);
    QVERIFY(!TCatalogueView::VehicleTarget(textures, v).Act);
}

void TestCatalogueView::vehicleLoadsAndMismatch()
{
    TTextures textures = catalogue({{"sgs", tyS, {"S_sgs"}}});
    TPhysics fiz;
    // The two commas in a row would make an empty load name; the expected list has three items,
    // without it.
    fiz.LoadAccepted = QStringLiteral("wegiel,kruszywo,,piasek");
    textures[1]->Models[0].Model = QStringLiteral("sgs");
    textures[1]->Models[0].Fiz = &fiz;
    TVehicle v;
    v.Texture = textures[1].get();
    // TypeChk is compared with the model's name ignoring letter case, so "SGS" agrees with "sgs",
    // while "sgs2" further down is a mismatch.
    v.TypeChk = QStringLiteral("SGS");
    auto target = TCatalogueView::VehicleTarget(textures, v);
    QCOMPARE(target.Loads, (QStringList{"wegiel", "kruszywo", "piasek"}));
    QVERIFY(!target.Mismatch);
    v.TypeChk = QStringLiteral("sgs2");
    QVERIFY(TCatalogueView::VehicleTarget(textures, v).Mismatch);
    // The loads come from the physics record, so a model without one offers none.
    textures[1]->Models[0].Fiz = nullptr;
    QVERIFY(TCatalogueView::VehicleTarget(textures, v).Loads.isEmpty());
    v.ModelID = 3; // beyond the entry's models: nothing to compare, no loads
    target = TCatalogueView::VehicleTarget(textures, v);
    QVERIFY(!target.Mismatch);
    // A model number out of range does not lose the entry: the target still points to it.
    QCOMPARE(target.Texture, textures[1].get());
}

QTEST_GUILESS_MAIN(TestCatalogueView)
#include "tst_catalogue_view.moc"
