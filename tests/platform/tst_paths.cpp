/*
 * Checks the lookup of files whose names come with backslashes and in any letter case, plus the
 * platform calls around it: the test for executable files, display modes, detached starts and
 * facts about the machine. Tests that only look names up share one tree filled by initTestCase,
 * while those that create or rename files work in a temporary folder of their own. The program
 * also plays a second role: a test starts it again with a special first argument, and main then
 * writes a report of what it received instead of running tests.
 */
#include "platform/Platform.h"
#include "platform/TPathResolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

// Missing parent folders are made first, since opening a file for writing does not create them. A
// failure there needs no check of its own because the open then fails and returns false. An
// existing file is emptied, and the handle closes when the function returns.
bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Builds the expected value without asking the code under test. It works on text alone and never
// looks at the disk, so the caller must give the spelling that should come out.
QString native(const QString &dir, const QString &relative)
{
    QString path = QDir::cleanPath(dir + QLatin1Char('/') + relative);
    // cleanPath drops a closing slash, so it is put back only when the relative part had one:
    // "scenery/" keeps it, while an empty relative part gives the bare folder.
    if (relative.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QDir::toNativeSeparators(path);
}

// Whether names differing only in letter case can live side by side in dir.
bool caseSensitiveAt(const QString &dir)
{
    // If the probe cannot be created the answer is false, which makes the calling tests skip
    // instead of failing for a reason of their own.
    const QString probe = QDir(dir).filePath(QStringLiteral("case-probe"));
    if (!touch(probe))
        return false;
    // The probe exists only in small letters, so finding it under capitals means that the file
    // system treats both spellings as one name.
    const bool sensitive = !QFileInfo::exists(QDir(dir).filePath(QStringLiteral("CASE-PROBE")));
    // Removed so that the folder is empty again before the test puts its own files there.
    QFile::remove(probe);
    return sensitive;
}

// Shared by the test that starts the copy and by main, which recognises it; it has to be the first
// argument.
const char WriteArgumentsOption[] = "--write-arguments";

} // namespace

// Qt Test runs the private slots, initTestCase before the tests. A slot ending in _data supplies
// the rows for the slot of the same name, which then runs once for each row.
class TestPaths : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void resolve_data();
    void resolve();
    void exactNamePreferred_data();
    void exactNamePreferred();
    void createdFileFoundAfterMiss();
    void invalidateForgetsListings();
    void dotDotLeavesDirectory();
    void nothingOutsideIsListed();
    void isInside_data();
    void isInside();
    void joinPlain_data();
    void joinPlain();
    void concurrentResolution();
    void platformResolvesExistingPath();
    void executableFiles_data();
    void executableFiles();
    void simulatorPatterns();
    void xrandrModes_data();
    void xrandrModes();
    void sortDisplayModes();
    void startDetachedPassesArgumentsAndFolder();
    void startDetachedReportsMissingProgram();
    void systemFacts();

private:
    // Filled once in initTestCase and only read afterwards, so the order of the tests does not
    // matter. The folder is deleted together with this object.
    QTemporaryDir m_tree;
};

void TestPaths::initTestCase()
{
    QVERIFY(m_tree.isValid());
    // Names mix capitals and small letters so that a request in one case has something to be
    // corrected to. Two folders begin with "scenery" in different case, one of them with a blank,
    // which shows that whole names are matched.
    for (const char *file : {"Dynamic/PKP/EV07/Textures.txt", "Dynamic/PKP/EV07/ev07.mmd", "scenery/Test.scn",
                             "Scenery Extra/Linia 8.scn"})
        QVERIFY(touch(m_tree.filePath(QLatin1String(file))));
}

