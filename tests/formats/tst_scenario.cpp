/*
 * Checks how scenario files are read: the header comments, the settings and optional includes in
 * front of FirstInit, and the trainsets and vehicles behind it. A test writes its text into a
 * temporary install folder, reads it through TScenarioReader and compares the resulting TScenario
 * and the new log lines with expected values. The reader works on a TUtil and a TData that are
 * rebuilt before each test, so services() has to run before any reading. Large generated texts
 * check that reading in pieces gives the same result as reading in one go.
 */
#include "core/TData.h"
#include "LogicAccess.h"
#include "core/TError.h"
#include "core/TRandom.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A vehicle as written inside a trainset: the number 0 follows the model name directly, where a
// singly placed vehicle names its track first. Its skin and model match the catalogue entry made
// in services(), so it adds no log line about missing data.
const QString kVehicle =
    QStringLiteral("node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3 0 enddynamic");

QString trainset(const QString &name)
{
    // The two-argument arg() fills both places in one pass, so a percent sign inside the vehicle
    // text would not be taken for another placeholder.
    return QStringLiteral("trainset %1 tor1 0 0\r\n%2\r\nendtrainset\r\n").arg(name, kVehicle);
}

// Header fields in one line: ID|Title|Desc lines|Image|Files|Old.
QString headerFields(const TScenario &s)
{
    // Lists are joined with ';' and fields with '|', so an expected string such as "-|X||||0"
    // shows empty fields by their position: ID "-", title "X", then no description, image or
    // files, and Old 0.
    return QStringList{s.ID, s.Title, s.Desc.join(u';'), s.Image, s.Files.join(u';'), QString::number(s.Old)}.join(u'|');
}

QStringList trainNames(const TScenario &s)
{
    QStringList names;
    for (const auto &train : s.Trains)
        names << train->TrainName;
    return names;
}

// Every field a reading gives a trainset or a vehicle, one line each, with the catalogue entry matched.
QStringList describe(const TScenario &s)
{
    // Vehicles are listed directly behind their trainset and the singly placed ones come last. A
    // vehicle that ends up in the wrong trainset, or outside one, therefore changes the order of
    // the lines even when its own fields are right.
    QStringList lines;
    const auto vehicle = [&](const TVehicle &v) {
        lines << QStringList{v.Name, QString::number(v.Number), v.Dir, v.ReplacableSkin, v.TypeChk, v.PathName,
                             QString::number(v.MinDist), QString::number(v.MaxDist), QString::number(v.Dist),
                             QString::number(v.Vel), QString::number(int(v.CabOccupancy)), v.Settings,
                             QString::number(v.Coupler), v.Brake, v.BrakeState, v.BrakeAdjust,
                             QString::number(v.MaxLoad), QString::number(v.Loadquantity), v.LoadType,
                             v.Texture ? v.Texture->Plik : QStringLiteral("-"), QString::number(v.ModelID)}
                     .join(u'|');
    };
    for (const auto &train : s.Trains) {
        lines << QStringList{QStringLiteral("trainset"), train->TrainName, train->Track, QString::number(train->Dist),
                             QString::number(train->Vel), train->Desc, QString::number(train->AI), train->TimeTable}
                     .join(u'|');
        for (const TVehicle &v : train->Vehicles)
            vehicle(v);
    }
    for (const TVehicle &v : s.Vehicles)
        vehicle(v);
    return lines;
}

// A scenario with many trainsets behind "FirstInit": more than is read on one thread.
QString largeScenario(const QString &kind)
{
    // Two lines stand in front of FirstInit; largeScenarioReadInPieces() counts on exactly these
    // two turning up in Other.
    QString text = QStringLiteral("//$n Duża\r\nnode -1 0 t1 track normal 100 endtrack\r\nFirstInit\r\n");
    for (int i = 0; i < 2400; ++i) {
        if (kind == u"block comments" && i % 3 == 0) {
            // A trainset the reading passes over: a piece that began inside would read it.
            text += QStringLiteral("/* ukryty\r\ntrainset ukryty%1 tor 0 0\r\nendtrainset\r\n*/\r\n").arg(i);
            continue;
        }
        // From the 700th on no trainset is closed: for a reading in one go, every vehicle after it is
        // the 700th trainset's.
        const bool closed = kind != u"unclosed trainset" || i < 700;
        // A single arg(i) replaces all three %1 places: for i = 5 the line is "trainset os5 tor5 5
        // 40". The unique names and distances make a lost, doubled or swapped trainset visible in
        // describe().
        text += QStringLiteral("trainset os%1 tor%1 %1 40\r\n//$o -Pociąg %1\r\n").arg(i);
        text += QStringLiteral("node -1 0 EV07#%1 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3.B1T 0 enddynamic\r\n")
                    .arg(i);
        // Vehicles missing from the catalogue log a line each: the log keeps the order of the text.
        text += QStringLiteral("node -1 0 W%1 dynamic PKP\\W%2 w-%1 w%1 0 nobody 3 L30 5 wegiel enddynamic\r\n")
                    .arg(i)
                    .arg(i % 7);
        if (closed)
            text += QStringLiteral("endtrainset\r\n");
        // Adds a vehicle with its own track between trainsets, so the order of Vehicles is tested
        // along with that of Trains. In the kind with unclosed trainsets, those from i = 700 on
        // have an open trainset in front of them.
        if (i % 50 == 0)
            text += QStringLiteral("node -1 0 L%1 dynamic PKP\\EV07 ev07-001 ev07 tor%1 5 headdriver 10 0 enddynamic\r\n")
                        .arg(i);
    }
    return text;
}

QByteArray utf16le(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    // The byte order mark is put in front by hand because QStringEncoder writes none unless asked
    // to. Without it nothing in the file would tell the reader that it is UTF-16.
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(text));
}

} // namespace

