/*
 * Checks what is shown for the trainsets of a scenario: which ones are listed and under what
 * caption, which vehicle is selected first, the mission, timetable and summary texts, and the
 * layout of the vehicle pictures. Before each test, init() makes a temporary installation, a TUtil
 * on it and a TData that Catalogue fills with four entries; cleanup() takes them down in reverse.
 * makeTrain() turns a short string into a trainset whose vehicles point into that TData, so a
 * trainset must not be used after its test. Table tests take their rows from the function of the
 * same name ending in _data.
 */
#include "core/TData.h"
#include "LogicAccess.h"
#include "TestSupport.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "trainsets/TTrainListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets a QVariant hold the enum, which frameColor_data needs in order to use it as a column type.
Q_DECLARE_METATYPE(TCabOccupancy)

namespace {

// A locomotive of 80 t, a car of 20 t taking coal and a rail bus of 30 t, each 10 to 20 m long.
struct Catalogue
{
    // Masses are in kilograms and lengths in metres. The summary tests work out their expected
    // numbers from these values, so a change here has to be carried over to summaryTexts_data.
    explicit Catalogue(TData &data)
    {
        loco = entry(data, tyELEKTROWOZ, QStringLiteral("EV07"), physics(data, 80000, 16, {}));
        car = entry(data, tyA, QStringLiteral("A_414"), physics(data, 20000, 14, QStringLiteral("Wegiel")));
        bus = entry(data, tySZYNOBUS, QStringLiteral("SN84"), physics(data, 30000, 20, {}));
        // The one entry without physics, for the case where neither mass nor length is known.
        bare = entry(data, tyG, QStringLiteral("G_old"), nullptr);
        // One unit of coal weighs 1500 kg, so two units add 3 t to a car.
        data.Loads = {{QStringLiteral("Wegiel"), 1500}};
    }

    // TData takes ownership and the caller gets a plain pointer. It stays good when the list
    // grows, since growing moves the owning pointers and not the objects they own.
    static TPhysics *physics(TData &data, double mass, double length, const QString &loads)
    {
        auto p = std::make_unique<TPhysics>();
        p->Mass = mass;
        p->Length = length;
        p->LoadAccepted = loads;
        data.Physics.push_back(std::move(p));
        return data.Physics.back().get();
    }

    // The ID is taken before the entry is appended, so it equals the entry's index in Textures.
    // Each entry gets exactly one model, which vehicle() relies on when it reads Models[0].
    static TTexture *entry(TData &data, TTyp typ, const QString &mini, TPhysics *fiz)
    {
        auto t = std::make_unique<TTexture>();
        t->ID = int(data.Textures.size());
        t->Typ = typ;
        t->Models.push_back(TModel{mini, mini, QString(), fiz});
        data.Textures.push_back(std::move(t));
        return data.Textures.back().get();
    }

    // Without a texture there is no model to take the type from, so the vehicle's name stands in
    // for it.
    static TVehicle vehicle(TTexture *texture, TCabOccupancy crew, const QString &name = QStringLiteral("V"))
    {
        TVehicle v;
        v.Name = name;
        v.Texture = texture;
        v.TypeChk = texture ? texture->Models[0].Model : name;
        v.CabOccupancy = crew;
        return v;
    }

