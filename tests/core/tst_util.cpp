/*
 * Exercises the utility object and the helpers built on it against throwaway installation folders.
 * A typical test lays out files in a temporary folder, builds a TUtil on it, calls one operation
 * and compares the results with the log and, where a TFakeDesktop is plugged in, with the
 * messages, questions and opened files that it recorded. Table-driven tests take their rows from
 * the slot of the same name ending in _data. Several calls reach process-wide state, namely the
 * current TUtil and TData, the random source and the default locale, so the objects have to be
 * constructed, or the seed or locale set, before the call under test.
 */
#include "PeWriter.h"
#include "LogicAccess.h"
#include "launch/TInstallationCheck.h"
#include "trainsets/TCatalogueView.h"
#include "core/Numbers.h"
#include "TestSupport.h"
#include "core/TData.h"
#include "core/TRandom.h"
#include "core/TUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Creates the file together with its missing parent folders and replaces any earlier content.
// QVERIFY returns from this helper alone, so a failed open marks the test as failed but the
// calling test still runs on.
void touch(const QString &path, const QByteArray &content = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Native form of a path below dir, as TUtil composes it.
QString native(const QString &dir, const QString &relative)
{
    // Cleaning comes first because cleanPath produces forward slashes; the conversion to the
    // platform's separators has to be the last step.
    return QDir::toNativeSeparators(QDir::cleanPath(dir + QLatin1Char('/') + relative));
}

} // namespace

// Qt Test runs these private slots in the order declared and calls a _data slot before the test it
// belongs to, so a new test has to be declared here to run. The order matters for process-wide
// settings: setNumberFormats leaves the default locale changed for the tests after it.
class TestUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dirHasTrailingSeparator();
    void checkInstallation_data();
    void checkInstallation();
    void miniPath_data();
    void miniPath();
    void openFile();
    void emptyTextures();
    void emptyTexturesKeepsExistingFile();
    void emptyTexturesWithoutDynamicFolder();
    void utf8Parameter_data();
    void utf8Parameter();
    void askUsesCaptionsAndAnswer();
    void labelWithArgument();
    void logAddShowInfo();
    void clearLogLeavesStar();
    void logAddFromSeveralThreads();
    void versionFromExecutable();
    void versionFallsBackToBuild();
    void setNumberFormats();
    void clamp_data();
    void clamp();
    void coinTossFollowsRandomSource();
};

void TestUtil::dirHasTrailingSeparator()
{
    // Declared before the TUtil, so the folder is removed after the TUtil is gone.
    QTemporaryDir dir;
    TUtil util(dir.path());
    QVERIFY(util.Dir.endsWith(QDir::separator()));
    // Both sides are cleaned because the trailing separator, checked just above, would otherwise
    // make the same folder compare unequal.
    QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(util.Dir)), QDir::cleanPath(dir.path()));
}

