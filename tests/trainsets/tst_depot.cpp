/*
 * Tests the depot of stored trainsets: reading and writing its file, ordering, renaming, captions,
 * adding, removing and joining trainsets, and the loader that reads in the background. init()
 * gives each test a new folder, a TUtil on it and a TData with a two-vehicle catalogue, and the
 * tests reach these through Ctx() and Store(). Vehicles are made by parsing the same text lines
 * that a depot file holds, so the helpers work after init() has run. Many tests write the file,
 * read it back and compare the bytes or the text of the vehicles, since a save must not lose what
 * the player stored.
 */
#include "TestSupport.h"
#include "TUnreadableFile.h"
#include "LogicAccess.h"

#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "trainsets/DepotRules.h"
#include "trainsets/TDepot.h"
#include "trainsets/TDepotLoader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>


namespace {

// A file that cannot be opened gives a marker text instead of nothing, so a missing file cannot
// pass for an empty one where a test expects empty contents.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// False also when fewer bytes were taken than given, so a test does not go on with half a file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A locomotive EP09 (full couplings, "EP" control) and a car B10 (mechanical and brake only).
void addCatalogue(TData &data)
{
    // Hands back a plain pointer to the new record. TData owns the record, which stays in place
    // when the list of owners grows, so the models can keep the pointer.
    auto physics = [&](const QString &name, int flags, const QString &control) {
        auto p = std::make_unique<TPhysics>();
        p->Name = name;
        // Both ends get the same values, so it makes no difference in these tests which way round
        // a vehicle stands.
        p->AllowedFlagA = p->AllowedFlagB = flags;
        p->ControlTypeA = p->ControlTypeB = control;
        data.Physics.push_back(std::move(p));
        return data.Physics.back().get();
    };
    auto entry = [&](TTyp typ, const QString &dir, const QString &plik, const QString &model, TPhysics *fiz) {
        auto t = std::make_unique<TTexture>();
        // The ID is the index the entry will get. A new TData already holds the placeholder, so
        // the locomotive becomes entry 1 and the car entry 2, which roundTrip() relies on.
        t->ID = int(data.Textures.size());
        t->Typ = typ;
        t->Dir = dir;
        t->Plik = plik;
        t->Models.push_back(TModel{model, model.toUpper(), QString(), fiz});
        data.Textures.push_back(std::move(t));
    };
    // In binary 15 is 1111 and 3 is 0011, so 3 is what a locomotive and a car have in common;
    // joinsCoupling() expects that number.
    entry(tyELEKTROWOZ, QStringLiteral("elektr\\ep09"), QStringLiteral("ep09_001"), QStringLiteral("ep09"),
          physics(QStringLiteral("ep09"), 15, QStringLiteral("EP")));
    entry(tyB, QStringLiteral("wagony\\b10"), QStringLiteral("b10_zielony"), QStringLiteral("b10"),
          physics(QStringLiteral("b10"), 3, QString()));
}

// The fields that tests vary or leave out are the name after the two numbers, the coupling (3)
// after headdriver and the load amount (0) before enddynamic.
QString locoLine(const QString &name)
{
    return QStringLiteral("node -1 0 %1 dynamic elektr\\ep09 ep09_001 ep09 0 headdriver 3 0 enddynamic").arg(name);
}

QString carLine(const QString &name)
{
    return QStringLiteral("node -1 0 %1 dynamic wagony\\b10 b10_zielony b10 0 nobody 3 0 enddynamic").arg(name);
}

// Parses one line against the catalogue in the fixture, so the directory, livery and model in the
// line have to be those of addCatalogue() for the vehicle to find its entry.
TVehicle vehicle(const QString &line)
{
    TEntryReader parser(Ctx(), Store(), line);
    return parser.ParseDynamic(true);
}

// The trainset is built in memory alone; it becomes part of the depot when a test puts it there.
std::unique_ptr<TTrain> train(const QString &name, const QStringList &vehicleLines)
{
    auto t = std::make_unique<TTrain>();
    t->TrainName = name;
    for (const QString &line : vehicleLines)
        t->Vehicles.push_back(vehicle(line));
    return t;
}

QStringList names(const TDepotList &depot)
{
    QStringList list;
    for (const auto &t : depot)
        list << t->TrainName;
    return list;
}

QList<int> counts(const TDepotList &depot)
{
    QList<int> list;
    for (const auto &t : depot)
        list << int(t->Vehicles.size());
    return list;
}

} // namespace

