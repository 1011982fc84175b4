/*
 * Checks that vehicle and trainset entries of scenery text survive reading and writing:
 * TEntryReader turns text into TVehicle and TTrain values, and VehicleToText and TrainToText turn
 * them back. Most cases are table driven, with a _data function supplying rows to the test of the
 * same name. init() builds a fresh TUtil and a small TData catalogue for each row, and the
 * expected entry numbers refer to the order in which it adds textures. Errors are checked through
 * the log TUtil collects, which takeLog() hands out in portions. Texts are compared exactly, so a
 * change in word order, number format or log wording shows up here.
 */
#include "core/TData.h"
#include "LogicAccess.h"
#include "core/TUtil.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Every field the entry text carries, one "Field=value" per line, so a failing comparison
// names the field that differs.
QStringList describe(const TVehicle &v)
{
    // Settings, Texture and ModelID are left out on purpose: the settings word may differ from the
    // one a vehicle started with, and the catalogue match is the result of a lookup, not of the
    // text.
    return {
        QStringLiteral("MinDist=%1").arg(v.MinDist),
        QStringLiteral("MaxDist=%1").arg(v.MaxDist),
        QStringLiteral("Name=") + v.Name,
        QStringLiteral("Number=%1").arg(v.Number),
        QStringLiteral("Dir=") + v.Dir,
        QStringLiteral("ReplacableSkin=") + v.ReplacableSkin,
        QStringLiteral("TypeChk=") + v.TypeChk,
        QStringLiteral("PathName=") + v.PathName,
        QStringLiteral("Dist=%1").arg(v.Dist),
        QStringLiteral("CabOccupancy=") + Types::name(v.CabOccupancy),
        QStringLiteral("Vel=%1").arg(v.Vel),
        QStringLiteral("Coupler=%1").arg(v.Coupler),
        QStringLiteral("Brake=") + v.Brake,
        QStringLiteral("BrakeState=") + v.BrakeState,
        QStringLiteral("BrakeAdjust=") + v.BrakeAdjust,
        QStringLiteral("Sway=%1").arg(v.Sway),
        QStringLiteral("Flatness=%1").arg(v.Flatness),
        QStringLiteral("FlatnessRand=%1").arg(v.FlatnessRand),
        QStringLiteral("FlatnessProb=%1").arg(v.FlatnessProb),
        QStringLiteral("ThermoDynamic=%1").arg(v.ThermoDynamic),
        QStringLiteral("MaxLoad=%1").arg(v.MaxLoad),
        QStringLiteral("Loadquantity=%1").arg(v.Loadquantity),
        QStringLiteral("LoadType=") + v.LoadType,
    };
}

// Gives the smallest vehicle that writes a complete entry. Fields not set here keep the defaults
// of TVehicle, so the tests only set what their row is about.
TVehicle vehicle(const QString &name, const QString &dir, const QString &skin, const QString &model)
{
    TVehicle v;
    // Together with the default MaxDist this gives the "node -1 0" that the expected lines begin
    // with.
    v.MinDist = -1;
    v.Name = name;
    v.Dir = dir;
    v.ReplacableSkin = skin;
    v.TypeChk = model;
    // -1 stands for no load limit. Zero would be a real limit, which the row "some wheel values
    // and limit zero" relies on.
    v.MaxLoad = -1;
    // The writer does not copy this word. A row with Coupler 3 still has "0" here and expects
    // 3.BPH.WF2.TA, built from the separate fields.
    v.Settings = QStringLiteral("0");
    return v;
}

// The flag selects the layout after the model. In a trainset come distance, occupancy, settings
// word and load; a single vehicle has track name, distance, occupancy, velocity, an optional L
// limit and load. Reading with the wrong flag would shift the words.
TVehicle parseEntry(const QString &text, bool inTrainset)
{
    TEntryReader parser(Ctx(), Store(), text);
    return parser.ParseDynamic(inTrainset);
}

// The tail starts with the load amount and may run on past enddynamic, which lets a test append a
// closing trainset word. With "3" and the default tail the text ends in "headdriver 3 0
// enddynamic".
QString entry(const QString &settings, const QString &tail = QStringLiteral("0 enddynamic"))
{
    return QStringLiteral("node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver ") + settings + u' ' + tail;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these types through QVariant. The declarations have to
// stand at global scope and before the first use in a column.
Q_DECLARE_METATYPE(TVehicle)
Q_DECLARE_METATYPE(TCabOccupancy)

class TestEntries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row, but runs the _data function before
    // them. The _data functions therefore cannot use m_data, and rows name catalogue entries by
    // number instead of by pointer.
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void writtenAsRead_data();
    void writtenAsRead();
    void writtenLine_data();
    void writtenLine();
    void vehicleNumber_data();
    void vehicleNumber();
    void settingsWord_data();
    void settingsWord();
    void negativeCouplerWrittenBackAsFlags();
    void occupancy_data();
    void occupancy();
    void wordConversions_data();
    void wordConversions();
    void entryWithoutLoadAmount();
    void singleVehicleWithoutLimitWritesNone();
    void wrongKeywordIsLoggedAndReadOn();
    void findTexture_data();
    void findTexture();
    void indexFollowsGrowingCatalogue();
    void indexFollowsReplacedStore();
    void forwardSlashInDirectory();
    void liveryName_data();
    void liveryName();
    void trainsetMarkers_data();
    void trainsetMarkers();
    void trainsetHeaderAndBlockComment();
    void commentGluedToTrainsetWords();
    void clipboard_data();
    void clipboard();
    void turnedUnitAtEndWrittenOnce();
    void unitMembersInFrontAreNotRepeated();

private:
    TTexture &addEntry(const QString &dir, const QString &plik, const QStringList &models);
    QStringList takeLog();

    // Declared in the order of creation, so that default destruction runs the same way round as
    // cleanup(): catalogue, then TUtil, then the directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TUtil> m_util;
    std::unique_ptr<TData> m_data;
    // Number of log lines already handed out by takeLog(). It has to go back to 0 whenever m_util
    // is replaced.
    int m_logSeen = 0;
};

