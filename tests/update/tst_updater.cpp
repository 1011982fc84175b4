/*
 * Takes TUpdater through whole update checks, each in a fresh TUpdateTestEnv. A test publishes a
 * list and files on the env's server, prepares the desktop's answers, calls CheckUpdate and
 * compares the result with the requests, messages, view steps, log and installation tree recorded
 * by the env. Order matters in the setup: List publishes a list together with its signature, so a
 * test that needs a broken answer replaces it afterwards, and the snapshot is taken once the
 * installation is arranged. Build 125 counts as the installed one, so 126 is the lowest number
 * that leads to a question.
 */
#include "UpdateTestEnv.h"

#include "platform/Platform.h"
#include "update/Ed25519.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using TResult = TUpdater::TResult;
Q_DECLARE_METATYPE(TUpdater::TResult)

namespace {

// These three texts are compared whole, so a change of wording in the updater has to be made here
// as well.
const QString kCurrent = QStringLiteral("Posiadasz najnowszą wersję.");
const QString kAsk = QStringLiteral("Dostępna jest nowsza wersja. Zaktualizować program?");
const QString kUpdated = QStringLiteral("Program został zaktualizowany.");

} // namespace

// The update check and the installation of a newer build against an HTTPS server on the loopback
// interface: what is asked, shown, logged and written, and that nothing of the installation changes
// when anything about the list, a file or the connection is wrong.
class TestUpdater : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds the rows of a test by its name with _data added, so the two slots of a pair
    // must be renamed together.
    void upToDate_data();
    void upToDate();
    void newerDeclined();
    void updateWithProgress();
    void progressWithoutAnnouncedSize();
    void olderLinesSkipped();
    void betaList();
    void firstLineNotANumberIgnored();
    void failuresLeaveInstallationUnchanged_data();
    void failuresLeaveInstallationUnchanged();
    void unsafePaths_data();
    void unsafePaths();
    void connectTimeout();
    void fullDiskLeavesInstallationUnchanged();
    void redirectToHttpsFollowed();
    void scriptRunOnlyWhenItArrived();
    void scriptThatCannotStart();
    void settingsOfTheSource_data();
    void settingsOfTheSource();
    void relativeAuthorityFile();
    void removeOldVersion();
    void updateScriptRunsInInstallation();
};

void TestUpdater::upToDate_data()
{
    QTest::addColumn<QByteArray>("announced");
    QTest::addColumn<bool>("returnInfo");
    QTest::newRow("125 on demand: told") << QByteArray("125") << true;
    QTest::newRow("125 automatically: silent") << QByteArray("125") << false;
    // Both lower than 125 and padded with spaces: the number has to be read despite the blanks,
    // and an older build on the server must not be offered.
    QTest::newRow("older on demand") << QByteArray(" 90 ") << true;
}

void TestUpdater::upToDate()
{
    QFETCH(QByteArray, announced);
    QFETCH(bool, returnInfo);
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    // The list also describes a file, for build 124. Only the list and its signature may be
    // requested, which the comparison of the requests below shows.
    env.Server.List(QStringLiteral("version.txt"), announced + "\r\n" + env.Line(124, "old.exe", "old.exe", "x"));
    const auto before = env.Snapshot();
    QCOMPARE(env.Updater->CheckUpdate(false, returnInfo), TResult::UpToDate);
    // returnInfo decides only whether the user is told; the result is UpToDate either way.
    QCOMPARE(env.Desktop.Messages, returnInfo ? QStringList{kCurrent} : QStringList());
    QVERIFY(env.Desktop.Questions.isEmpty());
    // The signature is fetched even though the list announces nothing newer, so an unsigned list
    // cannot pass for "up to date" either.
    QCOMPARE(env.Server.Requests, (QStringList{"/velmora/version.txt", "/velmora/version.txt.sig"}));
    for (const auto &head : env.Server.Heads) {
        QCOMPARE(head.value("accept"), QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        QCOMPARE(head.value("user-agent"), QByteArray("Mozilla/5.0"));
        // The requests must carry nothing that identifies the user or ties one check to the next.
        QVERIFY(!head.contains("authorization"));
        QVERIFY(!head.contains("cookie"));
    }
    QCOMPARE(env.View.Steps, (QStringList{"show", "hide"}));
    QCOMPARE(env.Snapshot(), before);
}

void TestUpdater::newerDeclined()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    env.Server.List(QStringLiteral("version.txt"), "126\r\n" + env.Line(126, "peronik.exe", "peronik.exe", "new"));
    const auto before = env.Snapshot();
    env.Desktop.Answers = {false};
    // With returnInfo false a newer build still leads to the question; only the message that there
    // is nothing new is held back in an automatic check.
    QCOMPARE(env.Updater->CheckUpdate(false, false), TResult::Declined);
    QCOMPARE(env.Desktop.Questions, QStringList{kAsk});
    QCOMPARE(env.Desktop.AskCaptions.first(), qMakePair(QStringLiteral("Tak"), QStringLiteral("Nie")));
    QVERIFY(env.Desktop.Messages.isEmpty());
    QCOMPARE(env.Server.Requests.size(), 2); // the list and its signature, no file
    QCOMPARE(env.View.Steps, (QStringList{"show", "hide", "hide"})); // hidden for the question
    QCOMPARE(env.Snapshot(), before);
}