class TestDepot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void roundTrip();
    void readsTolerantly_data();
    void readsTolerantly();
    void readsFallbackFiles_data();
    void readsFallbackFiles();
    void readAppends();
    void readsInCodePage_data();
    void readsInCodePage();
    void saveFailureKeepsOldFile();
    void saveNeedsLauncherFolder();
    void sorts_data();
    void sorts();
    void renames_data();
    void renames();
    void captions();
    void addsAndRemoves();
    void joinsCoupling();
    void loaderHandsOver();
    void keepsEntriesItCannotReadWhole_data();
    void keepsEntriesItCannotReadWhole();
    void changedKeptVehicleIsWrittenAsUsual();
    void unreadableFileIsReported();

private:
    QString path(const QString &relative) const { return QDir(m_dir->path()).filePath(relative); }

    // Declared in the order of their making. The catalogue and the TUtil are released before the
    // folder they were set up with.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TUtil> m_util;
    std::unique_ptr<TData> m_data;
};

// Qt Test calls this before each test function and each data row, so no row sees files, log lines
// or trainsets of the one before.
void TestDepot::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Saving does not create this folder, as saveNeedsLauncherFolder() shows, so it has to be
    // there for the tests that save.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("peronik")));
    m_util = std::make_unique<TUtil>(m_dir->path());
    m_data = std::make_unique<TData>();
    addCatalogue(*m_data);
}

void TestDepot::cleanup()
{
    // Released in the reverse order of init(), the folder last, so that nothing still refers to it
    // when its files are deleted.
    m_data.reset();
    m_util.reset();
    m_dir.reset();
}

void TestDepot::roundTrip()
{
    const QString golden = FixturePath(QStringLiteral("trainsets/depot_names_order_and_skipped_empty.ini"));
    // Without a list of its own to fill, ReadDepot() adds the trainsets to the depot in the store,
    // which is m_data->Depot.
    TDepot::ReadDepot(Ctx(), Store(), golden);
    TDepotList &depot = m_data->Depot;
    QCOMPARE(names(depot), (QStringList{"Poranny", "Towarowy 7", ""}));
    QCOMPARE(counts(depot), (QList<int>{2, 1, 11}));
    const TVehicle &loco = depot[0]->Vehicles[0];
    QCOMPARE(loco.Name, QStringLiteral("ep09_001"));
    QCOMPARE(loco.Number, 7);
    // The vehicle has to point to the catalogue's own entry, not to a copy or to the placeholder.
    QCOMPARE(loco.Texture, m_data->Textures[1].get());
    const TVehicle &car = depot[0]->Vehicles[1];
    QCOMPARE(car.Texture, m_data->Textures[2].get());
    QCOMPARE(car.Dist, -1.0);
    QCOMPARE(car.MaxLoad, 40);
    QCOMPARE(car.Loadquantity, 20);
    QCOMPARE(car.LoadType, QStringLiteral("Wegiel"));
    QCOMPARE(depot[1]->Vehicles[0].Coupler, 0);
    // Eleven vehicles take the numbering past one digit; the last one shows that their order is
    // kept.
    QCOMPARE(depot[2]->Vehicles[10].Name, QStringLiteral("ep09_12"));

    // An empty trainset is not written and leaves no gap in the section numbers, so the file written
    // from what it reads back is the same file.
    depot.insert(depot.begin() + 1, std::make_unique<TTrain>());
    depot[1]->TrainName = QStringLiteral("Pusty");
    QVERIFY(TDepot::SaveDepot(Ctx(), Store()));
    QCOMPARE(readAll(TDepot::DepotPath(Ctx())), readAll(golden));

    TDepotList again;
    // This form fills the list it is given and leaves the depot in the store as it is, so the two
    // can be compared.
    TDepot::ReadDepot(Ctx(), Store(), QString(), again);
    QCOMPARE(names(again), (QStringList{"Poranny", "Towarowy 7", ""}));
    for (size_t t = 0; t < again.size(); ++t) {
        // The unwritten trainset stands at index 1 in memory, so later indexes are shifted:
        // again[0] matches depot[0], again[1] matches depot[2] and again[2] matches depot[3].
        const TTrain &original = *depot[t == 0 ? 0 : t + 1];
        QCOMPARE(again[t]->Vehicles.size(), original.Vehicles.size());
        for (size_t v = 0; v < original.Vehicles.size(); ++v)
            QCOMPARE(VehicleToText(again[t]->Vehicles[v], true), VehicleToText(original.Vehicles[v], true));
    }
    // Saving the list that was read back gives the same bytes once more, so repeated saves do not
    // drift.
    QVERIFY(TDepot::SaveDepot(Ctx(), again, TDepot::DepotPath(Ctx())));
    QCOMPARE(readAll(TDepot::DepotPath(Ctx())), readAll(golden));
    QVERIFY(m_util->Log().isEmpty());
}