// Returns a reference that stays valid while more entries are added, because the list holds
// pointers and growing it does not move the textures themselves. The unit tests at the end depend
// on this when they link several entries.
TTexture &TestEntries::addEntry(const QString &dir, const QString &plik, const QStringList &models)
{
    auto texture = std::make_unique<TTexture>();
    // Taken before the push, so the ID equals the index the entry will get. A new TData already
    // holds its placeholder at index 0, which makes the first entry added number 1.
    texture->ID = int(m_data->Textures.size());
    texture->Dir = dir;
    texture->Plik = plik;
    for (const QString &model : models)
        texture->Models.push_back(TModel{model, model, {}, nullptr});
    m_data->Textures.push_back(std::move(texture));
    return *m_data->Textures.back();
}

// Returns just the lines logged since the last call, so one test can check several steps
// separately. A second call with nothing logged in between gives an empty list.
QStringList TestEntries::takeLog()
{
    const QStringList log = m_util->Log();
    const QStringList fresh = log.mid(m_logSeen);
    m_logSeen = int(log.size());
    return fresh;
}

void TestEntries::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_util = std::make_unique<TUtil>(m_dir->path());
    m_data = std::make_unique<TData>();
    // Creating the objects must also make them the current ones. If an earlier instance were still
    // current, the tests would look at one catalogue while the reader used another.
    QCOMPARE(TUtil::current(), m_util.get());
    QCOMPARE(TData::current(), m_data.get());
    m_logSeen = 0;
    // The only entry with two models: ev07 is index 0 and ev07b index 1, which the ModelID check
    // needs.
    addEntry(QStringLiteral("PKP\\EV07"), QStringLiteral("ev07-001"), {QStringLiteral("ev07"), QStringLiteral("ev07b")}); // 1
    addEntry(QStringLiteral("PKP\\EV07"), QStringLiteral("ev07-002"), {QStringLiteral("ev07")});                          // 2
    addEntry(QStringLiteral("PKP\\ET22"), QStringLiteral("et22-1"), {QStringLiteral("et22")});                            // 3
    // The same directory as its neighbours but in lower case. A search for PKP\EV07 with model
    // ev07x must stop here and not at entry 5, which shows both that case is ignored and that the
    // first entry in catalogue order wins.
    addEntry(QStringLiteral("pkp\\ev07"), QStringLiteral("ev07-003"), {QStringLiteral("ev07x")});                         // 4
    addEntry(QStringLiteral("PKP\\EV07"), QStringLiteral("ev07-004"), {QStringLiteral("ev07x")});                         // 5
}

// Takes things down in reverse order of creation. The directory goes last because TUtil was given
// its path.
void TestEntries::cleanup()
{
    m_data.reset();
    m_util.reset();
    m_dir.reset();
}

// Each source must hold only values that its entry text can express, since the test compares every
// described field after reading back.
void TestEntries::roundTrip_data()
{
    QTest::addColumn<TVehicle>("source");
    QTest::addColumn<bool>("inTrainset");

    TVehicle bare = vehicle(QStringLiteral("EV07"), QStringLiteral("PKP\\EV07"), QStringLiteral("ev07-001"),
                            QStringLiteral("ev07"));
    bare.Coupler = 3;
    QTest::newRow("bare coupler") << bare << true;

    TVehicle full = bare;
    full.Name = QStringLiteral("ET22");
    full.Number = 1234;
    full.Dir = QStringLiteral("PKP\\ET22");
    full.ReplacableSkin = QStringLiteral("et22-1");
    full.TypeChk = QStringLiteral("et22");
    full.Dist = -1;
    full.CabOccupancy = coRearDriver;
    // 131 is 128 + 3, the value that a coupler of -3 is read as. Here it is given directly and has
    // to come back unchanged.
    full.Coupler = 131;
    full.Brake = QStringLiteral("P");
    full.BrakeState = QStringLiteral("1");
    full.BrakeAdjust = QStringLiteral("H");
    full.Sway = 1;
    full.Flatness = 2;
    full.FlatnessRand = 30;
    full.FlatnessProb = 4;
    full.ThermoDynamic = true;
    full.MaxLoad = 40;
    full.Loadquantity = 25;
    full.LoadType = QStringLiteral("wegiel");
    QTest::newRow("every setting and a load") << full << true;

    TVehicle brakeOnly = bare;
    brakeOnly.Brake = QStringLiteral("G");
    brakeOnly.BrakeAdjust = QStringLiteral("T");
    // Once the settings word has a section after a dot, the reader starts the wheel values at -1
    // instead of 0, and the writer leaves out zeros. With zeros here the word would read back as
    // -1 and the comparison would fail.
    brakeOnly.Sway = brakeOnly.Flatness = brakeOnly.FlatnessRand = brakeOnly.FlatnessProb = -1;
    brakeOnly.CabOccupancy = coNobody;
    QTest::newRow("brake section only, wheels unset") << brakeOnly << true;

    TVehicle someWheels = bare;
    // Sway and FlatnessRand stay unset while 7 and 12 are written, so the reader must assign
    // values by their letter and not by position.
    someWheels.Sway = -1;
    someWheels.Flatness = 7;
    someWheels.FlatnessRand = -1;
    someWheels.FlatnessProb = 12;
    someWheels.CabOccupancy = coPassenger;
    // A limit of zero must not be dropped as if it were no limit, which is -1.
    someWheels.MaxLoad = 0;
    QTest::newRow("some wheel values and limit zero") << someWheels << true;

    TVehicle coolant = bare;
    coolant.ThermoDynamic = true;
    // Coolant alone also makes a section after the dot, so unset wheels have to be -1 here as
    // well.
    coolant.Sway = coolant.Flatness = coolant.FlatnessRand = coolant.FlatnessProb = -1;
    coolant.Loadquantity = 3;
    coolant.LoadType = QStringLiteral("Drewno");
    QTest::newRow("coolant only") << coolant << true;

    TVehicle single = bare;
    single.MinDist = 0.25;
    single.MaxDist = 100.5;
    single.PathName = QStringLiteral("tor_1");
    single.Dist = 12.75;
    single.Vel = 40.5;
    // A single vehicle's entry has a velocity where a trainset entry has the settings word. There
    // is no place for a coupler, so anything but 0 would be lost on the way.
    single.Coupler = 0;
    single.CabOccupancy = coNobody;
    single.MaxLoad = 20;
    single.Loadquantity = 15;
    single.LoadType = QStringLiteral("piasek");
    QTest::newRow("placed singly") << single << false;
}

