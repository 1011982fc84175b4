/*
 * Runs the settings command on a temporary copy of a small installation and checks the JSON it
 * prints and the two ini files it saves. The init method copies both files afresh for each test,
 * run executes the command with a fixed list of display modes, and read fetches the resulting
 * bytes. Plain runs must leave the directory as it was; runs with --write are compared with
 * expected files byte for byte.
 */
#include "TCli.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// The display modes come in through a callback, which lets the tests replace the real display.
void RegisterSettingsCommand(TCli &cli, std::function<QList<QSize>()> displayModes);

namespace {
// The display the tests pretend to have; the installation's 1600 x 900 is one of its modes.
QList<QSize> displayModes() { return {{1920, 1080}, {1600, 900}, {1280, 720}, {640, 480}}; }
} // namespace

// peronik-cli settings: the settings state as JSON, and --write saving both files.
class TestSettingsCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void printsState();
    void writesBothFiles();
    void missingRx18NotCreatedWithoutWrite();
    void badArguments();

private:
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
    QByteArray read(const QString &relative) const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The peronik folder has to exist before the copying starts, because QFile::copy creates no
// directories.
void TestSettingsCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    const QDir fixture(FixturePath(QStringLiteral("settings/cli_install")));
    QDir(m_dir->path()).mkpath(QStringLiteral("peronik"));
    for (const char *file : {"rx18.ini", "peronik/peronik.ini"})
        QVERIFY(QFile::copy(fixture.filePath(QLatin1String(file)), QDir(m_dir->path()).filePath(QLatin1String(file))));
}

// Each call uses a new TCli, so successive runs influence each other only through the files in the
// directory. A null pointer discards that stream's text.
int TestSettingsCli::run(const QStringList &args, QString *outText, QString *errText)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    TCli cli;
    // The resolution list would otherwise come from whatever display the machine has.
    RegisterSettingsCommand(cli, &displayModes);
    const int code = cli.Run(QStringList{QStringLiteral("--dir"), m_dir->path()} + args, QString(), out, err);
    if (outText)
        *outText = o;
    if (errText)
        *errText = e;
    return code;
}