void TestUpdater::updateWithProgress()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    QByteArray big(40000, 'p');
    // The letter depends on the position, so lost bytes or pieces put together in the wrong order
    // change the content, which a run of one letter would hide.
    for (int i = 0; i < big.size(); ++i)
        big[i] = char('a' + i % 26);
    env.Server.File(QStringLiteral("bin/peronik 126.exe"), big, 8, 20);
    // The executable's line has 126 although the list announces 127: each line is judged by its
    // own number, and both are above 125. The quotes keep the name with a space in one word, the
    // words after the hash are ignored, and the first destination uses a backslash yet ends up in
    // the peronik folder.
    const QByteArray list = "127\r\n" + env.Line(127, "lang-en.txt", "peronik\\lang-en.txt", "new translation")
        + "126 \"bin/peronik 126.exe\" PeronikNew.exe " + TTestUpdateServer::Sha256(big) + " ignored words\r\n"
        + env.Line(127, "docs/readme.html", "Docs/New Folder/readme.html", "<p>new</p>");
    env.Server.List(QStringLiteral("version.txt"), list);
    env.Desktop.Answers = {true};
    const TResult result = env.Updater->CheckUpdate(false, false);
    QVERIFY2(result == TResult::Updated, qPrintable(env.Desktop.Messages.join(u'|')));
    QCOMPARE(env.Desktop.Messages, QStringList{kUpdated});
    QCOMPARE(env.Read(QStringLiteral("peronik/lang-en.txt")), QByteArray("new translation"));
    QCOMPARE(env.Read(QStringLiteral("PeronikNew.exe")), big);
    QCOMPARE(env.Read(QStringLiteral("Docs/New Folder/readme.html")), QByteArray("<p>new</p>"));
    // The new build arrives under another name, so the running executable is untouched. Without a
    // script in the list nothing is started to swap the two.
    QCOMPARE(env.Read(QStringLiteral("peronik.exe")), QByteArray("the running launcher, build 125"));
    QVERIFY(env.Started.isEmpty());
    // The first two requests are the list and its signature; after them the files come in the
    // order of their lines, not sorted by build number.
    QCOMPARE(env.Server.Requests.mid(2), (QStringList{"/velmora/lang-en.txt", "/velmora/bin/peronik 126.exe",
                                                      "/velmora/docs/readme.html"}));
    // No temporary or old copies stay behind.
    QStringList leftovers;
    for (const QString &name : env.Snapshot().keys())
        if (name.contains(QLatin1String(".part")) || name.contains(QLatin1String("peronik-old")))
            leftovers << name;
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u' ')));

    // The first show and hide belong to the check and come before the question. The rest is the
    // download, where the bar and the busy state are switched off again before the window is
    // hidden.
    QCOMPARE(env.View.Steps, (QStringList{"show", "hide", "bar:on", "show", "label:Aktualizuję...", "busy:on",
                                          "bar:off", "busy:off", "hide"}));
    // The eight pieces of the large file move the bar step by step; each file ends at 100.
    const QList<int> &p = env.View.Progress;
    QVERIFY2(p.size() >= 8, qPrintable(QDebug::toString(p)));
    // The bar falls back to 0 between files, so only the large file's stretch has to rise. In
    // values such as 100, 0, 12, 25 ... 87, 100, 0, 100 the search for 0 from index 1 finds its
    // start, and the next 100 after that is its end.
    QVERIFY(std::is_sorted(p.begin() + p.indexOf(0, 1), p.begin() + p.indexOf(100, p.indexOf(0, 1))));
    QCOMPARE(p.count(100), 3);
    // Eight equal pieces give up to seven values between 0 and 100, one after each piece but the
    // last. Asking for six leaves room for two pieces that arrive together.
    QVERIFY(std::count_if(p.begin(), p.end(), [](int v) { return v > 0 && v < 100; }) >= 6);
    // The count of bytes still to come has to be back at zero once the files are in, or it would
    // distort the percentages of a later download.
    QCOMPARE(env.Updater->Downloader().BytesToTransfer, 0);
}

void TestUpdater::progressWithoutAnnouncedSize()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    TTestUpdateServer::TAnswer answer;
    answer.Body = QByteArray(3000, 'u');
    // Without a length there is no total to divide by, so a percentage cannot be worked out while
    // the three pieces arrive.
    answer.AnnounceLength = false;
    answer.Pieces = 3;
    answer.PieceDelay = 10;
    env.Server.Answer(QStringLiteral("u.bin"), answer);
    // The line is written by hand because env.Line would publish u.bin itself and replace the
    // answer prepared above with an ordinary one.
    env.Server.List(QStringLiteral("version.txt"),
                    "130\r\n130 u.bin u.bin " + TTestUpdateServer::Sha256(answer.Body) + "\r\n");
    env.Desktop.Answers = {true};
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Updated);
    QCOMPARE(env.View.Progress, QList<int>{100}); // 0 throughout, then 100
    QCOMPARE(env.Read(QStringLiteral("u.bin")), answer.Body);
}