void TestDepot::readsTolerantly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("trainNames");
    QTest::addColumn<QList<int>>("vehicleCounts");

    const QString loco = locoLine(QStringLiteral("ep09_001"));
    const QString car = carLine(QStringLiteral("b10_1"));
    // The line before the first section, the comment and the blank lines yield no vehicles, and
    // the blanks in front of 01= do no harm.
    QTest::newRow("text before the first section, comments and blanks")
        << "; stary plik\r\nklucz=wartosc\r\n\r\n[TRAINSET0=A]\r\n// komentarz\r\n00=" + loco + "\r\n\r\n  01=" + car + "\r\n"
        << QStringList{"A"} << QList<int>{2};
    // A section needs a number after the word. The vehicle under the unnumbered header is dropped
    // and not added to the next section.
    QTest::newRow("TRAINSET alone opens no section")
        << "[TRAINSET=x]\r\n00=" + loco + "\r\n[TRAINSET1=B]\r\n00=" + car + "\r\n" << QStringList{"B"} << QList<int>{1};
    QTest::newRow("number without a name gives an empty name")
        << "[TRAINSET7]\r\n00=" + loco + "\r\n" << QStringList{""} << QList<int>{1};
    QTest::newRow("name cut at a closing bracket")
        << "[TRAINSET0=Ala]ma]\r\n00=" + loco + "\r\n" << QStringList{"Ala"} << QList<int>{1};
    // In memory an empty section is kept, with no vehicles; it is saving that leaves it out.
    QTest::newRow("section without vehicles, then a normal one")
        << "[TRAINSET0=Pusty]\r\n[TRAINSET1=B]\r\n00=" + car + "\r\n01=" + car + "\r\n"
        << QStringList{"Pusty", "B"} << QList<int>{0, 2};
    // The foreign section ends trainset A, so the vehicle in it does not count as A's second one.
    QTest::newRow("other sections are passed over")
        << "[Ustawienia]\r\nx=1\r\n[TRAINSET0=A]\r\n00=" + loco + "\r\n[Inne]\r\ny=" + car + "\r\n"
        << QStringList{"A"} << QList<int>{1};
    QTest::newRow("section word in other letter case is no section")
        << "[trainset0=a]\r\n00=" + loco + "\r\n" << QStringList{} << QList<int>{};
    // The text before node is not checked: order in the file decides the order of the vehicles,
    // not the keys.
    QTest::newRow("any key in front of node")
        << "[TRAINSET0=A]\r\nv1=" + loco + "\r\nwagon=" + car + "\r\n" << QStringList{"A"} << QList<int>{2};
    // Entries are found by their words and not by line breaks, so a header and two vehicles can
    // share one line.
    QTest::newRow("entries on one line, last without a line break")
        << "[TRAINSET0=Jedna linia] 00=" + loco + " 01=" + car << QStringList{"Jedna linia"} << QList<int>{2};
    // Blanks at both ends and the double one inside belong to the name and are not trimmed.
    QTest::newRow("name with blanks and Polish letters")
        << "[TRAINSET3= Pociąg  pośpieszny ]\r\n00=" + loco + "\r\n" << QStringList{" Pociąg  pośpieszny "}
        << QList<int>{1};
    QTest::newRow("no sections at all") << "node " + loco << QStringList{} << QList<int>{};
    QTest::newRow("empty text") << QString() << QStringList{} << QList<int>{};
}

void TestDepot::readsTolerantly()
{
    QFETCH(QString, text);
    QFETCH(QStringList, trainNames);
    QFETCH(QList<int>, vehicleCounts);
    TDepotList depot;
    TDepot::ReadDepotText(Ctx(), Store(), text, depot);
    QCOMPARE(names(depot), trainNames);
    QCOMPARE(counts(depot), vehicleCounts);
    // A vehicle missing from the catalogue would get the placeholder, so this shows that the odd
    // layouts did not shift or damage the fields.
    for (const auto &t : depot)
        for (const TVehicle &v : t->Vehicles)
            QVERIFY2(v.Texture != m_data->Placeholder(), qPrintable(v.Name));
    QVERIFY(m_util->Log().isEmpty());
}

