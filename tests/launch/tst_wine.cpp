// A Windows simulator started on another system: through the Wine command of the launcher's
// settings, first with a stand-in Wine script that records how it was called, then (where Debian's
// wine and the cross-compiled Windows stand-in simulator are at hand) with the real thing.
#include "LaunchFixture.h"
#include "launch/TSimulatorLauncher.h"
#include "platform/Platform.h"
#include "settings/TSettings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFixture = QStringLiteral("installation_every_feature");

// A Windows executable as far as anyone looking at its first bytes can tell.
const QByteArray kWindowsExe = QByteArrayLiteral("MZ\x90\x00 stand-in, never run");

// A shell script standing in for Wine: records its working folder, arguments (one a line) and
// WINEPREFIX in record.txt beside itself.
bool writeFakeWine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The first redirection truncates the record and the later ones append, so it describes the
    // latest call only. Each argument is put in brackets, which keeps an empty one visible as []
    // and shows spaces at either end.
    const QByteArray script = "#!/bin/sh\n"
                              "record=\"$(dirname \"$0\")/record.txt\"\n"
                              "pwd > \"$record\"\n"
                              "echo \"WINEPREFIX=$WINEPREFIX\" >> \"$record\"\n"
                              "for a in \"$@\"; do echo \"[$a]\" >> \"$record\"; done\n";
    // A short write counts as failure. Without the execute permission the system would refuse to
    // run the script.
    return file.write(script) == script.size() && file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// Error is set when the scenario could not be had and the launcher was never reached; a failed
// launch is reported inside Result instead.
struct TWineRun
{
    TSimulatorLauncher::TResult Result;
    QString Error;
};

TWineRun startThrough(TLaunchFixture &f, const QString &wine, const QString &scenario = QStringLiteral("demo"))
{
    TWineRun run;
    TScenario *scn = f.Scenario(scenario);
    if (!scn) {
        run.Error = QStringLiteral("no scenario");
        return run;
    }
    TSimulatorLauncher launcher(TUtil::get(), {}, &RunAndWait);
    TLauncherOptions options;
    options.ExeItems = {QStringLiteral("Autom."), QStringLiteral("rx18.exe")};
    options.ExeIndex = 1;
    options.Wine = wine;
    TStartChoices choices = TStartChoices::FromScenario(*scn);
    choices.SelTrain = 0;
    choices.SelVehicle = 0;
    run.Result = launcher.Start(*scn, choices, options, false);
    return run;
}

QStringList simulatorArguments(const QString &scenario = QStringLiteral("demo"))
{
    return {QStringLiteral("-s"), u'$' + scenario + QStringLiteral(".scn"), QStringLiteral("-v"),
            QStringLiteral("ep09_001_1")};
}

// A scenario whose name has letters outside the Western code pages, and outside ASCII on every system.
const QString kPolishScenario = QStringLiteral("scenariusz_łódź");

// The fixture's demo scenario once more under the Polish name.
bool addPolishScenario(TLaunchFixture &f)
{
    return f.Write(QStringLiteral("scenery/") + kPolishScenario + QStringLiteral(".scn"),
                   f.Read(QStringLiteral("scenery/demo.scn")));
}

// A Windows path as Wine reports a Unix one ("Z:\tmp\x") back in Unix form.
QString fromWinePath(QString path)
{
    // The drive letter is dropped without being looked at, which is right for a drive that maps
    // the Unix root: "Z:\tmp\x" becomes "\tmp\x" and then "/tmp/x". A path without a drive only
    // gets its slashes turned.
    if (path.size() >= 2 && path[1] == u':')
        path.remove(0, 2);
    return path.replace(u'\\', u'/');
}

// Resolves symbolic links, so a temporary folder reached by two different names compares equal. A
// path that does not exist gives an empty string.
QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

} // namespace

class TestWine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowsExecutableRunsThroughWine_data();
    void windowsExecutableRunsThroughWine();
    void missingWineNamesTheSetting();
    void nativeExecutableStartsDirectly();
    void standInRecordsPolishArguments();
    void windowsExecutableIsListed();
    void wineSettingKept();
    void realWineRunsTheWindowsStandIn_data();
    void realWineRunsTheWindowsStandIn();