// QTest runs init() and cleanup() around each test function and around each row of its _data
// function, so rows share no files, catalogue or log. A new test needs a slot here; helpers must
// stay outside the slots section or QTest would treat those without arguments as tests.
class TestScenario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void listSkipsGeneratedAndSortsByName();
    void headerOfMissingFileFails();
    void header_data();
    void header();
    void headerReadInPieces_data();
    void headerReadInPieces();
    void headerAtPieceBorder_data();
    void headerAtPieceBorder();

    void atmo_data();
    void atmo();
    void config_data();
    void config();
    void time_data();
    void time();
    void optionalElements();
    void optionalElementWithoutEnd();
    void optionalElementWithoutDescription();
    void includeBehindFirstInit();
    void withoutFirstInit();
    void firstInitInCommentSplitsText();
    void descriptionIsSkipped();
    void singlyPlacedVehicles();
    void trainsetsAndReparse();
    void parseLogFollowsMarker();
    void missingFileIsLogged();
    void includeKeywordInAnyLetterCase();
    void includesExpandedOnceEach();
    void unclosedConfigEndsAtFirstInit();
    void largeScenarioReadInPieces_data();
    void largeScenarioReadInPieces();

private:
    QString write(const QString &relative, const QByteArray &bytes);
    // Encodes to the single-byte code page, the form the reader expects without a mark or the utf8
    // argument. Tests of other encodings call write() with bytes they have encoded themselves.
    QString writeScn(const QString &name, const QString &text) { return write(QStringLiteral("scenery/") + name, TextFiles::EncodeSingleByte(text)); }
    std::unique_ptr<TScenario> parse(const QString &text, const QString &name = QStringLiteral("test.scn"));
    void services(const QStringList &arguments);
    QStringList takeLog();

    // Owns the folder on disk; resetting it deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_tmp;
    // A subfolder of the temporary folder, not the folder itself, so a test can place a file
    // outside the install folder and still have it removed afterwards.
    QString m_install;
    std::unique_ptr<TUtil> m_util;
    std::unique_ptr<TData> m_data;
    // Number of log lines takeLog() has already handed out. It belongs to the current m_util and
    // must return to 0 whenever that is replaced, or the first lines of the new log would be
    // skipped.
    int m_logSeen = 0;
};

// Creates missing folders and overwrites an existing file. The relative path may climb out of the
// install folder, which includeBehindFirstInit() uses. A failure ends the whole run through
// qFatal, since QVERIFY returns without a value and cannot be used in a function that returns a
// path.
QString TestScenario::write(const QString &relative, const QByteArray &bytes)
{
    const QString path = m_install + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Runs the two stages in their required order: the header reading supplies the Name and Path that
// ParseScenario() then works from. The vehicles of the result point at textures owned by m_data,
// so the scenario must not be examined after services() has been called again.
std::unique_ptr<TScenario> TestScenario::parse(const QString &text, const QString &name)
{
    std::unique_ptr<TScenario> scn = TScenarioReader::ReadScenarioHeader(Ctx(), writeScn(name, text));
    TScenarioReader::ParseScenario(Ctx(), Store(), *scn);
    return scn;
}

// Replaces the services with fresh ones, as if the program had been started with these arguments.
// It discards the log and the catalogue, so a test that needs an argument calls it before reading
// anything.
void TestScenario::services(const QStringList &arguments)
{
    m_data.reset();
    m_util.reset();
    m_util = std::make_unique<TUtil>(m_install, arguments);
    m_data = std::make_unique<TData>();
    auto texture = std::make_unique<TTexture>();
    texture->ID = 1;
    texture->Dir = QStringLiteral("PKP\\EV07");
    texture->Plik = QStringLiteral("ev07-001");
    texture->Models.push_back(TModel{QStringLiteral("ev07"), QStringLiteral("ev07"), {}, nullptr});
    // The entry lands at index 1, behind one that a new TData already holds;
    // singlyPlacedVehicles() relies on that index.
    m_data->Textures.push_back(std::move(texture));
    m_logSeen = 0;
}

// Returns the lines logged since the previous call and moves the mark to the end. After parse()
// the first of them is the "-> Parsowanie scenerii" line, which is why many tests compare from
// mid(1).
QStringList TestScenario::takeLog()
{
    const QStringList log = m_util->Log();
    const QStringList fresh = log.mid(m_logSeen);
    m_logSeen = int(log.size());
    return fresh;
}

void TestScenario::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    // The path must be set and the folder made before services(), which hands the path to TUtil.
    m_install = m_tmp->path() + QStringLiteral("/install");
    QVERIFY(QDir().mkpath(m_install + QStringLiteral("/scenery")));
    services({});
}

// Releases the objects in the reverse order of their making, with the folder last, so that it is
// removed after the services working in it are gone.
void TestScenario::cleanup()
{
    m_data.reset();
    m_util.reset();
    m_tmp.reset();
}

