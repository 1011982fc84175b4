/*
 * Checks the way from a chosen scenario to a running simulator: rewriting the configuration text,
 * naming the driven vehicle, generating the scenario copy, starting the program, preparing the
 * loading screen and wording the start button. The tests work on real files in a temporary
 * installation, while the process start is replaced by recorder() and message boxes by the fake
 * desktop. The launcher's steps have a fixed order that several tests rely on: write the copy,
 * save the settings if asked, look for the executable, start it. Generating also changes the
 * scenario in memory, so a second run on the same object starts from the result of the first.
 */
#include "LaunchFixture.h"
#include "LogicAccess.h"
#include "launch/LoadingScreen.h"

#include "core/TRandom.h"
#include "core/TextFiles.h"
#include "launch/TScenarioGenerator.h"
#include "launch/TSimulatorLauncher.h"
#include "launch/TStartCaption.h"
#include "trainsets/VehicleNaming.h"

#include <QBuffer>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QtEndian>

namespace {

// Its scenario demo holds three trainsets that the tests pick by index: 0 is RJ1234, 1 is EN57 and
// 2 is dekoracja.
const QString kFixture = QStringLiteral("installation_every_feature");

// One recorded request to start a program. recorder() fills it as an aggregate, so the order of
// the fields matters.
struct TStarted
{
    QString Program;
    QStringList Arguments;
    QString WorkingDirectory;
};

// Starts no process: records the request instead; it fails with failWith when that is set.
TSimulatorLauncher::TStartProcess recorder(QList<TStarted> &started, const QString &failWith = QString())
{
    // The list is captured by reference and must outlive the launcher; failWith is copied, because
    // the default argument is gone once recorder() has returned.
    return [&started, failWith](const QString &program, const QStringList &arguments, const QString &wd,
                                QString *error) {
        // A failing start reports its text through error and leaves the list untouched, so an
        // empty list means that nothing was started.
        if (!failWith.isEmpty()) {
            *error = failWith;
            return false;
        }
        started.append({program, arguments, wd});
        return true;
    };
}

// The store owns the texture through a pointer, so the address returned stays valid when further
// textures are added.
TTexture *addTexture(TData &data, const QString &plik, TTyp typ, const QString &mini, const QString &miniD)
{
    auto texture = std::make_unique<TTexture>();
    texture->ID = int(data.Textures.size());
    texture->Plik = plik;
    texture->Dir = QStringLiteral("grupa\\pojazd");
    texture->Typ = typ;
    // mini and miniD are the two picture names that the naming rule in uniqueVehicleName_data
    // compares.
    texture->Models.push_back({QStringLiteral("model"), mini, miniD, nullptr});
    data.Textures.push_back(std::move(texture));
    return data.Textures.back().get();
}

// The vehicle does not own its texture; whoever made it has to keep it alive. With the defaults it
// has a name and nothing else to derive one from.
TVehicle vehicle(const QString &name, const QString &skin = QString(), TTexture *texture = nullptr)
{
    TVehicle v;
    v.Name = name;
    v.ReplacableSkin = skin;
    v.Texture = texture;
    return v;
}

TInclude findInclude(const TScenario &scn, const QString &path)
{
    for (const TInclude &include : scn.Includes)
        if (include.Path == path)
            return include;
    // With no such path the caller gets a default-made include, not an error, so a misspelt path
    // shows only in what is generated from it.
    return {};
}

// A 16 x 8 JPEG of one colour.
QByteArray jpeg(QColor colour)
{
    // loadingScreenColour expects exactly this size. Quality 100 keeps the colour close to the one
    // asked for, as JPEG does not preserve it exactly.
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

// Each channel may be up to 11 off to allow for JPEG's losses: against a red of 255, 244 passes
// and 243 does not.
bool near(QRgb a, QColor b)
{
    return qAbs(qRed(a) - b.red()) < 12 && qAbs(qGreen(a) - b.green()) < 12 && qAbs(qBlue(a) - b.blue()) < 12;
}

// The colour of the written loading screen; invalid when it is no 32-bit bitmap.
QColor loadingScreenColour(const TLaunchFixture &f)
{
    // A bitmap starts with 14 bytes of file header and 40 of info header, together 54, and has its
    // bits per pixel at offset 28. The length is tested first so that this read stays inside the
    // data.
    const QByteArray bmp = f.Read(QStringLiteral("textures/logo.bmp"));
    if (bmp.size() < 54 || !bmp.startsWith("BM") || qFromLittleEndian<quint16>(bmp.constData() + 28) != 32)
        return {};
    const QImage image = QImage::fromData(bmp, "BMP");
    // Also catches data that could not be decoded, since a null image has no size. The pixel read
    // afterwards lies in the middle of the 16 x 8 picture.
    if (image.size() != QSize(16, 8))
        return {};
    return QColor(image.pixel(8, 4));
}

} // namespace

// There are no members, so nothing is handed from one test to the next through this object; each
// test sets up its own installation.
class TestStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changeConfigCuts_data();
    void changeConfigCuts();
    void changeConfigEntries();
    void changeConfigFailureKeepsText();

    void isVehicleName();
    void uniqueVehicleName_data();
    void uniqueVehicleName();
    void secondStartKeepsNameUnique();

    void generatedScenario_data();
    void generatedScenario();
    void battery_data();
    void battery();
    void decorationTrainsets();
    void ctrlStartWithTrainsetButNoVehicle();

    void autoExecutable();
    void autoExecutableIgnoresLetterCase();
    void generatedScenarioClosesOpenSections_data();
    void generatedScenarioClosesOpenSections();
    void missingExecutable();
    void processStartFails();
    void startWithoutTrainset();
    void settingsSave();
    void writeFailureStopsTheStart();

    void loadingScreenNamedLogo();
    void loadingScreenRandomLogo();
    void loadingScreenFailureKeepsPrevious_data();
    void loadingScreenFailureKeepsPrevious();
    void loadingScreenNameStaysInside();