void TestUpdater::olderLinesSkipped()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    // Older lines are neither fetched nor checked: no hash, odd paths, too few words.
    const QByteArray list = "126\r\n125 old.txt ..\\outside.txt\r\n"
                            "100 a\r\nnot-a-number whatever\r\n"
        + env.Line(126, "new.txt", "new.txt", "new");
    // The number is read before the rest of a line is looked at. The same faults under 126, a
    // missing hash, a path out of the installation or too few words, make the whole update fail in
    // the tests further down; under 125 or 100, or without a number, the line is passed over.
    env.Server.List(QStringLiteral("version.txt"), list);
    env.Desktop.Answers = {true};
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Updated);
    QCOMPARE(env.Server.Requests.mid(2), QStringList{"/velmora/new.txt"});
    QCOMPARE(env.Read(QStringLiteral("new.txt")), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(env.Path(QStringLiteral("../outside.txt"))));
}

void TestUpdater::betaList()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    // The regular list has nothing newer, so the update below can only come from the beta list.
    env.Server.List(QStringLiteral("version.txt"), "125\r\n");
    env.Server.List(QStringLiteral("version_beta.txt"), "126\r\n" + env.Line(126, "beta.txt", "beta.txt", "beta"));
    env.Desktop.Answers = {true};
    QCOMPARE(env.Updater->CheckUpdate(true, true), TResult::Updated);
    QCOMPARE(env.Server.Requests,
             (QStringList{"/velmora/version_beta.txt", "/velmora/version_beta.txt.sig", "/velmora/beta.txt"}));
    QCOMPARE(env.Read(QStringLiteral("beta.txt")), QByteArray("beta"));

    // The regular list's signature does not stand for the beta list.
    env.Server.File(QStringLiteral("version_beta.txt.sig"), Ed25519::Sign("125\r\n", env.Server.PrivatePem()).toBase64());
    env.Desktop.Answers = {true};
    QCOMPARE(env.Updater->CheckUpdate(true, true), TResult::Failed);
    QCOMPARE(env.Updater->LastError(), QStringLiteral("Lista wersji version_beta.txt nie ma ważnego podpisu."));
}

void TestUpdater::firstLineNotANumberIgnored()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    // The list is properly signed and its second line looks like an update, but without a number
    // in the first line there is nothing to compare. The result is Ignored, with no message and no
    // log entry even in a check on demand, whereas an empty list counts as a failure.
    env.Server.List(QStringLiteral("version.txt"), "wersja 126\r\n126 a a\r\n");
    const int logged = env.Util->LogCount();
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Ignored);
    QVERIFY(env.Desktop.Messages.isEmpty());
    QVERIFY(env.Desktop.Questions.isEmpty());
    QCOMPARE(env.Util->LogCount(), logged);
}

void TestUpdater::failuresLeaveInstallationUnchanged_data()
{
    QTest::addColumn<QString>("setup");
    // False where the list itself cannot be fetched or verified, so the question is not reached;
    // true where the list passes and one of its lines or files fails after the user has agreed.
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("detail"); // the start of the reason shown
    QTest::newRow("no signature") << "nosig" << false << "Brak podpisu listy wersji version.txt.";
    // The installed build is announced here, so nothing would be installed, yet the missing
    // signature still counts as a failure and not as "up to date".
    QTest::newRow("no signature, no newer build") << "nosig-current" << false << "Brak podpisu listy wersji";
    QTest::newRow("signature of another key") << "otherkey" << false << "Lista wersji version.txt nie ma ważnego podpisu.";
    QTest::newRow("signature of other bytes") << "tamperedlist" << false << "Lista wersji version.txt nie ma ważnego podpisu.";
    QTest::newRow("signature of other bytes, no newer build") << "tamperedlist-current" << false
                                                              << "Lista wersji version.txt nie ma ważnego podpisu.";
    QTest::newRow("signature not base64") << "garbledsig" << false << "Lista wersji version.txt nie ma ważnego podpisu.";
    QTest::newRow("tampered file") << "tamperedfile" << true << "Plik b.txt różni się od opisanego w liście wersji";
    QTest::newRow("missing hash") << "nohash" << true << "Wiersz 3 listy wersji nie podaje sumy SHA-256 pliku.";
    QTest::newRow("hash not hex") << "badhash" << true << "Wiersz 3 listy wersji nie podaje sumy SHA-256 pliku.";
    QTest::newRow("empty line") << "emptyline" << true << "Wiersz 3 listy wersji jest pusty.";
    QTest::newRow("two words") << "twowords" << true << "Wiersz 3 listy wersji ma mniej niż trzy słowa.";
    QTest::newRow("file missing on the server") << "missingfile" << true << "Nie udało się pobrać";
    QTest::newRow("certificate not trusted") << "untrusted" << false << "Nie udało się pobrać";
    QTest::newRow("read time-out") << "silent" << false << "Przekroczono czas oczekiwania na odpowiedź";
    QTest::newRow("read time-out during a file") << "silentfile" << true << "Przekroczono czas oczekiwania na odpowiedź";
    QTest::newRow("server error") << "error500" << false << "Nie udało się pobrać";
    QTest::newRow("server error for a file") << "error500file" << true << "Nie udało się pobrać";
    QTest::newRow("redirect to http") << "httpredirect" << false << "Nie udało się pobrać";
    QTest::newRow("redirect of a file to http") << "httpredirectfile" << true << "Nie udało się pobrać";
    QTest::newRow("empty list") << "emptylist" << false << "Serwer zwrócił pustą listę wersji version.txt.";
    QTest::newRow("destination is a folder") << "folder" << true << "W miejscu pliku";
}