    // These pointers own nothing: the entries belong to the TData given to the constructor and are
    // gone when it is destroyed.
    TTexture *loco = nullptr;
    TTexture *car = nullptr;
    TTexture *bus = nullptr;
    TTexture *bare = nullptr;
};

// A trainset written as crew letters of locomotives or cars: "L*" driven locomotive at the head,
// "L^" driven from cab B, "C" empty car, "C+" car with a passenger.
std::unique_ptr<TTrain> makeTrain(const Catalogue &cat, const QString &composition, bool ai = false)
{
    auto train = std::make_unique<TTrain>();
    train->AI = ai;
    // Every trainset stands on the same track; the caption expected for one without vehicles
    // contains this name.
    train->Track = QStringLiteral("T1");
    // Skipping empty parts makes "" a trainset without vehicles. Otherwise it would give one token
    // and so one car.
    for (const QString &token : composition.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A token without a suffix, such as "L" or "C", leaves the vehicle unoccupied.
        TCabOccupancy crew = coNobody;
        if (token.endsWith(QLatin1Char('*')))
            crew = coHeadDriver;
        else if (token.endsWith(QLatin1Char('^')))
            crew = coRearDriver;
        else if (token.endsWith(QLatin1Char('+')))
            crew = coPassenger;
        // The first letter picks the catalogue entry: L the locomotive, S the rail bus, anything
        // else the car.
        TTexture *texture = token.startsWith(QLatin1Char('L')) ? cat.loco
                            : token.startsWith(QLatin1Char('S')) ? cat.bus
                                                                 : cat.car;
        // The vehicle is named after the letter alone, so "L*" becomes "L". Captions can contain
        // this name, as itemsKeepScenarioIndexes shows.
        train->Vehicles.push_back(Catalogue::vehicle(texture, crew, token.left(1)));
    }
    return train;
}

// Makes the folders above the file as needed. It returns void because QVERIFY leaves the function
// with a plain return. The file is closed when the function ends, so a test can read it straight
// away.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestTrainListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void filters_data();
    void filters();
    void itemsKeepScenarioIndexes();
    void initialVehicle_data();
    void initialVehicle();
    void missionLines();
    void timetableFile_data();
    void timetableFile();
    void timetableTextEncoding_data();
    void timetableTextEncoding();
    void trainPicture();
    void trackText_data();
    void trackText();
    void summaryTexts_data();
    void summaryTexts();
    void summaryWithoutTrainsetIsEmpty();
    void carNumberHint_data();
    void carNumberHint();
    void turnedAndMirrored_data();
    void turnedAndMirrored();
    void frameColor_data();
    void frameColor();
    void stripGeometry();
    void vehicleAt_data();
    void vehicleAt();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TUtil> m_util;
    std::unique_ptr<TData> m_data;
    std::unique_ptr<Catalogue> m_cat;
};

void TestTrainListing::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The installation lies one level below the temporary folder, so that timetableFile can put a
    // file outside the installation that is still removed with the folder.
    QDir(m_dir->path()).mkpath(QStringLiteral("velmora/scenery"));
    m_util = std::make_unique<TUtil>(m_dir->filePath(QStringLiteral("velmora")));
    m_data = std::make_unique<TData>();
    // Comes after m_data, which the catalogue fills and then points into.
    m_cat = std::make_unique<Catalogue>(*m_data);
}

// Goes in the reverse order of init(): the catalogue's pointers go before the data they point to,
// and TUtil goes before the folder it was made for.
void TestTrainListing::cleanup()
{
    m_cat.reset();
    m_data.reset();
    m_util.reset();
    m_dir.reset();
}

// With onlyForDriving a trainset needs a driver in its first or last vehicle; a driver in the
// middle or passengers at the ends are not enough. An AI trainset is left out unless showAI is
// set, even with a driver at its head.
void TestTrainListing::filters_data()
{
    QTest::addColumn<QString>("composition");
    QTest::addColumn<bool>("ai");
    QTest::addColumn<bool>("onlyForDriving");
    QTest::addColumn<bool>("showAI");
    QTest::addColumn<bool>("listed");

    QTest::newRow("driver at the head, filter on") << "L* C C" << false << true << false << true;
    QTest::newRow("driver in cab B at the end") << "C C L^" << false << true << false << true;
    QTest::newRow("driver only in the middle") << "C L* C" << false << true << false << false;
    QTest::newRow("passengers at both ends") << "C+ L C+" << false << true << false << false;
    QTest::newRow("nobody at either end, filter off") << "C L C" << false << false << false << true;
    QTest::newRow("empty trainset, filter on") << "" << false << true << false << false;
    QTest::newRow("empty trainset, filter off") << "" << false << false << false << true;
    QTest::newRow("AI trainset hidden") << "L* C" << true << false << false << false;
    QTest::newRow("AI trainset shown") << "L* C" << true << false << true << true;
    // The two filters work independently: showing AI trainsets does not excuse this one from
    // needing a driver.
    QTest::newRow("AI without driver, both filters") << "C C" << true << true << true << false;
}

