/*
 * Runs the start command on a temporary copy of an installation and checks what it prints, which
 * files it writes and how the simulator was launched. In place of the simulator stands a recorder
 * that adds a line to started.txt, which waitForRecord polls because the process runs detached. A
 * test calls install first, then run, and then compares the record, the generated
 * scenery/$demo.scn and the saved settings. The error table instead compares snapshots of the
 * whole tree, to show that a refused command changed nothing.
 */
#include "TCli.h"
#include "TestSupport.h"
#include "TUnreadableFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

void RegisterStartCommand(TCli &cli);

namespace {

// Every file below root with its bytes, for telling whether a command wrote anything.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    // QMap keeps its keys sorted, so two snapshots compare equal whatever order the directory was
    // walked in.
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(root).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "<dir>");
    }
    return files;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// peronik-cli start on a copy of a fixture installation whose simulator executables are a
// program that records how it was started (tests/support/recorder).
class TestStartCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void startsWithChoices();
    void startsWithoutTrainset();
    void drivesMultipleUnit();
    void savesSettingsUnlessAsked();
    void followsLauncherOptions();
    void errorsWriteNothing_data();
    void errorsWriteNothing();
    void settingsSaveFailureIsReported();

private:
    bool install(bool withExecutables = true);
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
    // The recorded runs, once the started process has written its line.
    QStringList waitForRecord(int lines);
    // A subfolder that does not exist until install copies something into it.
    QString root() const { return m_dir->filePath(QStringLiteral("velmora")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStartCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Reports failure by its return value, so that the caller's QVERIFY ends the test itself and not
// just this helper.
bool TestStartCli::install(bool withExecutables)
{
    const QString source = FixturePath(QStringLiteral("launch/installation_every_feature"));
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = QDir(root()).filePath(QDir(source).relativeFilePath(from));
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to))
            return false;
        // The copies may have inherited read-only permissions from the fixtures, and the tests
        // need to replace or remove some of them.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Without executables the copy is an installation with no simulator to choose, as one row of
    // the error table needs.
    if (!withExecutables)
        return true;
    // Both names are copies of the same recorder. It records the name it was started under, which
    // tells the tests which of the two was picked. The execute permission is what lets it start on
    // Unix.
    for (const QString &name : {QStringLiteral("rx18.exe"), QStringLiteral("rx18_beta.exe")}) {
        const QString to = QDir(root()).filePath(name);
        if (!QFile::copy(QStringLiteral(PERONIK_RECORDER), to)
            || !QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return true;
}

// The word "start" is added here, so args begins with the scenario name, or with an option where
// the name is left out on purpose. A null pointer drops that output.
int TestStartCli::run(const QStringList &args, QString *outText, QString *errText)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    TCli cli;
    RegisterStartCommand(cli);
    const int code = cli.Run(QStringList{QStringLiteral("--dir"), root(), QStringLiteral("start")} + args, root(),
                             out, err);
    if (outText)
        *outText = o;
    if (errText)
        *errText = e;
    return code;
}

// Counting newlines means that a line still being written does not count. After 60 seconds it only
// warns and returns what there is, so the caller's comparison is what fails. Skipping empty parts
// removes the piece behind the last newline, which makes the size of the result the number of
// runs.
QStringList TestStartCli::waitForRecord(int lines)
{
    const QString path = QDir(root()).filePath(QStringLiteral("started.txt"));
    // The simulator runs detached; its record appears when it has run.
    if (!QTest::qWaitFor([&] { return readFile(path).count('\n') >= lines; }, 60000))
        qWarning("the stand-in simulator has not recorded %d runs", lines);
    return QString::fromUtf8(readFile(path)).split(u'\n', Qt::SkipEmptyParts);
}

void TestStartCli::startsWithChoices()
{
    QVERIFY(install());
    QString out, err;
    // With --no-save the run leaves the settings alone; the choices go into the scenario copy
    // compared at the end.
    const int code = run({"demo", "--train", "0", "--time", "9:05", "--day", "200", "--temperature", "-3", "--fog",
                          "2000", "--overcast", "Intensywne", "--battery", "2", "--optional", "ruch.inc",
                          "--no-save"},
                         &out, &err);
    QVERIFY2(code == 0, qPrintable(err));
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QString exe = QDir(root()).filePath(QStringLiteral("rx18_beta.exe")); // "Autom.": sorts last
    QCOMPARE(out, QDir::toNativeSeparators(exe) + QStringLiteral(" -s $demo.scn -v ep09_001_1\n"));

    const QStringList record = waitForRecord(1);
    QCOMPARE(record.size(), 1);
    // A record holds tab-separated fields: the executable's name, its working directory, then one
    // field per argument in brackets.
    const QStringList fields = record[0].split(u'\t');
    QCOMPARE(fields.value(0), QStringLiteral("rx18_beta.exe"));
    // The temporary directory may be reached through a symbolic link, so both paths are resolved
    // before they are compared.
    QCOMPARE(QFileInfo(fields.value(1)).canonicalFilePath(), QFileInfo(root()).canonicalFilePath());
    QCOMPARE(fields.mid(2), (QStringList{"[-s]", "[$demo.scn]", "[-v]", "[ep09_001_1]"}));

    // The same choices as the golden locomotive start, so the same copy.
    QCOMPARE(readFile(QDir(root()).filePath(QStringLiteral("scenery/$demo.scn"))),
             readFile(FixturePath(QStringLiteral("launch/generated_driving_locomotive.scn"))));
}

void TestStartCli::startsWithoutTrainset()
{
    QVERIFY(install());
    QString out, err;
    QVERIFY2(run({"demo", "--exe", "RX18.EXE", "--no-save"}, &out, &err) == 0, qPrintable(err));
    QVERIFY2(out.endsWith(QStringLiteral("rx18.exe -s $demo.scn -v \"\"\n")), qPrintable(out));
    const QStringList fields = waitForRecord(1).value(0).split(u'\t');
    QCOMPARE(fields.value(0), QStringLiteral("rx18.exe"));
    QCOMPARE(fields.mid(2), (QStringList{"[-s]", "[$demo.scn]", "[-v]", "[]"}));
}

// Positions count from 0, so this picks the third vehicle of the second trainset. Its name goes to
// the simulator, and the copy must also hold the two other nodes checked below.
void TestStartCli::drivesMultipleUnit()
{
    QVERIFY(install());
    QString out, err;
    QVERIFY2(run({"demo", "--train", "1", "--vehicle", "2", "--no-save"}, &out, &err) == 0, qPrintable(err));
    QCOMPARE(waitForRecord(1).value(0).split(u'\t').mid(2),
             (QStringList{"[-s]", "[$demo.scn]", "[-v]", "[en57-1001ra]"}));
    const QByteArray copy = readFile(QDir(root()).filePath(QStringLiteral("scenery/$demo.scn")));
    QVERIFY(copy.contains("node -1 0 en57-1001rb dynamic"));
    QVERIFY(copy.contains("node -1 0 en57-1001s dynamic"));
}

// The run with --no-save comes first, because it is checked by the absence of a file that the
// second run creates.
void TestStartCli::savesSettingsUnlessAsked()
{
    QVERIFY(install());
    const QString own = QDir(root()).filePath(QStringLiteral("peronik/peronik.ini"));
    QString err;
    QVERIFY2(run({"demo", "--no-save"}, nullptr, &err) == 0, qPrintable(err));
    QVERIFY(!QFileInfo::exists(own));
    QVERIFY2(run({"demo"}, nullptr, &err) == 0, qPrintable(err));
    QVERIFY(QFileInfo::exists(own)); // every save of the simulator's settings writes the launcher's file first
    const QByteArray saved = readFile(own);
    QVERIFY(saved.contains("exe=Autom."));
    QVERIFY(saved.contains("InitSCN=demo"));
    QVERIFY(saved.contains("LastUpdate=0")); // no update check was made
    // Two records show that --no-save leaves out the saving only; the simulator was started both
    // times.
    QCOMPARE(waitForRecord(2).size(), 2);
}

void TestStartCli::followsLauncherOptions()
{
    QVERIFY(install());
    // QFile::open creates no folders, so this one is made first; mkpath also succeeds if it is
    // already there.
    QVERIFY(QDir().mkpath(QDir(root()).filePath(QStringLiteral("peronik"))));
    QFile own(QDir(root()).filePath(QStringLiteral("peronik/peronik.ini")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    // Each option changes something checked below. The exe entry replaces the automatic choice,
    // which would be rx18_beta.exe. Battery=2 ends the trainset line in 0.1, where 0 ends it in
    // plain 0. IgnoreIrrevelant drops the trainset named dekoracja from the copy.
    own.write("exe=rx18.exe\r\nBattery=2\r\nIgnoreIrrevelant=yes\r\n");
    // Closing flushes the text to disk before the command reads the file.
    own.close();
    QString err;
    QVERIFY2(run({"demo", "--train", "0", "--no-save"}, nullptr, &err) == 0, qPrintable(err));
    QCOMPARE(waitForRecord(1).value(0).section(u'\t', 0, 0), QStringLiteral("rx18.exe"));
    const QByteArray copy = readFile(QDir(root()).filePath(QStringLiteral("scenery/$demo.scn")));
    QVERIFY(copy.contains("trainset RJ1234 tor1 100 0.1\r\n"));
    QVERIFY(!copy.contains("trainset dekoracja"));
    // A choice on the command line wins over the saved option.
    QVERIFY2(run({"demo", "--train", "0", "--battery", "0", "--no-save"}, nullptr, &err) == 0, qPrintable(err));
    // The second run has replaced the same copy. No wait is needed, since the command writes this
    // file itself before it returns.
    QVERIFY(readFile(QDir(root()).filePath(QStringLiteral("scenery/$demo.scn")))
                .contains("trainset RJ1234 tor1 100 0\r\n"));
}

void TestStartCli::errorsWriteNothing_data()
{
    // Code 1 stands for requests that fail against this installation, such as an unknown scenario
    // or a trainset it lacks. Code 2 stands for arguments that are wrong by themselves, whatever
    // is installed. The message is searched for as a part of the error text.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("executables");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("settings"); // rx18.ini in place of the fixture's; "-" for none
    QTest::newRow("unknown scenario") << QStringList{"nieznana"} << true << 1 << "no scenario named nieznana"
                                      << QByteArray();
    QTest::newRow("trainset out of range")
        << QStringList{"demo", "--train", "3"} << true << 1 << "trainset 3 out of range" << QByteArray();
    QTest::newRow("vehicle out of range") << QStringList{"demo", "--train", "0", "--vehicle", "2"} << true << 1
                                          << "vehicle 2 out of range" << QByteArray();
    // Vehicle 1 exists in this trainset but has no crew, whereas vehicle 2 of the row above is
    // past its end; the two must give different messages.
    QTest::newRow("vehicle without crew")
        << QStringList{"demo", "--train", "0", "--vehicle", "1"} << true << 1 << "Brak obsady pojazdu" << QByteArray();
    QTest::newRow("unknown executable") << QStringList{"demo", "--exe", "rx19.exe"} << true << 1
                                        << "Nie znaleziono pliku wykonywalnego (rx19.exe) symulatora." << QByteArray();
    QTest::newRow("no executable installed")
        << QStringList{"demo"} << false << 1 << "Brak wybranego exe w ustawieniach" << QByteArray();
    QTest::newRow("terrain is no optional choice") << QStringList{"demo", "--optional", "teren_b.scm"} << true << 1
                                                   << "teren_b.scm is no optional element" << QByteArray();
    QTest::newRow("day out of range") << QStringList{"demo", "--day", "366"} << true << 2 << "--day needs"
                                      << QByteArray();
    // A value just past the range: 2 is accepted in startsWithChoices, so 3 is the first one
    // refused. In the same way 24:00 is one minute after the last time of a day.
    QTest::newRow("battery out of range")
        << QStringList{"demo", "--battery", "3"} << true << 2 << "--battery needs" << QByteArray();
    QTest::newRow("time out of range") << QStringList{"demo", "--time", "24:00"} << true << 2 << "--time needs"
                                       << QByteArray();
    QTest::newRow("unknown overcast") << QStringList{"demo", "--overcast", "Mgła"} << true << 2 << "--overcast needs"
                                      << QByteArray();
    QTest::newRow("vehicle without trainset")
        << QStringList{"demo", "--vehicle", "0"} << true << 2 << "--vehicle needs --train" << QByteArray();
    QTest::newRow("no scenario") << QStringList{"--train", "0"} << true << 2 << "start needs a scenario name"
                                 << QByteArray();
    QTest::newRow("unknown option") << QStringList{"demo", "--fast"} << true << 2 << "unknown option --fast"
                                    << QByteArray();
    // Repeats an earlier error with the settings file missing, to show that a refused start does
    // not create it either.
    QTest::newRow("out of range without rx18.ini")
        << QStringList{"demo", "--train", "3"} << true << 1 << "trainset 3 out of range" << QByteArray("-");
    // Saving after a failed read would replace the user's settings with others, so the command has
    // to stop before it writes.
    QTest::newRow("unreadable settings are not overwritten")
        << QStringList{"demo"} << true << 1 << "could not be read" << QByteArray("unreadable");
}

void TestStartCli::errorsWriteNothing()
{
    QFETCH(QStringList, args);
    QFETCH(bool, executables);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QByteArray, settings);
    QVERIFY(install(executables));
    const QString rx18 = QDir(root()).filePath(QStringLiteral("rx18.ini"));
    std::unique_ptr<TUnreadableFile> unreadable;
    if (settings == "-") {
        QVERIFY(QFile::remove(rx18));
    } else if (settings == "unreadable") {
        // Held by the outer pointer, so that it is still there for the ReplacedSince check at the
        // end.
        unreadable = std::make_unique<TUnreadableFile>(rx18);
        if (!unreadable->IsMade())
            QSKIP("no unreadable file on this system");
    } else if (!settings.isEmpty()) {
        QFile file(rx18);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
    }
    // Taken after the preparations above, so that a difference can only come from the command.
    const QMap<QString, QByteArray> before = snapshot(root());
    QString out, err;
    QCOMPARE(run(args, &out, &err), code);
    QVERIFY2(err.contains(message), qPrintable(err));
    // No command line is printed when nothing was started.
    QVERIFY(out.isEmpty());
    // Names are compared first, because QCOMPARE reports which path differs; the contents follow.
    QCOMPARE(snapshot(root()).keys(), before.keys());
    QVERIFY(snapshot(root()) == before);
    // An unreadable file has the same "<dir>" mark in both snapshots, so its replacement has to be
    // detected separately. The other rows have no such object and pass.
    QVERIFY(!unreadable || !unreadable->ReplacedSince());
}

void TestStartCli::settingsSaveFailureIsReported()
{
    // A folder where rx18.ini should be: the simulator is started, but the exit code says the
    // settings were not saved.
    QVERIFY(install());
    const QString rx18 = QDir(root()).filePath(QStringLiteral("rx18.ini"));
    // The file has to go first, since a folder cannot be created under a name in use. A folder in
    // that place blocks the write even for a user whom file permissions would not stop.
    QVERIFY(QFile::remove(rx18));
    QVERIFY(QDir().mkdir(rx18));
    QString out, err;
    QCOMPARE(run({"demo"}, &out, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("its settings could not be saved")), qPrintable(err));
    QVERIFY2(out.contains(QStringLiteral("-s $demo.scn")), qPrintable(out));
    QCOMPARE(waitForRecord(1).size(), 1);
}

QTEST_GUILESS_MAIN(TestStartCli)
#include "tst_start_cli.moc"