void TestDepot::readsFallbackFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected"); // name of the trainset read; empty when none

    // All three files exist here, so the row fixes the order of the search; the next two take away
    // the first choice in turn.
    QTest::newRow("launcher's depot first")
        << QStringList{"peronik/magazyn.ini", "peronik.ini", "KORVADEN.INI"} << "peronik/magazyn.ini";
    QTest::newRow("older launcher's settings file") << QStringList{"peronik.ini", "KORVADEN.INI"} << "peronik.ini";
    QTest::newRow("oldest launcher's file") << QStringList{"KORVADEN.INI"} << "KORVADEN.INI";
    QTest::newRow("no file at all") << QStringList{} << QString();
}

void TestDepot::readsFallbackFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    // The trainset in each file is named after the file, so the name that comes back tells which
    // one was read.
    for (const QString &file : files)
        QVERIFY(writeFile(path(file), ("[TRAINSET0=" + file + "]\r\n00=" + carLine("b10_1") + "\r\n").toUtf8()));
    // An empty path stands for the search through the usual places; a path that is given is tried
    // by itself.
    TDepot::ReadDepot(Ctx(), Store(), QString());
    QCOMPARE(names(m_data->Depot), expected.isEmpty() ? QStringList{} : QStringList{expected});

    // A chosen file that is not there reads nothing, whatever else exists.
    TDepot::ReadDepot(Ctx(), Store(), path(QStringLiteral("brak.ini")));
    // Reading adds to the depot, so the number from the first read must still be there, without a
    // second trainset.
    QCOMPARE(int(m_data->Depot.size()), expected.isEmpty() ? 0 : 1);
    QVERIFY(m_util->Log().isEmpty());
}

void TestDepot::readAppends()
{
    m_data->Depot.push_back(train(QStringLiteral("Stary"), {carLine("b10_0")}));
    const QString other = path(QStringLiteral("inny.ini"));
    QVERIFY(writeFile(other, ("[TRAINSET0=Nowy]\r\n00=" + locoLine("ep09_001") + "\r\n").toUtf8()));
    // Reading the same file twice gives its trainset twice: names are not compared, and what was
    // there before stays in front.
    TDepot::ReadDepot(Ctx(), Store(), other);
    TDepot::ReadDepot(Ctx(), Store(), other);
    QCOMPARE(names(m_data->Depot), (QStringList{"Stary", "Nowy", "Nowy"}));
}

void TestDepot::readsInCodePage_data()
{
    QTest::addColumn<bool>("utf8Switch"); // the program started with "utf8"
    QTest::addColumn<bool>("utf8Mark");   // the file is UTF-8 with a byte-order mark

    // The rows cover the four combinations, because the mark in the file and not the program's
    // switch has to decide how the bytes are read.
    QTest::newRow("code page file") << false << false;
    QTest::newRow("code page file under the utf8 switch") << true << false;
    QTest::newRow("marked UTF-8 file") << false << true;
    QTest::newRow("marked UTF-8 file under the utf8 switch") << true << true;
}

void TestDepot::readsInCodePage()
{
    QFETCH(bool, utf8Switch);
    QFETCH(bool, utf8Mark);
    // The switch is an argument of TUtil's constructor, so the one made by init() is replaced; it
    // is released before its successor is made for the same folder.
    m_util.reset();
    m_util = std::make_unique<TUtil>(m_dir->path(), utf8Switch ? QStringList{QStringLiteral("utf8")} : QStringList{});
    const QString name = QStringLiteral("Poranny Łódź");
    const QString text = "[TRAINSET0=" + name + "]\r\n00=" + locoLine(QStringLiteral("ep09_001")) + "\r\n";
    // The name has letters outside ASCII, which the two encodings write as different bytes, so a
    // wrong choice would show up in the name.
    const QByteArray bytes = utf8Mark ? "\xEF\xBB\xBF" + text.toUtf8() : TextFiles::EncodeSingleByte(text);
    QVERIFY(writeFile(TDepot::DepotPath(Ctx()), bytes));

    TDepot::ReadDepot(Ctx(), Store(), QString());
    QCOMPARE(names(m_data->Depot), QStringList{name});
    // Written back as it was read: the name survives the next save.
    QVERIFY(TDepot::SaveDepot(Ctx(), Store()));
    // The saved file is in the single-byte code page in all four rows, even when the file read was
    // UTF-8.
    const QByteArray header = TextFiles::EncodeSingleByte("[TRAINSET0=" + name + "]\r\n00=node");
    QVERIFY(readAll(TDepot::DepotPath(Ctx())).startsWith(header));
}