void TestUpdater::failuresLeaveInstallationUnchanged()
{
    QFETCH(QString, setup);
    QFETCH(bool, asks);
    QFETCH(QString, detail);
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    TTestUpdateServer &server = env.Server;
    // A good first file, then the second line as the case makes it.
    QByteArray list = "126\r\n" + env.Line(126, "a.txt", "peronik\\lang-en.txt", "new translation");
    const QByteArray b = "second file";
    QByteArray second = "126 b.txt readme.html " + TTestUpdateServer::Sha256(b) + "\r\n";
    server.File(QStringLiteral("b.txt"), b);
    // Joins list and second at the moment of the call. Cases that change the list do so before
    // calling it and get a matching signature; cases that spoil a single answer do so afterwards.
    auto publish = [&] { server.List(QStringLiteral("version.txt"), list + second); };
    // Kept small because the silent cases wait it out in full, and "silent" does so twice, as its
    // check is repeated at the end.
    env.Updater->Downloader().ReadTimeout = 400;
    if (setup == QLatin1String("nosig") || setup == QLatin1String("nosig-current")) {
        // Turns the announced 126 into 125 before publishing; the file lines keep their 126.
        if (setup.endsWith(QLatin1String("current")))
            list.replace(0, 3, "125");
        publish();
        server.Answer(QStringLiteral("version.txt.sig"), 404, "missing");
    } else if (setup == QLatin1String("otherkey")) {
        publish();
        // The signature covers exactly the published bytes and is valid in itself; only the key
        // differs from the one in the settings.
        server.File(QStringLiteral("version.txt.sig"),
                    Ed25519::Sign(list + second, Ed25519::GenerateKeyPair().PrivatePem).toBase64());
    } else if (setup.startsWith(QLatin1String("tamperedlist"))) {
        publish();
        // The signature of the original list stays on the server. The change is either the
        // announced number or the l of readme.html turned into a space; both keep the length, so
        // comparing sizes would not reveal it.
        QByteArray changed = list + second;
        if (setup.endsWith(QLatin1String("current")))
            changed.replace(0, 3, "125");
        else
            changed.replace("readme.html", "readme.htm ");
        server.File(QStringLiteral("version.txt"), changed);
    } else if (setup == QLatin1String("garbledsig")) {
        publish();
        server.File(QStringLiteral("version.txt.sig"), "not base64 at all!\r\n");
    } else if (setup == QLatin1String("tamperedfile")) {
        publish();
        // The line in the list still has the hash of the original b, so the file arrives complete
        // and fails only at the comparison of the sums.
        server.File(QStringLiteral("b.txt"), "second file, changed on the way");
    } else if (setup == QLatin1String("nohash")) {
        second = "126 b.txt readme.html\r\n";
        publish();
    } else if (setup == QLatin1String("badhash")) {
        // 64 characters is the right length for a SHA-256 in hex, but g is not a hex digit, so
        // checking the length alone would let it through.
        second = "126 b.txt readme.html " + QByteArray(64, 'g') + "\r\n";
        publish();
    } else if (setup == QLatin1String("emptyline")) {
        second = " \r\n" + second;
        publish();
    } else if (setup == QLatin1String("twowords")) {
        second = "126 b.txt\r\n";
        publish();
    } else if (setup == QLatin1String("missingfile")) {
        second.replace("b.txt", "gone.txt");
        publish();
    } else if (setup == QLatin1String("untrusted")) {
        publish();
        // Without the test authority the server's certificate cannot be verified, so the
        // connection fails before the list is read.
        env.Settings->UpdateCAFile.clear();
    } else if (setup == QLatin1String("silent") || setup == QLatin1String("silentfile")) {
        publish();
        TTestUpdateServer::TAnswer silent;
        silent.Silent = true;
        server.Answer(setup == QLatin1String("silent") ? QStringLiteral("version.txt") : QStringLiteral("b.txt"), silent);
    } else if (setup == QLatin1String("error500") || setup == QLatin1String("error500file")) {
        publish();
        server.Answer(setup == QLatin1String("error500") ? QStringLiteral("version.txt") : QStringLiteral("b.txt"),
                      500, "down");
    } else if (setup.startsWith(QLatin1String("httpredirect"))) {
        publish();
        TTestUpdateServer::TAnswer redirect;
        redirect.Status = 302;
        // Host and port stay the same and only the scheme drops to http, so the refusal must come
        // from the scheme.
        redirect.Headers = {{"Location", QStringLiteral("http://127.0.0.1:%1/velmora/x").arg(server.Port()).toUtf8()}};
        server.Answer(setup == QLatin1String("httpredirect") ? QStringLiteral("version.txt") : QStringLiteral("b.txt"),
                      redirect);
    } else if (setup == QLatin1String("emptylist")) {
        // Signed like any other list, so it passes the signature check and is refused for having
        // no content.
        server.List(QStringLiteral("version.txt"), "\r\n");
    } else if (setup == QLatin1String("folder")) {
        // A folder takes the place of the destination file. It has to exist before the snapshot
        // below, or it would appear as a change made by the update.
        QVERIFY(QDir().mkpath(env.Path(QStringLiteral("sub/readme.html"))));
        second.replace(" readme.html", " sub/readme.html");
        publish();
    }
    const auto before = env.Snapshot();
    const int logged = env.Util->LogCount();
    // Prepared even where no question is expected; the number of questions below tells whether the
    // check got that far.
    env.Desktop.Answers = {true};

    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Failed);
    QCOMPARE(env.Desktop.Questions.size(), asks ? 1 : 0);
    QCOMPARE(env.Desktop.Messages.size(), 1);
    const QString shown = env.Desktop.Messages.first();
    // The message is a fixed introduction followed by the reason, while LastError holds the reason
    // alone. Only the beginning is compared because some reasons go on with details that vary.
    QVERIFY2(shown.startsWith(env.Fault(detail)), qPrintable(shown));
    QVERIFY2(env.Updater->LastError().startsWith(detail), qPrintable(env.Updater->LastError()));
    if (asks) {
        QCOMPARE(env.Util->LogCount(), logged); // failures of the download are shown, not logged
        // The busy state and the window must be put back after a failure as well, or the launcher
        // would go on looking occupied.
        QVERIFY(env.View.Steps.contains(QStringLiteral("busy:off")));
        QCOMPARE(env.View.Steps.last(), QStringLiteral("hide"));
    } else {
        QCOMPARE(env.Util->Log().mid(logged), QStringList{QStringLiteral("Błąd aktualizacji ") + env.Updater->LastError()});
        // Nothing named by an unverified list is fetched.
        for (const QString &request : env.Server.Requests)
            QVERIFY2(request.startsWith(QLatin1String("/velmora/version.txt")), qPrintable(request));
    }
    QVERIFY(env.Started.isEmpty());
    // Where the failure came in the second file, the good first one must not have replaced the
    // translation.
    QCOMPARE(env.Snapshot(), before);

    // Silent checks only log.
    env.Desktop.Messages.clear();
    env.Desktop.Answers = {true};
    if (!asks) {
        QCOMPARE(env.Updater->CheckUpdate(false, false), TResult::Failed);
        QVERIFY(env.Desktop.Messages.isEmpty());
        QCOMPARE(env.Snapshot(), before);
    }
}

