/*
 * Checks how the serial choices travel between TSettings, the files rx18.ini and peronik.ini, and
 * a TUartChoices value. The read rows load file text plus a remembered line and compare the fields
 * that TUartSettings::Read returns, while the save rows pass choices to TUartSettings::Save and
 * then look at the files on disk. The remaining tests chain the two: off and on again, the older
 * feature form turned into the newer one, and a write that fails. ReadSettings has to come before
 * Read or Save, which work on the loaded settings.
 */
#include "SettingsTestEnv.h"

#include "settings/TUartSettings.h"

#include <QTest>

namespace {

// The six boxes as 0/1 in the order of the table, with the radio boxes shown as "-" when disabled.
QString boxes(const TUartChoices &c)
{
    QString text;
    for (int i = 0; i < kUartFeatureCount; ++i) {
        // A disabled box shows "-" whatever its stored value is, so a row can tell a box that is
        // not ticked from one that is not offered. Ticks 1, 0, 1, 0 with both radio boxes disabled
        // give "1010--".
        const bool disabled = (i == int(TUartFeature::radiovolume) && !c.RadioVolumeEnabled)
                              || (i == int(TUartFeature::radiochannel) && !c.RadioChannelEnabled);
        text += disabled ? QLatin1Char('-') : c.Features[i] ? QLatin1Char('1') : QLatin1Char('0');
    }
    return text;
}

// The text needs at least kUartFeatureCount characters, because at() does not accept an index past
// the end. Only the ticks are set: the radio enabled flags keep the defaults of TUartChoices, and
// a "-" would count as not ticked.
TUartChoices fromBoxes(const QString &ticks)
{
    TUartChoices c;
    for (int i = 0; i < kUartFeatureCount; ++i)
        c.Features[i] = ticks.at(i) == QLatin1Char('1');
    return c;
}

// The prefix takes in uart, uarttune, uartdebug and uartfeature alike. File order and duplicates
// are kept, so one comparison shows both a line left behind and a line that moved.
QStringList uartLines(const QStringList &lines)
{
    QStringList found;
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("uart")))
            found << line;
    return found;
}

bool hasLauncherLine(const TSettingsTestEnv &env, const QString &prefix)
{
    for (const QString &line : env.Lines(QStringLiteral("peronik/peronik.ini")))
        if (line.startsWith(prefix))
            return true;
    return false;
}

} // namespace

// The serial keys of rx18.ini and the remembered line: reading them for the UART window and
// writing its choices back.
class TestUart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void save_data();
    void save();
    void offAndOnAgain();
    void olderFormWrittenInNewerForm();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
};

void TestUart::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tune");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("features");

    QTest::newRow("no serial keys") << QByteArray("pause yes\r\n") << "" << false << "" << "" << false << "000000";
    QTest::newRow("uart line switches it on")
        << QByteArray("uart COM3 9600 0.05\r\n") << "" << true << "COM3 9600 0.05" << "" << false << "000000";
    QTest::newRow("remembered line while off")
        << QByteArray("pause yes\r\n") << "COM4 19200 0.1" << false << "COM4 19200 0.1" << "" << false << "000000";
    QTest::newRow("file's line wins over the remembered one")
        << QByteArray("uart COM3 9600 0.05\r\n") << "COM4 19200 0.1" << true << "COM3 9600 0.05" << "" << false
        << "000000";
    QTest::newRow("tune and debug yes") << QByteArray("uarttune 12 34\r\nuartdebug yes\r\n") << "" << false << ""
                                        << "12 34" << true << "000000";
    QTest::newRow("debug only for exactly yes")
        << QByteArray("uartdebug Yes\r\n") << "" << false << "" << "" << false << "000000";
    QTest::newRow("newer form, two words")
        << QByteArray("uartfeature main|train|\r\n") << "" << false << "" << "" << false << "101000";
    QTest::newRow("newer form, one word") << QByteArray("uartfeature radiovolume|\r\n") << "" << false << "" << ""
                                          << false << "000010";
    // An empty value counts as the newer form: both radio boxes stay enabled, where the older form
    // with few words would show "-".
    QTest::newRow("newer form, empty value")
        << QByteArray("uartfeature \r\nuartdebug yes\r\n") << "" << false << "" << "" << true << "000000";
    QTest::newRow("newer form, unknown words and empty pieces")
        << QByteArray("uartfeature scnd||foo|radiochannel\r\n") << "" << false << "" << "" << false << "010001";
    // In the older form the number of words decides which radio boxes are enabled: a fifth word
    // brings radiovolume and a sixth radiochannel. The five words "no no no yes yes" therefore
    // give "00011-", with the last box disabled.
    QTest::newRow("older form, four words")
        << QByteArray("uartfeature yes no yes no\r\n") << "" << false << "" << "" << false << "1010--";
    QTest::newRow("older form, five words")
        << QByteArray("uartfeature no no no yes yes\r\n") << "" << false << "" << "" << false << "00011-";
    QTest::newRow("older form, six words")
        << QByteArray("uartfeature yes yes no yes no yes\r\n") << "" << false << "" << "" << false << "110101";
    QTest::newRow("older form, two words: the rest are no")
        << QByteArray("uartfeature no yes\r\n") << "" << false << "" << "" << false << "0100--";
    QTest::newRow("older form, one word") << QByteArray("uartfeature yes\r\n") << "" << false << "" << "" << false
                                          << "1000--";
}