void TestTrainListing::filters()
{
    QFETCH(QString, composition);
    QFETCH(bool, ai);
    QFETCH(bool, onlyForDriving);
    QFETCH(bool, showAI);
    QFETCH(bool, listed);
    const auto train = makeTrain(*m_cat, composition, ai);
    QCOMPARE(TTrainListing::Listed(*train, onlyForDriving, showAI), listed);
}

// Index is the trainset's place in the scenario, not its row in the list. Filtered rows therefore
// have gaps between their indexes, and a caller has to go by Index to find the trainset.
void TestTrainListing::itemsKeepScenarioIndexes()
{
    std::vector<std::unique_ptr<TTrain>> trains;
    trains.push_back(makeTrain(*m_cat, "C C"));        // 0: nobody drives
    trains.push_back(makeTrain(*m_cat, "L* C C"));     // 1
    trains.push_back(makeTrain(*m_cat, "L* C", true)); // 2: AI
    trains.push_back(makeTrain(*m_cat, "C L^"));       // 3
    trains.push_back(makeTrain(*m_cat, ""));           // 4: no vehicles

    auto indexes = [](const QList<TTrainListItem> &items) {
        QList<int> result;
        for (const TTrainListItem &item : items)
            result << item.Index;
        return result;
    };
    const QList<TTrainListItem> driving = TTrainListing::ListItems(Msgs(), trains, true, false);
    QCOMPARE(indexes(driving), (QList<int>{1, 3}));
    // The driven locomotive at the head appears under its vehicle name L, the cars under their
    // model name, and two equal cars in a row are folded into one with a count.
    QCOMPARE(driving[0].Caption, QStringLiteral("L + A_414(2)"));
    // Here the locomotive is at the end and appears under its model name.
    QCOMPARE(driving[1].Caption, QStringLiteral("A_414 + EV07"));

    const QList<TTrainListItem> all = TTrainListing::ListItems(Msgs(), trains, false, true);
    QCOMPARE(indexes(all), (QList<int>{0, 1, 2, 3, 4}));
    // With no vehicles to name, the caption says so and gives the track instead.
    QCOMPARE(all[4].Caption, QStringLiteral("Wpis bez pojazdów. (Tor: T1)"));
    // With both switches off only the AI trainset, index 2, is missing.
    QCOMPARE(indexes(TTrainListing::ListItems(Msgs(), trains, false, false)), (QList<int>{0, 1, 3, 4}));
}

// The last vehicle is chosen only when a driver sits in it, in either cab. Otherwise it is the
// first vehicle, even if nobody is in it, and -1 when there are no vehicles.
void TestTrainListing::initialVehicle_data()
{
    QTest::addColumn<QString>("composition");
    QTest::addColumn<int>("selected");

    QTest::newRow("empty trainset") << "" << -1;
    QTest::newRow("driver at the head") << "L* C C" << 0;
    QTest::newRow("driver in cab A of the last vehicle") << "C C L*" << 2;
    QTest::newRow("driver in cab B of the last vehicle") << "L C L^" << 2;
    QTest::newRow("passenger last") << "L* C C+" << 0;
    QTest::newRow("nobody last") << "C C" << 0;
    QTest::newRow("single driven vehicle") << "L*" << 0;
}

void TestTrainListing::initialVehicle()
{
    QFETCH(QString, composition);
    QFETCH(int, selected);
    QCOMPARE(TTrainListing::InitialVehicle(*makeTrain(*m_cat, composition)), selected);
}

