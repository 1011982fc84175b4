// `cmake --install` into a temporary prefix: the programs, the menu entry, the icons and the
// AppStream metadata land where Linux desktops and software centres look for them, and the
// installed programs run from there.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One id ties the installed parts together: the desktop file, its Icon value, the icon files and
// the metainfo file with its id and launchable are looked up by it, so a rename has to reach the
// whole set.
const QString kAppId = QStringLiteral("org.velmora.Peronik");

// Runs a program to its end; its exit code, or -1 when it did not run or end.
int run(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    // Standard error is merged into the output, so the text shown with a failed check includes the
    // program's error messages.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished() also returns false when the program could not start. After two minutes a
    // hanging program is killed, and the second wait lets it end before the QProcess is destroyed.
    // The caller's output string is left untouched on this path.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // After a crash exitCode() means nothing, so a crash is reported as -1 and cannot pass for a
    // 0.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The key=value lines of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    // A file that cannot be opened gives an empty map, so the caller's comparisons then fail on
    // empty values.
    QMap<QString, QString> entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // A group header switches reading on or off, so a Name in a later group cannot replace the
        // main one. A line is split at its first equals sign: "Exec=a b=c" gives the key "Exec"
        // and the value "a b=c".
        if (line.startsWith(u'['))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(u'='))
            entry.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return entry;
}

} // namespace

// Qt Test runs initTestCase() first, and it fills the prefix that the other test functions read.
// If it fails or skips, they do not run.
class TestInstall : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void programsInstalledAndRunnable();
    void menuEntry();
    void iconsInTheUsualSizes();
    void appStreamMetadata();
    void languageFilesFoundByTheInstalledProgram();

private:
    // The installed tree lives as long as the test object and is deleted with it.
    QTemporaryDir m_prefix;
    // What the install step printed, shown again when the menu entry turns out to be missing.
    QString m_log;
    QString path(const QString &relative) const { return QDir(m_prefix.path()).filePath(relative); }
};

void TestInstall::initTestCase()
{
    if (QSysInfo::kernelType() == QLatin1String("winnt"))
        QSKIP("Windows has no desktop menu entries, icon themes or AppStream metadata to install into; "
              "a Windows installation is the packaged program folder.");
    QVERIFY(m_prefix.isValid());
    // QStringLiteral takes string literals, so the build has to define these macros as quoted
    // text.
    const int code = run(QStringLiteral(PERONIK_CMAKE_COMMAND),
                         {QStringLiteral("--install"), QStringLiteral(PERONIK_BINARY_DIR), QStringLiteral("--prefix"),
                          m_prefix.path()},
                         &m_log);
    QVERIFY2(code == 0, qPrintable(m_log));
}

void TestInstall::programsInstalledAndRunnable()
{
    for (const QString &program : {QStringLiteral("bin/peronik"), QStringLiteral("bin/peronik-cli")}) {
        const QFileInfo info(path(program));
        QVERIFY2(info.isFile() && info.isExecutable(), qPrintable(program));
    }
    QString output;
    // The help text is asked for because it needs no game installation; it shows that the program
    // starts from the prefix.
    QCOMPARE(run(path(QStringLiteral("bin/peronik-cli")), {QStringLiteral("--help")}, &output), 0);
    QVERIFY2(output.contains(QStringLiteral("scenario")), qPrintable(output));
    QVERIFY(QFileInfo(path(QStringLiteral("share/doc/peronik/README.md"))).isFile());
}

void TestInstall::menuEntry()
{
    const QString file = path(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"));
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(m_log));
    const QMap<QString, QString> entry = desktopEntry(file);
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Peronik"));
    // The program's name alone is compared, since arguments may follow it: "peronik %f" would pass
    // as "peronik".
    QCOMPARE(entry.value(QStringLiteral("Exec")).section(u' ', 0, 0), QStringLiteral("peronik"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), kAppId);
    // Splitting compares whole list items, so a longer category that merely contains "Game" does
    // not count.
    QVERIFY(entry.value(QStringLiteral("Categories")).split(u';').contains(QStringLiteral("Game")));
    // The validator is an extra check, made where the tool is installed; without it the test still
    // passes on the checks above.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QString output;
        QVERIFY2(run(validator, {file}, &output) == 0, qPrintable(output));
    }
}

