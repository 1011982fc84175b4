/*
 * Runs the update command against a test server and checks the messages, the exit codes, the files
 * installed and the paths requested. init() creates the directory and the server and writes a
 * peronik.ini holding the server's settings. A test then publishes a version list, with line()
 * building its entries and offering their files, and calls run(). As the server lives in m_server,
 * its request log can be checked after the command has returned.
 */
#include "TCli.h"
#include "TestSupport.h"
#include "TestUpdateServer.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// peronik-cli update: the check of "Aktualizuj peronik" with the question answered by --yes, the
// messages printed, and the exit code telling whether the program is up to date or was updated.
class TestUpdateCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void upToDate();
    void newerReportedWithoutYes();
    void newerInstalledWithYes();
    void betaChannel_data();
    void betaChannel();
    void failureExitsOne();
    void listWithoutBuildNumber();
    void badArguments();

private:
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    QByteArray line(int build, const QString &source, const QString &destination, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TTestUpdateServer> m_server;
};

void TestUpdateCli::init()
{
    // Both objects are replaced for each test, so files, published lists and recorded requests
    // start out empty.
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<TTestUpdateServer>();
    QVERIFY2(m_server->Valid(), qPrintable(m_server->Error()));
    // Must follow the creation of the server, which supplies part of the text. The LastUpdate line
    // gives upToDate() a date that a check could wrongly move.
    write(QStringLiteral("peronik/peronik.ini"), "LastUpdate=45000\r\n" + m_server->LauncherSettings());
    write(QStringLiteral("peronik.exe"), "build 125");
}

// Adds --dir and the command's name, so the tests pass only the options of update.
int TestUpdateCli::run(const QStringList &args, QString *outText, QString *errText)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    TCli cli;
    RegisterCommands(cli);
    const int code = cli.Run(QStringList{QStringLiteral("--dir"), m_dir->path(), QStringLiteral("update")} + args,
                             QString(), out, err);
    if (outText)
        *outText = o;
    if (errText)
        *errText = e;
    return code;
}

// A failing QVERIFY returns from this helper only; the test is marked as failed, but its caller
// goes on.
void TestUpdateCli::write(const QString &relative, const QByteArray &bytes) const
{
    QVERIFY(WriteBytes(QDir(m_dir->path()).filePath(relative), bytes));
}

QByteArray TestUpdateCli::read(const QString &relative) const { return ReadFile(QDir(m_dir->path()).filePath(relative)); }

// Does two things: it offers the bytes on the server under the source name and returns the
// matching list entry, made of build, source, destination and SHA-256 sum, separated by spaces.
// The sum belongs to the bytes passed here, so replacing the file later breaks the match.
QByteArray TestUpdateCli::line(int build, const QString &source, const QString &destination, const QByteArray &bytes)
{
    m_server->File(source, bytes);
    return QByteArray::number(build) + ' ' + source.toUtf8() + ' ' + destination.toUtf8() + ' '
        + TTestUpdateServer::Sha256(bytes) + "\r\n";
}

void TestUpdateCli::upToDate()
{
    // The list holds just a build number. 125 counts as up to date and 126 in the next test as
    // newer, so the build compared against is 125.
    m_server->List(QStringLiteral("version.txt"), "125\r\n");
    const QByteArray settings = read(QStringLiteral("peronik/peronik.ini"));
    QString out, err;
    QCOMPARE(run({}, &out, &err), 0);
    QCOMPARE(out, QStringLiteral("Posiadasz najnowszą wersję.\n"));
    QCOMPARE(err, QString());
    QCOMPARE(read(QStringLiteral("peronik/peronik.ini")), settings); // a check on demand moves no date
}

void TestUpdateCli::newerReportedWithoutYes()
{
    m_server->List(QStringLiteral("version.txt"), "126\r\n" + line(126, "p.exe", "peronik.exe", "build 126"));
    const auto before = TreeSnapshot(m_dir->path());
    QString out, err;
    // A newer version that is declined is no failure: the code is 0 as in upToDate(), and only the
    // message differs.
    QCOMPARE(run({}, &out, &err), 0);
    QCOMPARE(out, QStringLiteral("Dostępna jest nowsza wersja. Zaktualizować program? Nie\n"));
    QCOMPARE(err, QString());
    QCOMPARE(TreeSnapshot(m_dir->path()), before);
    // The list and its signature make two requests. A third would mean that p.exe was fetched
    // although the answer was no.
    QCOMPARE(m_server->Requests.size(), 2);
}