void TestDepot::saveFailureKeepsOldFile()
{
    // A write that runs out of room half-way (the file size limit stops even a privileged user), or on
    // Windows one that cannot replace the file another program holds.
    const QByteArray old = "[TRAINSET0=Stary]\r\n";
    QVERIFY(writeFile(TDepot::DepotPath(Ctx()), old));
    // Twenty trainsets with two vehicles each, at more than 70 characters a vehicle, come to about
    // 3000 bytes, far beyond the 512 passed below, so the write fails part of the way.
    for (int i = 0; i < 20; ++i)
        m_data->Depot.push_back(train(QStringLiteral("Skład %1").arg(i), {locoLine("ep09_001"), carLine("b10_1")}));

    // It starts as true, so the false expected below can come from SaveDepot() alone.
    bool ok = true;
    if (!WithWriteFailing(TDepot::DepotPath(Ctx()), 512, [&] { ok = TDepot::SaveDepot(Ctx(), Store()); }))
        QSKIP("no way to make a write fail on this system");

    QVERIFY(!ok);
    QCOMPARE(readAll(TDepot::DepotPath(Ctx())), old);
    // The old file is the one entry left in the folder, hidden files included: a failed save
    // leaves no partial or temporary file behind.
    QCOMPARE(QDir(path(QStringLiteral("peronik"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("magazyn.ini")});
    QCOMPARE(m_util->Log().last(), QStringLiteral("Błąd zapisu magazynu."));
    // The depot in memory survives the failed save, so nothing is lost before another try.
    QCOMPARE(int(m_data->Depot.size()), 20);
}

void TestDepot::saveNeedsLauncherFolder()
{
    QVERIFY(QDir(path(QStringLiteral("peronik"))).removeRecursively());
    m_data->Depot.push_back(train(QStringLiteral("A"), {carLine("b10_1")}));
    QVERIFY(!TDepot::SaveDepot(Ctx(), Store()));
    // The save reports its failure and does not create the missing folder on its own.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("peronik"))));
    QCOMPARE(m_util->Log().last(), QStringLiteral("Błąd zapisu magazynu."));
    QCOMPARE(names(m_data->Depot), QStringList{"A"});
}

void TestDepot::sorts_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    // Trainsets: "beta" [ep09 "Zeta"], "Alfa" [b10 "a1"], "" without vehicles, "alfa2" [ep09 "M"], "Gamma" [b10 "b"]
    QTest::newRow("by train name ignoring letter case")
        << int(TDepotOrder::ByTrainName) << QStringList{"", "Alfa", "alfa2", "beta", "Gamma"};
    // The keys are "", a1, B, M and Zeta, which puts Alfa before Gamma. If letter case counted, a1
    // would come last, after the capitals.
    QTest::newRow("by first vehicle ignoring letter case")
        << int(TDepotOrder::ByFirstVehicle) << QStringList{"", "Alfa", "Gamma", "alfa2", "beta"};
}

void TestDepot::sorts()
{
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    TDepotList &depot = m_data->Depot;
    depot.push_back(train(QStringLiteral("beta"), {locoLine("Zeta")}));
    depot.push_back(train(QStringLiteral("Alfa"), {carLine("a1")}));
    // With neither a name nor a first vehicle, this trainset has an empty key in both orders and
    // comes first.
    depot.push_back(train(QString(), {}));
    depot.push_back(train(QStringLiteral("alfa2"), {locoLine("M")}));
    depot.push_back(train(QStringLiteral("Gamma"), {carLine("B")}));
    SortDepot(depot, TDepotOrder(order));
    QCOMPARE(names(depot), expected);

    // The file follows the new order; the empty trainset (sorted first) is not written and the sections
    // are numbered from 0 as written.
    QVERIFY(TDepot::SaveDepot(Ctx(), Store()));
    QStringList headers;
    for (const QString &line : TextFiles::SplitLines(QString::fromLatin1(readAll(TDepot::DepotPath(Ctx())))))
        if (line.startsWith(u'['))
            headers << line;
    QStringList expectedHeaders;
    // The loop starts at 1 because expected[0] is the empty trainset, which is not written. For i
    // = 1 it builds "[TRAINSET0=Alfa]" in both orders.
    for (int i = 1; i < expected.size(); ++i)
        expectedHeaders << QStringLiteral("[TRAINSET%1=%2]").arg(i - 1).arg(expected[i]);
    QCOMPARE(headers, expectedHeaders);
}

void TestDepot::renames_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("name");

    // An empty answer and one made of blanks differ: the first leaves the name alone and returns
    // false, the second clears it and returns true.
    QTest::newRow("empty answer changes nothing") << QString() << false << "Stary";
    QTest::newRow("blanks clear the name") << "   " << true << QString();
    QTest::newRow("tabs and blanks clear the name") << "\t \t" << true << QString();
    QTest::newRow("name kept as typed, blanks around it included") << " Nowy  skład " << true << " Nowy  skład ";
    // Reading a file cuts a name at its first closing bracket; renaming does not, so the whole
    // name stays until the depot is read again.
    QTest::newRow("bracket kept in memory") << "A]B" << true << "A]B";
}

