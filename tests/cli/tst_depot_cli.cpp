/*
 * Runs the depot command inside the test process against a temporary installation and checks its
 * exit code, its two output streams and the bytes left in the depot file. Every test starts from a
 * new folder, with the original depot text kept in m_depot for comparison. The tests reach the
 * command through run, or through runList when they expect a JSON list on the output. Success is
 * expected to give 0, a failed operation 1 and wrong usage 2.
 */
#include "TCli.h"
#include "TestSupport.h"
#include "TUnreadableFile.h"

#include "core/TData.h"
#include "core/TUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

void RegisterDepotCommand(TCli &cli);

namespace {

// The marker keeps a file that cannot be opened from comparing equal to an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Opening with WriteOnly truncates, so the file ends up holding these bytes alone.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The vehicle names, ep09_001 here and b10_1 below, decide the order when sorting by vehicle. The
// doubled backslash is a single one in the file.
const QByteArray Loco = "node -1 0 ep09_001 dynamic elektr\\ep09 ep09_001 ep09 0 headdriver 3 0 enddynamic";
const QByteArray Car = "node -1 0 b10_1 dynamic wagony\\b10 b10-a b10 0 nobody 3 0 enddynamic";

} // namespace

// peronik-cli depot on a copy of a small installation whose depot holds "Zachodni" [EP09, B10]
// and "ekspres" [B10].
class TestDepotCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void lists();
    void listsSortedWithoutWriting();
    void renames_data();
    void renames();
    void removes();
    void addsFile();
    void badUsageWritesNothing_data();
    void badUsageWritesNothing();
    void reportsSaveFailure();
    void missingFileToAddFails();
    void unreadableDepotIsLeftAsItIs_data();
    void unreadableDepotIsLeftAsItIs();

private:
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
    QJsonArray runList(const QStringList &args);
    QString root() const { return m_dir->filePath(QStringLiteral("velmora")); }
    QString depotPath() const { return QDir(root()).filePath(QStringLiteral("peronik/magazyn.ini")); }

    // Replaced by init for each test and data row; the folder of the previous one is deleted with
    // its object.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The exact bytes init wrote, against which tests prove that a command left the file alone.
    QByteArray m_depot;
};

// Qt Test calls this before each test function and each of its data rows, so a change made by one
// cannot reach the next. The fixture is copied because the commands write into the installation.
void TestDepotCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString source = FixturePath(QStringLiteral("launch/installation_every_feature"));
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // The path below the fixture is kept: source/a/b.txt becomes root/a/b.txt.
        const QString to = QDir(root()).filePath(QDir(source).relativeFilePath(from));
        QVERIFY(QDir().mkpath(QFileInfo(to).absolutePath()));
        QVERIFY(QFile::copy(from, to));
        // A copy takes over the permissions of its source, which may be read-only, and the tests
        // need to overwrite files.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    QVERIFY(QDir(root()).mkpath(QStringLiteral("peronik")));
    // "Zachodni" stands before "ekspres" on purpose for the sorting tests: by name or by first
    // vehicle, sorting has to turn this order round. The line ends are CRLF, and comparisons of
    // the file depend on them.
    m_depot = "[TRAINSET0=Zachodni]\r\n00=" + Loco + "\r\n01=" + Car + "\r\n[TRAINSET1=ekspres]\r\n00=" + Car + "\r\n";
    QVERIFY(writeFile(depotPath(), m_depot));
}

// Each call registers the command in a TCli of its own, so nothing carries over between two runs
// in one test. A null outText or errText means the caller does not want that stream.
int TestDepotCli::run(const QStringList &args, QString *outText, QString *errText)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    TCli cli;
    RegisterDepotCommand(cli);
    const int code = cli.Run(QStringList{QStringLiteral("--dir"), root(), QStringLiteral("depot")} + args, root(),
                             out, err);
    out.flush();
    err.flush();
    if (outText)
        *outText = o;
    if (errText)
        *errText = e;
    return code;
}

QJsonArray TestDepotCli::runList(const QStringList &args)
{
    QString out, err;
    const int code = run(args, &out, &err);
    // Only a warning, since this helper returns a value and cannot use QCOMPARE. Output that is no
    // JSON array becomes an empty array, on which the caller's comparison then fails.
    if (code != 0 || !err.isEmpty())
        qWarning("depot %s: %d %s", qPrintable(args.join(u' ')), code, qPrintable(err));
    return QJsonDocument::fromJson(out.toUtf8()).array();
}