void TestPaths::resolve_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected"); // below the tree, forward slashes
    QTest::newRow("exact") << "Dynamic\\PKP\\EV07\\Textures.txt" << "Dynamic/PKP/EV07/Textures.txt";
    QTest::newRow("other letter case") << "dynamic\\pkp\\ev07\\TEXTURES.TXT" << "Dynamic/PKP/EV07/Textures.txt";
    QTest::newRow("forward slashes") << "dynamic/pkp/ev07/textures.txt" << "Dynamic/PKP/EV07/Textures.txt";
    QTest::newRow("mixed separators") << "dynamic/PKP\\ev07/EV07.MMD" << "Dynamic/PKP/EV07/ev07.mmd";
    // Matching goes on as long as folders exist: "dynamic" and "pkp" take the spelling on disk,
    // then NewDir is not found and the rest stays as requested. This is the path a new file would
    // be created under.
    QTest::newRow("missing tail kept as written") << "dynamic\\pkp\\NewDir\\File.txt"
                                                  << "Dynamic/PKP/NewDir/File.txt";
    QTest::newRow("missing file in existing folder") << "SCENERY\\$Test.scn" << "scenery/$Test.scn";
    QTest::newRow("blanks in names") << "scenery extra\\LINIA 8.SCN" << "Scenery Extra/Linia 8.scn";
    // "." is skipped and "pkp\.." cancels out, so the lookup ends at Dynamic, PKP, EV07.
    QTest::newRow("dot components") << "dynamic\\.\\pkp\\..\\PKP\\ev07" << "Dynamic/PKP/EV07";
    // The step up cancels "nowhere" although no such folder exists, and matching by case still
    // works for what follows.
    QTest::newRow("up after a missing folder") << "nowhere\\..\\scenery\\test.scn" << "scenery/Test.scn";
    // A leading separator does not make the path absolute, and two in a row count as one.
    QTest::newRow("doubled and leading separators") << "\\dynamic\\\\pkp" << "Dynamic/PKP";
    QTest::newRow("trailing separator kept") << "scenery\\" << "scenery/";
    // An empty name stands for the directory itself, without a separator added at its end.
    QTest::newRow("empty") << "" << "";
}

void TestPaths::resolve()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    // A new resolver for each row, so no row can pass thanks to a listing read by an earlier one.
    TPathResolver resolver;
    QCOMPARE(resolver.resolve(m_tree.path(), relative), native(m_tree.path(), expected));
    // A trailing separator on the directory changes nothing.
    QCOMPARE(resolver.resolve(m_tree.path() + QLatin1Char('/'), relative), native(m_tree.path(), expected));
}

void TestPaths::exactNamePreferred_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    QTest::newRow("capitalised as written") << "Data\\x.txt" << "Data/x.txt";
    QTest::newRow("small as written") << "data\\X.TXT" << "data/X.TXT";
    // Without an exact match the choice must not depend on the order in which the disk lists
    // names. "Data" sorts before "data" because capital letters have the lower character codes.
    QTest::newRow("neither as written: the smallest name") << "DATA\\x.txt" << "Data/x.txt";
}

void TestPaths::exactNamePreferred()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Where case is ignored, "Data" and "data" would be one folder and there would be nothing to
    // choose between.
    if (!caseSensitiveAt(dir.path()))
        QSKIP("the file system here ignores letter case");
    // The two folders hold the same file name in opposite case, so the result shows both which
    // folder was taken and which file in it.
    QVERIFY(touch(dir.filePath(QStringLiteral("Data/x.txt"))));
    QVERIFY(touch(dir.filePath(QStringLiteral("data/X.TXT"))));
    TPathResolver resolver;
    QCOMPARE(resolver.resolve(dir.path(), relative), native(dir.path(), expected));
}