void TestUpdater::unsafePaths_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("parent folder") << QByteArray("126 a.txt ..\\a.txt");
    // One step down and two up ends one folder above the installation, so looking only at the
    // start of the path would miss it.
    QTest::newRow("parent folder, slashes") << QByteArray("126 a.txt sub/../../a.txt");
    QTest::newRow("parent at the end") << QByteArray("126 a.txt sub\\..");
    QTest::newRow("root of this system") << QByteArray("126 a.txt /tmp/a.txt");
    // Backslashes count as separators on each system the test runs on, so this is a path from the
    // root even where the platform would allow the character in a file name.
    QTest::newRow("root, backslash") << QByteArray("126 a.txt \\a.txt");
    QTest::newRow("network share") << QByteArray("126 a.txt \\\\server\\share\\a.txt");
    QTest::newRow("drive letter") << QByteArray("126 a.txt C:\\Windows\\a.txt");
    // A drive without a slash means the current folder of that drive on Windows, so looking for a
    // leading slash would not catch it.
    QTest::newRow("drive-relative") << QByteArray("126 a.txt c:a.txt");
    QTest::newRow("scheme") << QByteArray("126 a.txt file:///tmp/a.txt");
    QTest::newRow("folder only") << QByteArray("126 a.txt sub\\");
    QTest::newRow("installation itself") << QByteArray("126 a.txt .");
    // From here on the destination is in order and the source is at fault; it may not lead out of
    // the folder that the update address names.
    QTest::newRow("source leaves the update folder") << QByteArray("126 ../secret.txt a.txt");
    QTest::newRow("source with a scheme") << QByteArray("126 https://elsewhere.example/a.txt a.txt");
    QTest::newRow("source absolute") << QByteArray("126 /velmora/a.txt a.txt");
}