static QStringList trainNames(const QJsonArray &list)
{
    QStringList names;
    // An entry without a TrainName adds an empty string, so it still shows up in the comparison.
    for (const QJsonValue &v : list)
        names << v.toObject().value(QStringLiteral("TrainName")).toString();
    return names;
}

void TestDepotCli::lists()
{
    // The command without an action has to behave exactly like "list".
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("list")}}) {
        const QJsonArray list = runList(args);
        QCOMPARE(trainNames(list), (QStringList{"Zachodni", "ekspres"}));
        const QJsonObject first = list[0].toObject();
        // QJsonObject gives its keys in alphabetical order, whatever their order in the output.
        QCOMPARE(first.keys(), (QStringList{"Caption", "Summary", "Text", "TrainName", "Vehicles"}));
        const QJsonArray vehicles = first.value(QStringLiteral("Vehicles")).toArray();
        QCOMPARE(vehicles.size(), 2);
        QCOMPARE(vehicles[0].toObject().value(QStringLiteral("Name")).toString(), QStringLiteral("ep09_001"));
        QVERIFY(vehicles[0].toObject().value(QStringLiteral("TextureID")).toInt() > 0); // matched in the catalogue
        QVERIFY(vehicles[1].toObject().value(QStringLiteral("TextureID")).toInt() > 0);
        QCOMPARE(first.value(QStringLiteral("Text")).toString(),
                 QStringLiteral("Zachodni: ") + first.value(QStringLiteral("Caption")).toString());
    }
    QCOMPARE(readFile(depotPath()), m_depot);
}

// Comparing character codes would put "Zachodni" first, as "Z" is 90 and "e" is 101. Sorting a
// listing changes only what is printed, so the stored order must survive.
void TestDepotCli::listsSortedWithoutWriting()
{
    // Letter case plays no part: "ekspres" comes before "Zachodni".
    QCOMPARE(trainNames(runList({QStringLiteral("--sort"), QStringLiteral("name")})),
             (QStringList{"ekspres", "Zachodni"}));
    // First vehicles "b10_1" and "ep09_001".
    QCOMPARE(trainNames(runList({QStringLiteral("list"), QStringLiteral("--sort"), QStringLiteral("vehicle")})),
             (QStringList{"ekspres", "Zachodni"}));
    QCOMPARE(readFile(depotPath()), m_depot);
}

void TestDepotCli::renames_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("header"); // of the second trainset in the file afterwards

    QTest::newRow("new name") << "Nocny 2" << QByteArray("[TRAINSET1=Nocny 2]");
    QTest::newRow("blanks clear the name") << "  " << QByteArray("[TRAINSET1=]");
    // Differs from the blanks above: an empty answer changes nothing, while blanks erase the name.
    QTest::newRow("empty answer keeps the file") << QString() << QByteArray("[TRAINSET1=ekspres]");
}

void TestDepotCli::renames()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, header);
    QString out, err;
    QCOMPARE(run({QStringLiteral("rename"), QStringLiteral("1"), answer}, &out, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    // The line breaks around the header prove that it is a whole line, and "00=node" that the
    // trainset's vehicles still follow it.
    QVERIFY(readFile(depotPath()).contains("\r\n" + header + "\r\n00=node"));
    if (answer.isEmpty())
        QCOMPARE(readFile(depotPath()), m_depot);
}

// The trainset left over moves from number 1 to 0, in the file as well as in the printed list.
void TestDepotCli::removes()
{
    QCOMPARE(trainNames(runList({QStringLiteral("remove"), QStringLiteral("0")})), QStringList{"ekspres"});
    QCOMPARE(readFile(depotPath()), "[TRAINSET0=ekspres]\r\n00=" + Car + "\r\n");
}

// The number 4 in the added file is not kept: trainsets are numbered anew from 0 in the sorted
// order. Unlike with a plain listing, the order given by --sort is written to the depot here.
void TestDepotCli::addsFile()
{
    const QString other = m_dir->filePath(QStringLiteral("inny.ini"));
    const QByteArray otherText = "[TRAINSET4=Aaa]\r\n00=" + Loco + "\r\n";
    QVERIFY(writeFile(other, otherText));
    QCOMPARE(trainNames(runList({QStringLiteral("add-file"), other, QStringLiteral("--sort"), QStringLiteral("name")})),
             (QStringList{"Aaa", "ekspres", "Zachodni"}));
    const QByteArray written = readFile(depotPath());
    QVERIFY(written.startsWith("[TRAINSET0=Aaa]\r\n00=" + Loco + "\r\n[TRAINSET1=ekspres]\r\n"));
    QVERIFY(written.contains("[TRAINSET2=Zachodni]\r\n"));
    QCOMPARE(readFile(other), otherText); // the chosen file is only read
}

void TestDepotCli::missingFileToAddFails()
{
    QString out, err;
    // The command line itself is well formed, so the code is 1 and not the 2 of wrong usage.
    QCOMPARE(run({QStringLiteral("add-file"), m_dir->filePath(QStringLiteral("brak.ini"))}, &out, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("no such file")), qPrintable(err));
    QCOMPARE(readFile(depotPath()), m_depot);
}

void TestDepotCli::unreadableDepotIsLeftAsItIs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("list") << QStringList{"list"};
    // INNY stands for a path that is not known yet, because the rows are made before init creates
    // the folder. The test puts the real path in its place.
    QTest::newRow("add a file") << QStringList{"add-file", "INNY"};
    QTest::newRow("rename") << QStringList{"rename", "0", "A"};
}