void TestPaths::createdFileFoundAfterMiss()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!caseSensitiveAt(dir.path()))
        QSKIP("the file system here ignores letter case");
    QVERIFY(touch(dir.filePath(QStringLiteral("scenery/a.scn"))));
    TPathResolver resolver;
    // The first lookup misses and returns the name as written. It also gives the resolver the
    // chance to remember a listing without the file, which the next steps must not be misled by.
    QCOMPARE(resolver.resolve(dir.path(), QStringLiteral("scenery\\new.scn")),
             native(dir.path(), QStringLiteral("scenery/new.scn")));
    QVERIFY(touch(dir.filePath(QStringLiteral("scenery/NEW.SCN"))));
    // No invalidate call comes before this: a file created after a miss has to be found by itself.
    QCOMPARE(resolver.resolve(dir.path(), QStringLiteral("scenery\\new.scn")),
             native(dir.path(), QStringLiteral("scenery/NEW.SCN")));
    // A listing taken long after the folder's last change is re-read because the change moves
    // the folder's time.
    const std::filesystem::path scenery = QDir(dir.filePath(QStringLiteral("scenery"))).filesystemAbsolutePath();
    // Sets the folder's time back an hour, so that the listing read next belongs to a folder that
    // seems unchanged for long. Creating Later.scn then moves the time to the present.
    std::filesystem::last_write_time(scenery, std::filesystem::last_write_time(scenery) - std::chrono::hours(1));
    // Makes the next lookup read the folder again with its old time, instead of using what was
    // remembered before the time was changed.
    resolver.invalidate();
    QCOMPARE(resolver.resolve(dir.path(), QStringLiteral("scenery\\later.scn")),
             native(dir.path(), QStringLiteral("scenery/later.scn")));
    QVERIFY(touch(dir.filePath(QStringLiteral("scenery/Later.scn"))));
    QCOMPARE(resolver.resolve(dir.path(), QStringLiteral("scenery\\later.scn")),
             native(dir.path(), QStringLiteral("scenery/Later.scn")));
    // A folder created later is found the same way.
    QVERIFY(touch(dir.filePath(QStringLiteral("Textures/Mini/x.bmp"))));
    // Neither Textures nor Mini existed during the earlier lookups in this directory, so both
    // levels have to be noticed.
    QCOMPARE(resolver.resolve(dir.path(), QStringLiteral("textures\\mini\\X.bmp")),
             native(dir.path(), QStringLiteral("Textures/Mini/x.bmp")));
}

void TestPaths::invalidateForgetsListings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!caseSensitiveAt(dir.path()))
        QSKIP("the file system here ignores letter case");
    QVERIFY(touch(dir.filePath(QStringLiteral("Old.txt"))));
    TPathResolver resolver;
    QCOMPARE(resolver.resolve(dir.path(), QStringLiteral("old.txt")), native(dir.path(), QStringLiteral("Old.txt")));
    // Only the letter case changes. "old.txt" matches both spellings when case is ignored, so an
    // outdated listing would show itself by returning "Old.txt".
    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("Old.txt")), dir.filePath(QStringLiteral("OLD.txt"))));
    resolver.invalidate();
    QCOMPARE(resolver.resolve(dir.path(), QStringLiteral("old.txt")), native(dir.path(), QStringLiteral("OLD.txt")));
}

void TestPaths::dotDotLeavesDirectory()
{
    TPathResolver resolver;
    const QString base = m_tree.filePath(QStringLiteral("scenery"));
    // Starting in the scenery folder, the first step up reaches the tree and the second its
    // parent, hence "../etc/passwd" seen from the tree. The resolver does not refuse such a path;
    // the caller has to ask isInside about the result.
    const QString escaped = resolver.resolve(base, QStringLiteral("..\\..\\etc\\passwd"));
    QCOMPARE(escaped, native(m_tree.path(), QStringLiteral("../etc/passwd")));
    QVERIFY(!Platform::isInside(base, escaped));
    // "sub" does not exist, but the step up cancels it and the path never leaves the folder. Dots
    // alone do not make a path count as outside.
    QVERIFY(Platform::isInside(base, resolver.resolve(base, QStringLiteral("sub\\..\\Test.scn"))));
}