void TestUpdater::unsafePaths()
{
    QFETCH(QByteArray, line);
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    // The file is on the server and the hash added to the line fits it, so the path is the only
    // reason for the refusal.
    env.Server.File(QStringLiteral("a.txt"), "payload");
    env.Server.List(QStringLiteral("version.txt"),
                    "126\r\n" + env.Line(126, "ok.txt", "ok.txt", "fine") + line + ' '
                        + TTestUpdateServer::Sha256("payload") + "\r\n");
    const auto before = env.Snapshot();
    const QDir outside(env.Outer.path());
    env.Desktop.Answers = {true};
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Failed);
    QVERIFY2(env.Updater->LastError().startsWith(QLatin1String("Wiersz 3 listy wersji")), qPrintable(env.Updater->LastError()));
    // Two requests mean that even the good ok.txt was not fetched: all lines are checked before
    // the first download starts.
    QCOMPARE(env.Server.Requests.size(), 2); // refused before anything is fetched
    QCOMPARE(env.Snapshot(), before);
    // The installation has to remain the only entry in its parent folder, which would show a file
    // that climbed out by way of the parent.
    QCOMPARE(outside.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"velmora"});
    // A file of this name may be there for other reasons; only one of 7 bytes, the length of
    // "payload", is taken as written by the update.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/a.txt")) || QFile(QStringLiteral("/tmp/a.txt")).size() != 7);
}

void TestUpdater::connectTimeout()
{
    // A server that takes the connection and never secures it.
    QTcpServer mute;
    // Port 0 lets the system choose a free port, which the address below then takes from the
    // server.
    QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    // Takes each connection and says nothing, so the TLS handshake does not get an answer. The
    // handler can run only because events are processed while CheckUpdate waits; the sockets
    // belong to mute and go away with it.
    connect(&mute, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *s = mute.nextPendingConnection())
            held << s;
    });
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    env.Settings->UpdateURL = QStringLiteral("https://127.0.0.1:%1/velmora").arg(mute.serverPort());
    const auto before = env.Snapshot();
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Failed);
    // The reason names the host without the port, and it is the text for connecting, not the one
    // for a missing response.
    QVERIFY2(env.Updater->LastError() == QStringLiteral("Przekroczono czas połączenia z 127.0.0.1."),
             qPrintable(env.Updater->LastError()));
    QCOMPARE(env.Desktop.Messages, QStringList{env.Fault(env.Updater->LastError())});
    // Shows that the TCP connection was made, so the time limit also covers the handshake that
    // follows it.
    QVERIFY(!held.isEmpty());
    QCOMPARE(env.Snapshot(), before);
}

void TestUpdater::fullDiskLeavesInstallationUnchanged()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    const QByteArray big(200000, 'z');
    env.Server.File(QStringLiteral("big.bin"), big, 4);
    // The small readme fits under the limit and is fetched first; big.bin then breaks off at 50000
    // of its 200000 bytes. One finished and one partial copy have to be cleared away.
    env.Server.List(QStringLiteral("version.txt"),
                    "126\r\n" + env.Line(126, "a.txt", "readme.html", "new readme") + "126 big.bin peronik.exe "
                        + TTestUpdateServer::Sha256(big) + "\r\n");
    const auto before = env.Snapshot();
    env.Desktop.Answers = {true};
    // Starts with a value other than the expected Failed, so a check that did not run cannot pass.
    TResult result = TResult::UpToDate;
    // The limit stands in for a full disk by making writes beyond 50000 bytes fail. A false return
    // means the system has no such limit, and the test is skipped.
    if (!WithFileSizeLimit(50000, [&] { result = env.Updater->CheckUpdate(false, true); }))
        QSKIP("no file size limit on this system");
    QCOMPARE(result, TResult::Failed);
    QVERIFY2(env.Updater->LastError().startsWith(QStringLiteral("Nie można zapisać")),
             qPrintable(env.Updater->LastError()));
    QCOMPARE(env.Snapshot(), before);
}

void TestUpdater::redirectToHttpsFollowed()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    TTestUpdateServer::TAnswer moved;
    moved.Status = 301;
    moved.Headers = {{"Location", env.Server.BaseUrl().toUtf8() + "moved/v.txt"}};
    env.Server.Answer(QStringLiteral("version.txt"), moved);
    const QByteArray list = "125\r\n";
    env.Server.File(QStringLiteral("moved/v.txt"), list);
    // Published separately, since List would put a list at version.txt and replace the redirect.
    env.Server.File(QStringLiteral("version.txt.sig"), Ed25519::Sign(list, env.Server.PrivatePem()).toBase64());
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::UpToDate);
    // The signature is asked for beside the original address, not in the folder the redirect led
    // to.
    QCOMPARE(env.Server.Requests,
             (QStringList{"/velmora/version.txt", "/velmora/moved/v.txt", "/velmora/version.txt.sig"}));
}