void TestUart::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, remembered);
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), file);
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    // Set after ReadSettings so that the row's value stands whatever the reading left there.
    s.UART = remembered;

    const TUartChoices c = TUartSettings::Read(s);
    QTEST(c.Active, "active");
    QTEST(c.Line, "line");
    QTEST(c.Tune, "tune");
    QTEST(c.Debug, "debug");
    QTEST(boxes(c), "features");
}

void TestUart::save_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tune");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("features");
    QTest::addColumn<QStringList>("written"); // the uart lines of rx18.ini, in order
    QTest::addColumn<QString>("remembered");

    QTest::newRow("ticked with an empty line stays off")
        << QByteArray("pause yes\r\n") << true << "" << "" << false << "000000" << QStringList() << "";
    QTest::newRow("a line of blanks counts as empty")
        << QByteArray("uart COM3 9600 0.05\r\n") << true << "   " << "" << false << "000000" << QStringList() << "";
    // The two identical uart lines both disappear while uarttune stays, so a key has to be matched
    // whole and not by its first letters.
    QTest::newRow("off removes every uart line and remembers it")
        << QByteArray("uart COM3 1 2\r\nuart COM3 1 2\r\nuarttune 5\r\n") << false << "COM3 1 2" << "5" << false
        << "000000" << QStringList{"uarttune 5"} << "COM3 1 2";
    QTest::newRow("on replaces the value in place")
        << QByteArray("uart COM3 1 2 // moj port\r\nuarttune 5\r\n") << true << "COM7 9600 0.2" << "5" << false
        << "000000" << QStringList{"uart COM7 9600 0.2\t\t\t\t// moj port", "uarttune 5"} << "";
    QTest::newRow("on appends a missing line with its description")
        << QByteArray("uarttune 5\r\n") << true << "COM7 9600 0.2" << "6" << false << "000000"
        << QStringList{"uarttune 6", "uart COM7 9600 0.2\t\t\t\t//komunikacja uart"} << "";
    // The older words in the file have no say in the result, which comes from the choices.
    // "010011" ticks positions 1, 4 and 5 counted from zero, and these become scnd, radiovolume
    // and radiochannel, with a bar after each name.
    QTest::newRow("present keys updated, feature in the newer form")
        << QByteArray("uart COM1 1 1\r\nuarttune a\r\nuartdebug no\r\nuartfeature yes no yes no yes yes\r\n") << true
        << "COM1 1 1" << "b c" << true << "010011"
        << QStringList{"uart COM1 1 1", "uarttune b c", "uartdebug yes", "uartfeature scnd|radiovolume|radiochannel|"}
        << "";
    QTest::newRow("nothing ticked writes an empty feature value")
        << QByteArray("uartdebug yes\r\nuartfeature main|\r\n") << false << "" << "" << false << "000000"
        << QStringList{"uartdebug no", "uartfeature "} << "";
    // Unlike uart, which is appended when missing, tune, debug and features are written only over
    // lines that exist, so these choices are dropped.
    QTest::newRow("missing keys are never added")
        << QByteArray("pause yes\r\n") << false << "" << "tune" << true << "111111" << QStringList() << "";
}

void TestUart::save()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, features);
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), file);
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    // A non-empty starting value makes the rows that expect an empty remembered line prove that
    // Save clears it.
    s.UART = QStringLiteral("stale line");

    TUartChoices c = fromBoxes(features);
    QFETCH(bool, active);
    QFETCH(QString, line);
    QFETCH(QString, tune);
    QFETCH(bool, debug);
    c.Active = active;
    c.Line = line;
    c.Tune = tune;
    c.Debug = debug;
    QVERIFY(TUartSettings::Save(s, c));
    QVERIFY(env.Desktop.Messages.isEmpty());

    QTEST(uartLines(env.Lines(QStringLiteral("rx18.ini"))), "written");
    QTEST(s.UART, "remembered");
    QFETCH(QString, remembered);
    QCOMPARE(hasLauncherLine(env, QStringLiteral("UART=")), !remembered.isEmpty());
    if (!remembered.isEmpty())
        QVERIFY(env.Lines(QStringLiteral("peronik/peronik.ini")).contains(QStringLiteral("UART=") + remembered));
}

