#include "TDemoInstallation.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The demo installation generator and the simulator stand-in it copies in.
class TestDemo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Must stay ahead of standInRecordsItsRun: QtTest runs the slots in the order declared, and
    // the record that test leaves in m_root would make the two trees differ.
    void generatingTwiceGivesIdenticalTrees();
    void treeHoldsWhatTheReadersUse_data();
    void treeHoldsWhatTheReadersUse();
    void textFilesAreWindows1250WithCrLf();
    void picturesHaveTheirSizes();
    void standInRecordsItsRun_data();
    void standInRecordsItsRun();
    void regeneratingWipesOnlyItsOwnTree();
    void refusesForeignDirectory();
    void missingStandInLeavesTreeAlone();

private:
    static QStringList listTree(const QString &root);
    static QByteArray readAll(const QString &path);

    QTemporaryDir m_dir;
    QString m_root;
};

// Names are relative to root so that trees in different places can compare equal, folders end in a
// slash so that a file cannot pass for a folder, and sorting removes the file system's own order,
// which is not fixed.
QStringList TestDemo::listTree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << QDir(root).relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString());
    }
    entries.sort();
    return entries;
}

// A file that does not exist reads as empty, which standInRecordsItsRun relies on when there is no
// record yet.
QByteArray TestDemo::readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestDemo::initTestCase()
{
    // A failure here makes QtTest skip the test functions, since the shared tree is missing.
    QVERIFY(m_dir.isValid());
    m_root = m_dir.filePath(QStringLiteral("velmora"));
    TDemoInstallation demo(m_root);
    QVERIFY2(demo.Generate(), qPrintable(demo.Error()));
}

void TestDemo::generatingTwiceGivesIdenticalTrees()
{
    const QString second = m_dir.filePath(QStringLiteral("velmora2"));
    TDemoInstallation demo(second);
    QVERIFY2(demo.Generate(), qPrintable(demo.Error()));

    const QStringList first = listTree(m_root);
    QCOMPARE(listTree(second), first);
    // Two empty trees would compare equal too, so the count shows that there was something to
    // compare.
    QVERIFY(first.size() > 250);
    for (const QString &entry : first) {
        if (entry.endsWith(QLatin1Char('/')))
            continue;
        if (readAll(m_root + QLatin1Char('/') + entry) != readAll(second + QLatin1Char('/') + entry))
            QFAIL(qPrintable(QStringLiteral("%1 differs between the two runs").arg(entry)));
    }
}

// Each row names a path under m_root and how one of its lines begins. The comparison starts at a
// line's first byte, so the leading space in the turned unit's row counts. Rows without content
// can also name a folder.
void TestDemo::treeHoldsWhatTheReadersUse_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content"); // start of a line the file must hold; empty: only exists

    QTest::newRow("catalogue of a three-part unit") << "dynamic/Ezt/EN57/textures.txt" << QByteArray("^3");
    QTest::newRow("catalogue of a two-part unit") << "dynamic/Ezt/ED72/textures.txt" << QByteArray("^2");
    QTest::newRow("catalogue with archival marker") << "dynamic/PKP/EV07/textures.txt" << QByteArray("$a");
    QTest::newRow("category from mini initials") << "dynamic/Osobowe/111A/textures.txt" << QByteArray("!=*");
    QTest::newRow("physics include with parameters")
        << "dynamic/Towarowe/Eaos/eaos.fiz" << QByteArray("include wagon_e_ladunek.fiz 60 Wegiel,Kruszywo,Piasek,Buraki,Drewno end");
    QTest::newRow("parameter reference in included physics")
        << "dynamic/Towarowe/Zaes/cysterna_wspolne.fiz" << QByteArray("Param. Category=car M=(p1) Vmax=(p2)");
    QTest::newRow("physics only as dumb file") << "dynamic/Inne/Pomiarowy/pomiarowydumb.fiz" << QByteArray();
    QTest::newRow("archival scenario") << "scenery/demo_archiwalny.scn" << QByteArray("//$a");
    // Written as the bytes of windows-1250, the scenario's encoding: \xB3 is "ł" in one byte,
    // where UTF-8 would take two and the search would miss.
    QTest::newRow("scenario with optional elements")
        << "scenery/demo_osobowy.scn" << QByteArray("include teren\\las_wiosna.scm end //$optional|2|Las wzd\xB3u\xBF szlaku");
    QTest::newRow("generated copy left out of the list") << "scenery/$demo_osobowy.scn" << QByteArray("FirstInit");
    QTest::newRow("turned unit") << "scenery/demo_ezt.scn"
                                 << QByteArray(" node -1 0 EN57-1500ra dynamic Ezt\\EN57 en57-1500ra en57ra -1 nobody 3.BP 20 pasazerowie enddynamic");
    QTest::newRow("load weights") << "data/load_weights.txt" << QByteArray("wegiel: 1000");
    QTest::newRow("timetable") << "scenery/os_91234.txt" << QByteArray();
    QTest::newRow("settings with repeated key") << "rx18.ini" << QByteArray("fieldofview 50");
    QTest::newRow("keyboard bindings") << "rx18_input-keyboard.ini" << QByteArray("hornhighactivate  shift  a // Syrena \x96 ton wysoki");
    QTest::newRow("fallback mini") << "textures/Mini/other.bmp" << QByteArray();
    QTest::newRow("loading-screen logo") << "textures/logo/logo1.jpg" << QByteArray();
    QTest::newRow("sounds folder") << "sounds/syrena.wav" << QByteArray();
    QTest::newRow("models folder") << "models/budynki/nastawnia.t3d" << QByteArray();
    QTest::newRow("launcher folder") << "peronik" << QByteArray();
}