void TestUpdater::scriptRunOnlyWhenItArrived()
{
    const QString script = Platform::updateScriptName();
    {
        TUpdateTestEnv env;
        REQUIRE_ENV(env);
        env.Server.List(QStringLiteral("version.txt"),
                        "126\r\n" + env.Line(126, "PeronikNew.exe", "PeronikNew.exe", "new build")
                            + env.Line(126, "script", script.toUpper(), "mv PeronikNew.exe peronik.exe"));
        env.Desktop.Answers = {true};
        // In capitals the name is the same file as the script only where letter case does not
        // count; elsewhere it is an ordinary file that must not be started.
        if (Platform::caseInsensitiveFileSystem())
            QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::ScriptStarted);
        else // another file on this system: no script arrived
            QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Updated);
    }
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    env.Server.List(QStringLiteral("version.txt"),
                    "126\r\n" + env.Line(126, "PeronikNew.exe", "PeronikNew.exe", "new build")
                        + env.Line(126, "script", script, "mv PeronikNew.exe peronik.exe"));
    env.Desktop.Answers = {true};
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::ScriptStarted);
    // The script is passed with its full path and the installation as working folder, so relative
    // names inside it refer to the installed files.
    QCOMPARE(env.Started, (QStringList{env.Util->Path(script), QDir(env.Root()).absolutePath()}));
    QCOMPARE(env.Read(script), QByteArray("mv PeronikNew.exe peronik.exe"));
    QVERIFY(env.Desktop.Messages.isEmpty()); // the script finishes the update

    // The script from before stays where it is and is not run again.
    env.Started.clear();
    // This list has no script, while the one from the previous update is still on disk. Whether to
    // run it must depend on what arrived in this update, not on the file being there.
    env.Server.List(QStringLiteral("version.txt"), "127\r\n" + env.Line(127, "x.txt", "x.txt", "x"));
    env.Desktop.Answers = {true};
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Updated);
    QVERIFY(env.Started.isEmpty());
    QCOMPARE(env.Desktop.Messages, QStringList{kUpdated});
    QVERIFY(QFileInfo::exists(env.Path(script)));
}

void TestUpdater::scriptThatCannotStart()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    // Replaces the recording hook of the env; the reason for the refusal comes back through the
    // pointer and has to end up in the message.
    env.Updater->StartScript = [](const QString &, const QString &, QString *error) {
        *error = QStringLiteral("no shell");
        return false;
    };
    const QString script = Platform::updateScriptName();
    // The script itself arrives in order, so the only thing that fails is starting it, and the
    // result is still Failed and not Updated.
    env.Server.List(QStringLiteral("version.txt"), "126\r\n" + env.Line(126, "s", script, "echo"));
    env.Desktop.Answers = {true};
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Failed);
    QCOMPARE(env.Desktop.Messages,
             QStringList{env.Fault(QStringLiteral("Nie udało się uruchomić %1: no shell")
                                       .arg(QDir::toNativeSeparators(env.Util->Path(script))))});
}

void TestUpdater::settingsOfTheSource_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("detail");
    QTest::newRow("plain http") << "UpdateURL" << "http://127.0.0.1/velmora/"
                                << "Adres aktualizacji (UpdateURL) musi być adresem https katalogu: http://127.0.0.1/velmora/";
    QTest::newRow("no address") << "UpdateURL" << "velmora"
                                << "Adres aktualizacji (UpdateURL) musi być adresem https katalogu: velmora";
    // Valid base64, but it decodes to 3 bytes and an Ed25519 public key has 32, so the length has
    // to be checked as well as the encoding.
    QTest::newRow("key too short") << "UpdateKey" << "AAAA"
                                   << "Klucz aktualizacji (UpdateKey) nie jest kluczem Ed25519 zapisanym w base64.";
    QTest::newRow("key not base64") << "UpdateKey" << "***"
                                    << "Klucz aktualizacji (UpdateKey) nie jest kluczem Ed25519 zapisanym w base64.";
    // The message repeats the path as the setting has it, backslash included, so the user can find
    // it there again.
    QTest::newRow("authority file missing") << "UpdateCAFile" << "peronik\\missing.pem"
                                            << "Nie można odczytać pliku certyfikatów (UpdateCAFile) peronik\\missing.pem";
    // The file exists in the installation and can be read, but it holds no certificate; this must
    // be reported and not taken as an empty list of authorities.
    QTest::newRow("authority file without certificate") << "UpdateCAFile" << "readme.html"
                                                        << "Plik certyfikatów (UpdateCAFile) readme.html nie zawiera certyfikatu PEM.";
}