private:
    // Set once in initTestCase(), which Qt Test runs before the test functions; those that need
    // Wine skip themselves when it is true.
    bool m_nativeWindows = false;
};

// Asks for the command of a file with Windows first bytes while naming a Wine that does not exist.
// Nothing can be reported missing then only if no Wine is needed.
void TestWine::initTestCase()
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("x.exe"));
    QFile file(exe);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kWindowsExe) == kWindowsExe.size());
    // Closing flushes the bytes to disk before the file is examined below.
    file.close();
    // Where Windows executables run natively there is no Wine to go through.
    m_nativeWindows = Platform::programCommand(exe, {}, QStringLiteral("/no/such/wine")).Missing.isEmpty();
}

void TestWine::windowsExecutableRunsThroughWine_data()
{
    QTest::addColumn<QString>("setting"); // %1: the stand-in's folder
    QTest::addColumn<QStringList>("ownArguments");
    QTest::newRow("default: wine found on PATH") << QString() << QStringList();
    QTest::newRow("full path in the setting") << QStringLiteral("%1/wine") << QStringList();
    // The quotes keep the path one word even if the folder contains a space; what follows them is
    // Wine's own argument and is expected ahead of the executable.
    QTest::newRow("command with its own argument") << QStringLiteral("\"%1/wine\" --debug-msg")
                                                   << QStringList{QStringLiteral("--debug-msg")};
}

void TestWine::windowsExecutableRunsThroughWine()
{
    if (m_nativeWindows)
        QSKIP("Windows runs its own programs natively, so no Wine command is involved here.");
    QFETCH(QString, setting);
    QFETCH(QStringList, ownArguments);
    TLaunchFixture f(kFixture);
    QVERIFY(f.IsValid());
    QVERIFY(f.Write(QStringLiteral("rx18.exe"), kWindowsExe));
    QTemporaryDir wineDir;
    QVERIFY(writeFakeWine(wineDir.filePath(QStringLiteral("wine"))));

    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldPrefix = qgetenv("WINEPREFIX");
    qputenv("PATH", QFile::encodeName(wineDir.path()) + ':' + oldPath);
    qputenv("WINEPREFIX", "/home/gracz/.wine-velmora");
    const TWineRun run = startThrough(f, setting.contains(u'%') ? setting.arg(wineDir.path()) : setting);
    qputenv("PATH", oldPath);
    if (oldPrefix.isNull())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", oldPrefix);

    QVERIFY2(run.Error.isEmpty(), qPrintable(run.Error));
    QVERIFY2(run.Result.Started, qPrintable(run.Result.Error));
    QVERIFY(f.Desktop.Messages.isEmpty());
    QCOMPARE(canonical(run.Result.Program), canonical(wineDir.filePath(QStringLiteral("wine"))));

    QFile recordFile(wineDir.filePath(QStringLiteral("record.txt")));
    QVERIFY(recordFile.open(QIODevice::ReadOnly));
    const QString record = QString::fromUtf8(recordFile.readAll());
    QStringList lines = record.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 2, qPrintable(record));
    // Working folder: the executable's own; the environment passes through.
    QCOMPARE(canonical(lines.takeFirst()), canonical(f.Root()));
    QCOMPARE(lines.takeFirst(), QStringLiteral("WINEPREFIX=/home/gracz/.wine-velmora"));
    QStringList expected;
    for (const QString &a : ownArguments + QStringList{f.FilePath(QStringLiteral("rx18.exe"))} + simulatorArguments())
        expected << u'[' + a + u']';
    QCOMPARE(lines, expected);
    // What was started, as the command-line tool prints it.
    QCOMPARE(run.Result.Arguments, ownArguments + QStringList{f.FilePath(QStringLiteral("rx18.exe"))}
                                       + simulatorArguments());
}