void TestDepotCli::unreadableDepotIsLeftAsItIs()
{
    // Three trainsets in a file that cannot be read: no change may replace it with what was read.
    QFETCH(QStringList, args);
    const QString other = m_dir->filePath(QStringLiteral("inny.ini"));
    QVERIFY(writeFile(other, "[TRAINSET0=Inny]\r\n00=" + Car + "\r\n"));
    args.replaceInStrings(QStringLiteral("INNY"), other);
    // Made after the other file is written and before the command runs, so that the depot alone is
    // unreadable.
    TUnreadableFile depot(depotPath());
    if (!depot.IsMade())
        QSKIP("no unreadable file on this system");
    QString out, err;
    QCOMPARE(run(args, &out, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("could not be read; it was left as it is")), qPrintable(err));
    // The content cannot be compared while the file is unreadable, so the helper is asked whether
    // the file was replaced.
    QVERIFY(!depot.ReplacedSince());
}

void TestDepotCli::badUsageWritesNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown action") << QStringList{"frobnicate"};
    // The depot holds trainsets 0 and 1, which makes 2 the first index past the end.
    QTest::newRow("index out of range") << QStringList{"remove", "2"};
    QTest::newRow("negative index") << QStringList{"remove", "-1"};
    QTest::newRow("index not a number") << QStringList{"rename", "x", "A"};
    QTest::newRow("rename without a name") << QStringList{"rename", "0"};
    QTest::newRow("list with an argument") << QStringList{"list", "1"};
    QTest::newRow("unknown order") << QStringList{"--sort", "date"};
    QTest::newRow("order missing") << QStringList{"list", "--sort"};
}

void TestDepotCli::badUsageWritesNothing()
{
    QFETCH(QStringList, args);
    QString out, err;
    QCOMPARE(run(args, &out, &err), 2);
    QVERIFY(err.startsWith(QStringLiteral("peronik-cli: depot: ")));
    // Nothing may reach the standard output, where a caller expects JSON.
    QVERIFY(out.isEmpty());
    QCOMPARE(readFile(depotPath()), m_depot);
}

// Removing the folder takes magazyn.ini with it, so the trainsets can come only from the older
// file. The removal then succeeds in memory and fails when it is saved.
void TestDepotCli::reportsSaveFailure()
{
    // An older launcher's file is read, but without the folder "peronik" nothing can be written.
    QVERIFY(QDir(QDir(root()).filePath(QStringLiteral("peronik"))).removeRecursively());
    QVERIFY(writeFile(QDir(root()).filePath(QStringLiteral("KORVADEN.INI")), m_depot));
    QString out, err;
    QCOMPARE(run({QStringLiteral("remove"), QStringLiteral("0")}, &out, &err), 1);
    QCOMPARE(err, QStringLiteral("peronik-cli: depot: Błąd zapisu magazynu.\n"));
    // The failed save must neither create the folder nor fall back to writing the older file.
    QVERIFY(!QFileInfo::exists(QDir(root()).filePath(QStringLiteral("peronik"))));
    QCOMPARE(readFile(QDir(root()).filePath(QStringLiteral("KORVADEN.INI"))), m_depot);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDepotCli)
#include "tst_depot_cli.moc"