    void caption_data();
    void caption();
};

// rest is the text that remains behind the newly written header. Sections are cut from their
// keyword through their end keyword, but the line break after them stays, which is why the
// expected texts contain empty lines.
void TestStart::changeConfigCuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rest");
    QTest::newRow("config section")
        << "a\r\nconfig\r\n movelight 1\r\n joinduplicatedevents yes\r\nendconfig\r\nb\r\n" << "a\r\n\r\nb\r\n";
    QTest::newRow("keywords in any letter case")
        << "CONFIG x ENDCONFIG\r\nATMO 0 0 0 1 2 0 0 0 0 EndAtmo\r\nTime 1:00 0 0 ENDTIME\r\nrest\r\n"
        << "\r\n\r\n\r\nrest\r\n";
    QTest::newRow("movelight and the token after it") << "movelight 180 trainset_x\r\n" << " trainset_x\r\n";
    // The two weather and time keys go together with their values, leaving the blank that followed
    // each, hence two blanks at the start. The volume key is not among those replaced and stays.
    QTest::newRow("dotted keys read as one word with their value")
        << "scenario.weather.temperature -5.5 scenario.time.override 7:00 scenario.sound.volume 1\r\n"
        << "  scenario.sound.volume 1\r\n";
    // Without endatmo the cut runs to the last word of the text, the second 500, and keeps the two
    // line breaks behind it.
    QTest::newRow("missing end keyword cuts to the last word") << "x\r\natmo 0 0 0 500 500\r\n\r\n"
                                                               << "x\r\n\r\n\r\n";
    // Keywords inside comments and descriptions are ordinary text there. The section that follows
    // in each of these three rows is still cut, which shows that the reader finds its way out
    // again.
    QTest::newRow("block comment kept") << "/* config time atmo */\r\ntime 8:00 0 0 endtime\r\n"
                                        << "/* config time atmo */\r\n\r\n";
    QTest::newRow("description kept") << "description time table enddescription\r\nconfig endconfig\r\n"
                                      << "description time table enddescription\r\n\r\n";
    QTest::newRow("line comment kept") << "// time config\r\nconfig endconfig\r\n" << "// time config\r\n\r\n";
    // Keywords count as whole words only: "timetable" begins with time and "configurator" with
    // config, yet neither opens a section.
    QTest::newRow("longer words stay") << "timetable configurator atmosphere scenario.x 1\r\n"
                                       << "timetable configurator atmosphere scenario.x 1\r\n";
    QTest::newRow("empty text") << "" << "";
}

void TestStart::changeConfigCuts()
{
    QFETCH(QString, text);
    QFETCH(QString, rest);
    TLaunchFixture f;
    TConfig config;
    // A valid start time is needed, otherwise ChangeConfig hands the text back unchanged.
    config.StartTime = QTime(10, 30);
    config.Time = QDateTime(QDate(2024, 3, 1), QTime(10, 30));
    const QString result = ChangeConfig(text, config);
    // An empty text yields the bare header, so the comparison below can skip the header without
    // spelling it out.
    const QString header = ChangeConfig(QString(), config);
    // Guards the next check: had ChangeConfig written nothing, header would be empty and any
    // result would start with it.
    QVERIFY(header.endsWith(QLatin1String("endtime \r\n")));
    QVERIFY2(result.startsWith(header), qPrintable(result));
    QCOMPARE(result.mid(header.size()), rest);
}

// Pins down which field goes to which entry. The two times differ on purpose: Time becomes the
// override 9:05, StartTime the entry "time 8:15".
void TestStart::changeConfigEntries()
{
    TLaunchFixture f;
    TConfig config;
    config.Day = 200;
    config.Temperature = -3;
    // Differs from FogEnd so that the expected text shows which one is used: 510 stands twice in
    // the atmo line, and 100 appears nowhere.
    config.FogStart = 100;
    config.FogEnd = 510;
    config.Overcast = 1.1;
    config.StartTime = QTime(8, 15);
    config.Time = QDateTime(QDate(2024, 3, 1), QTime(9, 5));
    // Goes into the config section as it is; its trailing blank is the one before the line break
    // in the expected text.
    config.Other = QStringLiteral("joinduplicatedevents yes ");
    QCOMPARE(ChangeConfig(QStringLiteral("include tory.scm end\r\n"), config),
             QStringLiteral("config \r\n"
                            "scenario.time.override 9:05 \r\n"
                            "scenario.weather.temperature -3 \r\n"
                            "movelight 200 \r\n"
                            "joinduplicatedevents yes \r\n"
                            "endconfig\r\n"
                            "atmo 0 0 0 510 510 0 0 0 1.1 endatmo\r\n"
                            "time 8:15 0 0 endtime \r\n"
                            "include tory.scm end\r\n"));
}

void TestStart::changeConfigFailureKeepsText()
{
    TLaunchFixture f;
    TConfig config; // no start time: nothing sound can be written
    // An invalid QTime makes the rewrite fail. The text must then come back with its old sections,
    // since cutting them without writing new ones would lose the configuration.
    config.StartTime = QTime();
    const QString text = QStringLiteral("config movelight 1 endconfig\r\ntime 8:00 0 0 endtime\r\n");
    QCOMPARE(ChangeConfig(text, config), text);
}

// The result is the number of matches minus one: -1 when the name is free, 0 when one vehicle
// bears it. Trainset vehicles and singly placed ones both count, ignoring case.
void TestStart::isVehicleName()
{
    TLaunchFixture f;
    TScenario scn;
    auto train = std::make_unique<TTrain>();
    train->Vehicles = {vehicle(QStringLiteral("EV07-001")), vehicle(QStringLiteral("b10"))};
    scn.Trains.push_back(std::move(train));
    scn.Vehicles = {vehicle(QStringLiteral("ev07-001")), vehicle(QStringLiteral("EV07-001"))};
    // Three vehicles match, one in the trainset and two placed singly, which gives 2.
    QCOMPARE(IsVehicleName(scn, QStringLiteral("ev07-001")), 2);
    QCOMPARE(IsVehicleName(scn, QStringLiteral("B10")), 0);
    QCOMPARE(IsVehicleName(scn, QStringLiteral("ep09")), -1);
}