void TestTrainListing::missionLines()
{
    auto train = makeTrain(*m_cat, "L*");
    train->Desc = QStringLiteral("Osobowy do Kłodzka");
    QCOMPARE(TTrainListing::MissionLines(Msgs(), *train), QStringList{QStringLiteral("Osobowy do Kłodzka")});
    train->AI = true;
    QCOMPARE(TTrainListing::MissionLines(Msgs(), *train),
             (QStringList{QStringLiteral("Pociąg prowadzony przez komputer."), QStringLiteral("Osobowy do Kłodzka")}));
    train->Desc.clear();
    // The list keeps two entries when the description is empty: the line about the computer driver
    // and the description's own line.
    QCOMPARE(TTrainListing::MissionLines(Msgs(), *train).size(), 2);
}

void TestTrainListing::timetableFile_data()
{
    QTest::addColumn<QString>("timeTable");
    QTest::addColumn<QString>("trainName");
    QTest::addColumn<QString>("expected"); // relative to the installation, empty for none

    // The entry is taken relative to the scenery folder, with backslashes as separators and .txt
    // added. It goes before the train name, whose file exists as well in this row.
    QTest::newRow("by the timetable entry") << "rozklady\\os_1" << "os_2" << "scenery/rozklady/os_1.txt";
    // Has to be found on file systems that tell letter case apart, too.
    QTest::newRow("timetable entry in other letter case") << "Rozklady\\OS_1" << "" << "scenery/rozklady/os_1.txt";
    QTest::newRow("timetable file missing, by the name") << "rozklady\\brak" << "os_2" << "scenery/os_2.txt";
    QTest::newRow("no timetable entry, by the name") << "" << "os_2" << "scenery/os_2.txt";
    QTest::newRow("neither exists") << "brak" << "brak2" << "";
    QTest::newRow("no names at all") << "" << "" << "";
    QTest::newRow("a folder is no timetable") << "rozklady" << "" << "";
    // From velmora/scenery the first step up leads to velmora and the second to the temporary
    // folder, where the test puts a real poza.txt. The result must be empty although that file
    // exists.
    QTest::newRow("outside the installation") << "..\\..\\poza" << "" << "";
}

void TestTrainListing::timetableFile()
{
    QFETCH(QString, timeTable);
    QFETCH(QString, trainName);
    QFETCH(QString, expected);
    const QString root = m_dir->filePath(QStringLiteral("velmora"));
    writeFile(root + QStringLiteral("/scenery/rozklady/os_1.txt"), "1");
    writeFile(root + QStringLiteral("/scenery/os_2.txt"), "2");
    // A folder whose name ends in .txt: the path exists, so a check for mere existence would
    // wrongly accept it as a timetable.
    QDir(root).mkpath(QStringLiteral("scenery/rozklady.txt"));
    writeFile(m_dir->filePath(QStringLiteral("poza.txt")), "secret");

    TTrain train;
    train.TimeTable = timeTable;
    train.TrainName = trainName;
    const QString found = TTrainListing::TimetableFile(Ctx(), train);
    if (expected.isEmpty()) {
        QCOMPARE(found, QString());
        QCOMPARE(TTrainListing::TimetableText(Ctx(), train), QString());
    } else {
        // Both sides are made canonical because the path found may differ in spelling, for example
        // through a symbolic link in the temporary path. A file that does not exist would give an
        // empty path and fail.
        QCOMPARE_PATH(QFileInfo(found).canonicalFilePath(),
                      QFileInfo(root + QLatin1Char('/') + expected).canonicalFilePath());
    }
}