// Names starting with '$', other extensions and folders are left out, while the extension counts
// in any letter case. The files are written with "b" before "A", so the expected order is not the
// order of writing.
void TestScenario::listSkipsGeneratedAndSortsByName()
{
    writeScn(QStringLiteral("b.scn"), QStringLiteral("//$n Bravo\r\nFirstInit\r\n"));
    writeScn(QStringLiteral("A.scn"), QStringLiteral("//$n Alfa\r\nFirstInit\r\n"));
    writeScn(QStringLiteral("$A.scn"), QStringLiteral("//$n Wygenerowany\r\nFirstInit\r\n"));
    writeScn(QStringLiteral("c.SCN"), QStringLiteral("//$n Charlie\r\n"));
    writeScn(QStringLiteral("notatki.txt"), QStringLiteral("//$n Nie\r\n"));
    // A folder whose name ends in .scn must not be taken for a scenario.
    QVERIFY(QDir().mkpath(m_install + QStringLiteral("/scenery/katalog.scn")));

    TScenarioReader::ReadScenarioList(Ctx(), Store());
    QStringList names, titles;
    for (const auto &scn : m_data->Scenarios) {
        names << scn->Name;
        titles << scn->Title;
        // Building the list reads headers without parsing the scenarios.
        QVERIFY(!scn->IsParsed());
    }
    QCOMPARE(names, (QStringList{"A", "b", "c"}));
    QCOMPARE(titles, (QStringList{"Alfa", "Bravo", "Charlie"}));
    QCOMPARE(QFileInfo(m_data->Scenarios[0]->Path).fileName(), QStringLiteral("A.scn"));
    QCOMPARE(takeLog(), QStringList());
}

void TestScenario::headerOfMissingFileFails()
{
    // The header reading throws for a missing file, whereas ParseScenario() logs it, as
    // missingFileIsLogged() shows.
    QVERIFY_THROWS_EXCEPTION(TError, TScenarioReader::ReadScenarioHeader(Ctx(), m_install + QStringLiteral("/scenery/brak.scn")));
}

void TestScenario::header_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every marker")
        << "//$n Tytuł scenariusza\r\n//$d Linia 1\r\n//$d Linia 2\r\n//$d Linia 3\r\n//$f instrukcja.pdf\r\n"
           "//$i obraz.jpg\r\n//$l grupa\r\nFirstInit\r\n"
        << "grupa|Tytuł scenariusza|Linia 1;Linia 2;Linia 3|obraz.jpg|instrukcja.pdf|0";
    QTest::newRow("no group gives -") << "//$n X\r\nFirstInit" << "-|X||||0";
    QTest::newRow("archival before FirstInit") << "//$a\r\nFirstInit\r\n" << "-|||||1";
    // Markers behind FirstInit have no effect: neither the archival flag nor the description line
    // arrives.
    QTest::newRow("archival after FirstInit") << "//$n X\r\nFirstInit\r\n//$a\r\n//$d po\r\n" << "-|X||||0";
    QTest::newRow("no FirstInit reads every comment") << "//$n X\r\nnode a b\r\n//$d koniec\r\n//$a" << "-|X|koniec|||1";
    // The header reading passes over the word inside a comment, while the parse does split the
    // text there; firstInitInCommentSplitsText() holds the other half of this rule.
    QTest::newRow("FirstInit in a comment does not stop")
        << "// FirstInit tu nie\r\n//$n Dalej\r\nFirstInit\r\n//$d po" << "-|Dalej||||0";
    QTest::newRow("other letter case does not stop") << "firstinit\r\n//$n X" << "-|X||||0";
    // $n is looked for before $d, wherever they stand in the comment. The value is what remains
    // after the first five characters: dropping "//$d " leaves "$n Tekst" as the title.
    QTest::newRow("first marker of the order wins") << "//$d $n Tekst" << "-|$n Tekst||||0";
    // The same five characters are dropped when the marker stands further on: "// opis: $d w
    // środku" loses "// op" and keeps "is: $d w środku", marker included.
    QTest::newRow("marker anywhere in the comment") << "// opis: $d w środku" << "-||is: $d w środku|||0";
    QTest::newRow("block comment skipped") << "/*\r\n//$n Ukryty\r\n*/\r\n//$i widoczny\r\nFirstInit" << "-|||widoczny||0";
    QTest::newRow("file opening with FirstInit")
        << "FirstInit\r\ntrainset a b 0 0\r\n//$il logo\r\nendtrainset" << "-|||||0";
    // A comment needs no space in front of it; the word it touches does not hide the marker.
    QTest::newRow("comment right behind a word") << "atmo//$n Sklejony\r\nFirstInit" << "-|Sklejony||||0";
}

void TestScenario::header()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::unique_ptr<TScenario> scn = TScenarioReader::ReadScenarioHeader(Ctx(), writeScn(QStringLiteral("naglowek.scn"), text));
    QCOMPARE(headerFields(*scn), expected);
    // The name is the file name without its extension.
    QCOMPARE(scn->Name, QStringLiteral("naglowek"));
    QVERIFY(!scn->IsParsed());
}

void TestScenario::headerReadInPieces_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("firstInit");
    QTest::addColumn<QString>("expected");

    // The two results differ in what follows FirstInit: without that word the reader goes on to
    // "Po" and the archival marker, so Old becomes 1.
    const QString found = QStringLiteral("-|Żółta łódź 😀|Początek;Koniec|||0");
    const QString whole = QStringLiteral("-|Żółta łódź 😀|Początek;Koniec;Po|||1");
    for (const char *encoding : {"cp1250", "utf8 parameter", "utf8 mark", "utf16 mark"}) {
        QTest::addRow("%s, stops at FirstInit", encoding) << QString::fromLatin1(encoding) << true << found;
        QTest::addRow("%s, no FirstInit", encoding) << QString::fromLatin1(encoding) << false << whole;
    }
}