// The driven vehicle, built from name, skin and the two pictures, stands in a trainset; others are
// placed singly beside it. First a base name is picked, then a number is added if another vehicle
// already bears it.
void TestStart::uniqueVehicleName_data()
{
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("mini");
    QTest::addColumn<QString>("miniD");
    QTest::addColumn<QString>("expected");
    const QString lok = QStringLiteral("ev07-001");
    QTest::newRow("namesake gets _1") << QStringList{"EV07-001"} << lok << lok << "e-ev07" << "" << "ev07-001_1";
    QTest::newRow("no namesake keeps the name") << QStringList{"b10"} << lok << lok << "e-ev07" << "" << lok;
    // Three vehicles bear the name, the driven one included, so IsVehicleName gives 2 and
    // numbering starts at _2.
    QTest::newRow("two namesakes give _2") << QStringList{"ev07-001", "EV07-001"} << lok << lok << "e-ev07" << ""
                                           << "ev07-001_2";
    // One namesake suggests _1, but that name is taken too, so the number goes up until a free one
    // is found.
    QTest::newRow("a taken _1 moves on to _2") << QStringList{"ev07-001", "ev07-001_1"} << lok << lok << "e-ev07"
                                               << "" << "ev07-001_2";
    // The base name comes from the livery, not from "lok". The driven vehicle does not bear it
    // yet, so the single match is another vehicle and a number is needed.
    QTest::newRow("named otherwise while another bears the picked name")
        << QStringList{"ev07-001"} << "lok" << lok << "e-ev07" << "" << "ev07-001_1";
    // A second picture that differs from the first supplies the base name in place of the livery.
    QTest::newRow("alternative mini picture") << QStringList{} << lok << lok << "e-ev07" << "e-ev07-ic" << "e-ev07-ic";
    QTest::newRow("alternative mini picture equal to mini") << QStringList{} << "lok" << lok << "e-ev07" << "e-ev07"
                                                            << lok;
    // This comparison minds the letter case, unlike the search for namesakes: "E-EV07" counts as
    // different from "e-ev07" and becomes the name.
    QTest::newRow("alternative mini picture differing in case") << QStringList{} << "lok" << lok << "e-ev07"
                                                                << "E-EV07" << "E-EV07";
    // NONE and an empty livery give nothing to name the vehicle after, so its own name is the
    // base.
    QTest::newRow("NONE livery keeps the vehicle's name") << QStringList{} << "lok1" << "NONE" << "e-ev07" << ""
                                                          << "lok1";
    QTest::newRow("empty livery keeps the vehicle's name") << QStringList{} << "lok1" << "" << "e-ev07" << "" << "lok1";
}

void TestStart::uniqueVehicleName()
{
    QFETCH(QStringList, others);
    QFETCH(QString, name);
    QFETCH(QString, skin);
    QFETCH(QString, mini);
    QFETCH(QString, miniD);
    QFETCH(QString, expected);
    TLaunchFixture f;
    TTexture *texture = addTexture(f.Data(), skin, tyELEKTROWOZ, mini, miniD);
    TScenario scn;
    auto train = std::make_unique<TTrain>();
    train->Vehicles.push_back(vehicle(name, skin, texture));
    scn.Trains.push_back(std::move(train));
    for (const QString &other : others)
        scn.Vehicles.push_back(vehicle(other));
    const TVehicle &driven = scn.Trains[0]->Vehicles[0];
    QCOMPARE(UniqueVehicleName(scn, driven, true), expected);
    // Without MakeUnique only the naming rule applies.
    QCOMPARE(UniqueVehicleName(scn, driven, false), expected.section(u'_', 0, 0));
}

// The name given by the first run is stored in the scenario. The second run must recognise it as
// the vehicle's own; taking it for a namesake would lead to _2 and a new name at each start.
void TestStart::secondStartKeepsNameUnique()
{
    TLaunchFixture f(kFixture);
    QVERIFY(f.IsValid());
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    TStartChoices choices = TStartChoices::FromScenario(*scn);
    choices.SelTrain = 0;
    choices.SelVehicle = 0;
    TScenarioGenerator::Generate(Ctx(), *scn, choices);
    QCOMPARE(scn->Trains[0]->Vehicles[0].Name, QStringLiteral("ep09_001_1"));
    const QStringList second = TScenarioGenerator::Generate(Ctx(), *scn, choices);
    QCOMPARE(scn->Trains[0]->Vehicles[0].Name, QStringLiteral("ep09_001_1"));
    QCOMPARE(IsVehicleName(*scn, QStringLiteral("ep09_001_1")), 0);
    // With a blank on both sides the name is matched as a complete word, and exactly one generated
    // line may carry it.
    QCOMPARE(second.filter(QStringLiteral(" ep09_001_1 ")).size(), 1);
}

// Each row names a file with the complete expected copy. Together the two cover opposite settings:
// chosen against inherited weather, battery on against off, decoration kept against left out.
void TestStart::generatedScenario_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("multipleUnit");
    QTest::newRow("locomotive: chosen weather, namesake, battery on, decoration kept")
        << "generated_driving_locomotive.scn" << false;
    QTest::newRow("multiple unit: scenario's weather, whole unit renamed, battery off, decoration left out")
        << "generated_driving_multiple_unit.scn" << true;
}