void TestDemo::treeHoldsWhatTheReadersUse()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    const QString full = m_root + QLatin1Char('/') + path;
    QVERIFY2(QFileInfo::exists(full), qPrintable(path));
    if (content.isEmpty())
        return;
    const QList<QByteArray> lines = readAll(full).split('\n');
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const QByteArray &line) { return line.startsWith(content); });
    QVERIFY2(found, content.constData());
}

void TestDemo::textFilesAreWindows1250WithCrLf()
{
    const QStringList entries = listTree(m_root);
    int checked = 0;
    int listed = 0;
    for (const QString &entry : entries) {
        const QString suffix = QFileInfo(entry).suffix().toLower();
        // Counts the scenarios lying directly in scenery: scenery/demo_ezt.scn has one slash and
        // counts, a file one folder deeper has two and does not, and names with "$" are generated
        // copies.
        if (entry.startsWith(QLatin1String("scenery/")) && suffix == QLatin1String("scn") && !entry.contains(QLatin1Char('$'))
            && entry.count(QLatin1Char('/')) == 1)
            ++listed;
        if (!QStringList{"txt", "scn", "scm", "fiz", "ini", "mmd"}.contains(suffix))
            continue;
        const QByteArray bytes = readAll(m_root + QLatin1Char('/') + entry);
        if (bytes.isEmpty())
            continue;
        ++checked;
        QVERIFY2(bytes.endsWith("\r\n"), qPrintable(entry));
        // Equal counts mean that no LF stands without its CR: "a\r\nb\n" would give 2 against 1.
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        // The shipped language files are UTF-8 with a byte-order mark, as the program's own.
        const bool languageFile = entry.startsWith(QLatin1String("peronik/lang-"));
        // Checks both ways: a mark missing from these files fails just as a surplus one in any
        // other does.
        QCOMPARE(bom, entry == QLatin1String("scenery/demo_ezt.scn") || languageFile);
        if (bom && !languageFile)
            QVERIFY(bytes.contains("zespo\xC5\x82y")); // UTF-8 "ł"
    }
    // Lower bounds, so a filter that matches nothing cannot let the loop pass unnoticed.
    QVERIFY(checked > 60);
    QVERIFY(listed >= 8);
    for (const QString &name : TDemoInstallation::LanguageFiles())
        QVERIFY2(entries.contains(QStringLiteral("peronik/") + name), qPrintable(name));
    // Polish letters as single windows-1250 bytes: "ł" is 0xB3, "ó" is 0xF3.
    QVERIFY(readAll(m_root + QStringLiteral("/dynamic/PKP/EV07/textures.txt")).contains("Groch\xF3w"));
    QVERIFY(readAll(m_root + QStringLiteral("/scenery/demo_towarowy.scn")).contains("//$n W\xEAgiel z Kamionki\r\n"));
}

void TestDemo::picturesHaveTheirSizes()
{
    QDirIterator minis(m_root + QStringLiteral("/textures/Mini"), {QStringLiteral("*.bmp")});
    int count = 0;
    while (minis.hasNext()) {
        const QImage image(minis.next());
        QVERIFY2(!image.isNull(), qPrintable(minis.filePath()));
        QCOMPARE(image.height(), 30);
        QVERIFY(image.width() >= 80 && image.width() <= 130);
        ++count;
    }
    // Without this a missing folder would pass, as the loop would not run once.
    QVERIFY(count >= 60);

    QImageReader scene(m_root + QStringLiteral("/scenery/Images/osobowy.jpg"));
    QCOMPARE(scene.format(), QByteArray("jpeg"));
    QCOMPARE(scene.size(), QSize(320, 200));
}