void TestScenario::headerReadInPieces()
{
    QFETCH(QString, encoding);
    QFETCH(bool, firstInit);
    QFETCH(QString, expected);
    // With this argument a file without a byte order mark is read as UTF-8; the rows with a mark
    // need no argument.
    if (encoding == u"utf8 parameter")
        services({QStringLiteral("utf8")});

    // Multi-byte characters sit on every byte position around the piece borders, and the
    // markers come after the first pieces.
    QString text = QStringLiteral("//$d Początek\r\n");
    const QString filler = QStringLiteral("node ąęśćżź 😀 łódź.// komentarz ółń\r\n");
    while (text.size() < 40000)
        text += filler;
    text += QStringLiteral("//$n Żółta łódź 😀\r\n");
    // size() counts UTF-16 units, so the byte offset depends on the encoding. A filler line has 38
    // units, which make 37 bytes in cp1250, 52 in UTF-8 and 76 in UTF-16. The closing markers thus
    // start near byte 389,000, 547,000 or 800,000, in each case beyond a first piece of 262,144
    // bytes.
    while (text.size() < 400000)
        text += filler;
    // The hidden title lies in a block comment far into the text, so it would replace the real one
    // if the reader lost track of the comment between pieces.
    text += QStringLiteral("/*\r\n//$n Ukryty\r\n*/\r\n//$d Koniec\r\n");
    if (firstInit)
        text += QStringLiteral("FirstInit\r\n");
    text += QStringLiteral("//$d Po\r\n//$a\r\n");
    // More text follows the last markers, so the reading without FirstInit has to carry on through
    // further pieces to the end of the file.
    while (text.size() < 600000)
        text += filler;

    QByteArray bytes;
    if (encoding == u"cp1250") {
        text.replace(QStringLiteral("😀"), QStringLiteral("?")); // the code page has no such character
        bytes = TextFiles::EncodeSingleByte(text);
    } else if (encoding == u"utf8 parameter") {
        bytes = text.toUtf8();
    } else if (encoding == u"utf8 mark") {
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
    } else {
        bytes = utf16le(text);
    }
    // The expected title needs the same substitution as the text, since the character was replaced
    // before encoding.
    if (encoding == u"cp1250")
        expected.replace(QStringLiteral("😀"), QStringLiteral("?"));

    const std::unique_ptr<TScenario> scn = TScenarioReader::ReadScenarioHeader(Ctx(), write(QStringLiteral("scenery/duzy.scn"), bytes));
    QCOMPARE(headerFields(*scn), expected);
}

void TestScenario::headerAtPieceBorder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    // Single-byte text whose line starting at byte `at` is `line`: the first piece read is 256 KiB.
    constexpr int piece = 256 * 1024;
    auto lineAt = [](int at, const QByteArray &line) {
        QByteArray bytes = "//$n A\r\n";
        while (bytes.size() < at) {
            const int room = at - int(bytes.size());
            bytes += room >= 8 ? "// " + QByteArray(std::min(room - 5, 100), 'y') + "\r\n" : QByteArray(room, ' ');
        }
        return bytes + line;
    };
    // The nine letters of FirstInit fill the last nine bytes of the piece and the X opens the next
    // one. A reader that judged the word by the first piece alone would stop there and miss "po".
    QTest::newRow("keyword cut by the border")
        << lineAt(piece - 9, "FirstInitX\r\n//$d po\r\nFirstInit\r\n//$a\r\n") << "-|A|po|||0";
    // The word is complete at the border, but that shows only once the next piece begins with a
    // line end.
    QTest::newRow("keyword ends the piece") << lineAt(piece - 9, "FirstInit\r\n//$a\r\n") << "-|A||||0";
    QTest::newRow("keyword inside the piece") << lineAt(piece - 20, "FirstInit\r\n//$a\r\n") << "-|A||||0";
    // Four bytes, "//$d", belong to the first piece and the description text to the next, so the
    // comment must be put together before its marker is evaluated.
    QTest::newRow("comment running over the border")
        << lineAt(piece - 4, "//$d dalej\r\nFirstInit\r\n//$a\r\n") << "-|A|dalej|||0";
    // The title line has no end within the first piece, so the reader must keep extending the line
    // instead of cutting the title at the border.
    const QByteArray longTitle(piece + 1000, 'x');
    QTest::newRow("one line longer than the piece")
        << QByteArray("//$n " + longTitle + "\r\nFirstInit\r\n//$a") << "-|" + QString::fromLatin1(longTitle) + "||||0";
}

void TestScenario::headerAtPieceBorder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const std::unique_ptr<TScenario> scn = TScenarioReader::ReadScenarioHeader(Ctx(), write(QStringLiteral("scenery/granica.scn"), bytes));
    QCOMPARE(headerFields(*scn), expected);
}

void TestScenario::atmo_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("fogStart");
    QTest::addColumn<int>("fogEnd"); // -1: drawn from fogStart up to 2500
    QTest::addColumn<double>("overcast");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("equal fog values") << "atmo 0 0 0 500 500 0 0 0 0.5 endatmo" << 500 << 500 << 0.5 << QStringList();
    // A start of 5 is raised to 10, and an end of 9000 is replaced by a drawn one. With no ninth
    // value the overcast stays 0.
    QTest::newRow("limits and a drawn end") << "atmo 0 0 0 5 9000 0 0 0 endatmo" << 10 << -1 << 0.0 << QStringList();
    // An end below the start is raised to the start: 300 becomes 800. The keyword counts in any
    // letter case.
    QTest::newRow("end below start") << "ATMO 0 0 0 800 300 0 0 0 1 endatmo" << 800 << 800 << 1.0 << QStringList();
    // The unreadable start value stops the entry, so the overcast of 1 behind it is not taken over
    // either.
    QTest::newRow("bad fog start")
        << "atmo 0 0 0 abc 300 0 0 0 1 endatmo" << 0 << 0 << 0.0
        << QStringList{QStringLiteral("# Błąd parsowania wpisu atmo. Szczegóły błędu: 'abc' is not a valid integer value")};
}