void TestStart::generatedScenario()
{
    QFETCH(QString, expected);
    QFETCH(bool, multipleUnit);
    TLaunchFixture f(kFixture);
    QVERIFY(f.IsValid());
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    // The trainsets are picked by index below, so a fixture with another number of them has to
    // fail here first.
    QCOMPARE(scn->Trains.size(), size_t(3));

    TStartChoices choices = TStartChoices::FromScenario(*scn);
    if (!multipleUnit) {
        // Position 2000 on the reversed slider stands for a fog end of 2510 - 2000 = 510, the
        // value checked at the end.
        choices.FogPosition = 2000;
        choices.Day = 200;
        choices.Temperature = -3;
        choices.Time = QTime(9, 5);
        // Replaces the list of ticked optional includes, so ruch.inc is the only one chosen.
        choices.CheckedOptional = {findInclude(*scn, QStringLiteral("ruch.inc"))};
        choices.Battery = 2;
        choices.SelTrain = 0;
        choices.SelVehicle = 0;
        scn->Config.Overcast = 0.7; // as the overcast list writes it
    } else {
        choices.Battery = 1;
        choices.SelTrain = 1;
        // A vehicle inside the unit is driven, not its first one, so the expected file also shows
        // that the renaming reaches the whole unit.
        choices.SelVehicle = 2;
        choices.IgnoreIrrelevant = true;
    }
    // Changes scn as well as returning the lines; Save then puts them beside the original under a
    // name starting with "$". Save returns an error text, empty on success.
    const QStringList lines = TScenarioGenerator::Generate(Ctx(), *scn, choices);
    QVERIFY(TScenarioGenerator::Save(TUtil::get(), *scn, lines).isEmpty());
    const QByteArray written = f.Read(QStringLiteral("scenery/$demo.scn"));
    QFile file(FixturePath(QStringLiteral("launch/") + expected));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wanted = file.readAll();
    // Comparing line by line makes the test stop at the first line that differs, which is easier
    // to read than two whole files. value() gives an empty line past the shorter end.
    if (written != wanted) {
        const QList<QByteArray> a = written.split('\n'), b = wanted.split('\n');
        for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
            QCOMPARE(a.value(i), b.value(i));
    }
    // Still needed after the loop, which cannot see a difference made up solely of empty lines at
    // the end.
    QCOMPARE(written, wanted);

    // The start changes the scenario in memory as well.
    QCOMPARE(scn->Config.FogEnd, multipleUnit ? 800 : 510);
    // 9:05 is the time chosen above; the multiple unit run made no choice of time and ends with
    // 8:15.
    QCOMPARE(scn->Config.Time.time(), multipleUnit ? QTime(8, 15) : QTime(9, 5));
}

// The battery choice shows in the last number of the trainset line, its velocity: 0 leaves it
// alone, 1 forces it to 0, and 2 makes sure that it is not 0.
void TestStart::battery_data()
{
    QTest::addColumn<int>("battery");
    QTest::addColumn<double>("velocity");
    QTest::addColumn<QString>("header");
    QTest::newRow("as the scenario says") << 0 << 0.0 << "trainset RJ1234 tor1 100 0";
    QTest::newRow("always off stops a moving trainset") << 1 << 5.0 << "trainset RJ1234 tor1 100 0";
    QTest::newRow("always on, standing") << 2 << 0.0 << "trainset RJ1234 tor1 100 0.1";
    // 0.15 is already above zero but still becomes 0.1, whereas 5 in the next row is kept.
    // Switching on therefore also sets very low speeds, not just a standing trainset.
    QTest::newRow("always on, creeping") << 2 << 0.15 << "trainset RJ1234 tor1 100 0.1";
    QTest::newRow("always on, moving at 5 stays") << 2 << 5.0 << "trainset RJ1234 tor1 100 5";
}

void TestStart::battery()
{
    QFETCH(int, battery);
    QFETCH(double, velocity);
    QFETCH(QString, header);
    TLaunchFixture f(kFixture);
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    // Overrides the velocity read from the file; this has to come after Scenario(), which parses
    // the scenario anew.
    scn->Trains[0]->Vel = velocity;
    TStartChoices choices = TStartChoices::FromScenario(*scn);
    choices.Battery = battery;
    choices.SelTrain = 0;
    choices.SelVehicle = 0;
    const QStringList lines = TScenarioGenerator::Generate(Ctx(), *scn, choices);
    // If the line is missing, the message lists the lines that mention this trainset, so the
    // header really written can be seen.
    QVERIFY2(lines.contains(header), qPrintable(lines.filter(QStringLiteral("RJ1234")).join(u'|')));
    // Only the driven trainset follows the choice.
    QVERIFY(lines.contains(QStringLiteral("trainset EN57 tor2 50 5")));
}

// Goes through three cases on one scenario: the option drops the decoration, driving it keeps it,
// and without the option it stays although nothing is driven.
void TestStart::decorationTrainsets()
{
    TLaunchFixture f(kFixture);
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    TStartChoices choices = TStartChoices::FromScenario(*scn);
    choices.IgnoreIrrelevant = true;
    QVERIFY(!TScenarioGenerator::Generate(Ctx(), *scn, choices).contains(QStringLiteral("trainset dekoracja tor3 0 0")));
    // The driven trainset stays even when it is decoration.
    choices.SelTrain = 2;
    choices.SelVehicle = 0;
    // Puts a driver into the cab, so that the trainset is one that can be driven.
    scn->Trains[2]->Vehicles[0].CabOccupancy = coHeadDriver;
    QVERIFY(TScenarioGenerator::Generate(Ctx(), *scn, choices).contains(QStringLiteral("trainset dekoracja tor3 0 0")));
    // Both settings are turned back, so the line can no longer be there because the trainset is
    // driven.
    choices.IgnoreIrrelevant = false;
    choices.SelTrain = -1;
    QVERIFY(TScenarioGenerator::Generate(Ctx(), *scn, choices).contains(QStringLiteral("trainset dekoracja tor3 0 0")));
}

