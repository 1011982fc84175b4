/*
 * Runs the commands in-process over one generated demo installation and checks exit codes, JSON
 * output and the files that start leaves behind. initTestCase() generates the installation in a
 * temporary directory before the other slots run; they reach it through --dir. run() captures the
 * output and parses it as JSON, while the start test builds its own TCli because it needs the
 * plain text. The directory is shared between the tests and Qt Test runs slots in declaration
 * order, so the test that deletes and writes files in it comes last.
 */
#include "TCli.h"
#include "TDemoInstallation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// The JSON dumps of peronik-cli over the demo installation, run in-process.
class TestDumps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void catalogue();
    void physicsAndLoads();
    void scenarioList();
    void scenarioFullParse();
    void scenarioWithoutTimeHasNoTime();
    void seedMakesDrawsReproducible();
    void unknownScenario();
    void startOnTheDemoInstallation();

private:
    // Returns the exit code of the command. Both pointers may be null when a test has no use for
    // that output.
    int run(const QStringList &args, QJsonDocument *json = nullptr, QString *err = nullptr);
    // Owns the directory on disk and removes it when the test object is destroyed, so m_dir must
    // not be used after that.
    QTemporaryDir m_tmp;
    QString m_dir;
};

// A failure in initTestCase() makes Qt Test skip the test functions, so they can rely on a
// complete installation.
void TestDumps::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_dir = QDir(m_tmp.path()).filePath(QStringLiteral("velmora"));
    TDemoInstallation demo(m_dir);
    QVERIFY2(demo.Generate(), qPrintable(demo.Error()));
}

int TestDumps::run(const QStringList &args, QJsonDocument *json, QString *errText)
{
    // The streams write through pointers to these strings, so the strings are declared first and
    // outlive them.
    QString o, e;
    QTextStream out(&o), err(&e);
    TCli cli;
    RegisterCommands(cli);
    const int code = cli.Run(QStringList{QStringLiteral("--dir"), m_dir} + args, QString(), out, err);
    // Output that is no JSON gives a null document, whose array() and object() are empty. The exit
    // code alone does not show this, so the tests also check the contents.
    if (json)
        *json = QJsonDocument::fromJson(o.toUtf8());
    if (errText)
        *errText = e;
    return code;
}

void TestDumps::catalogue()
{
    QJsonDocument doc;
    QCOMPARE(run({QStringLiteral("catalogue")}, &doc), 0);
    const QJsonArray list = doc.array();
    // A lower bound, so that the loop below has real entries to walk and the demo can grow without
    // changing the test.
    QVERIFY(list.size() > 50);
    const QJsonObject placeholder = list[0].toObject();
    QCOMPARE(placeholder[QStringLiteral("ID")].toInt(), 0);
    QCOMPARE(placeholder[QStringLiteral("Typ")].toString(), QStringLiteral("tyUNKNOWN"));
    QVERIFY(placeholder[QStringLiteral("Models")].toArray()[0].toObject()[QStringLiteral("FizID")].isNull());

    // These flags prove that the loop met both special kinds of entry. Without them the checks
    // inside the branches could pass by not being run.
    bool threePartChain = false, missingPhysics = false;
    for (int i = 1; i < list.size(); ++i) {
        const QJsonObject t = list[i].toObject();
        QCOMPARE(t[QStringLiteral("ID")].toInt(), i); // index and ID agree
        // A missing NextTexID reads as 0, which ends the chain. With i = 5 the value must be 6,
        // and entry 6 must name 5 as its PrevTexID. A link past the end of the list fails too,
        // because the absent entry reads as 0 and i starts at 1.
        const int next = t[QStringLiteral("NextTexID")].toInt();
        if (next > 0) {
            QCOMPARE(next, i + 1); // parts of a unit are consecutive entries
            QCOMPARE(list[next].toObject()[QStringLiteral("PrevTexID")].toInt(), i);
        }
        if (t[QStringLiteral("Crew")].toInt() == 2 && next > 0)
            threePartChain = true;
        if (t[QStringLiteral("Errors")].toArray().contains(QStringLiteral("teNoPhysics"))) {
            missingPhysics = true;
            QVERIFY(t[QStringLiteral("Models")].toArray()[0].toObject()[QStringLiteral("FizID")].isNull());
        }
    }
    QVERIFY(threePartChain);
    QVERIFY(missingPhysics);
}