void TestPaths::nothingOutsideIsListed()
{
    // Beside the installation a folder "Obok" with "Plik": names that climb out of the installation
    // are kept as written, as matching them would mean listing folders outside it.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("inst/Dynamic")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Obok")));
    // The capital letters matter: had the folder outside been listed, the result would read
    // "Obok/Plik" and not the requested "obok/plik".
    QFile file(dir.filePath(QStringLiteral("Obok/Plik")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString install = dir.filePath(QStringLiteral("inst"));
    TPathResolver resolver;
    QCOMPARE(resolver.resolve(install, QStringLiteral("..\\obok\\plik")), native(dir.path(), QStringLiteral("obok/plik")));
    // This name first enters the installation and then climbs out of it, so what counts is where
    // the path ends up and not how it begins.
    QCOMPARE(resolver.resolve(install, QStringLiteral("dynamic\\..\\..\\obok")), native(dir.path(), QStringLiteral("obok")));
    // Inside, case is still matched, also after a step back.
    QCOMPARE(resolver.resolve(install, QStringLiteral("x\\..\\dynamic")), native(install, QStringLiteral("Dynamic")));
}

void TestPaths::isInside_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    QTest::newRow("file below") << "/sim" << "/sim/scenery/a.scn" << true;
    QTest::newRow("the folder itself") << "/sim" << "/sim" << true;
    QTest::newRow("folder with trailing separator") << "/sim/" << "/sim/a" << true;
    QTest::newRow("up and back in") << "/sim" << "/sim/a/../b" << true;
    // Two steps up from /sim/a lead to the root, which makes the path /etc.
    QTest::newRow("up and out") << "/sim" << "/sim/a/../../etc" << false;
    // Comparing the beginning of the text is not enough: "/simulator" starts with "/sim", but the
    // next character is no separator.
    QTest::newRow("sibling sharing a prefix") << "/sim" << "/simulator/a" << false;
    QTest::newRow("parent") << "/sim/x" << "/sim" << false;
    // The root already ends in a separator, so adding another before comparing would look for "//"
    // and match nothing.
    QTest::newRow("root holds everything") << "/" << "/any/thing" << true;
}

void TestPaths::isInside()
{
    QFETCH(QString, dir);
    QFETCH(QString, path);
    QFETCH(bool, inside);
    // The case rule is passed in explicitly, which keeps the result the same on every system.
    QCOMPARE(TPathResolver::isInside(dir, path, Qt::CaseSensitive), inside);
}

void TestPaths::joinPlain_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    QTest::newRow("backslashes") << "dynamic\\pkp\\EV07" << "dynamic/pkp/EV07";
    // The tree does hold scenery/Test.scn, yet the requested spelling comes back: joinPlain does
    // not correct names from the disk.
    QTest::newRow("case untouched") << "SCENERY\\test.scn" << "SCENERY/test.scn";
    QTest::newRow("dots") << "a\\.\\b\\..\\c" << "a/c";
    QTest::newRow("trailing separator") << "textures\\mini\\" << "textures/mini/";
}

void TestPaths::joinPlain()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    QCOMPARE(TPathResolver::joinPlain(m_tree.path(), relative), native(m_tree.path(), expected));
}

// Four threads make 500 lookups each on one resolver while the first of them clears it ten times,
// at i = 0, 50 and so on up to 450. A lookup that meets a half-cleared state would give a wrong
// path.
void TestPaths::concurrentResolution()
{
    TPathResolver resolver;
    const QString expected = native(m_tree.path(), QStringLiteral("Dynamic/PKP/EV07/Textures.txt"));
    // Mistakes are counted and checked after the threads have ended, because a failing QCOMPARE
    // inside the lambda would only return from the lambda.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                if (t == 0 && i % 50 == 0)
                    resolver.invalidate();
                if (resolver.resolve(m_tree.path(), QStringLiteral("dynamic\\pkp\\ev07\\textures.txt")) != expected)
                    ++wrong;
            }
        });
    // The threads hold references to local variables of this function, so all must have ended
    // before it returns and before the count is read.
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(wrong.load(), 0);
}