// A trainset can be chosen without a vehicle. The battery choice belongs to the trainset and still
// applies, giving 0.1, while the renaming needs a vehicle and is skipped.
void TestStart::ctrlStartWithTrainsetButNoVehicle()
{
    TLaunchFixture f(kFixture);
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    TStartChoices choices = TStartChoices::FromScenario(*scn);
    choices.SelTrain = 0;
    choices.SelVehicle = -1;
    choices.Battery = 2;
    const QStringList lines = TScenarioGenerator::Generate(Ctx(), *scn, choices);
    QVERIFY(lines.contains(QStringLiteral("trainset RJ1234 tor1 100 0.1")));
    QCOMPARE(scn->Trains[0]->Vehicles[0].Name, QStringLiteral("ep09_001")); // nothing driven, nothing renamed
}

// Entry 0 leaves the choice to the launcher, which takes the last item of the list; another index
// takes exactly that item.
void TestStart::autoExecutable()
{
    TLaunchFixture f(kFixture);
    // The contents do not matter, as no program is run; the files merely have to exist to be
    // found.
    QVERIFY(f.Write(QStringLiteral("rx18.exe"), "a") && f.Write(QStringLiteral("rx18_beta.exe"), "b"));
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    QList<TStarted> started;
    // The empty second argument is the callback for saving the settings; the starts below ask for
    // no saving.
    TSimulatorLauncher launcher(TUtil::get(), {}, recorder(started));
    TLauncherOptions options;
    options.ExeItems = {QStringLiteral("Autom."), QStringLiteral("rx18.exe"), QStringLiteral("rx18_beta.exe")};
    options.ExeIndex = 0;
    options.CloseApp = true;
    TStartChoices choices = TStartChoices::FromScenario(*scn);
    choices.SelTrain = 0;
    choices.SelVehicle = 0;
    const TSimulatorLauncher::TResult result = launcher.Start(*scn, choices, options, false);
    QVERIFY(result.Started);
    QVERIFY(result.CloseApp);
    QCOMPARE(started.size(), 1);
    QCOMPARE(QFileInfo(started[0].Program).fileName(), QStringLiteral("rx18_beta.exe"));
    // Both sides are made canonical because the temporary directory may be reached through a
    // symbolic link.
    QCOMPARE(QFileInfo(started[0].WorkingDirectory).canonicalFilePath(), QFileInfo(f.Root()).canonicalFilePath());
    // -v carries the name the vehicle received during generation, not ep09_001 from the file;
    // otherwise the simulator would be given a name that two vehicles share.
    QCOMPARE(started[0].Arguments,
             (QStringList{QStringLiteral("-s"), QStringLiteral("$demo.scn"), QStringLiteral("-v"),
                          QStringLiteral("ep09_001_1")}));
    QVERIFY(f.Desktop.Messages.isEmpty());

    options.ExeIndex = 1;
    options.CloseApp = false;
    // The recorder appends, so without this the first start would still be at index 0.
    started.clear();
    const TSimulatorLauncher::TResult chosen = launcher.Start(*scn, choices, options, false);
    QVERIFY(chosen.Started && !chosen.CloseApp);
    QCOMPARE(QFileInfo(started.value(0).Program).fileName(), QStringLiteral("rx18.exe"));
}

// Compared by character code, "RX18A.exe" would sort first, because capitals come before small
// letters, and "rx18_b.exe" would be taken as the last.
void TestStart::autoExecutableIgnoresLetterCase()
{
    TLaunchFixture f(kFixture);
    for (const char *name : {"rx18.exe", "rx18_b.exe", "RX18A.exe"})
        QVERIFY(f.Write(QString::fromLatin1(name), "x"));
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    QList<TStarted> started;
    TSimulatorLauncher launcher(TUtil::get(), {}, recorder(started));
    TLauncherOptions options;
    // As the list holds them: ignoring case "RX18A.exe" sorts last ("_" comes before "a").
    options.ExeItems = {QStringLiteral("Autom."), QStringLiteral("rx18.exe"), QStringLiteral("rx18_b.exe"),
                        QStringLiteral("RX18A.exe")};
    options.ExeIndex = 0;
    // Checked on its own first, so that a wrong choice can be told from a fault in the start
    // itself.
    QCOMPARE(TSimulatorLauncher::ChosenExecutable(options), QStringLiteral("RX18A.exe"));
    TStartChoices choices = TStartChoices::FromScenario(*scn);
    QVERIFY(launcher.Start(*scn, choices, options, false).Started);
    QCOMPARE(QFileInfo(started.value(0).Program).fileName(), QStringLiteral("RX18A.exe"));
}

void TestStart::generatedScenarioClosesOpenSections_data()
{
    // The scenario's text in front of its trainsets; the copy must read back with every trainset.
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("closing"); // what the copy adds in front of the includes and "FirstInit"
    // Nothing has to be added here, since the open section is cut from the text and the new header
    // brings its own endconfig. An open description or comment stays in the text and needs its end
    // mark.
    QTest::newRow("config never closed") << "config movelight 40 nocturnal 1\r\n" << QString();
    QTest::newRow("description never closed") << "description Opis bez konca\r\n" << "enddescription";
    QTest::newRow("block comment never closed") << "/* komentarz\r\n" << "*/";
}

