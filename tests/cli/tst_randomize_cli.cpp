// peronik-cli randomize on a copy of tests/fixtures/trainsets/randomizer: the scenario printed as
// "scenario" prints it after the draw, the options, the rules file, --seed, nothing written.
#include "TCli.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every file below root with a hash of its bytes.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    // Keyed by relative path, so comparing two snapshots shows files added, removed or changed in
    // content. A file rewritten with the same bytes counts as unchanged.
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(root).relativeFilePath(path), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

QStringList skins(const QJsonObject &scenario, int train)
{
    // at() outside the array gives an undefined value, which turns into an empty array. A wrong
    // train index therefore gives an empty list instead of a crash.
    const QJsonArray trains = scenario.value(QStringLiteral("Trains")).toArray();
    const QJsonArray vehicles = trains.at(train).toObject().value(QStringLiteral("Vehicles")).toArray();
    QStringList result;
    for (const QJsonValue &v : vehicles)
        result << v.toObject().value(QStringLiteral("ReplacableSkin")).toString();
    return result;
}

} // namespace

// Each test works on its own copy of the fixture, made by init(). randomized() builds on run() and
// returns the parsed scenario for one seed; wagonLiveries() repeats it over many seeds to find
// which liveries can be drawn at all. The tests compare such sets, since a single draw shows one
// possible result and not the limits of the choice.
class TestRandomizeCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void printedAsScenarioDoes();
    void seedMakesItReproducible();
    void options_data();
    void options();
    void rulesOfTheInstallation();
    void writesNothing();
    void badUsage_data();
    void badUsage();