void TestDumps::physicsAndLoads()
{
    QJsonDocument doc;
    QCOMPARE(run({QStringLiteral("physics")}, &doc), 0);
    const QJsonArray physics = doc.array();
    QVERIFY(!physics.isEmpty());
    // One entry with a positive mass is enough. An entry without a mass is accepted, since its
    // value reads as 0.
    bool someMass = false;
    for (const QJsonValue &p : physics) {
        QVERIFY(p.toObject().contains(QStringLiteral("AllowedFlagB")));
        someMass = someMass || p.toObject()[QStringLiteral("Mass")].toDouble() > 0;
    }
    QVERIFY(someMass);

    QCOMPARE(run({QStringLiteral("loads")}, &doc), 0);
    const QJsonArray loads = doc.array();
    QVERIFY(!loads.isEmpty());
    for (const QJsonValue &l : loads) {
        QVERIFY(!l.toObject()[QStringLiteral("Name")].toString().isEmpty());
        // toInt() gives 0 for a missing value and for a number with a fraction, so both fail here
        // as a weight of 0 does.
        QVERIFY(l.toObject()[QStringLiteral("Weight")].toInt() > 0);
    }
}

void TestDumps::scenarioList()
{
    QJsonDocument doc;
    QCOMPARE(run({QStringLiteral("scenarios")}, &doc), 0);
    QStringList names;
    bool archival = false;
    for (const QJsonValue &s : doc.array()) {
        names << s.toObject()[QStringLiteral("Name")].toString();
        archival = archival || s.toObject()[QStringLiteral("Old")].toBool();
        QVERIFY(!s.toObject().contains(QStringLiteral("Trains"))); // headers only
    }
    QVERIFY(names.contains(QStringLiteral("demo_osobowy")));
    // The "$" name is the one start uses for the scenery file it writes; it must not be offered as
    // a scenario.
    QVERIFY(!names.contains(QStringLiteral("$demo_osobowy")));
    QVERIFY(archival);
}

void TestDumps::scenarioFullParse()
{
    QJsonDocument doc;
    // The seed is a global option and stands before the command. It is fixed so that drawn values
    // are the same on each run of the test.
    QCOMPARE(run({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("scenario"),
                  QStringLiteral("demo_ezt")}, &doc), 0);
    const QJsonObject s = doc.object();
    const QJsonObject config = s[QStringLiteral("Config")].toObject();
    QCOMPARE(config[QStringLiteral("StartTime")].toString(), QStringLiteral("6:05"));
    QCOMPARE(config[QStringLiteral("Time")].toString(), QStringLiteral("6:05"));
    const QJsonArray log = s[QStringLiteral("Log")].toArray();
    QCOMPARE(log[0].toString(), QStringLiteral("-> Parsowanie scenerii demo_ezt"));
    // The loop starts at 1 because entry 0 is the heading compared above. An empty log has failed
    // there already, as its absent first entry reads as an empty string.
    for (int i = 1; i < log.size(); ++i)
        QVERIFY(log[i].toString().startsWith(QLatin1Char('#')));

    const QJsonArray trains = s[QStringLiteral("Trains")].toArray();
    QVERIFY(!trains.isEmpty());
    const QJsonObject first = trains[0].toObject();
    QVERIFY(first[QStringLiteral("Caption")].toString().contains(QStringLiteral(" + ")));
    const QJsonObject summary = first[QStringLiteral("Summary")].toObject();
    // The summary is computed apart from the vehicle list, so its count is held against the length
    // of the array.
    QCOMPARE(summary[QStringLiteral("Count")].toInt(), first[QStringLiteral("Vehicles")].toArray().size());
    bool turned = false;
    for (const QJsonValue &t : trains)
        for (const QJsonValue &v : t.toObject()[QStringLiteral("Vehicles")].toArray()) {
            const QJsonObject vehicle = v.toObject();
            QVERIFY(vehicle[QStringLiteral("TextureID")].toInt() >= 0);
            QVERIFY(vehicle[QStringLiteral("CabOccupancy")].toString().startsWith(QStringLiteral("co")));
            // -1 is exactly representable as a double, so comparing with == is reliable. At least
            // one vehicle of the scenario must have this value.
            turned = turned || vehicle[QStringLiteral("Dist")].toDouble() == -1;
        }
    QVERIFY(turned);
}

void TestDumps::scenarioWithoutTimeHasNoTime()
{
    // The demo's rail bus scenario names its time; a scenario without FirstInit does not.
    QJsonDocument doc;
    QCOMPARE(run({QStringLiteral("scenario"), QStringLiteral("demo_bez_firstinit")}, &doc), 0);
    const QJsonObject config = doc.object()[QStringLiteral("Config")].toObject();
    // Compares two truth values. With StartTime "10:30" the right side is false, so Time must be
    // absent; with "6:05" it would be true and Time would have to be there.
    QCOMPARE(config.contains(QStringLiteral("Time")), config[QStringLiteral("StartTime")].toString() != "10:30");
}