void TestUpdateCli::newerInstalledWithYes()
{
    // The script really runs, by the system's shell, in the installation directory.
    const QString script = Platform::updateScriptName();
    // The two forms suit different shells and differ in their line ends, so the check of the
    // marker looks only at how its text begins.
    const QByteArray body = Platform::caseInsensitiveFileSystem() ? "echo done> marker.txt\r\n" : "echo done > marker.txt\n";
    // Build 126 has two entries: one installs a program file, the other has the script's name as
    // its destination, which is what makes it run.
    m_server->List(QStringLiteral("version.txt"),
                   "126\r\n" + line(126, "p.exe", "PeronikNew.exe", "build 126") + line(126, "s", script, body));
    QString out, err;
    QCOMPARE(run({QStringLiteral("--yes")}, &out, &err), 0);
    QCOMPARE(out, QStringLiteral("Dostępna jest nowsza wersja. Zaktualizować program? Tak\n"));
    QCOMPARE(err, QString());
    QCOMPARE(read(QStringLiteral("PeronikNew.exe")), QByteArray("build 126"));
    // The script may still be running when run() returns, so the marker is polled for up to ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(read(QStringLiteral("marker.txt")).startsWith("done"), 10000);

    // Without a script the window's closing message.
    init();
    // The explicit init() has replaced directory and server, so the PeronikNew.exe of the first
    // half is gone and the list has to be published anew.
    m_server->List(QStringLiteral("version.txt"), "127\r\n" + line(127, "p.exe", "PeronikNew.exe", "build 127"));
    QCOMPARE(run({QStringLiteral("--yes")}, &out, &err), 0);
    QCOMPARE(out, QStringLiteral("Dostępna jest nowsza wersja. Zaktualizować program? Tak\n"
                                 "Program został zaktualizowany.\n"));
    QCOMPARE(read(QStringLiteral("PeronikNew.exe")), QByteArray("build 127"));
}

void TestUpdateCli::betaChannel_data()
{
    QTest::addColumn<QByteArray>("interval");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("list");
    QTest::newRow("regular") << QByteArray("10") << QStringList() << "version.txt";
    QTest::newRow("--beta") << QByteArray("10") << QStringList{"--beta"} << "version_beta.txt";
    // The sign of the interval alone selects the beta list here, without --beta.
    QTest::newRow("negative interval") << QByteArray("-7") << QStringList() << "version_beta.txt";
}

void TestUpdateCli::betaChannel()
{
    QFETCH(QByteArray, interval);
    QFETCH(QStringList, args);
    QFETCH(QString, list);
    // Replaces the file written by init(), so the server's settings have to be included again.
    write(QStringLiteral("peronik/peronik.ini"), "UpdateInterval=" + interval + "\r\n" + m_server->LauncherSettings());
    // Both lists are offered with the same content, so either choice succeeds and only the request
    // log tells which one was taken.
    m_server->List(QStringLiteral("version.txt"), "125\r\n");
    m_server->List(QStringLiteral("version_beta.txt"), "125\r\n");
    QCOMPARE(run(args), 0);
    QCOMPARE(m_server->Requests.first(), QStringLiteral("/velmora/") + list);
}

void TestUpdateCli::failureExitsOne()
{
    m_server->List(QStringLiteral("version.txt"), "126\r\n" + line(126, "p.exe", "peronik.exe", "build 126"));
    // Replaces what line() offered a moment ago, while the list keeps the sum of the old bytes.
    // The message names row 2 because the build number takes the first row.
    m_server->File(QStringLiteral("p.exe"), "build 126, but not the one signed");
    const auto before = TreeSnapshot(m_dir->path());
    QString out, err;
    QCOMPARE(run({QStringLiteral("--yes")}, &out, &err), 1);
    QCOMPARE(out, QString());
    // On failure the whole text goes to err, including the question and its answer, and out stays
    // empty.
    QCOMPARE(err, QStringLiteral("Dostępna jest nowsza wersja. Zaktualizować program? Tak\n"
                                 "Wystąpił błąd podczas aktualizacji programu.\n"
                                 "Szczegóły błędu: Plik p.exe różni się od opisanego w liście wersji (suma SHA-256, wiersz 2).\n"));
    QCOMPARE(TreeSnapshot(m_dir->path()), before);

    // Now the signature is spoiled and the list is unchanged. The check fails before the versions
    // are compared, so no question appears in the message.
    m_server->File(QStringLiteral("version.txt.sig"), "AAAA\r\n");
    QCOMPARE(run({}, &out, &err), 1);
    QCOMPARE(err, QStringLiteral("Wystąpił błąd podczas aktualizacji programu.\n"
                                 "Szczegóły błędu: Lista wersji version.txt nie ma ważnego podpisu.\n"));
    QCOMPARE(TreeSnapshot(m_dir->path()), before);
}

void TestUpdateCli::listWithoutBuildNumber()
{
    // A word where the build number belongs: the command must fail with its own message instead of
    // reporting the program as up to date.
    m_server->List(QStringLiteral("version.txt"), "nowa\r\n");
    QString out, err;
    QCOMPARE(run({}, &out, &err), 1);
    QCOMPARE(out, QString());
    QCOMPARE(err, QStringLiteral("peronik-cli: the version list does not begin with a build number\n"));
}

void TestUpdateCli::badArguments()
{
    QString err;
    QCOMPARE(run({QStringLiteral("--now")}, nullptr, &err), 2);
    QVERIFY(err.contains(QLatin1String("--now")));
    // The unknown option is rejected before anything is asked of the server.
    QVERIFY(m_server->Requests.isEmpty());
}

QTEST_GUILESS_MAIN(TestUpdateCli)
#include "tst_update_cli.moc"