void TestUtil::checkInstallation_data()
{
    // A relative path rather than a bare name, so that a row can put a folder such as "Program
    // Files" between the temporary root and the installation.
    QTest::addColumn<QString>("installPath"); // below the temporary folder
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("weightsFile");  // empty: none
    QTest::addColumn<bool>("scenario");
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<bool>("physics");
    QTest::addColumn<int>("exeCount");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("shown");

    const QStringList all{"dynamic", "sounds", "models", "scenery", "textures"};
    const QString weights = QStringLiteral("data/load_weights.txt");

    QTest::newRow("complete installation") << "Velmora" << all << weights << true << true << true << 1 << ""
                                           << false;
    // Two executables raise no complaint here, while the row with a count of 0 expects the line
    // about the missing simulator executable. Each complaint ends with \r\n; the Program Files
    // note has no line end and comes last.
    QTest::newRow("without sounds and models")
        << "Velmora" << QStringList{"dynamic", "scenery", "textures"} << weights << true << true << true << 2
        << "Brak katalogu /sounds\r\nBrak katalogu /models\r\n" << true;
    // The note alone makes the report non-empty and so gets logged, yet nothing is shown: a
    // complete installation below Program Files is no reason for a message.
    QTest::newRow("under Program Files (x86), complete")
        << "Program Files (x86)/Velmora" << all << weights << true << true << true << 1
        << "Program zainstalowany w katalogu Program Files." << false;
    QTest::newRow("under Program Files with a missing table")
        << "Program Files/Velmora" << all << "" << true << true << true << 1
        << "Brak informacji o wagach ładunków.\r\nProgram zainstalowany w katalogu Program Files." << true;
    QTest::newRow("program files in small letters is not Program Files")
        << "program files/Velmora" << all << weights << true << true << true << 1 << "" << false;
    QTest::newRow("catalogue holding only the placeholder")
        << "Velmora" << all << weights << true << false << true << 1 << "Nie znaleziono pojazdów.\r\n" << true;
    // Folder and table names are matched without regard to letter case, unlike the Program Files
    // test in the row above it.
    QTest::newRow("folders and table in other letter case")
        << "Velmora" << QStringList{"Dynamic", "SOUNDS", "Models", "Scenery", "Textures"}
        << "Data/Load_Weights.TXT" << true << true << true << 1 << "" << false;
    QTest::newRow("nothing at all")
        << "Velmora" << QStringList{} << "" << false << false << false << 0
        << "Brak katalogu /dynamic\r\nBrak katalogu /sounds\r\nBrak katalogu /models\r\n"
           "Brak katalogu /scenery\r\nBrak katalogu /textures\r\nBrak informacji o wagach ładunków.\r\n"
           "Nie znaleziono scenariuszy.\r\nNie znaleziono pojazdów.\r\nNie znaleziono danych taboru.\r\n"
           "Nie znaleziono pliku wykonywalnego symulatora.\r\n"
        << true;
    // mkpath turns the table's name into a folder, so a check for mere existence would pass. The
    // expected complaint shows that the name must belong to a file.
    QTest::newRow("table name is a folder")
        << "Velmora" << (all + QStringList{"data/load_weights.txt"}) << "" << true << true << true << 1
        << "Brak informacji o wagach ładunków.\r\n" << true;
}

void TestUtil::checkInstallation()
{
    QFETCH(QString, installPath);
    QFETCH(QStringList, folders);
    QFETCH(QString, weightsFile);
    QFETCH(bool, scenario);
    QFETCH(bool, vehicle);
    QFETCH(bool, physics);
    QFETCH(int, exeCount);
    QFETCH(QString, report);
    QFETCH(bool, shown);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString dir = temp.filePath(installPath);
    QVERIFY(QDir().mkpath(dir));
    for (const QString &folder : folders)
        QVERIFY(QDir(dir).mkpath(folder));
    if (!weightsFile.isEmpty())
        touch(QDir(dir).filePath(weightsFile), "węgiel 1000\r\n");

    // Constructing a TData makes it the one TData::get() returns, which the next line confirms.
    // The records added below are then what the check finds in the store.
    TData data;
    QCOMPARE(&TData::get(), &data);
    if (scenario)
        data.Scenarios.push_back(std::make_unique<TScenario>());
    if (vehicle) {
        auto entry = std::make_unique<TTexture>();
        entry->ID = 1;
        data.Textures.push_back(std::move(entry));
    }
    if (physics)
        data.Physics.push_back(std::make_unique<TPhysics>());

    TUtil util(dir);
    // TUtil is handed a pointer, so the fake has to stay alive for as long as calls go through
    // util.
    TFakeDesktop desktop;
    util.SetDesktop(&desktop);
    // The same report text is checked in three places: as the return value here, as the start of
    // the message shown, and as the log entry.
    QCOMPARE(TInstallationCheck::CheckInstallation(util, Store(), exeCount), report);
    if (shown) {
        // The Program Files note is logged but never shown.
        QString visible = report;
        // For the Program Files row with a missing table, removing the note leaves the line about
        // load weights with its \r\n, and the closing sentence about a possibly faulty
        // installation is appended to that.
        visible.remove(QStringLiteral("Program zainstalowany w katalogu Program Files."));
        QCOMPARE(desktop.Messages, QStringList{visible + QStringLiteral("Możliwa błędna instalacja symulatora.")});
    } else {
        QCOMPARE(desktop.Messages, QStringList{});
    }
    // The whole report goes in as one log entry, line breaks included. An empty report adds no
    // entry at all, not an empty one.
    QCOMPARE(util.Log(), report.isEmpty() ? QStringList{} : QStringList{report});
}