void TestWine::missingWineNamesTheSetting()
{
    if (m_nativeWindows)
        QSKIP("Windows runs its own programs natively, so no Wine command is involved here.");
    TLaunchFixture f(kFixture);
    QVERIFY(f.IsValid());
    QVERIFY(f.Write(QStringLiteral("rx18.exe"), kWindowsExe));
    const TWineRun run = startThrough(f, QStringLiteral("/no/such/folder/wine"));
    QVERIFY(run.Error.isEmpty());
    QVERIFY(!run.Result.Started && run.Result.ExeFound);
    const QString message = TSimulatorLauncher::WineMissingText(QStringLiteral("/no/such/folder/wine"));
    QVERIFY(message.contains(QStringLiteral("/no/such/folder/wine")));
    QVERIFY(message.contains(QStringLiteral("Wine=")) && message.contains(QStringLiteral("peronik.ini")));
    QCOMPARE(f.Desktop.Messages, QStringList{message});
    QCOMPARE(f.Util().Log().last(), message);
    QCOMPARE(run.Result.Error, message);
}

void TestWine::nativeExecutableStartsDirectly()
{
    // A program of this system that writes a record as the stand-in simulator does: a shell script,
    // or where Windows programs run natively, the Windows stand-in itself.
    TLaunchFixture f(kFixture);
    QVERIFY(f.IsValid());
    const QString exe = f.FilePath(QStringLiteral("rx18.exe"));
    if (m_nativeWindows) {
        QVERIFY2(QFile::copy(QStringLiteral(PERONIK_STANDIN), exe), PERONIK_STANDIN);
    } else {
        QVERIFY(f.Write(QStringLiteral("rx18.exe"),
                        "#!/bin/sh\n"
                        "record=\"$(dirname \"$0\")/standin-record.txt\"\n"
                        "printf '%s' \"$(pwd)\" >> \"$record\"\n"
                        "for a in \"$@\"; do printf '\\t%s' \"$a\" >> \"$record\"; done\n"
                        "echo >> \"$record\"\n"));
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Platform::invalidatePathCache();
    const TWineRun run = startThrough(f, QStringLiteral("/no/such/folder/wine"));
    QVERIFY2(run.Result.Started, qPrintable(run.Result.Error));
    QCOMPARE(QDir::fromNativeSeparators(run.Result.Program), exe);
    QCOMPARE(run.Result.Arguments, simulatorArguments());

    // Started in its own folder with the arguments exactly as given.
    const QString record = QString::fromUtf8(f.Read(QStringLiteral("standin-record.txt")));
    QVERIFY2(record.endsWith(u'\n') && record.count(u'\n') == 1, qPrintable(record));
    QStringList fields = record.chopped(1).split(u'\t');
    QCOMPARE_PATH(canonical(fields.takeFirst()), canonical(f.Root()));
    QCOMPARE(fields, simulatorArguments());
}

void TestWine::standInRecordsPolishArguments()
{
    // The stand-in simulator of this system, started as the simulator is: a scenario name with Polish
    // letters reaches it whole, whatever the system's code page, and is recorded in UTF-8.
    TLaunchFixture f(kFixture);
    QVERIFY(f.IsValid());
    QVERIFY(addPolishScenario(f));
    const QString exe = f.FilePath(QStringLiteral("rx18.exe"));
    QVERIFY2(QFile::copy(QStringLiteral(PERONIK_STANDIN), exe), PERONIK_STANDIN);
    QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Platform::invalidatePathCache();

    const TWineRun run = startThrough(f, QStringLiteral("/no/such/folder/wine"), kPolishScenario);
    QVERIFY2(run.Error.isEmpty(), qPrintable(run.Error));
    QVERIFY2(run.Result.Started, qPrintable(run.Result.Error));
    QCOMPARE(QDir::fromNativeSeparators(run.Result.Program), exe);
    QCOMPARE(run.Result.Arguments, simulatorArguments(kPolishScenario));
    QVERIFY(f.Exists(QStringLiteral("scenery/$") + kPolishScenario + QStringLiteral(".scn")));

    const QByteArray record = f.Read(QStringLiteral("standin-record.txt"));
    QVERIFY2(record.endsWith('\n') && record.count('\n') == 1, record.constData());
    QList<QByteArray> fields = record.chopped(1).split('\t');
    QCOMPARE_PATH(canonical(QString::fromUtf8(fields.takeFirst())), canonical(f.Root()));
    QList<QByteArray> expected;
    for (const QString &argument : simulatorArguments(kPolishScenario))
        expected << argument.toUtf8();
    QCOMPARE(fields, expected);
    QCOMPARE(fields.value(1), QByteArray("$scenariusz_\xC5\x82\xC3\xB3" "d\xC5\xBA.scn"));
}

void TestWine::windowsExecutableIsListed()
{
    // Copied from a Windows disk, without any executable permission: still offered, to run through Wine.
    TLaunchFixture f(kFixture);
    QVERIFY(f.IsValid());
    QVERIFY(f.Write(QStringLiteral("rx18.exe"), kWindowsExe));
    QVERIFY(f.Write(QStringLiteral("rx18_notes.exe"), "plain text, no program"));
    TSettings settings(f.Util());
    settings.FillExeList();
    QStringList expected{QStringLiteral("Autom."), QStringLiteral("rx18.exe")};
    // Where the name alone makes a program (Windows), the text file named .exe is offered as well.
    if (Platform::isExecutableFile(f.FilePath(QStringLiteral("rx18_notes.exe"))))
        expected << QStringLiteral("rx18_notes.exe");
    QCOMPARE(settings.State().items(TCtl::cbEXE), expected);
}

void TestWine::wineSettingKept()
{
    TLaunchFixture f(kFixture);
    QVERIFY(f.IsValid());
    // The spaces around the value must be gone after reading, and saving must write the trimmed
    // form with its CRLF line end.
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), "Wine=  /opt/wine-staging/bin/wine  \r\n"));
    TSettings settings(f.Util());
    QVERIFY(settings.ReadOwnSettings(false));
    QCOMPARE(settings.LauncherOptions().Wine, QStringLiteral("/opt/wine-staging/bin/wine"));
    QVERIFY(settings.SaveOwnSettings());
    QVERIFY(f.Read(QStringLiteral("peronik/peronik.ini")).contains("Wine=/opt/wine-staging/bin/wine\r\n"));

    settings.Wine.clear(); // the default is not written out
    QVERIFY(settings.SaveOwnSettings());
    QVERIFY(!f.Read(QStringLiteral("peronik/peronik.ini")).contains("Wine="));
}