void TestPaths::platformResolvesExistingPath()
{
    // Whatever the system, a path written in another letter case reaches the existing file.
    const QString path = Platform::resolvePath(m_tree.path(), QStringLiteral("DYNAMIC\\pkp\\Ev07\\textures.TXT"));
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    // The spelling of the result is not compared, only that the file is there and lies below the
    // tree.
    QVERIFY(Platform::isInside(m_tree.path(), path));
}

void TestPaths::executableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("execBit");
    QTest::addColumn<bool>("expected");
    // Has both the .exe ending and the permission, so it counts as executable whichever of the two
    // the system goes by. The text file in the next row has neither.
    QTest::newRow("simulator with exec bit") << "rx18.exe" << false << true << true;
    QTest::newRow("text file") << "notes.txt" << false << false << false;
    // On Unix the execute permission of a folder means that it may be entered, so neither the
    // permission nor the name is enough; it has to be a file.
    QTest::newRow("folder named like a program") << "rx18dir.exe" << true << true << false;
    QTest::newRow("missing") << "" << false << false << false;
}

void TestPaths::executableFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(bool, execBit);
    QFETCH(bool, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty name means that nothing is created, and the path then points to a file that is not
    // there.
    const QString path = dir.filePath(name.isEmpty() ? QStringLiteral("absent.exe") : name);
    if (!name.isEmpty()) {
        if (folder)
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(touch(path));
        // setPermissions replaces the whole set, so the execute bit is present only in the rows
        // that ask for it.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (execBit)
            permissions |= QFile::ExeOwner;
        QFile::setPermissions(path, permissions);
    }
    QCOMPARE(Platform::isExecutableFile(path), expected);
}

void TestPaths::simulatorPatterns()
{
    const QStringList patterns = Platform::simulatorExecutablePatterns();
    // This also rules out an empty list, for which the loop below would check nothing.
    QVERIFY(patterns.contains(QStringLiteral("rx18*.exe")));
    for (const QString &pattern : patterns)
        QVERIFY(pattern.startsWith(QLatin1String("rx18")));
}

void TestPaths::xrandrModes_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QList<QSize>>("expected");
    const QString header = QStringLiteral("Screen 0: minimum 320 x 200, current 1920 x 1080, maximum 16384 x 16384\n");
    QTest::newRow("primary output after another")
        << header + QStringLiteral("HDMI-1 connected 1280x1024+1920+0 (normal) 376mm x 301mm\n"
                                   "   1280x1024     60.02*+  75.02\n"
                                   "   1024x768      60.00\n"
                                   "eDP-1 connected primary 1920x1080+0+0 (normal left inverted) 344mm x 194mm\n"
                                   "   1920x1080     60.02*+  59.97\n"
                                   "   1680x1050     59.95\n"
                                   "   1920x1080i    60.00\n"
                                   "   1280x1024     60.00\n"
                                   "DP-1 disconnected (normal left inverted right x axis y axis)\n")
        << QList<QSize>{{1920, 1080}, {1680, 1050}, {1280, 1024}};
    // VGA-1 is passed over although "disconnected" contains the word "connected". Virtual-1 is
    // taken, and reading stops before the larger mode of Virtual-2.
    QTest::newRow("no primary: first connected output")
        << header + QStringLiteral("VGA-1 disconnected (normal)\n"
                                   "Virtual-1 connected 1024x768+0+0 (normal) 0mm x 0mm\n"
                                   "   1024x768      60.00*+\n"
                                   "   800x600       60.32    56.25\n"
                                   "Virtual-2 connected (normal)\n"
                                   "   2560x1440     60.00\n")
        << QList<QSize>{{1024, 768}, {800, 600}};
    QTest::newRow("nothing connected") << header + QStringLiteral("DP-1 disconnected (normal)\n")
                                       << QList<QSize>{};
    QTest::newRow("empty output") << QString() << QList<QSize>{};
}