// The rows fix the order of preference: the MiniD picture, then the Mini picture, then other.bmp,
// then an empty result. An empty MiniD simply drops the first step.
void TestUtil::miniPath_data()
{
    QTest::addColumn<QStringList>("files");   // below textures/mini
    QTest::addColumn<QString>("miniD");
    QTest::addColumn<QString>("mini");
    QTest::addColumn<QString>("expected");    // below textures/mini; empty: none
    QTest::newRow("alternative picture first") << QStringList{"EV07_d.bmp", "EV07.bmp", "other.bmp"} << "EV07_d"
                                               << "EV07" << "EV07_d.bmp";
    QTest::newRow("alternative missing") << QStringList{"EV07.bmp", "other.bmp"} << "EV07_d" << "EV07"
                                         << "EV07.bmp";
    QTest::newRow("no alternative name") << QStringList{"EV07.bmp"} << "" << "EV07" << "EV07.bmp";
    QTest::newRow("neither, generic picture") << QStringList{"other.bmp"} << "EV07_d" << "EV07" << "other.bmp";
    QTest::newRow("none of the three") << QStringList{} << "EV07_d" << "EV07" << "";
    // The expected path carries the spelling found on disk, ev07.BMP, not the EV07 asked for.
    QTest::newRow("picture in other letter case") << QStringList{"ev07.BMP"} << "" << "EV07" << "ev07.BMP";
}

void TestUtil::miniPath()
{
    QFETCH(QStringList, files);
    QFETCH(QString, miniD);
    QFETCH(QString, mini);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("textures/mini")));
    for (const QString &file : files)
        touch(dir.filePath(QStringLiteral("textures/mini/") + file));

    TUtil util(dir.path());
    TModel model;
    model.Model = QStringLiteral("EV07");
    model.Mini = mini;
    model.MiniD = miniD;
    // With no picture found the result must be an empty string, not the path of the mini folder.
    // The log check after it shows that this is an ordinary outcome and not reported.
    QCOMPARE_PATH(TCatalogueView::MiniPath(util.Context(), model),
                  expected.isEmpty() ? QString() : native(dir.path(), QStringLiteral("textures/mini/") + expected));
    QCOMPARE(util.Log(), QStringList{});
}

void TestUtil::openFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    touch(dir.filePath(QStringLiteral("peronik/Instrukcja.pdf")));
    TUtil util(dir.path());
    TFakeDesktop desktop;
    util.SetDesktop(&desktop);

    // The request has a backslash and a small i, whereas the file is Instrukcja.pdf. What reaches
    // the desktop must be the real path on disk.
    util.OpenFile(QStringLiteral("peronik\\instrukcja.pdf"));
    QCOMPARE(desktop.Opened.size(), 1);
    QCOMPARE_PATH(desktop.Opened.first(), native(dir.path(), QStringLiteral("peronik/Instrukcja.pdf")));
    QCOMPARE(desktop.Messages, QStringList{});

    // A missing file opens nothing, so the count stays at 1, and the message quotes the path
    // exactly as it was passed in, not the full one.
    util.OpenFile(QStringLiteral("peronik\\brak.pdf"));
    QCOMPARE(desktop.Opened.size(), 1);
    QCOMPARE(desktop.Messages, QStringList{QStringLiteral("Nie znaleziono pliku: peronik\\brak.pdf")});
}

void TestUtil::emptyTextures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder has to be there beforehand, as EmptyTextures does not create it;
    // emptyTexturesWithoutDynamicFolder covers that case.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dynamic")));
    TUtil util(dir.path());
    TInstallationCheck::EmptyTextures(util);
    const QFileInfo created(dir.filePath(QStringLiteral("dynamic/textures.ini")));
    QVERIFY(created.isFile());
    QCOMPARE(created.size(), 0);
    QCOMPARE(util.Log(), QStringList{QStringLiteral("Utworzono plik dynamic\\textures.ini")});
    // The second call finds the file from the first and must stay silent, so the log still has one
    // entry.
    TInstallationCheck::EmptyTextures(util);
    QCOMPARE(util.LogCount(), 1);
}

void TestUtil::emptyTexturesKeepsExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    touch(dir.filePath(QStringLiteral("Dynamic/Textures.ini")), "[keep]\r\n");
    TUtil util(dir.path());
    TInstallationCheck::EmptyTextures(util);
    QFile file(dir.filePath(QStringLiteral("Dynamic/Textures.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[keep]\r\n"));
    QCOMPARE(util.Log(), QStringList{});
    // On a file system that respects letter case, a lookup by exact name would add a second
    // textures.ini beside this one. The folder listing would reveal it even though the old content
    // is intact.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("Dynamic"))).entryList(QDir::Files), QStringList{"Textures.ini"});
}