void TestTrainListing::timetableTextEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("text");

    // All rows expect this same text: lines are parted by a single line feed and none is left at
    // the end, whether the bytes use CR LF or LF and whether or not they end with a line break.
    const QString polish = QStringLiteral("Łódź Kaliska\nżółw");
    // The letter d is written as \x64 because a hex escape takes in every hex digit that follows
    // it; a plain d would be read as part of the escape before it.
    QTest::newRow("code page without parameter") << QByteArray("\xa3\xf3\x64\x9f Kaliska\r\n\xbf\xf3\xb3w\r\n") << false
                                                 << polish;
    QTest::newRow("utf8 parameter") << QByteArray("\xc5\x81\xc3\xb3\x64\xc5\xba Kaliska\r\n\xc5\xbc\xc3\xb3\xc5\x82w") << true
                                    << polish;
    // The mark at the start decides for UTF-8 even though the utf8 parameter is not given.
    QTest::newRow("byte-order mark without parameter")
        << QByteArray("\xef\xbb\xbf\xc5\x81\xc3\xb3\x64\xc5\xba Kaliska\n\xc5\xbc\xc3\xb3\xc5\x82w\n") << false << polish;
}

void TestTrainListing::timetableTextEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, text);
    // The parameters are handed over on construction, so the TUtil from init() cannot be reused.
    // It is destroyed first so that two of them never exist at once.
    m_util.reset();
    m_util = std::make_unique<TUtil>(m_dir->filePath(QStringLiteral("velmora")),
                                     utf8 ? QStringList{QStringLiteral("utf8")} : QStringList());
    writeFile(m_dir->filePath(QStringLiteral("velmora/scenery/rj.txt")), bytes);
    TTrain train;
    // TimeTable stays empty, so the file is looked up by the train name.
    train.TrainName = QStringLiteral("rj");
    QCOMPARE(TTrainListing::TimetableText(Ctx(), train), text);
}

// The trainset's own picture goes before the scenario's. The scenario may be null, and then a
// trainset without a picture gives an empty name.
void TestTrainListing::trainPicture()
{
    TScenario scn;
    scn.Image = QStringLiteral("linia.jpg");
    TTrain train;
    QCOMPARE(TTrainListing::TrainPicture(train, &scn), QStringLiteral("linia.jpg"));
    QCOMPARE(TTrainListing::TrainPicture(train, nullptr), QString());
    train.Mini = QStringLiteral("sklad.jpg");
    QCOMPARE(TTrainListing::TrainPicture(train, &scn), QStringLiteral("sklad.jpg"));
}

// The velocity is added only when it is above zero. Whole numbers are written without decimals,
// others with a decimal point.
void TestTrainListing::trackText_data()
{
    QTest::addColumn<double>("vel");
    QTest::addColumn<QString>("text");

    QTest::newRow("standing") << 0.0 << "Tor_12";
    QTest::newRow("negative velocity") << -5.0 << "Tor_12";
    QTest::newRow("whole velocity") << 40.0 << "Tor_12 (40km/h)";
    QTest::newRow("fractional velocity") << 12.5 << "Tor_12 (12.5km/h)";
}

void TestTrainListing::trackText()
{
    QFETCH(double, vel);
    QFETCH(QString, text);
    TTrain train;
    train.Track = QStringLiteral("Tor_12");
    train.Vel = vel;
    QCOMPARE(TTrainListing::TrackText(train), text);
}

// In the heavy row ten cars of 20 t give 200 t, and 10 * 2 * 1.5 t of coal makes 230 t gross. The
// locomotive's 80 t is in neither sum, yet it counts in the length, 16 + 10 * 14 = 156 m, and
// among the 11 vehicles. In the light row it counts everywhere: 9 * 20 + 80 = 260 t.
void TestTrainListing::summaryTexts_data()
{
    QTest::addColumn<QString>("composition");
    QTest::addColumn<int>("coal"); // units of coal (1.5 t each) in every car
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("brutto");

    // Ten cars weigh 200 t: the driven locomotive stays out.
    QTest::newRow("heavy trainset without its locomotive")
        << "L* C C C C C C C C C C" << 2 << "200" << "156" << "11" << "230";
    // Nine cars weigh 180 t: everything counts.
    QTest::newRow("light trainset with its locomotive") << "L* C C C C C C C C C" << 0 << "260" << "142" << "10" << "260";
    QTest::newRow("only a driven locomotive") << "L*" << 0 << "80" << "16" << "1" << "80";
    // A rail bus is not left out of the mass: 2 * 30 = 60 t.
    QTest::newRow("rail bus with passengers' load ignored") << "S* S" << 0 << "60" << "40" << "2" << "60";
    // One unit of coal on a 20 t car gives 21.5 t, so the gross mass must not be rounded to whole
    // tonnes.
    QTest::newRow("fractional tonnes") << "C+" << 1 << "20" << "14" << "1" << "21.5";
    // The count is written as 0, while mass and length stay empty instead of showing a zero.
    QTest::newRow("no vehicles") << "" << 0 << "" << "" << "0" << "";
}

