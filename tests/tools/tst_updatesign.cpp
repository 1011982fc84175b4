/*
 * Runs the signing tool inside the test process through RunUpdateSign(), with strings in place of
 * its output streams, and checks the exit code, the texts and the files it leaves. The tests cover
 * making a key pair, completing and signing a version list, and refusing bad lists. The signed
 * list is also served by a local test server and installed by TUpdater, which ties the tool's
 * format to what the launcher accepts. Each test makes its own key in its own temporary folder, so
 * they can run alone or in another order.
 */
#include "TUpdateSign.h"
#include "TestSupport.h"
#include "TestUpdateServer.h"

#include "core/TUtil.h"
#include "platform/Platform.h"
#include "settings/TSettings.h"
#include "update/Ed25519.h"
#include "update/TUpdateView.h"
#include "update/TUpdater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// peronik-sign: a key pair for the server's operator, and a version list completed with its files'
// hashes and signed so that the launcher installs it.
class TestUpdateSign : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keys();
    void signedListInstalls();
    void refusals_data();
    void refusals();

private:
    static int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
};

namespace {

// Cuts the prefix off by its length without comparing it, then decodes the base64 text to raw key
// bytes. A line with another prefix would give wrong bytes, which is why keys() checks the prefix
// first.
QByteArray publicKeyOf(const QString &updateKeyLine)
{
    return QByteArray::fromBase64(updateKeyLine.trimmed().mid(QStringLiteral("UpdateKey=").size()).toLatin1());
}

} // namespace

// Calls the tool as its command line would and returns its exit code. The strings are assigned,
// not appended to, so a string used for a second run holds that run's text alone.
int TestUpdateSign::run(const QStringList &args, QString *outText, QString *errText)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    const int code = RunUpdateSign(args, out, err);
    if (outText)
        *outText = o;
    if (errText)
        *errText = e;
    return code;
}

void TestUpdateSign::keys()
{
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("release.pem"));
    QString out, err;
    QCOMPARE(run({QStringLiteral("new-key"), key}, &out, &err), 0);
    QVERIFY(out.startsWith(QLatin1String("UpdateKey=")));
    const QByteArray publicKey = publicKeyOf(out);
    QCOMPARE(publicKey.size(), Ed25519::PublicKeySize);
    // The public key is worked out again from the private key file and has to match the printed
    // one, which shows that the two belong together.
    QCOMPARE(Ed25519::PublicKeyOf(ReadFile(key)), publicKey);
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
    // Whether this system reports a file made for its owner alone as such at all.
    QFile probe(dir.filePath(QStringLiteral("probe")));
    // NewOnly makes sure that the file is created here, as the permissions passed to open() apply
    // to a new file.
    QVERIFY(probe.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    probe.close();
    // If even the probe shows rights for group or others, the system's answer says nothing about
    // the key, and the comparison is left out.
    const bool reported = !(Platform::filePermissions(probe.fileName()) & others);
    if (reported)
        QCOMPARE(Platform::filePermissions(key) & others, QFile::Permissions());

    QString again;
    QCOMPARE(run({QStringLiteral("public-key"), key}, &again), 0);
    // The public-key command has to print the same line as new-key did, so the operator can get it
    // back from the file at a later time.
    QCOMPARE(again, out);

    // An existing key is never overwritten.
    const QByteArray first = ReadFile(key);
    QCOMPARE(run({QStringLiteral("new-key"), key}, &out, &err), 1);
    QVERIFY(err.contains(QLatin1String("cannot create")));
    QCOMPARE(ReadFile(key), first);
    // The skip stands last so that the checks above have already run; an earlier one would drop
    // them on such systems.
    if (!reported)
        QSKIP("this system does not report who may read a file, so the key's being its owner's alone cannot be seen");
}