// Writes the source, reads the text and compares field by field, then writes the result again. The
// second writing catches differences that describe() does not list.
void TestEntries::roundTrip()
{
    QFETCH(TVehicle, source);
    QFETCH(bool, inTrainset);
    const QString line = VehicleToText(source, inTrainset);
    const TVehicle read = parseEntry(line, inTrainset);
    QStringList expected = describe(source);
    QStringList actual = describe(read);
    if (inTrainset) {
        // The reader keeps the settings word as read; the writer builds it from the fields.
        QVERIFY(!read.Settings.isEmpty());
    }
    QCOMPARE(actual, expected);
    QCOMPARE(takeLog(), QStringList());
    // Null would mean that the entry failed. A vehicle not found in the catalogue gets the
    // placeholder, so this check alone does not prove a match.
    QVERIFY(read.Texture != nullptr);
    QCOMPARE(VehicleToText(read, inTrainset), line);
}

// These rows start from text instead of fields, to cover spellings that the writer itself would
// not produce but has to bring into its own form.
void TestEntries::writtenAsRead_data()
{
    // A line as read, and the line written for it; writing what that reads gives it again.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");
    const QString head = QStringLiteral("node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver ");
    QTest::newRow("brake state and adjustment") << head + "1.BG1T 0 enddynamic" << head + "1.BG1T 0 enddynamic";
    QTest::newRow("brake adjustment without state") << head + "3.BPH 0 enddynamic" << head + "3.BPH 0 enddynamic";
    // The second "B" names no brake: its section goes, with the adjustment the first one set.
    QTest::newRow("brake named again without a letter")
        << head + "3.BPH.WH1.B.TA 0 enddynamic" << head + "3.WH1.TA 0 enddynamic";
    // The file type is removed, which leaves an empty livery. The dot keeps the word count: with
    // nothing written, the model would be read as the livery and each later word would move up by
    // one.
    QTest::newRow("empty livery written as a dot")
        << "node -1 0 EV07 dynamic PKP\\EV07 .dds ev07 0 headdriver 3 0 enddynamic"
        << "node -1 0 EV07 dynamic PKP\\EV07 . ev07 0 headdriver 3 0 enddynamic";
    // Number 0 is normally left out, as for EV07. With an empty name the "#0" is kept, since
    // otherwise the keyword would be read as the name.
    QTest::newRow("empty name written with its number")
        << "node -1 0 #0 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3 0 enddynamic"
        << "node -1 0 #0 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3 0 enddynamic";
    // A "//" comment glued to a word is a comment, not part of the word: kept in it, it would swallow
    // the words written after it.
    QTest::newRow("comment glued to the load kind")
        << head + "3 62 wegiel//$n Sceneria testowa" << head + "3 62 wegiel enddynamic";
    // The comment ends at the line break, so the 0 opening the next line is still read as the
    // distance.
    QTest::newRow("comment glued to the model, entry going on below")
        << "node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07// model\r\n0 headdriver 3 0 enddynamic"
        << head + "3 0 enddynamic";
    QTest::newRow("comment glued to the name and to the settings word")
        << "node -1 0 EV07#2//nr\r\ndynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3.BPH//hamulec\r\n0 enddynamic"
        << "node -1 0 EV07#2 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3.BPH 0 enddynamic";
}

// Two steps: the line read is written in the writer's form, then that form must be stable, so
// saving the same entry repeatedly does not change it further.
void TestEntries::writtenAsRead()
{
    QFETCH(QString, line);
    QFETCH(QString, written);
    const QString first = VehicleToText(parseEntry(line, true), true);
    QCOMPARE(first, written);
    QCOMPARE(VehicleToText(parseEntry(first, true), true), first);
}

void TestEntries::writtenLine_data()
{
    QTest::addColumn<TVehicle>("source");
    QTest::addColumn<bool>("inTrainset");
    QTest::addColumn<QString>("expected");

    TVehicle v = vehicle(QStringLiteral("EV07"), QStringLiteral("PKP\\EV07"), QStringLiteral("ev07-001"),
                         QStringLiteral("ev07"));
    v.Number = 5;
    v.Coupler = 3;
    v.Brake = QStringLiteral("P");
    v.BrakeAdjust = QStringLiteral("H");
    // Sway and the other two wheel values stay at 0 and are not written, so the wheel section is
    // just WF2.
    v.Flatness = 2;
    v.ThermoDynamic = true;
    // The sections follow in a fixed order after the coupler: brake, wheels, coolant. Number 5 is
    // joined to the name as EV07#5.
    QTest::newRow("settings word in writer order")
        << v << true << "node -1 0 EV07#5 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3.BPH.WF2.TA 0 enddynamic";

    TVehicle numbers = vehicle(QStringLiteral("lok"), QStringLiteral("PKP\\EV07"), QStringLiteral("ev07-001"),
                               QStringLiteral("ev07"));
    numbers.MinDist = 0.1;
    // Large and small values switch to an exponent with a capital E, no plus sign and no leading
    // zeros: 1e15 gives 1E15 and 0.000001 gives 1E-6.
    numbers.MaxDist = 1e15;
    numbers.PathName = QStringLiteral("t1");
    numbers.Dist = -12.5;
    numbers.Vel = 0.000001;
    numbers.CabOccupancy = coNobody;
    numbers.MaxLoad = 20;
    // The amount is still 0, so the kind is not written and the load part is a plain 0.
    numbers.LoadType = QStringLiteral("wegiel");
    QTest::newRow("numbers in the shortest form")
        << numbers << false << "node 0.1 1E15 lok dynamic PKP\\EV07 ev07-001 ev07 t1 -12.5 nobody 1E-6 L20 0 enddynamic";

    TVehicle precise = numbers;
    // A value without an end in decimal is cut to fifteen significant digits, 0.333333333333333,
    // so reading it back does not give exactly the same double.
    precise.MinDist = 1.0 / 3.0;
    precise.MaxDist = 123456.75;
    precise.Dist = 100;
    precise.Vel = 2.5;
    // Without a limit the L word disappears entirely, where the row before had L20.
    precise.MaxLoad = -1;
    precise.LoadType.clear();
    // An amount without a load kind is written as 0, so the 9 does not reach the text.
    precise.Loadquantity = 9;
    QTest::newRow("fifteen digits, no load kind writes 0")
        << precise << false
        << "node 0.333333333333333 123456.75 lok dynamic PKP\\EV07 ev07-001 ev07 t1 100 nobody 2.5 0 enddynamic";
}