void TestWine::realWineRunsTheWindowsStandIn_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("plain name") << QStringLiteral("demo");
    QTest::newRow("Polish name") << kPolishScenario;
}

void TestWine::realWineRunsTheWindowsStandIn()
{
    QFETCH(QString, scenario);
    if (m_nativeWindows)
        QSKIP("Windows runs its own programs natively, so no Wine command is involved here.");
    const QString standIn = QStringLiteral(PERONIK_WINDOWS_STANDIN);
    if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty() || !QFileInfo(standIn).isFile())
        QSKIP("needs Debian's wine and the Windows stand-in built with MinGW-w64: scripts/setup.sh --with-wine, "
              "then build again");
    TLaunchFixture f(kFixture);
    QVERIFY(f.IsValid());
    QVERIFY(QFile::copy(standIn, f.FilePath(QStringLiteral("rx18.exe"))));
    QVERIFY(addPolishScenario(f));
    Platform::invalidatePathCache();

    const TWineRun run = startThrough(f, QString(), scenario);
    QVERIFY2(run.Result.Started, qPrintable(run.Result.Error));
    const QString record = QString::fromUtf8(f.Read(QStringLiteral("standin-record.txt")));
    QVERIFY2(record.endsWith(u'\n') && record.count(u'\n') == 1, qPrintable(record));
    QStringList fields = record.chopped(1).split(u'\t');
    QCOMPARE(canonical(fromWinePath(fields.takeFirst())), canonical(f.Root()));
    QCOMPARE(fields, simulatorArguments(scenario));
}

QTEST_GUILESS_MAIN(TestWine)
#include "tst_wine.moc"