void TestScenario::atmo()
{
    QFETCH(QString, entry);
    QFETCH(int, fogStart);
    QFETCH(int, fogEnd);
    QFETCH(double, overcast);
    QFETCH(QStringList, log);
    TRandom::instance().Seed(2024);
    const std::unique_ptr<TScenario> scn = parse(QStringLiteral("//$n A\r\n") + entry + QStringLiteral("\r\nFirstInit\r\n"));
    // Seeding again with the same number repeats the draw made while parsing. With a start of 10
    // the expected end is 10 + Next(2490). This holds as long as the fog end is the first number
    // the parse draws; another draw in front of it would break the comparison.
    if (fogEnd < 0) {
        TRandom::instance().Seed(2024);
        fogEnd = fogStart + TRandom::instance().Next(2500 - fogStart);
        QVERIFY(scn->Config.FogEnd >= fogStart && scn->Config.FogEnd < 2500);
    }
    QCOMPARE(scn->Config.FogStart, fogStart);
    QCOMPARE(scn->Config.FogEnd, fogEnd);
    QCOMPARE(scn->Config.Overcast, overcast);
    QCOMPARE(takeLog().mid(1), log);
}

void TestScenario::config_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("day");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("log");

    // The time override is consumed together with its value, while the unknown flag and its value
    // are kept in Other, each followed by a space.
    QTest::newRow("known keys and an unknown flag")
        << "config movelight 180 scenario.weather.temperature -5 scenario.time.override 12:00 flaga 7 endconfig"
        << 180 << -5.0 << "flaga 7 " << QStringList();
    // An unknown dotted key is dropped, but its value is then read as a word of its own and stays
    // in Other.
    QTest::newRow("unknown dotted key leaves its value")
        << "config scenario.weather.wind 3 endconfig" << 0 << 15.0 << "3 " << QStringList();
    // Keys match in any letter case. The line comment joins Other, whereas the block comment in
    // the next row vanishes.
    QTest::newRow("comments are collected")
        << "config\r\n// komentarz\r\nMoveLight 10\r\nendconfig" << 10 << 15.0 << "// komentarz " << QStringList();
    QTest::newRow("block comment skipped") << "config /* x */ movelight 2 endconfig" << 2 << 15.0 << "" << QStringList();
    QTest::newRow("no config section") << "" << 0 << 15.0 << "" << QStringList();
    // The reading stops at the bad temperature: the day of 20 read before it stays, and the
    // temperature keeps its default of 15.
    QTest::newRow("bad value keeps what was read")
        << "config movelight 20 scenario.weather.temperature x endconfig" << 20 << 15.0 << ""
        << QStringList{QStringLiteral("# Błąd parsowania sekcji config. Szczegóły błędu: 'x' is not a valid floating "
                                      "point value")};
}

void TestScenario::config()
{
    QFETCH(QString, entry);
    QFETCH(int, day);
    QFETCH(double, temperature);
    QFETCH(QString, other);
    QFETCH(QStringList, log);
    const std::unique_ptr<TScenario> scn = parse(QStringLiteral("//$n A\r\n") + entry + QStringLiteral("\r\nFirstInit\r\n"));
    QCOMPARE(scn->Config.Day, day);
    QCOMPARE(scn->Config.Temperature, temperature);
    QCOMPARE(scn->Config.Other, other);
    QCOMPARE(takeLog().mid(1), log);
}

void TestScenario::time_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<bool>("parsed");

    QTest::newRow("time entry") << "time 8:15 0 0 endtime" << QTime(8, 15) << true;
    QTest::newRow("with seconds, other case") << "TIME 23:05:30 0 0 endtime" << QTime(23, 5, 30) << true;
    QTest::newRow("no time entry") << "" << QTime(10, 30) << true;
    // The start time in this row is not compared, since the test returns early when the parse
    // fails.
    QTest::newRow("bad time fails the parse") << "time 8:75 0 0 endtime" << QTime(10, 30) << false;
}

void TestScenario::time()
{
    QFETCH(QString, entry);
    QFETCH(QTime, start);
    QFETCH(bool, parsed);
    const std::unique_ptr<TScenario> scn =
        parse(QStringLiteral("//$n A\r\natmo 0 0 0 500 500 0 0 0 endatmo\r\n") + entry + QStringLiteral("\r\nFirstInit\r\n") +
              trainset(QStringLiteral("os1")));
    QStringList log = takeLog();
    if (!parsed) {
        QCOMPARE(log.value(1), QStringLiteral("# Błąd parsowania %1, linia: 2 Szczegóły błędu: '8:75' is not a valid time")
                                   .arg(scn->Path));
        QVERIFY(scn->Trains.empty());
        return;
    }
    QCOMPARE(log.size(), 1);
    QCOMPARE(scn->Config.StartTime, start);
    // Without an entry StartTime keeps 10:30 while Time receives the present date and time, so its
    // exact value cannot be compared.
    if (entry.isEmpty())
        QVERIFY(scn->Config.Time.isValid()); // the current moment
    else
        QCOMPARE(scn->Config.Time.time(), start);
    QCOMPARE(scn->Config.FogStart, 500);
    QCOMPARE(trainNames(*scn), QStringList{"os1"});
}