void TestPaths::xrandrModes()
{
    QFETCH(QString, output);
    QFETCH(QList<QSize>, expected);
    QCOMPARE(Platform::parseXrandrModes(output), expected);
}

void TestPaths::sortDisplayModes()
{
    const QList<QSize> sorted =
        Platform::sortDisplayModes({{800, 600}, {1920, 1080}, {1920, 1200}, {800, 600}, {0, 0}, {1280, 720}});
    // Six sizes go in and four come out, as 0x0 and the repeated 800x600 are dropped. The widest
    // come first, and at equal width the taller one: 1920x1200 before 1920x1080.
    QCOMPARE(sorted, (QList<QSize>{{1920, 1200}, {1920, 1080}, {1280, 720}, {800, 600}}));
}

void TestPaths::startDetachedPassesArgumentsAndFolder()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString report = work.filePath(QStringLiteral("report.txt"));
    // The last three hold blanks, a dollar sign, quotes and a semicolon, which a shell or a
    // careless joining of the command line would split or change. Each must arrive as one argument
    // exactly as given.
    const QStringList arguments{QLatin1String(WriteArgumentsOption), report, QStringLiteral("-s $Linia 8.scn"),
                                QStringLiteral("a \"quoted\" word"), QStringLiteral("; echo x")};
    QString error;
    QVERIFY2(Platform::startDetached(QCoreApplication::applicationFilePath(), arguments, work.path(), &error),
             qPrintable(error));
    // The started copy writes its report and ends; wait for it rather than for a fixed time.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(report).size() > 0 && QFile::exists(report + QStringLiteral(".done")), 60000);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Both sides are canonical because the temporary folder may be reached through a symbolic
    // link, and the copy would then see another spelling of the same place.
    QCOMPARE(lines.value(0), QDir(work.path()).canonicalPath());
    // The option and the report path are left out, since the copy writes only the arguments after
    // them.
    QCOMPARE(lines.mid(1), arguments.mid(2));
}

void TestPaths::startDetachedReportsMissingProgram()
{
    QTemporaryDir work;
    QString error;
    // The folder exists and only the program is missing, so the failure can have no other cause.
    // The caller must get false and a text to show.
    QVERIFY(!Platform::startDetached(work.filePath(QStringLiteral("no-such-program")), {}, work.path(), &error));
    QVERIFY(!error.isEmpty());
}

void TestPaths::systemFacts()
{
    QVERIFY(Platform::logicalProcessors() >= 1);
    QVERIFY(!Platform::singleByteCodePage().isEmpty());
    // An empty list passes too, as a machine without a display may have no modes to offer.
    for (const QSize &mode : Platform::displayModes())
        QVERIFY(mode.width() > 0 && mode.height() > 0);
}

// Started by startDetachedPassesArgumentsAndFolder: report the working folder and the arguments.
static int writeArguments(int argc, char **argv)
{
    // main has checked that there are at least three entries: the program, the option and this
    // path.
    const QString report = QString::fromLocal8Bit(argv[2]);
    QStringList lines{QDir::current().canonicalPath()};
    for (int i = 3; i < argc; ++i)
        lines << QString::fromLocal8Bit(argv[i]);
    QFile file(report);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // One argument to a line, after the folder. The test splits at line breaks, so none of the
    // arguments it sends may contain one.
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.close();
    // Created only after the report is closed, so a reader that sees this file can rely on the
    // report being complete.
    QFile done(report + QStringLiteral(".done"));
    return done.open(QIODevice::WriteOnly) ? 0 : 1;
}

int main(int argc, char **argv)
{
    // Has to come before qExec, which would take the option for one of its own and reject it. The
    // count is tested first so that argv[1] and argv[2] exist.
    if (argc >= 3 && qstrcmp(argv[1], WriteArgumentsOption) == 0)
        return writeArguments(argc, argv);
    QCoreApplication app(argc, argv);
    TestPaths test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paths.moc"