void TestDepot::renames()
{
    QFETCH(QString, answer);
    QFETCH(bool, changed);
    QFETCH(QString, name);
    auto t = train(QStringLiteral("Stary"), {carLine("b10_1")});
    QCOMPARE(RenameDepotTrain(*t, answer), changed);
    QCOMPARE(t->TrainName, name);
    QCOMPARE(t->Vehicles.size(), size_t(1));
}

void TestDepot::captions()
{
    auto named = train(QStringLiteral("Poranny"), {locoLine("EP09-001"), carLine("b10_1"), carLine("b10_2")});
    // The locomotive appears under its own name, while the two cars of one model in a row are put
    // together under the model with their count.
    QCOMPARE(DepotCaption(Msgs(), *named), QStringLiteral("Poranny: EP09-001 + B10(2)"));
    named->TrainName.clear();
    // Without a name the colon goes too, and the caption begins with the first vehicle.
    QCOMPARE(DepotCaption(Msgs(), *named), QStringLiteral("EP09-001 + B10(2)"));
}

void TestDepot::addsAndRemoves()
{
    const auto source = train(QStringLiteral("Ze scenariusza"), {locoLine("ep09_001"), carLine("b10_1")});
    TDepotList &depot = m_data->Depot;
    TTrain &added = AddDepotTrain(depot, *source, QStringLiteral("Mój"));
    // The returned reference is the trainset in the depot itself, so a caller can go on changing
    // it. It stays valid when more are added, because the list holds pointers.
    QCOMPARE(&added, depot.back().get());
    QCOMPARE(added.TrainName, QStringLiteral("Mój"));
    QCOMPARE(added.Vehicles.size(), size_t(2));
    added.Vehicles[0].Name = QStringLiteral("zmieniony");
    QCOMPARE(source->Vehicles[0].Name, QStringLiteral("ep09_001")); // copies, not shared
    AddDepotTrain(depot, *source, QStringLiteral("Drugi"));

    // With two trainsets the valid indexes are 0 and 1. Both 2 and -1 are refused and leave the
    // list alone.
    QVERIFY(!RemoveDepotTrain(Ctx(), Store(), 2));
    QVERIFY(!RemoveDepotTrain(Ctx(), Store(), -1));
    QCOMPARE(names(depot), (QStringList{"Mój", "Drugi"}));
    QVERIFY(RemoveDepotTrain(Ctx(), Store(), 0));
    QCOMPARE(names(depot), QStringList{"Drugi"});
    // Removing also saves the depot at once, and the trainset that is left is numbered from 0
    // again.
    QVERIFY(readAll(TDepot::DepotPath(Ctx())).startsWith("[TRAINSET0=Drugi]\r\n00=node"));
    QVERIFY(RemoveDepotTrain(Ctx(), Store(), 0));
    QVERIFY(depot.empty());
    // The last removal leaves an existing file of no bytes, so the removed trainset cannot come
    // back at the next read.
    QCOMPARE(readAll(TDepot::DepotPath(Ctx())), QByteArray());
}

void TestDepot::joinsCoupling()
{
    // [car, car] + depot [loco, car]: the old end gets the couplings both sides allow.
    TVehicles vehicles{vehicle(carLine("A")), vehicle(carLine("B"))};
    vehicles[0].Coupler = 3;
    // Set to 0, uncoupled, so that the 3 expected after joining must come from the join.
    vehicles[1].Coupler = 0;
    const auto depotTrain = train(QStringLiteral("D"), {locoLine("C"), carLine("D")});
    depotTrain->Vehicles[0].Coupler = 15;
    depotTrain->Vehicles[1].Coupler = 2;
    AppendDepotTrain(Ctx(), vehicles, *depotTrain);

    QCOMPARE(vehicles.size(), size_t(4));
    QCOMPARE(vehicles[0].Coupler, 3);
    // The bits both ends share: 15 & 3 = 3.
    QCOMPARE(vehicles[1].Coupler, 3); // loco allows 15, the car 3
    QCOMPARE(vehicles[2].Name, QStringLiteral("C"));
    QCOMPARE(vehicles[2].Coupler, 15);
    // The new last vehicle keeps the coupling stored in the depot, as nothing follows it.
    QCOMPARE(vehicles[3].Coupler, 2);
    // The vehicles are copied, so the depot's trainset can be used again.
    QCOMPARE(depotTrain->Vehicles.size(), size_t(2));

    // Appended to an empty trainset there is no old end to couple.
    TVehicles empty;
    AppendDepotTrain(Ctx(), empty, *depotTrain);
    QCOMPARE(empty.size(), size_t(2));
    QCOMPARE(empty[0].Coupler, 15);
    QCOMPARE(empty[1].Coupler, 2);

    // A trainset appended to itself doubles.
    auto self = train(QStringLiteral("S"), {carLine("X"), locoLine("Y")});
    self->Vehicles[1].Coupler = 0;
    // Source and target are the same list here. The append has to cope with the list growing and
    // moving while it is read, and has to stop after the two original vehicles.
    AppendDepotTrain(Ctx(), self->Vehicles, *self);
    QCOMPARE(self->Vehicles.size(), size_t(4));
    QCOMPARE(self->Vehicles[2].Name, QStringLiteral("X"));
    // Y, a locomotive at the old end, now meets the copy of X, a car, so the common coupling is
    // again 15 & 3 = 3.
    QCOMPARE(self->Vehicles[1].Coupler, 3);
}