void TestUart::offAndOnAgain()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\nuart COM3 9600 0.05\r\nfullscreen no\r\n");
    {
        TSettings &s = *env.Settings;
        QVERIFY(s.ReadOwnSettings(false));
        QVERIFY(s.ReadSettings());
        TUartChoices c = TUartSettings::Read(s);
        QVERIFY(c.Active);
        c.Active = false;
        QVERIFY(TUartSettings::Save(s, c));
    }
    QVERIFY(uartLines(env.Lines(QStringLiteral("rx18.ini"))).isEmpty());
    QVERIFY(env.Lines(QStringLiteral("peronik/peronik.ini")).contains(QStringLiteral("UART=COM3 9600 0.05")));

    // Opened again with freshly read files: off, with the line in the edit.
    TSettings again(TUtil::get());
    // The second object shares no loaded values with the first, so what it knows has to come from
    // the files. It gets no update checker and one fixed display mode before it reads them.
    again.SetUpdateChecker(nullptr);
    again.State().setDisplayModeSource([] { return QList<QSize>{{1920, 1080}}; });
    QVERIFY(again.ReadOwnSettings(false));
    QVERIFY(again.ReadSettings());
    TUartChoices c = TUartSettings::Read(again);
    QVERIFY(!c.Active);
    QCOMPARE(c.Line, QStringLiteral("COM3 9600 0.05"));

    c.Active = true;
    QVERIFY(TUartSettings::Save(again, c));
    const QStringList lines = env.Lines(QStringLiteral("rx18.ini"));
    // The line began between pause and fullscreen, but switching off removed it, so switching on
    // appends it at the end with the standard description.
    QCOMPARE(lines.last(), QStringLiteral("uart COM3 9600 0.05\t\t\t\t//komunikacja uart"));
    QCOMPARE(uartLines(lines).size(), 1);
    QVERIFY(again.UART.isEmpty());
    // This absence would also hold for a file that was never written, which is why the next check
    // looks for a lang= line.
    QVERIFY(!hasLauncherLine(env, QStringLiteral("UART=")));
    QVERIFY(hasLauncherLine(env, QStringLiteral("lang="))); // the launcher's file itself was written
}

void TestUart::olderFormWrittenInNewerForm()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "uartfeature yes no yes no\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    // Four older words leave both radio boxes disabled. The choices go back unchanged and the
    // saved value holds just the ticked names. Reading that newer form again enables the radio
    // boxes, as the rows of read_data() show.
    const TUartChoices c = TUartSettings::Read(s);
    QVERIFY(c.Feature(TUartFeature::main));
    QVERIFY(!c.Feature(TUartFeature::scnd));
    QVERIFY(c.Feature(TUartFeature::train));
    QVERIFY(!c.Feature(TUartFeature::local));
    QVERIFY(!c.RadioVolumeEnabled);
    QVERIFY(!c.RadioChannelEnabled);
    QVERIFY(TUartSettings::Save(s, c));
    QCOMPARE(uartLines(env.Lines(QStringLiteral("rx18.ini"))), QStringList{"uartfeature main|train|"});
}

// Each row blocks one file and expects the other to be written. The reported name has a backslash
// because the message shows the path in Windows form, while the test finds the file with a forward
// slash.
void TestUart::failedWriteIsReported_data()
{
    QTest::addColumn<QString>("blocked");   // made a folder (or a file where a folder goes)
    QTest::addColumn<QString>("reported");  // the file named in the message
    QTest::addColumn<QString>("written");   // the other file, still written
    QTest::newRow("simulator's file") << "rx18.ini" << "rx18.ini" << "peronik/peronik.ini";
    QTest::newRow("launcher's file") << "peronik" << "peronik\\peronik.ini" << "rx18.ini";
}

void TestUart::failedWriteIsReported()
{
    QFETCH(QString, blocked);
    QFETCH(QString, reported);
    QFETCH(QString, written);
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "uart COM3 9600 0.05\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    // Blocking waits until ReadSettings has read rx18.ini. A folder cannot be created over a file
    // of the same name, so the file is removed first.
    if (blocked == QLatin1String("rx18.ini")) {
        QVERIFY(QFile::remove(env.Path(blocked)));
        QVERIFY(QDir().mkpath(env.Path(blocked)));
    } else {
        env.Write(blocked, "a file where the folder should be");
    }

    TUartChoices c = TUartSettings::Read(s);
    // Switching off with a line present changes both files: uart leaves rx18.ini and its text goes
    // to UART= in peronik.ini. One blocked file must give a false result and exactly one message,
    // without stopping the other write.
    c.Active = false;
    QVERIFY(!TUartSettings::Save(s, c));
    QCOMPARE(env.Desktop.Messages.size(), 1);
    QVERIFY2(env.Desktop.Messages.first().startsWith(QStringLiteral("Nie udało się utworzyć pliku: ") + reported
                                                     + QStringLiteral("\r\n")),
             qPrintable(env.Desktop.Messages.first()));
    QVERIFY(QFileInfo(env.Path(written)).isFile());
}

QTEST_GUILESS_MAIN(TestUart)
#include "tst_uart.moc"