// The number behind $optional selects the kind: 2 is itTerrain, 1 is itDefEnabled, and the unknown
// 7 falls back to itDefDisabled. The marker may stand on the line after the include, and its parts
// may be separated by '|' or ';' as well as commas.
void TestScenario::optionalElements()
{
    const QString text = QStringLiteral("//$n Opcje\r\n"
                                        "include teren.scm end //$optional,2,Teren dodatkowy\r\n"
                                        "node -1 0 tor1 track normal 1 endtrack\r\n"
                                        "//endoptional\r\n"
                                        "include pociag.scm end\r\n"
                                        "  //$optional| 1; Pociąg specjalny\r\n"
                                        "//endoptional\r\n"
                                        "include brak.scm end // zwykły\r\n"
                                        "include nieznany.scm end //$optional,7,Dziwny\r\n"
                                        "FirstInit\r\n") +
                         trainset(QStringLiteral("os1"));
    std::unique_ptr<TScenario> scn = parse(text);
    // Each closed optional block of three lines is reduced to one empty line. The plain include
    // stays as it is, and the optional include without an end is both listed in Includes and kept
    // here.
    const QStringList other{QStringLiteral("//$n Opcje"), QString(), QString(),
                            QStringLiteral("include brak.scm end // zwykły"),
                            QStringLiteral("include nieznany.scm end //$optional,7,Dziwny")};
    // The second pass checks the result of parsing into the same scenario again: Includes, Other
    // and Trains must be replaced, not extended.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(int(scn->Includes.size()), 3);
        QCOMPARE(scn->Includes[0].Path, QStringLiteral("teren.scm"));
        QCOMPARE(scn->Includes[0].Kind, itTerrain);
        QCOMPARE(scn->Includes[0].Desc, QStringLiteral("Teren dodatkowy"));
        QCOMPARE(scn->Includes[1].Path, QStringLiteral("pociag.scm"));
        QCOMPARE(scn->Includes[1].Kind, itDefEnabled);
        QCOMPARE(scn->Includes[1].Desc, QStringLiteral("Pociąg specjalny"));
        QCOMPARE(scn->Includes[2].Kind, itDefDisabled);
        QCOMPARE(scn->Other, other);
        QCOMPARE(trainNames(*scn), QStringList{"os1"});
        TScenarioReader::ParseScenario(Ctx(), Store(), *scn);
    }
}

// Without a closing marker the include still becomes an option, but its line is kept in Other as
// well.
void TestScenario::optionalElementWithoutEnd()
{
    const std::unique_ptr<TScenario> scn =
        parse(QStringLiteral("include x.scm end //$optional,0,Bez końca\r\nFirstInit\r\n"));
    QCOMPARE(int(scn->Includes.size()), 1);
    QCOMPARE(scn->Other, QStringList{QStringLiteral("include x.scm end //$optional,0,Bez końca")});
}

void TestScenario::optionalElementWithoutDescription()
{
    const std::unique_ptr<TScenario> scn = parse(QStringLiteral("//$n A\r\ninclude x.scm end //$optional,0\r\n"
                                                                "//endoptional\r\nFirstInit\r\n") +
                                                 trainset(QStringLiteral("os1")));
    QCOMPARE(takeLog(), (QStringList{QStringLiteral("-> Parsowanie scenerii test"),
                                     QStringLiteral("# Błąd parsowania %1, linia: 1 Szczegóły błędu: List index out of "
                                                    "bounds (2)")
                                         .arg(scn->Path)}));
    QVERIFY(scn->Trains.empty());
    QVERIFY(scn->Includes.empty());
}

void TestScenario::includeBehindFirstInit()
{
    // Written in small letters and named below in capitals with a backslash, so both the letter
    // case and the separator have to be resolved.
    write(QStringLiteral("scenery/sklady/os.inc"), trainset(QStringLiteral("z_pliku")).toUtf8());
    write(QStringLiteral("../poza.inc"), trainset(QStringLiteral("z_zewnatrz")).toUtf8());
    // The file outside the install folder must really exist at the place the include names;
    // otherwise its absence from the trainsets would prove nothing.
    QVERIFY(QFile::exists(m_tmp->path() + QStringLiteral("/poza.inc")));
    const std::unique_ptr<TScenario> scn =
        parse(QStringLiteral("include przed.inc end\r\nFirstInit\r\n") + trainset(QStringLiteral("wlasny")) +
              QStringLiteral("include SKLADY\\OS.INC end\r\n"
                             "include ..\\..\\poza.inc end\r\n"
                             "include brak.inc end"));
    QCOMPARE(trainNames(*scn), (QStringList{"wlasny", "z_pliku"}));
    QCOMPARE(scn->Other, QStringList{QStringLiteral("include przed.inc end")});
    // The lone line is the one announcing the parse: the include leading outside and the missing
    // file are passed over without a log entry.
    QCOMPARE(takeLog().size(), 1);
}

// Without FirstInit the text is used both for the settings and for the entries, and nothing goes
// to Other. The include is therefore expanded in place, and its $optional marker does not make it
// an option.
void TestScenario::withoutFirstInit()
{
    write(QStringLiteral("scenery/os.inc"), trainset(QStringLiteral("z_pliku")).toUtf8());
    const std::unique_ptr<TScenario> scn = parse(QStringLiteral("//$n A\r\nconfig movelight 7 endconfig\r\n") +
                                                 trainset(QStringLiteral("os1")) +
                                                 QStringLiteral("include os.inc end //$optional,1,Nie opcja\r\n"));
    QVERIFY(scn->Other.isEmpty());
    QVERIFY(scn->Includes.empty());
    QCOMPARE(scn->Config.Day, 7);
    QCOMPARE(trainNames(*scn), (QStringList{"os1", "z_pliku"}));
}

// The parse cuts at the first occurrence of the word, even in a comment, so Other ends with "//
// uwaga: ". The config section behind the cut is still applied, and the trainset is read once.
void TestScenario::firstInitInCommentSplitsText()
{
    const std::unique_ptr<TScenario> scn =
        parse(QStringLiteral("//$n X\r\n// uwaga: FirstInit niżej\r\nconfig movelight 3 endconfig\r\nFirstInit\r\n") +
              trainset(QStringLiteral("os1")));
    QCOMPARE(scn->Other, (QStringList{"//$n X", "// uwaga: "}));
    QCOMPARE(scn->Config.Day, 3);
    QCOMPARE(trainNames(*scn), QStringList{"os1"});
}