void TestEntries::writtenLine()
{
    QFETCH(TVehicle, source);
    QFETCH(bool, inTrainset);
    QFETCH(QString, expected);
    QCOMPARE(VehicleToText(source, inTrainset), expected);
}

// The part after "#" has to be an integer. EV07#12 splits into EV07 and 12, while EV07#ab keeps
// the whole word as the name, leaves the number at 0 and ends the reading of the entry.
void TestEntries::vehicleNumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<int>("expectedNumber");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("no number") << "EV07" << "EV07" << 0 << true << QStringList();
    QTest::newRow("number after #") << "EV07#12" << "EV07" << 12 << true << QStringList();
    QTest::newRow("letters after # fail the entry")
        << "EV07#ab" << "EV07#ab" << 0 << false
        << QStringList{QStringLiteral("# Błąd parsowania wpisu pojazdu EV07#ab . Szczegóły błędu: 'ab' is not a valid "
                                      "integer value")};
}

void TestEntries::vehicleNumber()
{
    QFETCH(QString, name);
    QFETCH(QString, expectedName);
    QFETCH(int, expectedNumber);
    QFETCH(bool, matched);
    QFETCH(QStringList, log);
    const TVehicle v =
        parseEntry(QStringLiteral("node -1 0 %1 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3 0 enddynamic").arg(name),
                   true);
    QCOMPARE(v.Name, expectedName);
    QCOMPARE(v.Number, expectedNumber);
    // A failed entry is returned as read so far, without a catalogue entry.
    QCOMPARE(v.Texture == m_data->Textures[1].get(), matched);
    // Needed beside the check above, which a placeholder would pass too when no match is expected.
    // A failed entry must leave the pointer null.
    QCOMPARE(v.Texture == nullptr, !matched);
    QCOMPARE(takeLog(), log);
}

void TestEntries::settingsWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected"); // Coupler Brake BrakeState BrakeAdjust H F R P TA MaxLoad
    QTest::addColumn<QStringList>("log");

    // The message includes the vehicle name, which is why the test sets it to EV07 even when it
    // parses a settings word by itself.
    const QString fault = QStringLiteral("# Błąd parsowania wpisu pojazdu EV07 . Szczegóły błędu: ");
    // Without a dot the wheel values keep their default of 0. The next row differs only by the dot
    // and gets -1 for them.
    QTest::newRow("bare integer") << "3" << "3 || 0 0 0 0 0 -1" << QStringList();
    QTest::newRow("dot alone unsets wheels") << "3." << "3 || -1 -1 -1 -1 0 -1" << QStringList();
    QTest::newRow("brake, wheels, coolant") << "3.BPH.WF2.TA" << "3 P||H -1 2 -1 -1 1 -1" << QStringList();
    QTest::newRow("brake state and adjustment") << "1.BG1T" << "1 G|1|T -1 -1 -1 -1 0 -1" << QStringList();
    // Each letter is followed by its number: H5 goes to Sway, F3 to Flatness, R22 to FlatnessRand
    // and P1 to FlatnessProb.
    QTest::newRow("all wheel values") << "3.WH5F3R22P1" << "3 || 5 3 22 1 0 -1" << QStringList();
    // The sign becomes a flag of 128 on the absolute value: 128 + 3 = 131, and for -5 in the next
    // row 128 + 5 = 133.
    QTest::newRow("negative coupler") << "-3" << "131 || 0 0 0 0 0 -1" << QStringList();
    QTest::newRow("negative coupler with sections") << "-5.BR" << "133 R|| -1 -1 -1 -1 0 -1" << QStringList();
    // The empty B clears the letter, state and adjustment that BG1T had set. The wheel section
    // before it and the coolant after it are kept.
    QTest::newRow("brake without a letter names none")
        << "3.BG1T.WH1.B.TA" << "3 || 1 -1 -1 -1 1 -1" << QStringList();
    QTest::newRow("brake without a letter at the end") << "3.BPH.B" << "3 || -1 -1 -1 -1 0 -1" << QStringList();
    QTest::newRow("T without A is no coolant") << "3.TX" << "3 || -1 -1 -1 -1 0 -1" << QStringList();
    QTest::newRow("coupler not an integer")
        << "x3" << "0 || 0 0 0 0 0 -1" << QStringList{fault + QStringLiteral("'x3' is not a valid integer value")};
    // The wheel values are already -1 when the missing digits stop the parsing, but the coupler is
    // still -3. Turning a negative coupler into 131 therefore comes after the sections and is
    // skipped on an error.
    QTest::newRow("wheel letter without digits keeps coupler as written")
        << "-3.WH" << "-3 || -1 -1 -1 -1 0 -1" << QStringList{fault + QStringLiteral("'' is not a valid integer value")};
}

void TestEntries::settingsWord()
{
    QFETCH(QString, word);
    QFETCH(QString, expected);
    QFETCH(QStringList, log);
    TVehicle v;
    v.Name = QStringLiteral("EV07");
    v.Settings = word;
    // No entry text is needed, because ParseSettings works on the Settings field of the vehicle
    // passed to it.
    TEntryReader parser(Ctx(), Store());
    parser.ParseSettings(v);
    // QString::arg reads markers of up to two digits, so %10 is not mistaken for %1 followed by a
    // zero. The three brake texts go in with one call, so their content is not searched for
    // markers.
    const QString actual = QStringLiteral("%1 %2|%3|%4 %5 %6 %7 %8 %9 %10")
                               .arg(v.Coupler)
                               .arg(v.Brake, v.BrakeState, v.BrakeAdjust)
                               .arg(v.Sway)
                               .arg(v.Flatness)
                               .arg(v.FlatnessRand)
                               .arg(v.FlatnessProb)
                               .arg(int(v.ThermoDynamic))
                               .arg(v.MaxLoad);
    QCOMPARE(actual, expected);
    // Has to come before the entry is parsed below, since a faulty word is logged again there and
    // would double the expected lines.
    QCOMPARE(takeLog(), log);

    // Read from an entry the same way.
    const TVehicle fromEntry = parseEntry(entry(word), true);
    QCOMPARE(fromEntry.Settings, word);
    QCOMPARE(fromEntry.Coupler, v.Coupler);
}