void TestDemo::standInRecordsItsRun_data()
{
    QTest::addColumn<bool>("fromItsFolder");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("started in its own folder") << true << QStringList{"-s", "$demo_osobowy.scn", "-v", "EV07-123"};
    QTest::newRow("started elsewhere") << false << QStringList{"-s", "$demo_zima.scn", "-v", "SU45_120"};
    // The empty argument must leave its separator behind: the line ends in -v, a tab and the line
    // feed.
    QTest::newRow("empty vehicle name kept") << true << QStringList{"-s", "$demo_ezt.scn", "-v", ""};
    QTest::newRow("no arguments") << false << QStringList();
}

void TestDemo::standInRecordsItsRun()
{
    QFETCH(bool, fromItsFolder);
    QFETCH(QStringList, arguments);

    // Under the name this system runs it by: rx18.exe where programs carry the suffix.
    const QString suffix = QFileInfo(TDemoInstallation::DefaultStandIn()).suffix();
    const QString program = m_root + QStringLiteral("/rx18") + (suffix.isEmpty() ? QString() : u'.' + suffix);
    QVERIFY(QFileInfo(program).isExecutable());
    const QString record = m_root + QStringLiteral("/standin-record.txt");
    // The rows share one record, which grows by a line with each run; its earlier content is kept
    // to cut it off the new one.
    const QByteArray before = readAll(record);

    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // Started elsewhere, the program must still write beside itself, not into its working
    // directory; the last check looks for a stray record there.
    const QString workingDir = fromItsFolder ? m_root : elsewhere.path();

    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, arguments);
    QVERIFY2(process.waitForFinished(30000), qPrintable(process.errorString()));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    const QByteArray after = readAll(record);
    QVERIFY(after.startsWith(before));
    // The canonical path is used because a temporary folder may be reached through a symbolic
    // link, while a process can see its working directory resolved. With no arguments the line is
    // the folder and a line feed, without a tab.
    const QString expected = QDir::toNativeSeparators(QFileInfo(workingDir).canonicalFilePath())
        + (arguments.isEmpty() ? QString() : QLatin1Char('\t') + arguments.join(QLatin1Char('\t'))) + QLatin1Char('\n');
    QCOMPARE(QString::fromLocal8Bit(after.mid(before.size())), expected);
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("standin-record.txt"))));
}

void TestDemo::regeneratingWipesOnlyItsOwnTree()
{
    const QString root = m_dir.filePath(QStringLiteral("again"));
    TDemoInstallation first(root);
    QVERIFY2(first.Generate(), qPrintable(first.Error()));
    const QStringList tree = listTree(root);
    // What the launcher and the stand-in leave behind goes; the tree comes back as it was.
    QFile stray(root + QStringLiteral("/scenery/$demo_zima.scn"));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("FirstInit\r\n");
    // Closed before the second run, so that the bytes are written and Windows lets the file be
    // deleted.
    stray.close();
    QVERIFY(QDir(root).mkpath(QStringLiteral("peronik/presets")));

    TDemoInstallation second(root);
    QVERIFY2(second.Generate(), qPrintable(second.Error()));
    // Compares names, not contents: the added folder must be gone and nothing else missing.
    QCOMPARE(listTree(root), tree);
}

// A folder holding files the generator did not make must be refused untouched. The error has to
// name the marker, and the file must survive both by name and by content.
void TestDemo::refusesForeignDirectory()
{
    const QString root = m_dir.filePath(QStringLiteral("foreign"));
    QVERIFY(QDir().mkpath(root));
    QFile own(root + QStringLiteral("/notes.txt"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    TDemoInstallation demo(root);
    QVERIFY(!demo.Generate());
    QVERIFY(demo.Error().contains(TDemoInstallation::MarkerName()));
    QCOMPARE(listTree(root), QStringList{QStringLiteral("notes.txt")});
    QCOMPARE(readAll(root + QStringLiteral("/notes.txt")), QByteArray("mine"));
}

void TestDemo::missingStandInLeavesTreeAlone()
{
    const QString root = m_dir.filePath(QStringLiteral("nostandin"));
    TDemoInstallation first(root);
    QVERIFY2(first.Generate(), qPrintable(first.Error()));
    const QStringList tree = listTree(root);

    TDemoInstallation demo(root);
    demo.SetStandIn(m_dir.filePath(QStringLiteral("no-such-rx18")));
    QVERIFY(!demo.Generate());
    QVERIFY(demo.Error().contains(QStringLiteral("stand-in")));
    QCOMPARE(listTree(root), tree);
}

QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