// Words between Description and EndDescription are passed over, so the config and time entries
// inside leave the defaults: day 0, start 10:30 and temperature 15.
void TestScenario::descriptionIsSkipped()
{
    const std::unique_ptr<TScenario> scn = parse(QStringLiteral(
        "//$n X\r\nDescription config movelight 5 endconfig time 1:00 EndDescription\r\nFirstInit\r\n"));
    QCOMPARE(scn->Config.Day, 0);
    QCOMPARE(scn->Config.StartTime, QTime(10, 30));
    QCOMPARE(scn->Config.Temperature, 15.0);
}

// Three of the nodes become vehicles. The name with a hyphen and digits, the track node and the
// node spelled with a capital N are passed over, although other keywords count in any letter case.
// Names made of digits, wholly or in part, are accepted.
void TestScenario::singlyPlacedVehicles()
{
    const QString text = QStringLiteral(
        "FirstInit\r\n"
        "node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07 tor1 10 headdriver 20 0 enddynamic\r\n"
        "node -1 0 4321 dynamic PKP\\EV07 ev07-001 ev07 tor2 0 nobody 0 0 enddynamic\r\n"
        "node -1 0 12ab dynamic PKP\\EV07 ev07-001 ev07 tor3 0 nobody 0 0 enddynamic\r\n"
        "// a hyphen and digits hide the keyword from the look-ahead\r\n"
        "node -1 0 EV07-123 dynamic PKP\\EV07 ev07-001 ev07 tor4 0 nobody 0 0 enddynamic\r\n"
        "node -1 0 tor1 track normal 100 1.5 endtrack\r\n"
        "Node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07 tor5 0 nobody 0 0 enddynamic\r\n");
    const std::unique_ptr<TScenario> scn = parse(text);
    QStringList names, tracks;
    for (const TVehicle &v : scn->Vehicles) {
        names << v.Name;
        tracks << v.PathName;
        QCOMPARE(v.Texture, m_data->Textures[1].get());
    }
    QCOMPARE(names, (QStringList{"EV07", "4321", "12ab"}));
    QCOMPARE(tracks, (QStringList{"tor1", "tor2", "tor3"}));
    // For a vehicle placed on its own track, the number behind the occupancy word is its speed:
    // "headdriver 20" gives 20.
    QCOMPARE(scn->Vehicles[0].Vel, 20.0);
    QVERIFY(scn->Trains.empty());
    // A scenario counts as parsed even when it holds no trainsets.
    QVERIFY(scn->IsParsed());
}

void TestScenario::trainsetsAndReparse()
{
    std::unique_ptr<TScenario> scn =
        parse(QStringLiteral("FirstInit\r\n/* trainset ukryty tor 0 0 endtrainset */\r\n"
                             "trainset os1 tor1 0 0\r\n//$o -Pociąg AI\r\n//$r rozklad1\r\n") +
              kVehicle + QStringLiteral("\r\n") + kVehicle + QStringLiteral("\r\nendtrainset\r\n") +
              trainset(QStringLiteral("os2")));
    QCOMPARE(trainNames(*scn), (QStringList{"os1", "os2"}));
    QCOMPARE(int(scn->Trains[0]->Vehicles.size()), 2);
    // The hyphen in "//$o -Pociąg AI" sets AI and is cut off, so the description begins with
    // "Pociąg". The trailing letters "AI" are ordinary text.
    QVERIFY(scn->Trains[0]->AI);
    QCOMPARE(scn->Trains[0]->Desc, QStringLiteral("Pociąg AI"));
    QCOMPARE(scn->Trains[0]->TimeTable, QStringLiteral("rozklad1"));
    TScenarioReader::ParseScenario(Ctx(), Store(), *scn);
    QCOMPARE(trainNames(*scn), (QStringList{"os1", "os2"}));
}

void TestScenario::parseLogFollowsMarker()
{
    const std::unique_ptr<TScenario> scn = parse(
        QStringLiteral("config movelight x endconfig\r\natmo 0 0 0 1 2 endatmo\r\nFirstInit\r\n"
                       "trainset os1 tor1 0 0\r\n"
                       "node -1 0 SM42 dynamic PKP\\SM42 sm42 sm42 0 headdriver 3 0 enddynamic\r\n"
                       "node -1 0 EV07 dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3 enddynamic\r\n"
                       "node -1 0 EV07#x dynamic PKP\\EV07 ev07-001 ev07 0 headdriver 3 0 enddynamic\r\n"
                       "endtrainset\r\n"),
        QStringLiteral("Dziennik.scn"));
    const QStringList log = takeLog();
    QCOMPARE(log.value(0), QStringLiteral("-> Parsowanie scenerii Dziennik"));
    // One line announces the parse and five report problems: the bad config value, the short atmo
    // entry, the vehicle missing from the catalogue, the vehicle without its last number and the
    // name with "#x".
    QCOMPARE(log.size(), 6);
    for (const QString &line : log.mid(1))
        QVERIFY2(line.startsWith(QStringLiteral("# ")), qPrintable(line));
    QCOMPARE(log[3], QStringLiteral("# Braki dla pojazdu: SM42 tekstura: sm42 [sm42]"));
    // A faulty vehicle is logged but stays in its trainset, so the three survive with their places
    // in the train intact.
    QCOMPARE(int(scn->Trains.at(0)->Vehicles.size()), 3);
}