// The sign is not restored on writing. An entry read with -3 is saved with 131, which stands for
// the same coupler when read again.
void TestEntries::negativeCouplerWrittenBackAsFlags()
{
    const TVehicle v = parseEntry(entry(QStringLiteral("-3")), true);
    QCOMPARE(v.Coupler, 131);
    QCOMPARE(VehicleToText(v, true),
             QStringLiteral("node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 131 0 enddynamic"));
}

// Words are compared without regard to case. "connected" is accepted but not kept apart from
// "nobody", so it is also written back as "nobody", and an unknown word falls back to the head
// driver without stopping the entry.
void TestEntries::occupancy_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<TCabOccupancy>("expected");
    QTest::newRow("headdriver") << "headdriver" << coHeadDriver;
    QTest::newRow("reardriver, other case") << "RearDriver" << coRearDriver;
    QTest::newRow("passenger") << "passenger" << coPassenger;
    QTest::newRow("nobody") << "nobody" << coNobody;
    QTest::newRow("connected reads as nobody") << "connected" << coNobody;
    QTest::newRow("unknown word gives headdriver") << "driver" << coHeadDriver;
}

void TestEntries::occupancy()
{
    QFETCH(QString, word);
    QFETCH(TCabOccupancy, expected);
    TEntryReader parser(Ctx(), Store(), QStringLiteral("node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07 0 %1 3 0 enddynamic").arg(word));
    const TVehicle v = parser.ParseDynamic(true);
    QCOMPARE(v.CabOccupancy, expected);
    // The settings word follows the occupancy, so reading 3 here shows that even an unknown
    // occupancy uses up exactly one word.
    QCOMPARE(v.Coupler, 3);
    if (expected == coNobody)
        QVERIFY(VehicleToText(v, true).contains(QStringLiteral(" nobody ")));
}

// The two conversions fail differently. The integer one stores the digits it found before the
// fault, 12 for "12x" and 0 for "abc", while the float one leaves its target alone.
void TestEntries::wordConversions_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("intValue");
    QTest::addColumn<double>("floatValue");
    QTest::addColumn<QStringList>("log");
    const QString bad = QStringLiteral("# Błąd podczas parsowania wyrażenia ");
    QTest::newRow("integer") << "12" << 12 << 12.0 << QStringList();
    QTest::newRow("blanks and sign") << " -7" << -7 << -7.0 << QStringList();
    // Only the integer conversion complains here: it keeps the 2 and logs, while the float
    // conversion takes the whole 2.5.
    QTest::newRow("decimal point")
        << "2.5" << 2 << 2.5 << QStringList{bad + QStringLiteral("2.5 (str->int))")};
    QTest::newRow("trailing letters")
        << "12x" << 12 << 99.0
        << QStringList{bad + QStringLiteral("12x (str->int))"), bad + QStringLiteral("12x (str->single))")};
    QTest::newRow("no digits")
        << "abc" << 0 << 99.0
        << QStringList{bad + QStringLiteral("abc (str->int))"), bad + QStringLiteral("abc (str->single))")};
}

void TestEntries::wordConversions()
{
    QFETCH(QString, word);
    QFETCH(int, intValue);
    QFETCH(double, floatValue);
    QFETCH(QStringList, log);
    // The start value 99 makes an untouched target visible. A start of 0 could not be told from a
    // conversion that stored 0.
    int i = 99;
    double f = 99;
    // Integer first, then float: the rows list their log lines in this order.
    TEntryReader(Ctx(), Store()).ParseInt(word, i);
    TEntryReader(Ctx(), Store()).ParseFloat(word, f);
    QCOMPARE(i, intValue);
    QCOMPARE(f, floatValue);
    QCOMPARE(takeLog(), log);
}

// The closing word stands where the amount is expected and is tried as a number. That logs a
// conversion error and gives 0, but unlike a bad coupler or vehicle number it does not fail the
// entry, so the texture is still looked up.
void TestEntries::entryWithoutLoadAmount()
{
    const TVehicle v = parseEntry(entry(QStringLiteral("3"), QStringLiteral("enddynamic")), true);
    QCOMPARE(v.Loadquantity, 0);
    QCOMPARE(v.Texture, m_data->Textures[1].get());
    QCOMPARE(takeLog(), QStringList{QStringLiteral("# Błąd podczas parsowania wyrażenia enddynamic (str->int))")});
}

// The word after the velocity is taken as a limit only if it is an L word. In the first line it is
// the load amount 0, so MaxLoad stays -1 and no L word may appear when the entry is written.
void TestEntries::singleVehicleWithoutLimitWritesNone()
{
    const QString line =
        QStringLiteral("node -1 0 lok dynamic PKP\\EV07 ev07-001 ev07 tor1 5 nobody 0 0 enddynamic");
    const TVehicle v = parseEntry(line, false);
    QCOMPARE(v.MaxLoad, -1);
    QCOMPARE(v.PathName, QStringLiteral("tor1"));
    QCOMPARE(VehicleToText(v, false), line);

    // The counterpart with a limit: L12 is used up as the limit, and 4 and wegiel then follow as
    // amount and kind.
    const TVehicle limited = parseEntry(
        QStringLiteral("node -1 0 lok dynamic PKP\\EV07 ev07-001 ev07 tor1 5 nobody 0 L12 4 wegiel enddynamic"), false);
    QCOMPARE(limited.MaxLoad, 12);
    QCOMPARE(limited.Loadquantity, 4);
    QCOMPARE(limited.LoadType, QStringLiteral("wegiel"));
}

void TestEntries::wrongKeywordIsLoggedAndReadOn()
{
    // replace() changes each occurrence, so the closing word becomes enddynamik too. Still just
    // one message is expected, the one for the opening keyword.
    const TVehicle v = parseEntry(entry(QStringLiteral("3")).replace(QStringLiteral("dynamic"), QStringLiteral("dynamik")),
                                  true);
    QCOMPARE(takeLog(), QStringList{QStringLiteral("# Błąd składniowy wpisu pojazdu EV07, wyrażenie dynamik")});
    QCOMPARE(v.Dir, QStringLiteral("PKP\\EV07"));
    QCOMPARE(v.Texture, m_data->Textures[1].get());
}