void TestUpdateSign::signedListInstalls()
{
    // Three separate places: the operator's key, the folder to be served, and the installation
    // that gets updated.
    QTemporaryDir keys, site, installation;
    const QString key = keys.filePath(QStringLiteral("release.pem"));
    QString out;
    QCOMPARE(run({QStringLiteral("new-key"), key}, &out), 0);
    const QByteArray publicKey = publicKeyOf(out);

    const QDir web(site.path());
    WriteBytes(web.filePath(QStringLiteral("files/peronik 126.exe")), "new launcher");
    WriteBytes(web.filePath(QStringLiteral("files/lang-en.txt")), "new translation");
    WriteBytes(web.filePath(QStringLiteral("files/old.txt")), "old");
    // The lines differ on purpose: a quoted name with a blank and no hash, a line with 64 zeros in
    // the hash field and further words after it, and a line of the older build 120.
    const QByteArray list = "126\r\n"
                            "126 \"files\\peronik 126.exe\" PeronikNew.exe\r\n"
                            "126 files/lang-en.txt peronik\\lang-en.txt " + QByteArray(64, '0') + " kept words\r\n"
                            "120 files/old.txt old.txt\r\n";
    WriteBytes(web.filePath(QStringLiteral("version.txt")), list);
    QCOMPARE(run({QStringLiteral("sign"), key, web.filePath(QStringLiteral("version.txt"))}, &out), 0);

    const QByteArray completed = ReadFile(web.filePath(QStringLiteral("version.txt")));
    const QByteArray exeHash = TTestUpdateServer::Sha256("new launcher");
    const QByteArray langHash = TTestUpdateServer::Sha256("new translation");
    // A missing hash is added as the fourth field and the zeros are replaced by the real one,
    // while quotes, backslashes, trailing words and CRLF stay as they were.
    const QByteArray fileLines = "126 \"files\\peronik 126.exe\" PeronikNew.exe " + exeHash + "\r\n"
                                 "126 files/lang-en.txt peronik\\lang-en.txt " + langHash + " kept words\r\n"
                                 "120 files/old.txt old.txt " + TTestUpdateServer::Sha256("old") + "\r\n";
    QCOMPARE(completed, "126\r\n" + fileLines);
    // The tool prints the completed file lines without the leading build number, and with plain
    // line feeds.
    QCOMPARE(out, QString::fromUtf8(fileLines).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QByteArray signature =
        QByteArray::fromBase64(ReadFile(web.filePath(QStringLiteral("version.txt.sig"))).trimmed());
    // The signature covers the completed list, hashes included, so changing one byte of it after
    // signing, even a line end, makes it invalid.
    QVERIFY(Ed25519::Verify(completed, signature, publicKey));
    QVERIFY(ReadFile(web.filePath(QStringLiteral("version.txt.sig"))).endsWith("\r\n"));

    // The launcher installs what the tool signed, served as the server would.
    TTestUpdateServer server;
    QVERIFY2(server.Valid(), qPrintable(server.Error()));
    // files/old.txt is not put on the server, yet the update is expected to succeed: its line
    // carries build 120, not 126.
    server.File(QStringLiteral("version.txt"), completed);
    server.File(QStringLiteral("version.txt.sig"), ReadFile(web.filePath(QStringLiteral("version.txt.sig"))));
    server.File(QStringLiteral("files/peronik 126.exe"), "new launcher");
    server.File(QStringLiteral("files/lang-en.txt"), "new translation");
    TUtil util(installation.path());
    TFakeDesktop desktop;
    desktop.Answers = {true};
    util.SetDesktop(&desktop);
    TSettings settings(util);
    // The launcher gets the server's address, the public key in the base64 form that follows
    // "UpdateKey=", and the certificate file the test server supplies.
    settings.UpdateURL = server.BaseUrl();
    settings.UpdateKey = QString::fromLatin1(publicKey.toBase64());
    settings.UpdateCAFile = TTestUpdateServer::CaFile();
    TUpdateView view;
    TUpdater updater(util, settings, view);
    QCOMPARE(updater.CheckUpdate(false, true), TUpdater::TResult::Updated);
    QCOMPARE(ReadFile(QDir(installation.path()).filePath(QStringLiteral("PeronikNew.exe"))), QByteArray("new launcher"));
    // The list wrote this destination with a backslash; it has to end up in the peronik subfolder
    // on other systems too.
    QCOMPARE(ReadFile(QDir(installation.path()).filePath(QStringLiteral("peronik/lang-en.txt"))), QByteArray("new translation"));
}

void TestUpdateSign::refusals_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("error");
    // The error column holds a fragment of the message, which is searched for in the tool's error
    // text.
    QTest::newRow("file missing") << QByteArray("126\r\n126 nothing.bin a.bin\r\n") << "names nothing.bin, which cannot be read";
    // refusals() does create a.bin, so this list is refused for its destination outside the folder
    // and not for a missing file.
    QTest::newRow("unsafe destination") << QByteArray("126\r\n126 a.bin ..\\a.bin\r\n") << "niedozwoloną ścieżkę";
    QTest::newRow("no build number") << QByteArray("latest\r\n") << "nie jest numerem wersji";
}

void TestUpdateSign::refusals()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QDir web(dir.path());
    const QString key = web.filePath(QStringLiteral("key.pem"));
    QCOMPARE(run({QStringLiteral("new-key"), key}), 0);
    WriteBytes(web.filePath(QStringLiteral("a.bin")), "a");
    WriteBytes(web.filePath(QStringLiteral("version.txt")), list);
    QString err;
    QCOMPARE(run({QStringLiteral("sign"), key, web.filePath(QStringLiteral("version.txt"))}, nullptr, &err), 1);
    QVERIFY2(err.contains(error), qPrintable(err));
    // A refused list stays byte for byte as it was and gets no signature, so a failed run leaves
    // nothing that looks ready to publish.
    QCOMPARE(ReadFile(web.filePath(QStringLiteral("version.txt"))), list);
    QVERIFY(!QFileInfo::exists(web.filePath(QStringLiteral("version.txt.sig"))));

    // Not a key, or no arguments.
    WriteBytes(web.filePath(QStringLiteral("plain.txt")), "not a key");
    QCOMPARE(run({QStringLiteral("sign"), web.filePath(QStringLiteral("plain.txt")), web.filePath(QStringLiteral("version.txt"))}),
             1);
    // Exit code 2 stands for an incomplete command line, 1 for work that was tried and failed.
    QCOMPARE(run({QStringLiteral("sign")}), 2);
    QCOMPARE(run({}), 2);
}

QTEST_GUILESS_MAIN(TestUpdateSign)
#include "tst_updatesign.moc"