void TestDepot::loaderHandsOver()
{
    // One good trainset, one vehicle that is not in the catalogue (a log line of the reader).
    QVERIFY(writeFile(TDepot::DepotPath(Ctx()),
                      ("[TRAINSET0=A]\r\n00=" + locoLine("ep09_001")
                       + "\r\n[TRAINSET1=B]\r\n00=node -1 0 x1 dynamic brak\\x x_skin x 0 nobody 3 0 enddynamic\r\n")
                          .toUtf8()));
    int handOvers = 0;
    size_t sizeAtHandOver = 0;
    // The callback notes the depot's size at the moment it runs, which shows later that the
    // trainsets were already in place by then.
    TDepotLoader loader(Ctx(), *m_data, [&] {
        ++handOvers;
        sizeAtHandOver = m_data->Depot.size();
    });
    QSignalSpy spy(&loader, &TDepotLoader::HandedOver);
    loader.Start();
    // The log is written from this thread while the loader may be reading and logging on its own.
    for (int i = 0; i < 50; ++i)
        m_util->LogAdd(QStringLiteral("wątek główny %1").arg(i));
    // Waits for the reading to end but runs no events, so the result is ready and not yet in the
    // depot.
    loader.WaitForReading();

    // Read, but not handed over until this thread runs its events.
    QVERIFY(m_data->Depot.empty());
    QVERIFY(!loader.IsHandedOver());
    QCOMPARE(handOvers, 0);
    // The hand-over waits as a posted event for the loader. Delivering it here makes the change to
    // the depot happen on this thread, where no one else is using the list.
    QCoreApplication::sendPostedEvents(&loader);
    QCOMPARE(handOvers, 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(sizeAtHandOver, size_t(2));
    QVERIFY(loader.IsHandedOver());
    // Trainset B is kept although its vehicle is not in the catalogue; the gap is reported in the
    // log instead.
    QCOMPARE(names(m_data->Depot), (QStringList{"A", "B"}));

    const QStringList log = m_util->Log();
    for (int i = 0; i < 50; ++i)
        QVERIFY(log.contains(QStringLiteral("wątek główny %1").arg(i)));
    QVERIFY(log.contains(QStringLiteral("# Braki dla pojazdu: x1 tekstura: x_skin [x]")));
    // The 50 lines of this thread and the one from the reader: none is lost or doubled by the two
    // writing at the same time.
    QCOMPARE(log.size(), 50 + 1);
}

void TestDepot::keepsEntriesItCannotReadWhole_data()
{
    // A depot file's vehicle lines, and the lines written for them.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<int>("faults"); // LOG_DEPO_PARSE_FAULT lines
    const QString loco = locoLine(QStringLiteral("ep09_001"));
    const QString car = carLine(QStringLiteral("b10_1"));
    // After the coupling 3 comes enddynamic where the load amount belongs. If that word were taken
    // as the amount, the entry would have no end and would run into the next vehicle.
    const QString noAmount = QStringLiteral("node -1 0 a dynamic elektr\\ep09 ep09_001 ep09 0 headdriver 3 enddynamic");
    QTest::newRow("missing load amount swallows nothing")
        << QStringList{"00=" + noAmount, "01=" + car} << QStringList{"00=" + noAmount, "01=" + car} << 1;
    // Here the closing word is missing too, so the end of the line has to close the entry to keep
    // the car on the next line apart.
    const QString noEnd = QStringLiteral("node -1 0 a dynamic elektr\\ep09 ep09_001 ep09 0 headdriver");
    QTest::newRow("entry cut short ends with its line")
        << QStringList{"00=" + noEnd, "01=" + car} << QStringList{"00=" + noEnd, "01=" + car} << 1;
    // The part of the name after # is the vehicle's number; "x" is no integer, so the entry is
    // kept as text and not written back with a made-up number.
    const QString badNumber = QStringLiteral("node -1 0 ep09#x dynamic elektr\\ep09 ep09_001 ep09 0 headdriver 3 0 enddynamic");
    QTest::newRow("number that is no integer")
        << QStringList{"00=" + badNumber, "01=" + loco} << QStringList{"00=" + badNumber, "01=" + loco} << 1;
    // This entry can be read whole, so it is no fault. It is written in the usual form, in which
    // an empty livery is a lone dot, and the new text reads back the same.
    QTest::newRow("empty livery and name read back as written")
        << QStringList{"00=node -1 0 #0 dynamic elektr\\ep09 .dds ep09 0 headdriver 3 0 enddynamic"}
        << QStringList{"00=node -1 0 #0 dynamic elektr\\ep09 . ep09 0 headdriver 3 0 enddynamic"} << 0;
    // The entries are written on lines of their own with new keys. The second one lacks its load
    // amount, hence one fault.
    QTest::newRow("two entries on one line") << QStringList{"00=" + loco + " 01=" + noAmount}
                                             << QStringList{"00=" + loco, "01=" + noAmount} << 1;
}

void TestDepot::keepsEntriesItCannotReadWhole()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, written);
    QFETCH(int, faults);
    // The label's text is fetched from the TUtil in use and then serves as a filter, so the count
    // does not depend on the wording.
    const QString fault = m_util->LabelStr(LOG_DEPO_PARSE_FAULT);
    TDepotList depot;
    TDepot::ReadDepotText(Ctx(), Store(), QStringLiteral("[TRAINSET0=A]\r\n") + lines.join(QStringLiteral("\r\n")), depot);
    // The unreadable entries are expected back word for word, in their old places among the
    // others.
    QCOMPARE(TDepot::DepotLines(depot), QStringList{"[TRAINSET0=A]"} + written);
    QCOMPARE(m_util->Log().filter(fault).size(), faults);

    // What was written reads and writes the same.
    TDepotList again;
    // Writing has to settle after one pass: reading its own output and writing again must change
    // nothing.
    TDepot::ReadDepotText(Ctx(), Store(), TextFiles::JoinLines(TDepot::DepotLines(depot)), again);
    QCOMPARE(TDepot::DepotLines(again), TDepot::DepotLines(depot));
}