// Entry 0 is the placeholder that an unsuccessful search returns. A match needs directory, livery
// and model together, and the livery is searched only within its directory.
void TestEntries::findTexture_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("expectedEntry");
    QTest::addColumn<int>("expectedModel");
    QTest::addColumn<bool>("logged");

    QTest::newRow("livery and model") << "PKP\\EV07" << "ev07-002" << "ev07" << 2 << 0 << false;
    QTest::newRow("letter case ignored") << "pkp\\Ev07" << "EV07-002" << "EV07" << 2 << 0 << false;
    QTest::newRow("second model of an entry") << "PKP\\EV07" << "ev07-001" << "EV07B" << 1 << 1 << false;
    // "none" leaves the livery open, and the first entry of the directory that has the model is
    // taken. Finding nothing this way is not logged, unlike a named livery that is missing.
    QTest::newRow("livery none takes first entry with the model") << "PKP\\EV07" << "none" << "ev07" << 1 << 0 << false;
    QTest::newRow("livery none skips entries without the model") << "PKP\\EV07" << "none" << "ev07x" << 4 << 0 << false;
    QTest::newRow("livery none without match logs nothing") << "PKP\\EV07" << "none" << "et22" << 0 << 0 << false;
    // Case is ignored for real livery names but not for this special word, so NONE is searched as
    // a name, not found and logged.
    QTest::newRow("livery NONE is a livery name") << "PKP\\EV07" << "NONE" << "ev07" << 0 << 0 << true;
    QTest::newRow("unknown livery") << "PKP\\EV07" << "ev07-999" << "ev07" << 0 << 0 << true;
    QTest::newRow("model of another entry") << "PKP\\EV07" << "ev07-002" << "ev07b" << 0 << 0 << true;
    QTest::newRow("livery of another directory") << "PKP\\ET22" << "ev07-001" << "ev07" << 0 << 0 << true;
    QTest::newRow("unknown directory") << "PKP\\SM42" << "sm42" << "sm42" << 0 << 0 << true;
}

void TestEntries::findTexture()
{
    QFETCH(QString, dir);
    QFETCH(QString, skin);
    QFETCH(QString, model);
    QFETCH(int, expectedEntry);
    QFETCH(int, expectedModel);
    QFETCH(bool, logged);
    TVehicle v = vehicle(QStringLiteral("Pojazd"), dir, skin, model);
    TEntryReader(Ctx(), Store()).FindTexture(v);
    QCOMPARE(v.Texture, m_data->Textures[size_t(expectedEntry)].get());
    // ModelID is an index into the Models list of the matched entry; without a match it is 0.
    QCOMPARE(v.ModelID, expectedModel);
    const QStringList expectedLog =
        logged ? QStringList{QStringLiteral("# Braki dla pojazdu: Pojazd tekstura: %1 [%2]").arg(skin, model)}
               : QStringList();
    QCOMPARE(takeLog(), expectedLog);
}

// The first search happens before the entry exists, so any lookup table built for it lacks the
// directory. The second search has to notice the added entry instead of giving the placeholder
// again.
void TestEntries::indexFollowsGrowingCatalogue()
{
    TVehicle v = vehicle(QStringLiteral("SM42"), QStringLiteral("PKP\\SM42"), QStringLiteral("sm42-1"),
                         QStringLiteral("sm42"));
    TEntryReader(Ctx(), Store()).FindTexture(v);
    QCOMPARE(v.Texture, m_data->Placeholder());
    addEntry(QStringLiteral("PKP\\SM42"), QStringLiteral("sm42-1"), {QStringLiteral("sm42")});
    TEntryReader(Ctx(), Store()).FindTexture(v);
    QCOMPARE(v.Texture, m_data->Textures.back().get());
}

void TestEntries::indexFollowsReplacedStore()
{
    // A new store of the same size, probably at the same addresses, with other directories.
    TVehicle first = vehicle(QStringLiteral("EV07"), QStringLiteral("PKP\\EV07"), QStringLiteral("ev07-001"),
                             QStringLiteral("ev07"));
    // This search comes first so that a lookup table for the old store exists before the store is
    // replaced.
    TEntryReader(Ctx(), Store()).FindTexture(first);
    QCOMPARE(first.Texture, m_data->Textures[1].get());
    const size_t size = m_data->Textures.size();
    // The old store is destroyed before the new one is made, which is what allows the same
    // addresses to be reused. Assigning directly would have both alive for a moment.
    m_data.reset();
    m_data = std::make_unique<TData>();
    // Filled up to the old count, so comparing sizes cannot reveal the change. The new store
    // starts with its placeholder, hence the first livery is st44-1 at index 1 and st44-3 stands
    // at index 3.
    while (m_data->Textures.size() < size)
        addEntry(QStringLiteral("PKP\\ST44"), QStringLiteral("st44-%1").arg(m_data->Textures.size()),
                 {QStringLiteral("st44")});
    TVehicle second = vehicle(QStringLiteral("ST44"), QStringLiteral("PKP\\ST44"), QStringLiteral("st44-3"),
                              QStringLiteral("st44"));
    TEntryReader(Ctx(), Store()).FindTexture(second);
    QCOMPARE(second.Texture, m_data->Textures[3].get());
    // The old directory must be gone as well: a leftover index would still lead to entry 1, which
    // now belongs to another directory.
    TEntryReader(Ctx(), Store()).FindTexture(first);
    QCOMPARE(first.Texture, m_data->Placeholder());
}

void TestEntries::forwardSlashInDirectory()
{
    // Both changes are needed for the match: the slash is turned to suit the catalogue's
    // directory, and the file type is removed from the livery.
    const TVehicle v = parseEntry(
        QStringLiteral("node -1 0 EV07 dynamic PKP/EV07 ev07-002.dds ev07 0 headdriver 3 0 enddynamic"), true);
    QCOMPARE(v.Dir, QStringLiteral("PKP\\EV07"));
    QCOMPARE(v.ReplacableSkin, QStringLiteral("ev07-002"));
    QCOMPARE(v.Texture, m_data->Textures[2].get());

    // Every slash is turned, so that the entry written from it reads back the same: turning the first
    // one only, each reading of the written entry turned one more.
    const TVehicle deep = parseEntry(
        QStringLiteral("node -1 0 X dynamic a/b\\c/d skin.tga m 0 headdriver 3 0 enddynamic"), true);
    QCOMPARE(deep.Dir, QStringLiteral("a\\b\\c\\d"));
    const QString written = VehicleToText(deep, true);
    QCOMPARE(VehicleToText(parseEntry(written, true), true), written);
}