void TestTrainListing::summaryTexts()
{
    QFETCH(QString, composition);
    QFETCH(int, coal);
    auto train = makeTrain(*m_cat, composition);
    for (TVehicle &v : train->Vehicles) {
        // Only cars are loaded; locomotives and rail buses keep an empty load whatever the row
        // says.
        if (v.Texture == m_cat->car && coal > 0) {
            v.LoadType = QStringLiteral("Wegiel");
            v.Loadquantity = coal;
        }
    }
    const TTrainSummaryTexts texts = TTrainListing::SummaryTexts(Ctx(), Store(), train.get());
    // QTEST fetches the expected value from the column named in its second argument, so these four
    // columns need no QFETCH.
    QTEST(texts.Mass, "mass");
    QTEST(texts.Length, "length");
    QTEST(texts.Count, "count");
    QTEST(texts.Brutto, "brutto");
}

void TestTrainListing::summaryWithoutTrainsetIsEmpty()
{
    // With no trainset at all even the count is empty, unlike the 0 for a trainset without
    // vehicles.
    const TTrainSummaryTexts texts = TTrainListing::SummaryTexts(Ctx(), Store(), nullptr);
    QVERIFY(texts.Mass.isEmpty() && texts.Length.isEmpty() && texts.Count.isEmpty() && texts.Brutto.isEmpty());

    // Vehicles without physics: a count, nothing else.
    TTrain train;
    train.Vehicles.push_back(Catalogue::vehicle(m_cat->bare, coNobody));
    const TTrainSummaryTexts bare = TTrainListing::SummaryTexts(Ctx(), Store(), &train);
    QCOMPARE(bare.Count, QStringLiteral("1"));
    QVERIFY(bare.Mass.isEmpty() && bare.Length.isEmpty() && bare.Brutto.isEmpty());
}

// Numbers below 1 mean that the car has no number, and the hint stays empty.
void TestTrainListing::carNumberHint_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("hint");
    QTest::newRow("no number") << 0 << "";
    QTest::newRow("negative number") << -3 << "";
    QTest::newRow("first number") << 1 << "Numer wagonu: 1";
    QTest::newRow("three digits") << 120 << "Numer wagonu: 120";
}

void TestTrainListing::carNumberHint()
{
    QFETCH(int, number);
    TVehicle v;
    v.Number = number;
    QTEST(TTrainListing::CarNumberHint(Msgs(), v), "hint");
}

void TestTrainListing::turnedAndMirrored_data()
{
    // Rows hold a code and not a pointer because Qt Test calls the _data function before init(),
    // when the catalogue for the row does not exist yet. The test turns the code into a pointer.
    QTest::addColumn<int>("entry"); // 0 placeholder, 1 car, -1 none
    QTest::addColumn<double>("dist");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<bool>("mirrored");

    QTest::newRow("forward car") << 1 << 0.0 << false << false;
    // Only an offset of exactly -1 marks a turned vehicle; the next two rows show that other
    // negative offsets do not.
    QTest::newRow("turned car") << 1 << -1.0 << true << true;
    QTest::newRow("other negative offset") << 1 << -2.0 << false << false;
    QTest::newRow("offset slightly off -1") << 1 << -1.5 << false << false;
    // A vehicle can count as turned and still keep its picture unmirrored: mirroring also needs a
    // catalogue entry that has a category.
    QTest::newRow("turned, no category") << 0 << -1.0 << true << false;
    QTest::newRow("turned, no catalogue entry") << -1 << -1.0 << true << false;
}