void TestUpdater::settingsOfTheSource()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, detail);
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    // A good list is waiting, so the one setting replaced below is the only reason to fail.
    env.Server.List(QStringLiteral("version.txt"), "125\r\n");
    (key == QLatin1String("UpdateURL") ? env.Settings->UpdateURL
     : key == QLatin1String("UpdateKey") ? env.Settings->UpdateKey
                                         : env.Settings->UpdateCAFile) = value;
    QCOMPARE(env.Updater->CheckUpdate(false, true), TResult::Failed);
    QVERIFY2(env.Updater->LastError().startsWith(detail), qPrintable(env.Updater->LastError()));
    // The settings are checked before anything is sent, so a wrong one does not reach the server
    // at all.
    QVERIFY(env.Server.Requests.isEmpty());

}

void TestUpdater::relativeAuthorityFile()
{
    // Found in the installation, its letter case as the simulator's paths are.
    TUpdateTestEnv good;
    REQUIRE_ENV(good);
    QFile authority(TTestUpdateServer::CaFile());
    QVERIFY(authority.open(QIODevice::ReadOnly));
    good.Write(QStringLiteral("peronik/ca.pem"), authority.readAll());
    // Differs from the stored peronik/ca.pem in both letter case and separator and is relative to
    // the installation. The check can succeed only if the file is found, because the server's
    // certificate is not accepted without it.
    good.Settings->UpdateCAFile = QStringLiteral("Peronik\\CA.pem");
    good.Server.List(QStringLiteral("version.txt"), "125\r\n");
    QCOMPARE(good.Updater->CheckUpdate(false, true), TResult::UpToDate);
}

void TestUpdater::removeOldVersion()
{
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    const QString old = Platform::oldExecutableName();
    TUpdater::RemoveOldVersion(*env.Util); // none there: nothing happens
    const int logged = env.Util->LogCount();
    env.Write(old, "the build before");
    TUpdater::RemoveOldVersion(*env.Util);
    QVERIFY(!QFileInfo::exists(env.Path(old)));
    // A successful removal leaves no entry in the log.
    QCOMPARE(env.Util->LogCount(), logged);

    // Something that cannot be deleted: the log names the reason, nothing is shown.
    env.Write(old + QStringLiteral("/inside.txt"), "x");
    // Writing inside.txt below the old name has made it a folder with content, which cannot be
    // deleted as a file can.
    TUpdater::RemoveOldVersion(*env.Util);
    QVERIFY(QFileInfo::exists(env.Path(old)));
    QCOMPARE(env.Util->LogCount(), logged + 1);
    QVERIFY2(env.Util->Log().last().startsWith(
                 QStringLiteral("Nie udało się usunąć poprzedniej wersji Peronika. Szczegóły błędu: ")),
             qPrintable(env.Util->Log().last()));
    // The introduction is 67 characters long, so more than 70 means that a reason actually follows
    // it.
    QVERIFY(env.Util->Log().last().size() > 70);
    QVERIFY(env.Desktop.Messages.isEmpty());
}

void TestUpdater::updateScriptRunsInInstallation()
{
    // The real start, as the launcher does it after an update: the script, run by the system's
    // shell, finds the files beside it and leaves the old executable under its agreed name.
    TUpdateTestEnv env;
    REQUIRE_ENV(env);
    const QString script = Platform::updateScriptName();
    // The name tells which language the script has to be in: batch commands for .bat, shell
    // commands otherwise.
    const bool batch = script.endsWith(QLatin1String(".bat"), Qt::CaseInsensitive);
    const QString old = Platform::oldExecutableName();
    // The running executable has to give up its name before the new one can take it, and
    // finished.txt is written last, so its presence means both renames have been tried. The names
    // are relative, so the script works only when started in the installation folder.
    const QByteArray text = batch ? "@echo off\r\nren peronik.exe " + old.toUtf8() + "\r\nren PeronikNew.exe peronik.exe\r\n"
                                      "echo done> finished.txt\r\n"
                                  : "mv peronik.exe '" + old.toUtf8() + "'\nmv PeronikNew.exe peronik.exe\n"
                                      "echo done > finished.txt\n";
    QVERIFY(env.Write(QStringLiteral("PeronikNew.exe"), "the new launcher"));
    QVERIFY(env.Write(script, text));
    // Removes the recording hook of the env, so RunUpdateScript starts a real process.
    env.Updater->StartScript = nullptr;
    QVERIFY2(env.Updater->RunUpdateScript(), qPrintable(env.Updater->LastError()));
    // RunUpdateScript does not wait for the script to end, so the test watches for its last file
    // for up to a minute.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(env.Path(QStringLiteral("finished.txt"))), 60000);
    QCOMPARE(env.Read(QStringLiteral("peronik.exe")), QByteArray("the new launcher"));
    QCOMPARE(env.Read(old), QByteArray("the running launcher, build 125"));
    QVERIFY(env.Desktop.Messages.isEmpty());

    // The next start deletes what the script left behind.
    const int logged = env.Util->LogCount();
    TUpdater::RemoveOldVersion(*env.Util);
    QVERIFY(!QFileInfo::exists(env.Path(old)));
    QCOMPARE(env.Util->LogCount(), logged);
}

// The network classes need an application object, which this macro creates before the tests run.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