void TestUtil::emptyTexturesWithoutDynamicFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TUtil util(dir.path());
    TInstallationCheck::EmptyTextures(util);
    QCOMPARE(util.Log(), QStringList{QStringLiteral("Nie udało się utworzyć pliku: dynamic\\textures.ini")});
    // The installation check must still see the folder missing.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("dynamic"))));
}

// The parameter counts wherever it stands in the list, but only as the exact small-letter word
// without dashes.
void TestUtil::utf8Parameter_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("utf8") << QStringList{"utf8"} << true;
    QTest::newRow("among others") << QStringList{"-x", "utf8"} << true;
    QTest::newRow("UTF8 in capitals") << QStringList{"UTF8"} << false;
    QTest::newRow("mixed case") << QStringList{"Utf8"} << false;
    QTest::newRow("with dashes") << QStringList{"--utf8"} << false;
    QTest::newRow("none") << QStringList{} << false;
}

void TestUtil::utf8Parameter()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, utf8);
    QTemporaryDir dir;
    TUtil util(dir.path(), arguments);
    QCOMPARE(util.Utf8(), utf8);
    // Read through TUtil::get() on purpose: the object just constructed must also be the current
    // one.
    QCOMPARE(TUtil::get().HasParam(QStringLiteral("utf8")), utf8);
}

void TestUtil::askUsesCaptionsAndAnswer()
{
    QTemporaryDir dir;
    TUtil util(dir.path());
    TFakeDesktop desktop;
    util.SetDesktop(&desktop);
    // Answers are used up in order. The third question finds none left and counts as refused.
    desktop.Answers = {true, false};
    QVERIFY(util.Ask(QStringLiteral("Usunąć?")));
    QVERIFY(!util.Ask(QStringLiteral("Na pewno?")));
    QVERIFY(!util.Ask(QStringLiteral("Bez odpowiedzi?")));
    QCOMPARE(desktop.Questions, QStringList({"Usunąć?", "Na pewno?", "Bez odpowiedzi?"}));
    QCOMPARE(desktop.AskCaptions.first(), qMakePair(QStringLiteral("Tak"), QStringLiteral("Nie")));
    // A replaced caption must take effect at the next question, without a new TUtil or desktop.
    util.SetLabelText(CAP_YES, QStringLiteral("Yes"));
    util.Ask(QStringLiteral("?"));
    QCOMPARE(desktop.AskCaptions.last().first, QStringLiteral("Yes"));
}

void TestUtil::labelWithArgument()
{
    QTemporaryDir dir;
    TUtil util(dir.path());
    QCOMPARE(util.LabelStr(CAP_NO_DIR, QStringLiteral("/sounds")), QStringLiteral("Brak katalogu /sounds"));
    // A label without a placeholder ignores the argument instead of appending it.
    QCOMPARE(util.LabelStr(CAP_NO_SCN, QStringLiteral("ignored")), QStringLiteral("Nie znaleziono scenariuszy."));
    // The argument is itself %s, so the result equals the template whichever placeholders are
    // filled. What must not happen is that inserted text is expanded a second time or swallowed.
    util.SetLabelText(CAP_NO_DIR, QStringLiteral("%s is missing (%s)"));
    QCOMPARE(util.LabelStr(CAP_NO_DIR, QStringLiteral("%s")), QStringLiteral("%s is missing (%s)"));
}

void TestUtil::logAddShowInfo()
{
    QTemporaryDir dir;
    TUtil util(dir.path());
    TFakeDesktop desktop;
    util.SetDesktop(&desktop);
    util.LogAdd(QStringLiteral("quiet"));
    util.LogAdd(QStringLiteral("loud"), true);
    QCOMPARE(util.Log(), QStringList({"quiet", "loud"}));
    QCOMPARE(desktop.Messages, QStringList{"loud"});
}

void TestUtil::clearLogLeavesStar()
{
    QTemporaryDir dir;
    TUtil util(dir.path());
    util.LogAdd(QStringLiteral("a"));
    util.LogAdd(QStringLiteral("b"));
    util.ClearLog();
    // Clearing leaves one entry, "*", so a cleared log has a count of 1 and not 0.
    QCOMPARE(util.Log(), QStringList{"*"});
}