// Opened without the Text flag, so line endings arrive unconverted and the comparisons cover them.
QByteArray TestSettingsCli::read(const QString &relative) const
{
    QFile file(QDir(m_dir->path()).filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSettingsCli::printsState()
{
    // Both files are read before the run, as the reference for the comparison at the end.
    const QByteArray rx18 = read(QStringLiteral("rx18.ini"));
    const QByteArray own = read(QStringLiteral("peronik/peronik.ini"));
    QString out, err;
    QCOMPARE(run({QStringLiteral("settings")}, &out, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    const QJsonObject c = o[QStringLiteral("Controls")].toObject();
    QCOMPARE(c[QStringLiteral("chFullScreen")], QJsonValue(true));
    QCOMPARE(c[QStringLiteral("chPause")], QJsonValue(false));
    QCOMPARE(c[QStringLiteral("chUseGLES")], QJsonValue(true));
    // An absent key would give an undefined value, for which isNull is false. The control must
    // therefore be listed with an explicit null, which is a different state from the false of
    // chPause.
    QVERIFY(c[QStringLiteral("chMipmaps")].isNull());
    // QJsonValue comparison includes the type: the volume has to be the number 7, while edFriction
    // has to be a string that keeps its "1.0".
    QCOMPARE(c[QStringLiteral("tbSoundVolume")], QJsonValue(7));
    QCOMPARE(c[QStringLiteral("edFriction")], QJsonValue(QStringLiteral("1.0")));
    const QJsonObject range = c[QStringLiteral("cbShadowRange")].toObject();
    QCOMPARE(range[QStringLiteral("Position")], QJsonValue(3));
    QCOMPARE(range[QStringLiteral("Text")], QJsonValue(QStringLiteral("Wysoki (250m)")));
    QCOMPARE(c[QStringLiteral("cbBattery")].toObject()[QStringLiteral("Text")],
             QJsonValue(QStringLiteral("Zawsze wyłączona")));
    QCOMPARE(c[QStringLiteral("chShowAI")], QJsonValue(true));
    QCOMPARE(c[QStringLiteral("cbEXE")].toObject()[QStringLiteral("Items")].toArray().size(), 0);
    // Of the four modes handed in, 640 x 480 must be missing from the items; the other three keep
    // their order. The text is the fixture's own resolution, not the first item.
    const QJsonObject resolution = c[QStringLiteral("cbResolution")].toObject();
    QCOMPARE(resolution[QStringLiteral("Items")].toArray(),
             QJsonArray({QStringLiteral("1920 x 1080"), QStringLiteral("1600 x 900"), QStringLiteral("1280 x 720")}));
    QCOMPARE(resolution[QStringLiteral("Text")], QJsonValue(QStringLiteral("1600 x 900")));
    QVERIFY(o[QStringLiteral("Disabled")].toArray().contains(QStringLiteral("seFPSLimit")));
    QVERIFY(o[QStringLiteral("Hidden")].toArray().contains(QStringLiteral("chSkipPipeline")));
    QCOMPARE(o[QStringLiteral("LastUpdate")], QJsonValue(45000));
    // One entry for each of the nine lines in the fixture's rx18.ini, so index 8 is the last.
    QCOMPARE(o[QStringLiteral("Params")].toArray().size(), 9);
    QCOMPARE(o[QStringLiteral("Params")].toArray()[8].toObject()[QStringLiteral("Value")],
             QJsonValue(QStringLiteral("tcp://127.0.0.1:5555")));
    QCOMPARE(o[QStringLiteral("Log")].toArray().size(), 0);
    // Looking changes nothing.
    QCOMPARE(read(QStringLiteral("rx18.ini")), rx18);
    QCOMPARE(read(QStringLiteral("peronik/peronik.ini")), own);
}

void TestSettingsCli::writesBothFiles()
{
    QString out, err;
    QCOMPARE(run({QStringLiteral("settings"), QStringLiteral("--write")}, &out, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QFile rx18(FixturePath(QStringLiteral("settings/cli_install.expected_rx18.ini")));
    QVERIFY(rx18.open(QIODevice::ReadOnly));
    QCOMPARE(read(QStringLiteral("rx18.ini")), rx18.readAll());
    QFile own(FixturePath(QStringLiteral("settings/cli_install.expected_peronik.ini")));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(read(QStringLiteral("peronik/peronik.ini")), own.readAll());
    // The JSON printed with --write shows the state after saving: 9 existing entries plus 62 - 5 =
    // 57 added ones make 66.
    const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    // The 62 keys a new file gets, less the five the file already had (width, height, fullscreen,
    // shadowtune, sound.volume), follow its nine lines.
    QCOMPARE(o[QStringLiteral("Params")].toArray().size(), 9 + 62 - 5);
}

// The order of the two runs matters: the plain one has to come first, since the one with --write
// creates the file whose absence is checked.
void TestSettingsCli::missingRx18NotCreatedWithoutWrite()
{
    QVERIFY(QFile::remove(QDir(m_dir->path()).filePath(QStringLiteral("rx18.ini"))));
    QString out;
    QCOMPARE(run({QStringLiteral("settings")}, &out), 0);
    QVERIFY(!QFileInfo::exists(QDir(m_dir->path()).filePath(QStringLiteral("rx18.ini"))));
    const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    // The fixture's file gives 7 for this control, as printsState shows, so 15 cannot have come
    // from it.
    QCOMPARE(o[QStringLiteral("Controls")].toObject()[QStringLiteral("tbSoundVolume")], QJsonValue(15)); // defaults

    QCOMPARE(run({QStringLiteral("settings"), QStringLiteral("--write")}), 0);
    // This also proves that the file now exists, because read returns nothing for a missing one.
    QVERIFY(read(QStringLiteral("rx18.ini")).startsWith("width "));
}

// Exit code 2 marks a mistake in the arguments, and the message has to name the option that was
// refused.
void TestSettingsCli::badArguments()
{
    QString err;
    QCOMPARE(run({QStringLiteral("settings"), QStringLiteral("--force")}, nullptr, &err), 2);
    QVERIFY(err.contains(QStringLiteral("--force")));
}

QTEST_GUILESS_MAIN(TestSettingsCli)
#include "tst_settings_cli.moc"