private:
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
    QJsonObject randomized(const QStringList &args, quint64 seed);
    // The liveries of vehicle 1 of the first trainset over many seeds.
    QSet<QString> wagonLiveries(const QStringList &options);
    // Usable once init() has created m_dir; before that the pointer is null.
    QString root() const { return m_dir->filePath(QStringLiteral("velmora")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRandomizeCli::init()
{
    // init() also runs before each row of a data-driven test, so no row sees files written by
    // another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A copy, because tests add scenarios and a rules file to the installation.
    QVERIFY(CopyTree(FixturePath(QStringLiteral("trainsets/randomizer")), root()));
    // Tests write the rules file into this directory later. mkpath() also succeeds if the
    // directory exists.
    QVERIFY(QDir(root()).mkpath(QStringLiteral("peronik")));
}

int TestRandomizeCli::run(const QStringList &args, QString *outText, QString *errText)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    TCli cli;
    RegisterCommands(cli);
    const int code = cli.Run(QStringList{QStringLiteral("--dir"), root()} + args, root(), out, err);
    // Flushed before the strings are copied, so that no text remains in a stream buffer.
    out.flush();
    err.flush();
    if (outText)
        *outText = o;
    if (errText)
        *errText = e;
    return code;
}

QJsonObject TestRandomizeCli::randomized(const QStringList &args, quint64 seed)
{
    QString out, err;
    // The seed goes before the command as a global option, and the options of randomize follow the
    // scenario name.
    const int code = run(QStringList{QStringLiteral("--seed"), QString::number(seed), QStringLiteral("randomize"),
                                     QStringLiteral("losowanie")} + args, &out, &err);
    // Only warns, since the function has to return an object. The empty one it gives after an
    // error has no trains, so the comparisons in the callers fail and the warning tells why.
    if (code != 0)
        qWarning("exit %d: %s", code, qPrintable(err));
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

QSet<QString> TestRandomizeCli::wagonLiveries(const QStringList &options)
{
    QSet<QString> seen;
    // The seeds are fixed, so the result is repeatable, and 60 are enough to meet each allowed
    // livery. If six were equally likely, a given one would be missed with a chance of (5/6)^60,
    // about 0.002 percent. A failed run adds an empty string, which no expected list contains.
    for (quint64 seed = 1; seed <= 60; ++seed)
        seen << skins(randomized(options, seed), 0).value(1);
    return seen;
}

void TestRandomizeCli::printedAsScenarioDoes()
{
    // Railcars and single multiple units are never changed: the two outputs are the same text.
    QVERIFY(WriteBytes(QDir(root()).filePath(QStringLiteral("scenery/stale.scn")),
                      "//$n Bez zmian\r\nFirstInit\r\n"
                      "trainset A tor1 0 0\r\n node -1 0 sn dynamic ezt\\sn84 sn84-001 sn84 0 headdriver 3 enddynamic\r\nendtrainset\r\n"
                      "trainset B tor2 0 0\r\n node -1 0 ed dynamic ezt\\ed59 ed59-002 ed59 0 headdriver 3 enddynamic\r\nendtrainset\r\n"
                      "node -1 0 luz dynamic osobowe\\b10 b10-01 b10 tor5 0 nobody 0 0 enddynamic\r\n"));
    QString scenario, randomizedText, err;
    // Neither run gets a seed, so the equality must hold whatever would be drawn. The whole text
    // is compared, layout included.
    QCOMPARE(run({QStringLiteral("scenario"), QStringLiteral("stale")}, &scenario, &err), 0);
    QCOMPARE(run({QStringLiteral("randomize"), QStringLiteral("stale")}, &randomizedText, &err), 0);
    QCOMPARE(randomizedText, scenario);

    // A real draw changes only liveries: the rest of the print is the same.
    QString before;
    QCOMPARE(run({QStringLiteral("scenario"), QStringLiteral("losowanie")}, &before), 0);
    QJsonObject original = QJsonDocument::fromJson(before.toUtf8()).object();
    bool changed = false;
    // A draw may happen to pick the liveries that are already there, so up to ten seeds are tried.
    // The loop ends at the first change, and the unchanged parts are checked for each seed used.
    for (quint64 seed = 1; seed <= 10 && !changed; ++seed) {
        QJsonObject after = randomized({}, seed);
        QCOMPARE(after.keys(), original.keys());
        QCOMPARE(after[QStringLiteral("Config")], original[QStringLiteral("Config")]);
        QCOMPARE(after[QStringLiteral("Title")], original[QStringLiteral("Title")]);
        QCOMPARE(skins(after, 0).size(), 4);
        changed = skins(after, 0) != skins(original, 0);
    }
    QVERIFY(changed);
}

void TestRandomizeCli::seedMakesItReproducible()
{
    QString first, second, other;
    const QStringList args{QStringLiteral("randomize"), QStringLiteral("losowanie"), QStringLiteral("--no-revision")};
    QCOMPARE(run(QStringList{QStringLiteral("--seed"), QStringLiteral("3")} + args, &first), 0);
    QCOMPARE(run(QStringList{QStringLiteral("--seed"), QStringLiteral("3")} + args, &second), 0);
    QCOMPARE(second, first);
    bool differs = false;
    // Two seeds may give the same draw, so one different result among the seeds 4 to 11 is enough.
    for (int seed = 4; seed < 12 && !differs; ++seed) {
        QCOMPARE(run(QStringList{QStringLiteral("--seed"), QString::number(seed)} + args, &other), 0);
        differs = other != first;
    }
    QVERIFY(differs);
}

// Vehicle 1 of "Os1" is the 111a of 15.06.2010, operator PKP Intercity.
void TestRandomizeCli::options_data()
{
    QTest::addColumn<QStringList>("options");
    // The lists must be in sorted order, because options() sorts what it has seen before
    // comparing.
    QTest::addColumn<QStringList>("expected");
    // The vehicle is of 2010, so the default reaches from 2007 to 2013. That takes in x07, x10 and
    // x13 and leaves out x06 and x14.
    QTest::newRow("as the window opens: 3 years around its own revision")
        << QStringList{} << QStringList{QStringLiteral("111a-x07"), QStringLiteral("111a-x10"), QStringLiteral("111a-x13")};
    // One year more on each side gives 2006 to 2014, which adds x06 and x14.
    QTest::newRow("tolerance 4")
        << QStringList{QStringLiteral("--revision-tolerance"), QStringLiteral("4")}
        << QStringList{QStringLiteral("111a-x06"), QStringLiteral("111a-x07"), QStringLiteral("111a-x10"),
                       QStringLiteral("111a-x13"), QStringLiteral("111a-x14")};
    // --year replaces the vehicle's own year as the centre: 2014 with a tolerance of 1 covers 2013
    // to 2015, so x10 drops out and x14 comes in.
    QTest::newRow("around a year")
        << QStringList{QStringLiteral("--year"), QStringLiteral("2014"), QStringLiteral("--revision-tolerance"), QStringLiteral("1")}
        << QStringList{QStringLiteral("111a-x13"), QStringLiteral("111a-x14")};
    // The tolerance stays at its default, so x06 and x14 are still out; only the archival livery
    // is added.
    QTest::newRow("archival allowed")
        << QStringList{QStringLiteral("--allow-archival")}
        << QStringList{QStringLiteral("111a-x07"), QStringLiteral("111a-x10"), QStringLiteral("111a-x13"),
                       QStringLiteral("111a-xarch")};
    // With a revision filter, 1950 would match none of these. The livery x-bez appears in this row
    // alone, while the archival one stays out because it needs its own option.
    QTest::newRow("no revision: the year is ignored")
        << QStringList{QStringLiteral("--no-revision"), QStringLiteral("--year"), QStringLiteral("1950")}
        << QStringList{QStringLiteral("111a-x06"), QStringLiteral("111a-x07"), QStringLiteral("111a-x10"),
                       QStringLiteral("111a-x13"), QStringLiteral("111a-x14"), QStringLiteral("111a-xbez")};
}

void TestRandomizeCli::options()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    // The order of values in a QSet is unspecified, hence the sort.
    QStringList seen = wagonLiveries(options).values();
    seen.sort();
    QCOMPARE(seen, expected);
}

void TestRandomizeCli::rulesOfTheInstallation()
{
    // The 112a (vehicle 2, 2011) may take the 111a liveries of 2008 to 2014 once a rule joins them.
    auto liveries = [this] {
        QSet<QString> seen;
        for (quint64 seed = 1; seed <= 60; ++seed)
            seen << skins(randomized({}, seed), 0).value(2);
        return seen;
    };
    // Without a rule the vehicle keeps to its own kind. 2011 with the default tolerance of 3 gives
    // the range 2008 to 2014.
    QCOMPARE(liveries(), (QSet<QString>{QStringLiteral("112a-x11"), QStringLiteral("112a-x12")}));
    // The file is written between two series of runs. Each run builds a new TCli, and the second
    // series must pick up the rule without any further step. The "#" line and the "\r\n" endings
    // check that the parser copes with both.
    QVERIFY(WriteBytes(QDir(root()).filePath(QStringLiteral("peronik/reguly.txt")), "# wagony\r\n111a,112a\r\n"));
    // The rule adds the liveries x10, x13 and x14 of the other kind. Its x07 stays out because
    // 2007 is before the range, so a rule does not lift the revision limit.
    QCOMPARE(liveries(), (QSet<QString>{QStringLiteral("112a-x11"), QStringLiteral("112a-x12"), QStringLiteral("111a-x10"),
                                        QStringLiteral("111a-x13"), QStringLiteral("111a-x14")}));
}

void TestRandomizeCli::writesNothing()
{
    QVERIFY(WriteBytes(QDir(root()).filePath(QStringLiteral("peronik/reguly.txt")), "ed72ra,en57ra\r\n"));
    // Taken after the rules file is written, so that file belongs to the expected state.
    const QMap<QString, QByteArray> before = snapshot(root());
    bool grew = false;
    // Train 1 is the second trainset, with two vehicles at the start. Once a run has given three,
    // the short circuit of || makes no further runs.
    for (quint64 seed = 1; seed <= 20; ++seed)
        grew = grew || skins(randomized({}, seed), 1).size() == 3;
    QVERIFY(grew); // the two-part unit became a three-part one in some runs
    // Checked after a run that changed the number of vehicles, so even such a draw stays in the
    // output and does not reach the scenery files.
    QCOMPARE(snapshot(root()), before);
}

void TestRandomizeCli::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    // 2 stands for wrong usage. The last row is a correct call for a scenario that does not exist
    // and gives 1.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("errContains");
    const QString scn = QStringLiteral("losowanie");
    QTest::newRow("no scenario") << QStringList{} << 2 << "a scenario name is needed";
    QTest::newRow("two scenarios") << QStringList{scn, scn} << 2 << "one scenario only";
    QTest::newRow("both revision options") << QStringList{scn, "--no-revision", "--revision-tolerance", "3"} << 2
                                           << "exclude each other";
    // Text that is no number and the number 0 are refused alike, and the message names the option.
    QTest::newRow("tolerance not a number") << QStringList{scn, "--revision-tolerance", "abc"} << 2 << "--revision-tolerance";
    QTest::newRow("tolerance 0") << QStringList{scn, "--revision-tolerance", "0"} << 2 << "--revision-tolerance";
    // The option is the last word here, so there is no value to take.
    QTest::newRow("year missing") << QStringList{scn, "--year"} << 2 << "--year needs a year";
    QTest::newRow("unknown option") << QStringList{scn, "--fast"} << 2 << "unknown option --fast";
    QTest::newRow("unknown scenario") << QStringList{"brak"} << 1 << "no scenario named brak";
}

void TestRandomizeCli::badUsage()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, errContains);
    QString out, err;
    QCOMPARE(run(QStringList{QStringLiteral("randomize")} + args, &out, &err), code);
    QVERIFY2(err.contains(errContains), qPrintable(err));
    // On an error nothing goes to the normal output, so a reader of the JSON does not get half a
    // scenario.
    QVERIFY(out.isEmpty());

    QString help;
    QCOMPARE(run({QStringLiteral("--help")}, &help), 0);
    // The full synopsis is compared, so a new or renamed option of randomize needs a change here
    // too.
    QVERIFY(help.contains(QLatin1String("randomize SCENARIO [--no-revision | --revision-tolerance N] [--year Y] [--allow-archival]")));
}

QTEST_GUILESS_MAIN(TestRandomizeCli)
#include "tst_randomize_cli.moc"