void TestInstall::iconsInTheUsualSizes()
{
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // The first arg() fills both %1 places: 48 gives "48x48/apps/", and the second arg() puts
        // the id in %2.
        const QString file = path(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
        const QImage icon(file);
        QVERIFY2(!icon.isNull(), qPrintable(file));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
    }
}

void TestInstall::appStreamMetadata()
{
    const QString file = path(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"));
    QFile xml(file);
    QVERIFY2(xml.open(QIODevice::ReadOnly), qPrintable(file));
    QXmlStreamReader reader(&xml);
    QString id, launchable, version;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A later element of the same name replaces the value found before, so id, launchable and
        // version hold the last ones in the document.
        if (reader.name() == QLatin1String("id"))
            id = reader.readElementText();
        else if (reader.name() == QLatin1String("launchable"))
            launchable = reader.readElementText();
        else if (reader.name() == QLatin1String("release"))
            version = reader.attributes().value(QLatin1String("version")).toString();
    }
    // atEnd() is also true after a parse error, so without this check a broken file would show up
    // just as a wrong id or version.
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(id, kAppId);
    QCOMPARE(launchable, kAppId + QStringLiteral(".desktop"));
    QCOMPARE(version, QStringLiteral(PERONIK_VERSION));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (!validator.isEmpty()) {
        QString output;
        // --no-net: the home page is not fetched.
        QVERIFY2(run(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), file}, &output) == 0,
                 qPrintable(output));
    }
}

// The language files land in share/peronik; an installed program opening an installation without
// files of its own reads them from there, and an installation's own file comes first.
void TestInstall::languageFilesFoundByTheInstalledProgram()
{
    const QString shipped = QStringLiteral(PERONIK_FIXTURES "/../../data/lang/");
    for (const QString &code : {QStringLiteral("cz"), QStringLiteral("en"), QStringLiteral("hu"), QStringLiteral("pl")}) {
        const QString name = QStringLiteral("lang-") + code + QStringLiteral(".txt");
        QFile installed(path(QStringLiteral("share/peronik/") + name));
        QFile source(shipped + name);
        QVERIFY2(installed.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(installed.readAll(), source.readAll());
    }
    // Asks the installed program for its English labels as JSON and returns the text of
    // LAB_CAR_NO. On a failed run or a missing label it returns the program's output instead, so
    // that the comparison fails and shows it. The merged channels mean that a warning on standard
    // error would spoil the JSON and end the same way.
    const auto carNumber = [this](const QString &dir) {
        QString output;
        if (run(path(QStringLiteral("bin/peronik-cli")), {QStringLiteral("--dir"), dir, QStringLiteral("labels"),
                                                          QStringLiteral("--lang"), QStringLiteral("en")},
                &output) != 0)
            return QStringLiteral("(failed) ") + output;
        for (const QJsonValue &entry : QJsonDocument::fromJson(output.toUtf8()).array())
            if (entry.toObject().value(QLatin1String("Ident")).toString() == QLatin1String("LAB_CAR_NO"))
                return entry.toObject().value(QLatin1String("Text")).toString();
        return output;
    };
    QTemporaryDir installation;
    QVERIFY(installation.isValid());
    // The folder is still empty, so this text can come from the installed language file alone.
    QCOMPARE(carNumber(installation.path()), QStringLiteral("Car number:"));
    QVERIFY(QDir(installation.path()).mkpath(QStringLiteral("peronik")));
    QFile own(QDir(installation.path()).filePath(QStringLiteral("peronik/lang-en.txt")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    // A UTF-8 byte-order mark, CRLF line ends and a single label. The bracket after the mark also
    // ends the hex escape; a letter from A to F there would be read as part of it.
    own.write("\xEF\xBB\xBF[labels]\r\nLAB_CAR_NO=Wagon:\r\n");
    // Closing writes the buffered bytes out before the other process reads the file.
    own.close();
    QCOMPARE(carNumber(installation.path()), QStringLiteral("Wagon:"));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