void TestDepot::changedKeptVehicleIsWrittenAsUsual()
{
    TDepotList depot;
    TDepot::ReadDepotText(
        Ctx(), Store(),
        QStringLiteral("[TRAINSET0=A]\r\n00=node -1 0 a dynamic elektr\\ep09 ep09_001 ep09 0 headdriver 3 enddynamic\r\n"),
        depot);
    TVehicle &v = depot[0]->Vehicles[0];
    // KeptText is the entry as it stood in the file, held because the fields could not carry it
    // whole.
    QVERIFY(!v.KeptText.isEmpty());
    v.Coupler = 15; // the player changed the coupling
    // After a change the kept text no longer describes the vehicle, so the line is built from the
    // fields: the new coupling 15, and 0 for the load amount the file did not have.
    QCOMPARE(TDepot::DepotLines(depot)[1],
             QStringLiteral("00=node -1 0 a dynamic elektr\\ep09 ep09_001 ep09 0 headdriver 15 0 enddynamic"));
}

void TestDepot::unreadableFileIsReported()
{
    TUnreadableFile file(TDepot::DepotPath(Ctx()));
    if (!file.IsMade())
        QSKIP("no unreadable file on this system");
    TDepotList depot;
    // A file that exists but cannot be read returns false, unlike a missing one, which reads as an
    // empty depot without a log line.
    QVERIFY(!TDepot::ReadDepot(Ctx(), Store(), QString(), depot));
    QVERIFY(depot.empty());
    // The loader is made without a callback here; it can be left out.
    TDepotLoader loader(Ctx(), *m_data);
    loader.Start();
    loader.WaitForReading();
    QVERIFY(loader.ReadFailed());
    // The file must still be the same one: a depot that could not be read is not to be replaced by
    // an empty one.
    QVERIFY(!file.ReplacedSince());
}

// This main creates a QCoreApplication without a display, which is enough for the posted event
// that loaderHandsOver() delivers.
QTEST_GUILESS_MAIN(TestDepot)
#include "tst_depot.moc"