// Only known file types are cut off, so a dot inside a name is kept.
void TestEntries::liveryName_data()
{
    // The livery word of an entry, and the livery kept for it.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("kept");
    QTest::newRow("file type removed") << "skin.tga" << "skin";
    QTest::newRow("file type in capitals") << "SKIN.DDS" << "SKIN";
    QTest::newRow("dotted name with its file type") << "skin.v2.tga" << "skin.v2";
    QTest::newRow("dotted name without file type") << "skin.v2" << "skin.v2";
    // Removal goes on until no file type is left: skin.dds.tga becomes skin.dds and then skin.
    // Stopping after one would shorten the name again at the next reading.
    QTest::newRow("two file types") << "skin.dds.tga" << "skin";
    QTest::newRow("trailing dot") << "skin." << "skin";
    // The empty livery is written as a dot, and a dot read back loses its trailing dot and is
    // empty again, so the value is stable.
    QTest::newRow("nothing but a file type") << ".dds" << "";
    QTest::newRow("odd name before a file type") << ".).dds" << ".)";
    QTest::newRow("dot in a folder of the livery") << "v.2\\skin" << "v.2\\skin";
}

void TestEntries::liveryName()
{
    QFETCH(QString, word);
    QFETCH(QString, kept);
    const TVehicle v =
        parseEntry(QStringLiteral("node -1 0 X dynamic a %1 m 0 headdriver 3 0 enddynamic").arg(word), true);
    QCOMPARE(v.ReplacableSkin, kept);
    // Written and read again, the livery stays what it is: removing one dotted part at every reading,
    // each save shortened a dotted name by one more part.
    QCOMPARE(parseEntry(VehicleToText(v, true), true).ReplacableSkin, kept);
}

// Markers are comments with a special start that set fields of the trainset. A hyphen directly at
// the start of the description sets AI and is not kept in the text.
void TestEntries::trainsetMarkers_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("expected"); // Desc|AI|TimeTable|Logo|Mini|Irrelevant

    QTest::newRow("description") << "//$o Osobowy do Krakowa" << "Osobowy do Krakowa|0||||0";
    QTest::newRow("computer-driven") << "//$o -Towarowy" << "Towarowy|1||||0";
    QTest::newRow("hyphen later is part of the text") << "//$o Kraków - Tarnów" << "Kraków - Tarnów|0||||0";
    QTest::newRow("timetable") << "//$r rozklady\\os1234" << "|0|rozklady\\os1234|||0";
    QTest::newRow("logo") << "//$il pkp_ic" << "|0||pkp_ic||0";
    QTest::newRow("mini picture") << "//$it sklad1" << "|0|||sklad1|0";
    QTest::newRow("decoration") << "//$decor" << "|0||||1";
    QTest::newRow("plain comment") << "// nic" << "|0||||0";
}

void TestEntries::trainsetMarkers()
{
    QFETCH(QString, comment);
    QFETCH(QString, expected);
    // The comment stands on its own line between the header and the first vehicle, so it belongs
    // to the trainset and must not disturb either of them.
    TEntryReader parser(Ctx(), Store(), QStringLiteral("trainset os1 tor1 0 0\r\n") + comment + QStringLiteral("\r\n") +
                      entry(QStringLiteral("3")) + QStringLiteral("\r\nendtrainset"));
    const std::unique_ptr<TTrain> train = parser.ParseTrainset();
    const QString actual = QStringList{train->Desc, QString::number(train->AI), train->TimeTable, train->Logo,
                                       train->Mini, QString::number(train->Irrelevant)}
                               .join(u'|');
    QCOMPARE(actual, expected);
    QCOMPARE(int(train->Vehicles.size()), 1);
    // The reader stops on the closing word and does not read past it.
    QCOMPARE(parser.Lexer.Token(), QStringLiteral("endtrainset"));
}

// The text holds four vehicle entries. The one in the block comment is skipped, two are read, and
// the capital ENDTRAINSET ends the trainset before the one with coupler 7.
void TestEntries::trainsetHeaderAndBlockComment()
{
    TEntryReader parser(Ctx(), Store(), QStringLiteral("trainset Os_1234 tor_a 12.5 40\r\n"
                                     "/* node -1 0 Ukryty dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3 0 enddynamic */\r\n") +
                      entry(QStringLiteral("3")) + QStringLiteral("\r\n") +
                      entry(QStringLiteral("1"), QStringLiteral("0 enddynamic\r\nENDTRAINSET\r\n")) +
                      entry(QStringLiteral("7")));
    const std::unique_ptr<TTrain> train = parser.ParseTrainset();
    QCOMPARE(train->TrainName, QStringLiteral("Os_1234"));
    QCOMPARE(train->Track, QStringLiteral("tor_a"));
    QCOMPARE(train->Dist, 12.5);
    QCOMPARE(train->Vel, 40.0);
    QCOMPARE(int(train->Vehicles.size()), 2);
    QCOMPARE(train->Vehicles[0].Coupler, 3);
    QCOMPARE(train->Vehicles[1].Coupler, 1);
}

void TestEntries::commentGluedToTrainsetWords()
{
    // Comments glued to the header's words and to a load kind end those words; a marker among them
    // still acts on the trainset, and the entry behind them is read.
    const QString loaded = QStringLiteral("node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3 62 wegiel"
                                          "//$o -Towarowy\r\nenddynamic\r\n");
    // Each comment ends at its line break, so name, track, distance and velocity are still read in
    // order although they are spread over several lines.
    TEntryReader parser(Ctx(), Store(), QStringLiteral("trainset Os_1//nazwa\r\ntor_b//tor\r\n0 40//v\r\n") + loaded
                                            + entry(QStringLiteral("1")) + QStringLiteral("\r\nendtrainset"));
    const std::unique_ptr<TTrain> train = parser.ParseTrainset();
    QCOMPARE(train->TrainName, QStringLiteral("Os_1"));
    QCOMPARE(train->Track, QStringLiteral("tor_b"));
    QCOMPARE(train->Vel, 40.0);
    QCOMPARE(int(train->Vehicles.size()), 2);
    QCOMPARE(train->Vehicles[0].LoadType, QStringLiteral("wegiel"));
    QCOMPARE(train->Vehicles[1].Coupler, 1);
    // The marker stands inside a vehicle entry, right behind the load kind, yet it sets AI and the
    // description of the whole trainset.
    QVERIFY(train->AI);
    QCOMPARE(train->Desc, QStringLiteral("Towarowy"));
    QVERIFY(m_util->Log().isEmpty());
}