// An open section must not swallow what follows it, neither when the scenario is read nor when the
// simulator reads the copy. The test therefore generates a copy and parses that again.
void TestStart::generatedScenarioClosesOpenSections()
{
    QFETCH(QString, front);
    QFETCH(QString, closing);
    TLaunchFixture f;
    const QString train = QStringLiteral("trainset os1 tor1 0 0\r\n"
                                         "node -1 0 ep09_001 dynamic elektr\\ep09 ep09_001 ep09 0 headdriver 3 0 enddynamic\r\n"
                                         "endtrainset\r\n");
    // Has to be written before Scenario() is called, which loads the list of scenarios once.
    QVERIFY(f.Write(QStringLiteral("scenery/otwarty.scn"), (front + QStringLiteral("FirstInit\r\n") + train).toLatin1()));
    TScenario *scn = f.Scenario(QStringLiteral("otwarty"));
    QVERIFY(scn);
    QCOMPARE(int(scn->Trains.size()), 1);
    // Config.Other collects further configuration entries; a trainset in there would mean that
    // reading ran on past the open config.
    QVERIFY2(!scn->Config.Other.contains(QStringLiteral("trainset")), qPrintable(scn->Config.Other));
    TStartChoices choices = TStartChoices::FromScenario(*scn);
    const QStringList lines = TScenarioGenerator::Generate(Ctx(), *scn, choices);
    const qsizetype firstInit = lines.indexOf(QStringLiteral("FirstInit"));
    // indexOf gives -1 if the word is lost, and the line before it is read next, so both -1 and 0
    // have to be ruled out.
    QVERIFY(firstInit > 0);
    if (!closing.isEmpty())
        QCOMPARE(lines.value(firstInit - 1), closing);
    // Just the new header may close a config section; a second endconfig would be left over from
    // the original text.
    QCOMPARE(lines.filter(QStringLiteral("endconfig")).size(), 1);

    // Read back, the copy holds the trainset once, behind its own configuration.
    QVERIFY(f.Write(QStringLiteral("scenery/kopia.scn"), TextFiles::EncodeSingleByte(TextFiles::JoinLines(lines))));
    // Built by hand, because the fixture's list is already loaded and does not contain the new
    // file.
    TScenario copy;
    copy.Name = QStringLiteral("kopia");
    copy.Path = f.FilePath(QStringLiteral("scenery/kopia.scn"));
    TScenarioReader::ParseScenario(Ctx(), Store(), copy);
    QCOMPARE(int(copy.Trains.size()), 1);
    QCOMPARE(copy.Trains[0]->TrainName, QStringLiteral("os1"));
    QVERIFY(!copy.Config.Other.contains(QStringLiteral("trainset")));
}

// The program is in the list but not on disk. The launcher notices this late, after the copy is
// written and the settings are saved, and reports it.
void TestStart::missingExecutable()
{
    TLaunchFixture f(kFixture);
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    QList<TStarted> started;
    int saves = 0;
    // The callback counts its calls and returns true, which stands for a successful save.
    TSimulatorLauncher launcher(TUtil::get(), [&saves] { return ++saves > 0; }, recorder(started));
    TLauncherOptions options;
    options.ExeItems = {QStringLiteral("Autom."), QStringLiteral("rx18.exe")};
    options.ExeIndex = 0;
    const TSimulatorLauncher::TResult result = launcher.Start(*scn, TStartChoices::FromScenario(*scn), options, true);
    const QString message = QStringLiteral("Nie znaleziono pliku wykonywalnego (rx18.exe) symulatora.");
    QVERIFY(!result.Started && !result.ExeFound && !result.CloseApp);
    QVERIFY(started.isEmpty());
    // The same text must reach both the log and the user, and exactly one message may be shown.
    QCOMPARE(f.Util().Log().last(), message);
    QCOMPARE(f.Desktop.Messages, QStringList{message});
    // What was done before the executable was looked for stays done.
    QVERIFY(result.ScenarioWritten);
    QVERIFY(f.Exists(QStringLiteral("scenery/$demo.scn")));
    QCOMPARE(saves, 1);
}

// The executable exists but the system refuses to run it. ExeFound tells this case from a missing
// file, and the system's own text is shown unchanged.
void TestStart::processStartFails()
{
    TLaunchFixture f(kFixture);
    QVERIFY(f.Write(QStringLiteral("rx18.exe"), "a"));
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    QList<TStarted> started;
    TSimulatorLauncher launcher(TUtil::get(), {}, recorder(started, QStringLiteral("Permission denied")));
    TLauncherOptions options;
    options.ExeItems = {QStringLiteral("Autom."), QStringLiteral("rx18.exe")};
    options.ExeIndex = 1;
    options.CloseApp = true;
    const TSimulatorLauncher::TResult result = launcher.Start(*scn, TStartChoices::FromScenario(*scn), options, false);
    QVERIFY(result.ExeFound);
    QVERIFY(!result.Started);
    QVERIFY(!result.CloseApp); // the launcher stays open after a failed start
    QCOMPARE(f.Desktop.Messages, QStringList{QStringLiteral("Permission denied")});
}

// With nothing chosen to drive, the vehicle's name is empty, yet the start goes ahead.
void TestStart::startWithoutTrainset()
{
    TLaunchFixture f(kFixture);
    QVERIFY(f.Write(QStringLiteral("rx18.exe"), "a"));
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    QList<TStarted> started;
    TSimulatorLauncher launcher(TUtil::get(), {}, recorder(started));
    TLauncherOptions options;
    options.ExeItems = {QStringLiteral("Autom."), QStringLiteral("rx18.exe")};
    options.ExeIndex = 0;
    QVERIFY(launcher.Start(*scn, TStartChoices::FromScenario(*scn), options, false).Started);
    // The empty name is still passed as an argument of its own, so that -v keeps a value.
    QCOMPARE(started.value(0).Arguments, (QStringList{QStringLiteral("-s"), QStringLiteral("$demo.scn"),
                                                      QStringLiteral("-v"), QString()}));
    // Joined into one line, an empty argument would vanish; it is written as a pair of quotes
    // instead.
    QCOMPARE(TSimulatorLauncher::CommandLine(QStringLiteral("/sim/rx18.exe"), started.value(0).Arguments),
             QStringLiteral("/sim/rx18.exe -s $demo.scn -v \"\""));
}