void TestTrainListing::turnedAndMirrored()
{
    QFETCH(int, entry);
    QFETCH(double, dist);
    TVehicle v;
    v.Texture = entry < 0 ? nullptr : entry == 0 ? m_data->Placeholder() : m_cat->car;
    v.Dist = dist;
    QTEST(TTrainListing::IsTurned(v), "turned");
    QTEST(TTrainListing::MirrorsPicture(v), "mirrored");
}

// Anyone on board, even just a passenger, gives the yellow frame; only an unoccupied vehicle gets
// the green one.
void TestTrainListing::frameColor_data()
{
    QTest::addColumn<TCabOccupancy>("crew");
    QTest::addColumn<QColor>("color");
    QTest::newRow("driver in cab A") << coHeadDriver << QColor(255, 255, 0);
    QTest::newRow("driver in cab B") << coRearDriver << QColor(255, 255, 0);
    QTest::newRow("passenger") << coPassenger << QColor(255, 255, 0);
    QTest::newRow("nobody") << coNobody << QColor(50, 205, 50);
}

void TestTrainListing::frameColor()
{
    QFETCH(TCabOccupancy, crew);
    QTEST(TTrainListing::FrameColor(crew), "color");
}

void TestTrainListing::stripGeometry()
{
    // The second argument is the scale: it multiplies the picture's width, and it multiplies the
    // basic height of 30 pixels.
    QCOMPARE(TTrainListing::PictureWidth(80, 1), 80);
    QCOMPARE(TTrainListing::PictureWidth(80, 2), 160);
    QCOMPARE(TTrainListing::PictureWidth(0, 2), 0);
    QCOMPARE(TTrainListing::PictureHeight(1), 30);
    QCOMPARE(TTrainListing::PictureHeight(2), 60);
    // Each left edge is the sum of the widths before it: 0, 80, 80 + 0, 80 + 0 + 120. A picture of
    // width zero therefore shares its left edge with the next one.
    QCOMPARE(TTrainListing::PictureLefts({80, 0, 120, 95}), (QList<int>{0, 80, 80, 200}));
    QCOMPARE(TTrainListing::PictureLefts({}), QList<int>());
    // The frame reaches one pixel out on the left and right and three below: 80 - 1 = 79, 120 + 2
    // = 122, 30 + 3 = 33. The next case shows that these margins do not grow with the scale.
    QCOMPARE(TTrainListing::FrameRect(QRect(80, 0, 120, 30)), QRect(79, 0, 122, 33));
    QCOMPARE(TTrainListing::FrameRect(QRect(0, 0, 160, 60)), QRect(-1, 0, 162, 63));
}

void TestTrainListing::vehicleAt_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("vehicle");
    // Widths 80, 0 (a vehicle without a picture), 120, 95.
    QTest::newRow("left edge") << 0 << 0;
    QTest::newRow("last pixel of the first") << 79 << 0;
    // Vehicles 1 and 2 both start at 80, but vehicle 1 has no pixel of its own, so the hit goes to
    // vehicle 2.
    QTest::newRow("skips the empty picture") << 80 << 2;
    // The widths add up to 295, so 294 is the last pixel that belongs to a vehicle and 295 already
    // gives -1.
    QTest::newRow("last picture") << 294 << 3;
    QTest::newRow("past the last") << 295 << -1;
    QTest::newRow("left of the strip") << -1 << -1;
}

void TestTrainListing::vehicleAt()
{
    QFETCH(int, x);
    QTEST(TTrainListing::VehicleAt({80, 0, 120, 95}, x), "vehicle");
}

// Each of the two test classes has a main() of its own, so they have to be built as separate
// programs.
QTEST_GUILESS_MAIN(TestTrainListing)
#include "tst_train_listing.moc"