void TestDumps::seedMakesDrawsReproducible()
{
    // The fog end of an atmo entry is drawn; the same seed gives the same dump.
    const QStringList args{QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("scenario"),
                           QStringLiteral("demo_osobowy")};
    // Each run() builds a new TCli and passes the seed again, so the second dump does not continue
    // the draws of the first.
    QJsonDocument a, b;
    QCOMPARE(run(args, &a), 0);
    QCOMPARE(run(args, &b), 0);
    QCOMPARE(a.object()[QStringLiteral("Config")], b.object()[QStringLiteral("Config")]);
    const int fogEnd = a.object()[QStringLiteral("Config")].toObject()[QStringLiteral("FogEnd")].toInt();
    const int fogStart = a.object()[QStringLiteral("Config")].toObject()[QStringLiteral("FogStart")].toInt();
    QVERIFY(fogEnd >= fogStart);
}

void TestDumps::unknownScenario()
{
    QString err;
    // Exit code 1 means a well-formed call that failed, here for a name that does not exist; 2
    // below means wrong usage, here a missing name.
    QCOMPARE(run({QStringLiteral("scenario"), QStringLiteral("nie_ma_takiego")}, nullptr, &err), 1);
    QVERIFY(err.contains(QStringLiteral("nie_ma_takiego")));
    QCOMPARE(run({QStringLiteral("scenario")}, nullptr, &err), 2);
}

void TestDumps::startOnTheDemoInstallation()
{
    const QDir dir(m_dir);
    // Deleting these first makes the later checks prove that this run wrote them. An old record
    // would also end the wait below at once. The results are ignored because a file may not be
    // there yet.
    QFile::remove(dir.filePath(QStringLiteral("standin-record.txt")));
    QFile::remove(dir.filePath(QStringLiteral("scenery/$demo_osobowy.scn")));
    QFile::remove(dir.filePath(QStringLiteral("textures/logo.bmp")));
    QFile::remove(dir.filePath(QStringLiteral("peronik/peronik.ini")));
    QString out, err;
    {
        QTextStream o(&out), e(&err);
        TCli cli;
        RegisterCommands(cli);
        QCOMPARE(cli.Run({QStringLiteral("--dir"), m_dir, QStringLiteral("start"), QStringLiteral("demo_osobowy"),
                          QStringLiteral("--train"), QStringLiteral("0")},
                         QString(), o, e),
                 0);
    }
    QVERIFY2(out.contains(QStringLiteral("-s $demo_osobowy.scn -v ")), qPrintable(out + err));
    for (const char *written : {"scenery/$demo_osobowy.scn", "rx18.ini", "peronik/peronik.ini", "textures/logo.bmp"})
        QVERIFY2(QFileInfo::exists(dir.filePath(QString::fromLatin1(written))), written);

    // The stand-in runs detached; its record line names the working directory and the arguments.
    const QString record = dir.filePath(QStringLiteral("standin-record.txt"));
    // Nothing tells the test when the detached process is done, so it polls for up to 60 seconds.
    // The macro evaluates the expression again each time, which builds a new QFileInfo and avoids
    // a cached size. A missing file has size 0.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(record).size() > 0, 60000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // One tab-separated line: the working directory, "-s", the scenery file, "-v" and the vehicle,
    // which makes five fields.
    const QStringList fields = QString::fromLocal8Bit(file.readAll()).trimmed().split(QLatin1Char('\t'));
    QCOMPARE(fields.size(), 5);
    // Canonical paths, because the temporary directory may be reached through a symbolic link and
    // then has two spellings.
    QCOMPARE(QFileInfo(fields[0]).canonicalFilePath(), QFileInfo(m_dir).canonicalFilePath());
    QCOMPARE(fields.mid(1, 3), (QStringList{QStringLiteral("-s"), QStringLiteral("$demo_osobowy.scn"),
                                            QStringLiteral("-v")}));
    // Needed before the next check: endsWith() is true for an empty string, so an empty vehicle
    // name would pass there.
    QVERIFY(!fields[4].isEmpty());
    QVERIFY(out.trimmed().endsWith(fields[4]));
}

QTEST_GUILESS_MAIN(TestDumps)
#include "tst_dumps.moc"