void TestScenario::missingFileIsLogged()
{
    // The scenario is put together by hand because ReadScenarioHeader() would throw for a file
    // that does not exist.
    TScenario scn;
    scn.Name = QStringLiteral("brak");
    scn.Path = m_install + QStringLiteral("/scenery/brak.scn");
    TScenarioReader::ParseScenario(Ctx(), Store(), scn);
    const QStringList log = takeLog();
    QCOMPARE(log.size(), 2);
    QVERIFY(log[1].startsWith(QStringLiteral("# Błąd parsowania %1, linia: 0 Szczegóły błędu: ").arg(scn.Path)));
    QVERIFY(!scn.IsParsed());
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// because a class with Q_OBJECT is defined in a .cpp, and the include has to come after that
// class.
QTEST_GUILESS_MAIN(TestScenario)
#include "tst_scenario.moc"

void TestScenario::includeKeywordInAnyLetterCase()
{
    write(QStringLiteral("scenery/wagony.inc"), trainset(QStringLiteral("z_wagonow")).toUtf8());
    const std::unique_ptr<TScenario> scn =
        parse(QStringLiteral("INCLUDE opt.scm end //$optional,1,Opis\r\n//endoptional\r\nFirstInit\r\n")
              + trainset(QStringLiteral("os1")) + QStringLiteral("Include wagony.inc end\r\n"));
    QCOMPARE(int(scn->Includes.size()), 1);
    QCOMPARE(scn->Includes[0].Path, QStringLiteral("opt.scm"));
    QCOMPARE(scn->Includes[0].Desc, QStringLiteral("Opis"));
    // The include line and its closing marker are reduced together to one empty line, as with the
    // keyword in small letters.
    QCOMPARE(scn->Other, QStringList{QString()});
    QCOMPARE(trainNames(*scn), (QStringList{"os1", "z_wagonow"}));
}

void TestScenario::includesExpandedOnceEach()
{
    // A scenario naming itself thousands of times and a file named twice: each is brought in once
    // (the scenario itself not at all), and the repeats are logged.
    write(QStringLiteral("scenery/os.inc"), trainset(QStringLiteral("z_pliku")).toUtf8());
    QString text = QStringLiteral("FirstInit\r\n") + trainset(QStringLiteral("wlasny"))
        + QStringLiteral("include os.inc end\r\ninclude OS.INC end\r\n");
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("include sam.scn end\r\n");
    const std::unique_ptr<TScenario> scn = parse(text, QStringLiteral("sam.scn"));
    QCOMPARE(trainNames(*scn), (QStringList{"wlasny", "z_pliku"}));
    const QStringList log = takeLog();
    // The first os.inc is brought in without a message. The announcing line, the repeated OS.INC
    // and the 3000 self-includes make 3002 lines, so a repeat is recognised in any letter case and
    // each one is logged separately.
    QCOMPARE(log.size(), 1 + 3001);
    QCOMPARE(log[1], QStringLiteral("# Plik OS.INC jest już dołączony, pominięto ponowne dołączenie"));
    QCOMPARE(log.last(), QStringLiteral("# Plik sam.scn jest już dołączony, pominięto ponowne dołączenie"));
}

// A config section without endconfig stops at FirstInit, so the words of the trainset do not run
// into Config.Other and the trainset is still read.
void TestScenario::unclosedConfigEndsAtFirstInit()
{
    const std::unique_ptr<TScenario> scn =
        parse(QStringLiteral("config movelight 40 nocturnal 1\r\nFirstInit\r\n") + trainset(QStringLiteral("os1")));
    QCOMPARE(scn->Config.Day, 40);
    QCOMPARE(scn->Config.Other, QStringLiteral("nocturnal 1 "));
    QCOMPARE(trainNames(*scn), QStringList{"os1"});
}

void TestScenario::largeScenarioReadInPieces_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("trainsets one after another") << QStringLiteral("plain");
    // The text is cut where a line begins with "trainset": here many cuts fall into comments.
    QTest::newRow("trainsets in block comments") << QStringLiteral("block comments");
    // A piece that starts behind the open trainset cannot tell on its own that its vehicles belong
    // to an earlier one, so the pieces must be joined with that in mind.
    QTest::newRow("a trainset never closed") << QStringLiteral("unclosed trainset");
}

// However a large scenario's entries are shared out between threads, the trainsets, vehicles and log
// lines are those of a reading of the text in one go, in its order.
void TestScenario::largeScenarioReadInPieces()
{
    QFETCH(QString, kind);
    const QString text = largeScenario(kind);
    const qsizetype firstInit = text.indexOf(u"FirstInit");
    // Guards the test itself: a shorter text might be read on one thread, and the comparison below
    // would then compare a reading with its own kind.
    QVERIFY(text.size() - firstInit > 300 * 1024);

    const std::unique_ptr<TScenario> scn = parse(text);
    const QStringList log = takeLog();
    // The reference comes from ParseEntries() called directly on the text from FirstInit on, with
    // an empty scenario. The log is taken before and after it, so the two sets of lines stay
    // apart.
    TScenario inOneGo;
    TScenarioReader::ParseEntries(Ctx(), Store(), inOneGo, text.mid(firstInit));
    const QStringList logInOneGo = takeLog();

    QVERIFY(inOneGo.Trains.size() > 500 || kind == u"unclosed trainset");
    const QStringList got = describe(*scn), expected = describe(inOneGo);
    // The sizes are compared first because the loop indexes both lists up to the length of one.
    // Comparing line by line then names the first trainset or vehicle that differs.
    QCOMPARE(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        QCOMPARE(got[i], expected[i]);
    // Makes sure there are enough lines for their order to mean something. Even with every third
    // trainset in a comment, 1600 vehicles missing from the catalogue remain, each with a line.
    QVERIFY(logInOneGo.size() > 1000);
    // The direct call writes no announcing line, so the one from parse() is left out before
    // comparing.
    QCOMPARE(log.mid(1), logInOneGo);
    // The lines in front of the entries, split beside the reading, are the scenario's other lines.
    QCOMPARE(scn->Other, TextFiles::SplitLines(QStringView(text).first(firstInit)));
    QCOMPARE(scn->Other.size(), 2);

    // Read again into the same scenario: the earlier reading is replaced, not added to.
    TScenarioReader::ParseScenario(Ctx(), Store(), *scn);
    QCOMPARE(describe(*scn), expected);
}