// The last parameter of Start decides whether the settings are saved. The counter shows that the
// callback is left alone for false and called once for true.
void TestStart::settingsSave()
{
    TLaunchFixture f(kFixture);
    QVERIFY(f.Write(QStringLiteral("rx18.exe"), "a"));
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    QList<TStarted> started;
    int saves = 0;
    TSimulatorLauncher launcher(TUtil::get(), [&saves] { return ++saves > 0; }, recorder(started));
    TLauncherOptions options;
    options.ExeItems = {QStringLiteral("rx18.exe")};
    options.ExeIndex = 0;
    const TStartChoices choices = TStartChoices::FromScenario(*scn);
    QVERIFY(launcher.Start(*scn, choices, options, false).Started);
    QCOMPARE(saves, 0);
    const TSimulatorLauncher::TResult saved = launcher.Start(*scn, choices, options, true);
    QVERIFY(saved.Started && saved.SettingsSaved);
    QCOMPARE(saves, 1);
}

// Without a fresh copy the simulator would run an old scenario or none, so a failed write ends the
// start before the settings are saved and before a process is requested.
void TestStart::writeFailureStopsTheStart()
{
    TLaunchFixture f(kFixture);
    QVERIFY(f.Write(QStringLiteral("rx18.exe"), "a"));
    // A folder where the copy should go cannot be replaced by a file.
    QVERIFY(QDir().mkpath(f.FilePath(QStringLiteral("scenery/$demo.scn"))));
    TScenario *scn = f.Scenario(QStringLiteral("demo"));
    QVERIFY(scn);
    QList<TStarted> started;
    int saves = 0;
    TSimulatorLauncher launcher(TUtil::get(), [&saves] { return ++saves > 0; }, recorder(started));
    TLauncherOptions options;
    options.ExeItems = {QStringLiteral("rx18.exe")};
    options.ExeIndex = 0;
    const TSimulatorLauncher::TResult result = launcher.Start(*scn, TStartChoices::FromScenario(*scn), options, true);
    QVERIFY(!result.ScenarioWritten && !result.Started);
    QVERIFY(!result.Error.isEmpty());
    QVERIFY(started.isEmpty());
    QCOMPARE(saves, 0);
    // The reason given after this prefix comes from the system and may vary, so just the beginning
    // is compared. The path is shown relative to the installation with a backslash.
    const QString prefix = QStringLiteral("Nie udało się utworzyć pliku: scenery\\$demo.scn ");
    QVERIFY2(f.Util().Log().last().startsWith(prefix), qPrintable(f.Util().Log().last()));
    QCOMPARE(f.Desktop.Messages.size(), 1);
    QVERIFY(f.Desktop.Messages[0].startsWith(prefix));
}

void TestStart::loadingScreenNamedLogo()
{
    TLaunchFixture f;
    QVERIFY(f.Write(QStringLiteral("textures/logo/logo_rj.jpg"), jpeg(Qt::yellow)));
    // A second logo in another colour: a red screen would mean that the named one was not used.
    QVERIFY(f.Write(QStringLiteral("textures/logo/logo1.jpg"), jpeg(Qt::red)));
    QVERIFY(PrepareLoadingScreen(f.Util().Context(), QStringLiteral("logo_rj")));
    const QColor colour = loadingScreenColour(f);
    QVERIFY(colour.isValid());
    QVERIFY(near(colour.rgb(), Qt::yellow));
}

// An unknown name leads to a random pick among the files matching logo*.jpg.
void TestStart::loadingScreenRandomLogo()
{
    TLaunchFixture f;
    // In the order of the file names, so that the number drawn serves as an index; the order has
    // to follow the numbers 1 to 3 despite the capitals in LOGO3.JPG.
    const QList<QColor> logos = {Qt::red, Qt::green, Qt::blue};
    QVERIFY(f.Write(QStringLiteral("textures/logo/logo1.jpg"), jpeg(Qt::red)));
    QVERIFY(f.Write(QStringLiteral("textures/logo/logo2.jpg"), jpeg(Qt::green)));
    QVERIFY(f.Write(QStringLiteral("textures/logo/LOGO3.JPG"), jpeg(Qt::blue)));
    // If this file were counted, the draw would be among four, and white matches none of the
    // expected colours.
    QVERIFY(f.Write(QStringLiteral("textures/logo/tlo.jpg"), jpeg(Qt::white))); // not a logo*.jpg
    QSet<int> chosen;
    for (int seed = 1; seed <= 12; ++seed) {
        // The generator is shared by the whole process. Seeding it, drawing once and seeding it
        // again with the same number lets the test know in advance what the call below will draw,
        // provided that the call draws once among 3.
        TRandom::instance().Seed(seed);
        const int expected = TRandom::instance().Next(3);
        TRandom::instance().Seed(seed);
        QVERIFY(PrepareLoadingScreen(f.Util().Context(), QStringLiteral("brak_takiego_logo")));
        const QColor colour = loadingScreenColour(f);
        QVERIFY(colour.isValid());
        QVERIFY2(near(colour.rgb(), logos[expected]), qPrintable(colour.name()));
        chosen << expected;
    }
    // Makes sure that the seeds led to different logos; with one value throughout, a fixed choice
    // would pass as well.
    QVERIFY(chosen.size() > 1);
}

// An empty logoFile means that no logo is written. The other two rows fail later, when a file was
// found by name or at random but cannot be decoded.
void TestStart::loadingScreenFailureKeepsPrevious_data()
{
    QTest::addColumn<QString>("logoFile");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no logo at all") << "" << QByteArray();
    QTest::newRow("unreadable named logo") << "textures/logo/logo_rj.jpg" << QByteArray("not a picture");
    QTest::newRow("unreadable random logo") << "textures/logo/logo1.jpg" << QByteArray("not a picture");
}