// Text that does not begin with a trainset is treated as bare entries and gets a header of its
// own, with the name "rozklad" and the track "start".
void TestEntries::clipboard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("track");
    QTest::addColumn<int>("count");

    const QString e1 = entry(QStringLiteral("3"));
    const QString e2 = entry(QStringLiteral("1.BPH"));
    QTest::newRow("bare vehicle entries") << e1 + QStringLiteral("\r\n") + e2 << "rozklad" << "start" << 2;
    QTest::newRow("trainset text")
        << QStringLiteral("trainset Os_1 tor_b 0 0\r\n") + e1 + QStringLiteral("\r\n") + e2 +
               QStringLiteral("\r\nendtrainset")
        << "Os_1" << "tor_b" << 2;
    // Leading line breaks do not count, so the text still begins with a trainset and keeps its own
    // name and track.
    QTest::newRow("trainset after a line break")
        << QStringLiteral("\r\ntrainset Os_2 tor_c 0 0\r\n") + e1 + QStringLiteral("\r\nendtrainset") << "Os_2" << "tor_c" << 1;
    // A comment in front does count: the text is wrapped, the header inside it loses its effect,
    // and its one vehicle is still read.
    QTest::newRow("trainset later in the text is wrapped")
        << QStringLiteral("// skład\r\ntrainset Os_1 tor_b 0 0\r\n") + e1 + QStringLiteral("\r\nendtrainset")
        << "rozklad" << "start" << 1;
    // Without a usable entry the result is an empty trainset, not a null pointer.
    QTest::newRow("nothing useful") << "hello" << "rozklad" << "start" << 0;
}

void TestEntries::clipboard()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, track);
    QFETCH(int, count);
    const std::unique_ptr<TTrain> train = TEntryReader::ParseTrainFromClipBoard(Ctx(), Store(), text);
    QVERIFY(train);
    QCOMPARE(train->TrainName, name);
    QCOMPARE(train->Track, track);
    QCOMPARE(int(train->Vehicles.size()), count);
    for (const TVehicle &v : train->Vehicles)
        QCOMPARE(v.Texture, m_data->Textures[1].get());
}

void TestEntries::turnedUnitAtEndWrittenOnce()
{
    // Three parts chained in the catalogue; turned, they stand last-part first.
    TTexture &ra = addEntry(QStringLiteral("PKP\\EN57"), QStringLiteral("en57-ra"), {QStringLiteral("en57ra")});
    TTexture &s = addEntry(QStringLiteral("PKP\\EN57"), QStringLiteral("en57-s"), {QStringLiteral("en57s")});
    TTexture &rb = addEntry(QStringLiteral("PKP\\EN57"), QStringLiteral("en57-rb"), {QStringLiteral("en57rb")});
    // The links hold IDs and run both ways, ra to s to rb. Both directions must agree, because a
    // turned unit is followed from its last part.
    ra.NextTexID = s.ID;
    s.PrevTexID = ra.ID;
    s.NextTexID = rb.ID;
    rb.PrevTexID = s.ID;

    std::vector<TVehicle> vehicles;
    // The distance -1 marks a part as turned, and 0 one that stands forwards. An unrelated vehicle
    // leads, so the unit does not start at index 0 and ends exactly with the list.
    const std::pair<TTexture *, double> parts[] = {{m_data->Textures[1].get(), 0}, {&rb, -1}, {&s, -1}, {&ra, -1}};
    for (const auto &[texture, dist] : parts) {
        TVehicle v = vehicle(texture->Plik, texture->Dir, texture->Plik, texture->Models[0].Model);
        // Set directly, without a catalogue search, since TrainToText finds the parts of a unit
        // through the texture.
        v.Texture = texture;
        v.Dist = dist;
        vehicles.push_back(v);
    }
    // One line per vehicle in the given order: a part written twice or left out changes the list.
    QStringList expected;
    for (const TVehicle &v : vehicles)
        expected << VehicleToText(v, true);
    QCOMPARE(TrainToText(vehicles), expected);

    // The same unit standing forwards.
    std::vector<TVehicle> forwards{vehicles[3], vehicles[2], vehicles[1]};
    for (TVehicle &v : forwards)
        v.Dist = 0;
    QCOMPARE(TrainToText(forwards).size(), 3);
    QCOMPARE(TrainToText(forwards)[0], VehicleToText(forwards[0], true));
}

void TestEntries::unitMembersInFrontAreNotRepeated()
{
    // Second part forwards, then the first part turned: the turned part's unit reaches back
    // to the vehicle in front of it, which has already been written.
    TTexture &a = addEntry(QStringLiteral("PKP\\ET41"), QStringLiteral("et41-a"), {QStringLiteral("et41a")});
    TTexture &b = addEntry(QStringLiteral("PKP\\ET41"), QStringLiteral("et41-b"), {QStringLiteral("et41b")});
    a.NextTexID = b.ID;
    b.PrevTexID = a.ID;
    std::vector<TVehicle> vehicles;
    // The third vehicle belongs to no unit. It shows that writing goes on at the right place after
    // the turned part.
    const std::pair<TTexture *, double> parts[] = {{&b, 0}, {&a, -1}, {m_data->Textures[3].get(), 0}};
    for (const auto &[texture, dist] : parts) {
        TVehicle v = vehicle(texture->Plik, texture->Dir, texture->Plik, texture->Models[0].Model);
        v.Texture = texture;
        v.Dist = dist;
        vehicles.push_back(v);
    }
    QStringList expected;
    for (const TVehicle &v : vehicles)
        expected << VehicleToText(v, true);
    QCOMPARE(TrainToText(vehicles), expected);
}

// Needs only a QCoreApplication, so the tests run without a display. The moc include after it is
// required because the class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestEntries)
#include "tst_entries.moc"