void TestUtil::logAddFromSeveralThreads()
{
    QTemporaryDir dir;
    TUtil util(dir.path());
    constexpr int threads = 6, perThread = 3000;
    std::vector<std::thread> workers;
    // t is captured by value because the loop variable changes while the workers run. Each line,
    // such as "2:17", names its thread and index and is therefore unique among the 18000.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&util, t] {
            for (int i = 0; i < perThread; ++i)
                util.LogAdd(QStringLiteral("%1:%2").arg(t).arg(i));
        });
    for (int i = 0; i < perThread; ++i)
        util.LogCount(); // readers run beside the writers too
    // The workers must have ended before the log is copied, or the counts below would depend on
    // timing.
    for (std::thread &w : workers)
        w.join();
    const QStringList log = util.Log();
    QCOMPARE(log.size(), threads * perThread);
    // The list size catches lost lines and the set size catches duplicated ones; either alone
    // could miss a lost line made up for by a repeated one.
    QCOMPARE(QSet<QString>(log.begin(), log.end()).size(), threads * perThread);
    // Each thread's lines keep their order.
    QList<int> next(threads, 0);
    // next[t] is the index due from thread t: "2:17" passes only if 17 lines of thread 2 came
    // before it. Lines of different threads may interleave freely.
    for (const QString &line : log) {
        const int t = line.section(QLatin1Char(':'), 0, 0).toInt();
        QCOMPARE(line.section(QLatin1Char(':'), 1).toInt(), next[t]++);
    }
}

void TestUtil::versionFromExecutable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString exe = dir.filePath(QStringLiteral("Peronik.exe"));
    PeWriter::Options options;
    options.major = 4;
    options.minor = 5;
    options.release = 6;
    options.build = 7;
    QVERIFY(PeWriter::Write(exe, options));
    QFile file(exe);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime stamp(QDate(2023, 3, 9), QTime(12, 0));
    // Writing the file stamped it with the current time, so the date is set explicitly. Noon keeps
    // it well away from a change of day.
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();

    TUtil util(dir.path(), {}, exe);
    // The build number 7 is left out, and the date is day.month.year with a leading space.
    QCOMPARE(util.FileVersion, QStringLiteral("4.5.6"));
    QCOMPARE(util.FileDateStr, QStringLiteral(" 09.03.2023"));
}

void TestUtil::versionFallsBackToBuild()
{
    // The test program itself carries no Windows version resource.
    const QString self = QCoreApplication::applicationFilePath();
    // Where the build does embed a version resource, the fallback cannot be reached, so the test
    // is skipped rather than failed.
    if (!GetFileVersion(self, QStringLiteral("%d.%d.%d")).isEmpty())
        QSKIP("this build's executable has a version resource");
    QTemporaryDir dir;
    TUtil util(dir.path(), {}, self);
    QCOMPARE(util.FileVersion, QStringLiteral(PERONIK_VERSION));
    QVERIFY(util.FileDateStr.startsWith(QLatin1Char(' ')));
    // The fallback to the build's version needs an executable path; without one the version stays
    // empty.
    TUtil withoutExecutable(dir.path());
    QCOMPARE(withoutExecutable.FileVersion, QString());
}

void TestUtil::setNumberFormats()
{
    // Starting from a locale with a decimal comma makes the change visible on any machine; the
    // next line proves the starting point.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
    SetNumberFormats();
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1.5"));
}

// Both ends of the range 0 to 10 belong to it and map to themselves.
void TestUtil::clamp_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("below") << -5 << 0;
    QTest::newRow("low edge") << 0 << 0;
    QTest::newRow("inside") << 7 << 7;
    QTest::newRow("high edge") << 10 << 10;
    QTest::newRow("above") << 11 << 10;
}

void TestUtil::clamp()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(Clamp(value, 0, 10), expected);
}

// Replaying seed 42 pins the rule down to one Next(100) per toss, even meaning true. An extra draw
// inside CoinToss would shift the sequence and break the comparison.
void TestUtil::coinTossFollowsRandomSource()
{
    TRandom::instance().Seed(42);
    QList<bool> expected;
    for (int i = 0; i < 64; ++i)
        expected << (TRandom::instance().Next(100) % 2 == 0);
    TRandom::instance().Seed(42);
    QList<bool> tossed;
    for (int i = 0; i < 64; ++i)
        tossed << CoinToss();
    QCOMPARE(tossed, expected);
    // Rules out that two constant sequences agree.
    QVERIFY(tossed.contains(true) && tossed.contains(false));
}

// The guiless main supplies a QCoreApplication, which applicationFilePath needs, without requiring
// a display. The moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestUtil)
#include "tst_util.moc"