void TestStart::loadingScreenFailureKeepsPrevious()
{
    QFETCH(QString, logoFile);
    QFETCH(QByteArray, bytes);
    TLaunchFixture f;
    // Not a real picture, merely bytes that can be recognised. They must survive, so the old file
    // may not be opened for writing before the new picture is ready.
    QVERIFY(f.Write(QStringLiteral("textures/logo.bmp"), "previous picture"));
    if (!logoFile.isEmpty())
        QVERIFY(f.Write(logoFile, bytes));
    QVERIFY(!PrepareLoadingScreen(f.Util().Context(), QStringLiteral("logo_rj")));
    QCOMPARE(f.Read(QStringLiteral("textures/logo.bmp")), QByteArray("previous picture"));
    const QStringList log = f.Util().Log();
    QCOMPARE(log.size(), 1);
    // The prefix is 36 characters long, so a longer line proves that a reason follows it.
    QVERIFY2(log[0].startsWith(QStringLiteral("Błąd obsługi logo. Szczegóły błędu: ")) && log[0].size() > 36,
             qPrintable(log[0]));
    // A missing loading screen is no cause to interrupt the user; the log entry has to do.
    QVERIFY(f.Desktop.Messages.isEmpty());
}

// The name is a path leading out of the logo folder to a picture that does exist. Green would show
// that the path was followed; red is logo1, the single file left for the random pick.
void TestStart::loadingScreenNameStaysInside()
{
    QTemporaryDir outer;
    QVERIFY(outer.isValid());
    TFakeDesktop desktop;
    // The installation lies one level down, so that there is room beside it. From textures/logo
    // the three steps up lead through textures and inst to the outer directory, where outside.jpg
    // is.
    const QString root = outer.filePath(QStringLiteral("inst"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/textures/logo")));
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(outer.filePath(QStringLiteral("outside.jpg")), jpeg(Qt::green)));
    QVERIFY(write(root + QStringLiteral("/textures/logo/logo1.jpg"), jpeg(Qt::red)));
    // These files were not written through the fixture, which would have emptied the cache itself.
    Platform::invalidatePathCache();
    TUtil util(root);
    util.SetDesktop(&desktop);
    QVERIFY(PrepareLoadingScreen(util.Context(), QStringLiteral("..\\..\\..\\outside")));
    const QImage image = QImage::fromData(
        [&] {
            QFile file(root + QStringLiteral("/textures/logo.bmp"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }(),
        "BMP");
    QVERIFY(!image.isNull());
    QVERIFY(near(image.pixel(8, 4), Qt::red));
}

// The columns up to occupancy describe the state of the window, the last two the expected button.
// When several things are missing, the caption names one of them, so the order of the checks
// matters.
void TestStart::caption_data()
{
    QTest::addColumn<bool>("exe");
    QTest::addColumn<bool>("scenario");
    QTest::addColumn<bool>("depot");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("train");
    QTest::addColumn<bool>("vehicle");
    // Carried as a number and turned back into the enumeration in the test, which spares
    // registering the type with Qt.
    QTest::addColumn<int>("occupancy");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    const QString start = QStringLiteral("START");
    QTest::newRow("no executable") << false << true << false << true << true << true << int(coHeadDriver)
                                   << "Brak wybranego exe w ustawieniach" << false;
    QTest::newRow("no scenario") << true << false << false << true << true << true << int(coHeadDriver)
                                 << "Brak wybranego scenariusza" << false;
    // Everything else is in order here, so the depot list alone blocks the start, and holding Ctrl
    // does not lift that.
    QTest::newRow("depot active while Ctrl held") << true << true << true << true << true << true
                                                  << int(coHeadDriver) << "Przejdź do wyboru składu" << false;
    // Ctrl lifts the demand for trainset, vehicle and crew: all three are missing, and the button
    // is still enabled.
    QTest::newRow("Ctrl held without trainset") << true << true << false << true << false << false << int(coNobody)
                                                << start << true;
    // The vehicle is missing too, but the trainset is asked for first, as a vehicle can be picked
    // only within one.
    QTest::newRow("no trainset") << true << true << false << false << false << false << int(coHeadDriver)
                                 << "Wybierz skład do prowadzenia" << false;
    QTest::newRow("no vehicle") << true << true << false << false << true << false << int(coHeadDriver)
                                << "Wybierz pojazd do prowadzenia" << false;
    QTest::newRow("vehicle without crew") << true << true << false << false << true << true << int(coNobody)
                                          << "Brak obsady pojazdu" << false;
    QTest::newRow("driver in cab A") << true << true << false << false << true << true << int(coHeadDriver) << start
                                     << true;
    QTest::newRow("driver in cab B") << true << true << false << false << true << true << int(coRearDriver) << start
                                     << true;
    // Any occupant will do, not just a driver in one of the cabs; coNobody is the one value
    // refused in these rows.
    QTest::newRow("driver as passenger") << true << true << false << false << true << true << int(coPassenger)
                                         << start << true;
}

void TestStart::caption()
{
    QFETCH(bool, exe);
    QFETCH(bool, scenario);
    QFETCH(bool, depot);
    QFETCH(bool, ctrl);
    QFETCH(bool, train);
    QFETCH(bool, vehicle);
    QFETCH(int, occupancy);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    TLaunchFixture f;
    TStartState state;
    state.ExeSelected = exe;
    state.ScenarioSelected = scenario;
    state.SelList = depot ? slDEPO : slSCN;
    state.CtrlHeld = ctrl;
    state.TrainSelected = train;
    state.VehicleSelected = vehicle;
    state.Occupancy = TCabOccupancy(occupancy);
    // The result depends on the state passed in and the messages alone, so the test needs no
    // window and no real key press.
    const TStartCaption result = TStartCaption::Of(Msgs(), state);
    QCOMPARE(result.Caption, caption);
    QCOMPARE(result.Enabled, enabled);
}

QTEST_GUILESS_MAIN(TestStart)
#include "tst_start.moc"
