/*
 * Feeds small ini files to TSettings and compares what comes out: the parsed list, the state of
 * the controls, the bytes saved, and the messages and questions that env.Desktop collects. The
 * usual path is Write, ReadSettings, SaveSettings, then Lines or Read on the result. Apart from
 * parse and composeLine, which call static functions, each test builds its own TSettingsTestEnv,
 * so no list, control state or file passes from one test to the next. Several tests read and save
 * repeatedly, because a saved file has to settle into a form that further saves leave alone.
 */
#include "SettingsTestEnv.h"
#include "TUnreadableFile.h"

#include "core/TextFiles.h"

#include <QRegularExpression>
#include <QTest>

// rx18.ini as a list of lines: reading, line composition, completing and writing back,
// errors while reading and writing, and the check for changes made by other programs.
class TestSettingsFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs these slots in the order declared here. A slot with "_data" after a test's name
    // is not a test: it fills the table first, and the test then runs once per row, so the two
    // names have to match.
    void parse_data();
    void parse();
    void composeLine_data();
    void composeLine();
    void golden_data();
    void golden();
    void unknownLinesKeepTheirPlaces();
    void repeatedKeyGetsOneValue();
    void repeatedConditionalKey_data();
    void repeatedConditionalKey();
    void keyDifferingInCaseIsUnknown();
    void newFileWithoutRx18();
    void readErrorNamesParameterAndValue();
    void readErrorWithoutParameter();
    void badValueLineWrittenBackAsItWas();
    void linesStayAsRead_data();
    void linesStayAsRead();
    void unreadableFileIsKeptUntilAChange();
    void unreadableLauncherFileIsKeptUntilAChange();
    void presetReadLeavesSettingsAge();
    void failedWriteIsReported();
    void externalChange();
    void paramOperations();

private:
    // Stays outside the slots section, so QtTest does not take it for a test.
    static QString describe(const QList<TParam> &params);
};

// Puts a whole list into one string, so that a single comparison covers names, values,
// descriptions, order and count. "a 1\nb 2\n" gives "[a|1|][b|2|]". The bars stay when a field is
// empty, which tells a missing value from a missing description; an empty list gives an empty
// string.
QString TestSettingsFile::describe(const QList<TParam> &params)
{
    QStringList parts;
    // The three texts go into one arg call, which fills the places in a single pass. With chained
    // calls, a value holding "%2" would itself be filled in by the next call.
    for (const TParam &p : params)
        parts << QStringLiteral("[%1|%2|%3]").arg(p.Name, p.Value, p.Desc);
    return parts.join(QString());
}

// Each row pairs file text with the list in the notation of describe. Together the rows fix how a
// line is split: leading blanks are skipped, the name ends at a blank, the value is trimmed, and
// the rest from "//" on is the description with its slashes kept.
void TestSettingsFile::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entries");
    QTest::newRow("option with comment") << "fullscreen yes // opis\r\n" << "[fullscreen|yes|// opis]";
    QTest::newRow("comment line") << "// sam komentarz\r\n" << "[||// sam komentarz]";
    QTest::newRow("network address keeps its slashes")
        << "zmq.address tcp://127.0.0.1:5555\r\n" << "[zmq.address|tcp://127.0.0.1:5555|]";
    // The name only has to contain "zmq.address". For such a key no "//" starts a comment, so " //
    // x" ends up in the value and the description stays empty.
    QTest::newRow("address key anywhere in the name, comment kept in value")
        << "net.zmq.address.2 tcp://a:1 // x\r\n" << "[net.zmq.address.2|tcp://a:1 // x|]";
    QTest::newRow("address value is the rest of its line, trimmed as a whole")
        << "zmq.address tcp: //a:1 \t\r\nzmq.address / //b\r\n" << "[zmq.address|tcp: //a:1|][zmq.address|/ //b|]";
    // For an ordinary key the first "//" after the name starts the description even inside a URL,
    // so the value is cut down to "http:".
    QTest::newRow("slashes cut another key's value")
        << "homepage http://velmora.example\r\n" << "[homepage|http:|//velmora.example]";
    // The search for a value has to stop at the line end. If it skipped line breaks like blanks,
    // feedbackport would take "friction 1.0" as its value and the friction entry would be lost.
    QTest::newRow("empty value keeps the next line apart")
        << "feedbackport \r\nfriction 1.0\r\n" << "[feedbackport||][friction|1.0|]";
    QTest::newRow("name alone") << "onlyname\r\n" << "[onlyname||]";
    // Blank lines produce no entry, so a later save cannot bring them back;
    // unknownLinesKeepTheirPlaces relies on the same rule.
    QTest::newRow("blank lines and leading blanks leave no trace")
        << "\r\n   \r\n\t pause yes\r\n\r\n" << "[pause|yes|]";
    QTest::newRow("name runs to the first blank") << "a=b.c x\r\n" << "[a=b.c|x|]";
    QTest::newRow("value trimmed, inner blanks kept")
        << "uart  COM3  9600\t \r\n" << "[uart|COM3  9600|]";
    // When "//" comes before the first blank, the whole line becomes the name, blank included:
    // "key//x 1" is one name with no value. Splitting it at the blank would give the name "key//x"
    // and the value "1".
    QTest::newRow("comment glued to the name belongs to it") << "key//x 1\r\n" << "[key//x 1||]";
    QTest::newRow("lone line feeds") << "a 1\nb 2\n" << "[a|1|][b|2|]";
}

void TestSettingsFile::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, entries);
    QCOMPARE(describe(TSettings::ParseParams(text)), entries);
}

// L is the length of name, blank and trimmed value. The description is to start at column 48 with
// tab stops every 8 columns, which takes 6 - L / 8 tabs in whole numbers: L 10 gives 6 - 1 = 5, L
// 39 gives 6 - 4 = 2. The lengths chosen lie on or near the edges of these steps.
void TestSettingsFile::composeLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("line");
    const QString c = QStringLiteral("// c");
    // With an empty name the entry is a comment line, so the description is returned alone,
    // without tabs and with its inner blanks untouched.
    QTest::newRow("comment line unchanged") << "" << "" << "//  x" << "//  x";
    QTest::newRow("L 2: six tabs") << "a" << "" << c << "a \t\t\t\t\t\t// c";
    QTest::newRow("L 7: six tabs") << "abc" << "abc" << c << "abc abc\t\t\t\t\t\t// c";
    QTest::newRow("L 10: five tabs") << "abcdefg" << "xy" << c << "abcdefg xy\t\t\t\t\t// c";
    QTest::newRow("L 16: four tabs") << "abcdefg" << "12345678" << c << "abcdefg 12345678\t\t\t\t// c";
    QTest::newRow("L 39: two tabs") << QString(30, 'k') << "12345678" << c
                                    << QString(30, 'k') + " 12345678\t\t// c";
    // 40 + 1 + 6 = 47 is the last length that still gets a tab. One character more reaches column
    // 48, where the formula gives no tab, so a single blank has to keep the value and the comment
    // apart.
    QTest::newRow("L 47: one tab") << QString(40, 'k') << "123456" << c << QString(40, 'k') + " 123456\t// c";
    QTest::newRow("L 48: one blank") << QString(40, 'k') << "1234567" << c << QString(40, 'k') + " 1234567 // c";
    // The blanks and the tab around "xy" must go before the length is taken. Counted in, they
    // would make L 13 instead of 10 and leave stray blanks in the line.
    QTest::newRow("value trimmed before measuring") << "abcdefg" << "  xy\t" << c << "abcdefg xy\t\t\t\t\t// c";
    // A description that does not start with "//" gets the slashes put in front, with no blank
    // after them. Without them the text would be read back as part of the value.
    QTest::newRow("added description") << "pause" << "no" << "(no) opis" << "pause no\t\t\t\t\t//(no) opis";
    QTest::newRow("no description") << "gfx.usegles" << "yes" << "" << "gfx.usegles yes";
    // The blank after the name is written even when nothing follows it. Tests that look for a key
    // with a pattern ending in a blank depend on this.
    QTest::newRow("empty value keeps the blank") << "feedbackport" << "" << "" << "feedbackport ";
}

void TestSettingsFile::composeLine()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, desc);
    QFETCH(QString, line);
    // The two empty braces fill the remaining members of TParam, so the line has to be built from
    // name, value and description alone.
    QCOMPARE(TSettings::ComposeLine(TParam{name, value, desc, {}, {}}), line);
}

void TestSettingsFile::golden_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("unknown keys, comments and odd values") << "settings_unknown_keys";
    QTest::newRow("comment filler after an unknown key") << "settings_comment_filler";
}

// Reads a fixture, saves it and compares the bytes with the expected file, which also covers line
// ends and encoding. The second half repeats the cycle on the program's own output.
void TestSettingsFile::golden()
{
    QFETCH(QString, fixture);
    TSettingsTestEnv env;
    QFile input(FixturePath(QStringLiteral("settings/") + fixture + QStringLiteral(".ini")));
    QVERIFY(input.open(QIODevice::ReadOnly));
    env.Write(QStringLiteral("rx18.ini"), input.readAll());
    TSettings &s = *env.Settings;
    // Sets the controls to known values first, because a key the fixture lacks is completed from
    // the control state and would otherwise depend on what that state happened to be.
    s.SetDefaultSettings();
    QVERIFY(s.ReadSettings());
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QFile expected(FixturePath(QStringLiteral("settings/") + fixture + QStringLiteral(".expected.ini")));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QByteArray written = env.Read(QStringLiteral("rx18.ini"));
    QCOMPARE(written, expected.readAll());
    QVERIFY(env.Desktop.Messages.isEmpty());

    // The added descriptions are comments from the next reading on; after that nothing moves.
    QVERIFY(s.ReadSettings());
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    // The comparison starts from the second save, since by then the completed lines have been read
    // back as ordinary lines. "width 1024" is 10 characters long, hence the five tabs.
    const QStringList second = env.Lines(QStringLiteral("rx18.ini"));
    QVERIFY(second.contains(QStringLiteral("width 1024\t\t\t\t\t//(800) szerokość ekranu")));
    QVERIFY(s.ReadSettings());
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(env.Lines(QStringLiteral("rx18.ini")), second);
}

void TestSettingsFile::unknownLinesKeepTheirPlaces()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "fullscreen yes\r\n// komentarz\r\nabcdefg xy // opis\r\n\r\npause yes\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    const QStringList lines = env.Lines(QStringLiteral("rx18.ini"));
    // Four entries come from the five lines written, as the blank one leaves none. The unknown
    // "abcdefg xy" keeps its place but is composed anew: L is 10, so the single blank before its
    // comment becomes five tabs.
    QCOMPARE(lines.mid(0, 4), (QStringList{QStringLiteral("fullscreen yes"), QStringLiteral("// komentarz"),
                                           QStringLiteral("abcdefg xy\t\t\t\t\t// opis"), QStringLiteral("pause yes")}));
    // Missing keys are appended after the lines read, so the first of them stands at index 4.
    QCOMPARE(lines[4], QStringLiteral("width 1024\t\t\t\t\t//(800) szerokość ekranu"));
}

void TestSettingsFile::repeatedKeyGetsOneValue()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "sound.volume 0.25\r\nx 1\r\nsound.volume 5\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    QCOMPARE(s.State().value(TCtl::tbSoundVolume), 20); // the later entry wins
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    const QStringList lines = env.Lines(QStringLiteral("rx18.ini"));
    // The value 5 is read as slider position 20, and that position is written as 2. Both copies
    // get this one value, so neither 0.25 nor 5 survives, and the line between them stays where it
    // was.
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("sound.volume 2"), QStringLiteral("x 1"),
                                           QStringLiteral("sound.volume 2")}));
    // Completing the file must see that the key is present already; a third line here would mean
    // it had been added again.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^sound\\.volume "))).size(), 2);
}

// A conditional key is written or left out depending on its setting. The rows cover a setting that
// wants no line, one that wants it, and a value that cannot be read, whose line is kept as text.
void TestSettingsFile::repeatedConditionalKey_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("written"); // the key's lines after the first save

    QTest::newRow("both copies go while the setting says no key")
        << QByteArray("maxcabtexturesize x\r\nwidtl 1279\r\nmaxcabtexturesize 0\r\n") << "maxcabtexturesize"
        << QStringList{};
    QTest::newRow("both copies stay while the setting wants the key")
        << QByteArray("maxcabtexturesize 1024\r\nx 1\r\nmaxcabtexturesize x\r\n") << "maxcabtexturesize"
        << QStringList{"maxcabtexturesize 1024", "maxcabtexturesize 1024"};
    QTest::newRow("a bad value's line stays, the other copy goes")
        << QByteArray("async.trainThreads 0\r\nasync.trainThreads abc\r\n") << "async.trainThreads"
        << QStringList{"async.trainThreads abc"};
}

void TestSettingsFile::repeatedConditionalKey()
{
    // A conditional key the file holds twice: saving removes or keeps every copy at once, so a second
    // save (after reading the first one's file) writes the same file.
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QStringList, written);
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), file);
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    // The result is left unchecked on purpose, as a row with a bad value can make reading return
    // false. What counts here is the file that the save produces.
    s.ReadSettings();
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    // The key is escaped because the dot in "async.trainThreads" would otherwise match any
    // character. The closing blank keeps out longer keys that begin with the same text.
    const QRegularExpression keyLine(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(" "));
    QCOMPARE(env.Lines(QStringLiteral("rx18.ini")).filter(keyLine), written);
    const QByteArray first = env.Read(QStringLiteral("rx18.ini"));
    for (int i = 0; i < 2; ++i) {
        s.SetDefaultSettings();
        s.ReadSettings();
        QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
        // Defaults are set before each reading, so the result can depend on the file alone and not
        // on control state left from the round before.
        QCOMPARE(env.Read(QStringLiteral("rx18.ini")), first);
    }
}

// Keys are compared with case. "Fullscreen yes" therefore leaves the box unset and is kept as an
// unknown line, while the real key is added with the box's own value, "no".
void TestSettingsFile::keyDifferingInCaseIsUnknown()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "Fullscreen yes\r\n");
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    QVERIFY(s.ReadSettings());
    QVERIFY(!s.State().check(TCtl::chFullScreen));
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    const QStringList lines = env.Lines(QStringLiteral("rx18.ini"));
    QCOMPARE(lines.first(), QStringLiteral("Fullscreen yes"));
    QVERIFY(lines.contains(QStringLiteral("fullscreen no\t\t\t\t\t//(no) yes: tryb pełnoekranowy")));
}

void TestSettingsFile::newFileWithoutRx18()
{
    TSettingsTestEnv env;
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    // With no rx18.ini present, reading creates the file, reports success and shows no message.
    QVERIFY(s.ReadSettings());
    QFile expected(FixturePath(QStringLiteral("settings/settings_new_file.expected.ini")));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(env.Read(QStringLiteral("rx18.ini")), expected.readAll());

    // Every key of the list in its order, except the three undetermined boxes.
    QStringList keys;
    for (const TMissingKey &k : TSettingsKeys::AddedWhenMissing())
        keys << QString::fromLatin1(k.Key);
    // The fixed order of AddedWhenMissing is also the order in a new file. These three keys are
    // taken out of the expected list because a box in the undetermined state has no yes or no to
    // write.
    keys.removeOne(QStringLiteral("gfx.usegles"));
    keys.removeOne(QStringLiteral("gfx.shadergamma"));
    keys.removeOne(QStringLiteral("python.mipmaps"));
    QStringList names;
    for (const TParam &p : s.Params)
        names << p.Name;
    QCOMPARE(names, keys);
    QVERIFY(env.Desktop.Messages.isEmpty());
    QVERIFY(QFileInfo::exists(env.Path(QStringLiteral("peronik/peronik.ini"))));
    // The recorded age has to be that of the file just created. Otherwise CheckSettingsFile could
    // take the program's own write for a change made by another program.
    QCOMPARE(s.SettingsAge, QFileInfo(env.Path(QStringLiteral("rx18.ini"))).lastModified());
}

// A bad value makes ReadSettings return false but does not end the reading. The bad line stands
// between two good ones, so the test can tell whether the lines after it are still applied.
void TestSettingsFile::readErrorNamesParameterAndValue()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\nsound.volume abc\r\ninactivepause no\r\nz 1\r\n");
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    QVERIFY(!s.ReadSettings());
    const QString message = QStringLiteral("Błąd wczytywania ustawień (plik rx18.ini).\r\n"
                                           "Parametr:: sound.volume\r\n"
                                           "Błędna wartość:: abc\r\n"
                                           "Szczegóły błędu::\r\n"
                                           "'abc' is not a valid floating point value");
    QCOMPARE(env.Desktop.Messages, QStringList{message});
    // The same text goes to the player and to the log, and nothing may be logged after it.
    QCOMPARE(env.Util->Log().last(), message);
    QVERIFY(s.State().check(TCtl::chPause));          // applied before the bad value
    QVERIFY(!s.State().check(TCtl::chInactivepause));  // and after it: reading goes on
    // The count stays at the four lines of the file: reading completes nothing, and neither the
    // bad line nor the unknown "z 1" is dropped.
    QCOMPARE(s.Params.size(), 4);                      // every line kept for the next write
    QCOMPARE(s.State().position(TCtl::cbResolution), 2); // end of reading done
}

void TestSettingsFile::badValueLineWrittenBackAsItWas()
{
    // One bad value among the player's settings: the line goes back byte for byte, every other key
    // keeps its value, and a second save changes nothing.
    TSettingsTestEnv env;
    const QByteArray file = "fullscreen yes\r\nshadowtune 1\r\n  sound.volume  abc   // glosnosc\r\n"
                            "pause no\r\nvsync yes\r\nwidth 1280\r\nheight 720\r\n";
    env.Write(QStringLiteral("rx18.ini"), file);
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    QVERIFY(!s.ReadSettings());
    QCOMPARE(env.Desktop.Messages.size(), 2);
    QVERIFY(s.State().check(TCtl::chFullScreen));
    QVERIFY(!s.State().check(TCtl::chPause));
    QCOMPARE(s.State().currentText(TCtl::cbResolution), QStringLiteral("1280 x 720"));
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    const QStringList lines = env.Lines(QStringLiteral("rx18.ini"));
    QCOMPARE(lines.mid(0, 7), (QStringList{"fullscreen yes", "shadowtune 1", "  sound.volume  abc   // glosnosc",
                                           "pause no", "vsync yes", "width 1280", "height 720"}));
    // This second save follows without a reading in between, so the kept text has to stay with its
    // entry in memory after it was first written.
    const QByteArray first = env.Read(QStringLiteral("rx18.ini"));
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(env.Read(QStringLiteral("rx18.ini")), first);

    // Read again and saved: the same file.
    s.SetDefaultSettings();
    s.ReadSettings();
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(env.Read(QStringLiteral("rx18.ini")), first);

    // A change of the player's to that setting replaces the line.
    s.State().setValue(TCtl::tbSoundVolume, 10);
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QVERIFY(!env.Lines(QStringLiteral("rx18.ini")).contains(QStringLiteral("  sound.volume  abc   // glosnosc")));
}

// Lines the reader takes apart in a way of its own are written back as they were read, at every save.
void TestSettingsFile::linesStayAsRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("written");
    // "klucz//uwaga" used to gain a blank at every save.
    QTest::newRow("name running into a comment")
        << QByteArray("klucz//uwaga\r\ninny//z uwaga  \r\n") << QByteArray("klucz//uwaga\r\ninny//z uwaga  \r\n");
    // The "//" of a network address is no comment: a blank or control character in front of it stays
    // (it was dropped at one save, and a slash moved at the next); the value is trimmed as a whole.
    QTest::newRow("network address with a blank before its slashes")
        << QByteArray("zmq.address tcp: //host\r\nnet.zmq.address.2 1e3 /\x14//x \t\r\n")
        << QByteArray("zmq.address tcp: //host\r\nnet.zmq.address.2 1e3 /\x14//x\r\n");
}

// Checks the first save against the row, then reads and saves three more times, as a fault that
// adds or moves one character per save may show only in a later round.
void TestSettingsFile::linesStayAsRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, written);
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), file);
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    QVERIFY(s.ReadSettings());
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    const QByteArray first = env.Read(QStringLiteral("rx18.ini"));
    // Only the start is compared, because the missing keys are appended after the lines of the
    // row.
    QVERIFY2(first.startsWith(written), first.constData());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(s.ReadSettings());
        QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
        QCOMPARE(env.Read(QStringLiteral("rx18.ini")), first);
    }
}

// A file that could not be read may still hold the player's settings, so a save must not overwrite
// it with defaults. The block ends once a setting is changed.
void TestSettingsFile::unreadableFileIsKeptUntilAChange()
{
    TSettingsTestEnv env;
    const QString rx18 = env.Path(QStringLiteral("rx18.ini"));
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\n");
    TUnreadableFile unreadable(rx18);
    // Some systems or accounts can read the file in spite of the attempt to prevent it. The test
    // would then prove nothing, so it is skipped rather than failed.
    if (!unreadable.IsMade())
        QSKIP("no unreadable file on this system");
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    QVERIFY(!s.ReadSettings());
    QVERIFY(s.Unreadable());
    // Told once, with what happens to the file.
    QCOMPARE(env.Desktop.Messages.size(), 1);
    QVERIFY(env.Desktop.Messages[0].endsWith(TSettings::UnreadableNote()));
    // Filling the controls from the settings must not count as a change by the player, or the
    // saves below would go ahead and replace the file.
    s.UpdateSettingsControls();

    // Closing or a start: nothing changed, nothing written.
    QVERIFY(!s.SaveSettings(QStringLiteral("rx18.ini")));
    QVERIFY(!s.SaveSettings(QStringLiteral("rx18.ini")));
    QVERIFY(!unreadable.ReplacedSince());
    QCOMPARE(env.Desktop.Messages.size(), 1);
    // A preset can still be saved: it is a file of its own.
    QVERIFY(s.SaveSettings(QStringLiteral("peronik\\#zestaw.ini")));
    QVERIFY(!unreadable.ReplacedSince());

    // The player changes a setting: the next save goes ahead, once nothing stands in the way of the
    // write any more.
    s.State().setCheck(TCtl::chPause, true);
    // The obstacle has to be removed before the save, since this part tests that the change lifts
    // the block and not whether such a file can be written.
    QVERIFY(unreadable.Release());
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    // Nothing was read, so pause is added as a missing key with its description. That is why the
    // pattern expects white space after "yes" instead of the end of the line.
    QVERIFY(!env.Lines(QStringLiteral("rx18.ini")).filter(QRegularExpression(QStringLiteral("^pause yes\\s"))).isEmpty());
    QVERIFY(!s.Unreadable());
}

// The same rule for the launcher's own file, with one difference: SaveOwnSettings returns true
// even when it leaves the file alone, so ReplacedSince is what shows that nothing was written.
void TestSettingsFile::unreadableLauncherFileIsKeptUntilAChange()
{
    TSettingsTestEnv env;
    const QString own = env.Path(QStringLiteral("peronik/peronik.ini"));
    env.Write(QStringLiteral("peronik/peronik.ini"), "lang=pl\r\n");
    TUnreadableFile unreadable(own);
    if (!unreadable.IsMade())
        QSKIP("no unreadable file on this system");
    TSettings &s = *env.Settings;
    QVERIFY(!s.ReadOwnSettings(true));
    QVERIFY(s.SaveOwnSettings());
    QVERIFY(!unreadable.ReplacedSince());
    s.State().setCheck(TCtl::chShowAI, true);
    QVERIFY(unreadable.Release());
    QVERIFY(s.SaveOwnSettings());
    QVERIFY(env.Lines(QStringLiteral("peronik/peronik.ini")).contains(QStringLiteral("ShowAI=yes")));
}

void TestSettingsFile::readErrorWithoutParameter()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\n");
    // No preset of this name was written, so reading fails before any line is taken apart. The
    // message then goes straight from its heading to the details, without the parameter and value
    // lines.
    QVERIFY(!env.Settings->ReadSettings(QStringLiteral("#brak")));
    QCOMPARE(env.Desktop.Messages.size(), 1);
    const QString message = env.Desktop.Messages.first();
    QVERIFY2(message.startsWith(QStringLiteral("Błąd wczytywania ustawień (plik rx18.ini).\r\nSzczegóły błędu::\r\n")),
             qPrintable(message));
    QVERIFY(!message.contains(QStringLiteral("Parametr")));
}

// SettingsAge belongs to rx18.ini. If reading a preset replaced it with the preset's time, the
// next check for outside changes would compare rx18.ini with the wrong file.
void TestSettingsFile::presetReadLeavesSettingsAge()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause no\r\n");
    env.Write(QStringLiteral("peronik/#jazda.ini"), "pause yes\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    const QDateTime age = s.SettingsAge;
    QVERIFY(age.isValid());
    QVERIFY(s.ReadSettings(QStringLiteral("#jazda")));
    QVERIFY(s.State().check(TCtl::chPause));
    QCOMPARE(s.SettingsAge, age);
    // The preset's line must not be added to the line already held from rx18.ini; that would give
    // two entries for pause.
    QCOMPARE(s.Params.size(), 1);
}

void TestSettingsFile::failedWriteIsReported()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\n");
    QVERIFY(QDir().mkpath(env.Path(QStringLiteral("peronik/#zajety.ini")))); // a folder where the file should go
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    // A folder cannot be replaced by a file, so the write fails without any need to change access
    // rights. The message repeats the name as it was passed, backslash included, and the details
    // after it are left open.
    QVERIFY(!s.SaveSettings(QStringLiteral("peronik\\#zajety.ini")));
    QCOMPARE(env.Desktop.Messages.size(), 1);
    QVERIFY2(env.Desktop.Messages.first().startsWith(
                 QStringLiteral("Nie udało się utworzyć pliku: peronik\\#zajety.ini\r\nSzczegóły błędu:\r\n")),
             qPrintable(env.Desktop.Messages.first()));
    QCOMPARE(env.Util->Log().last(), env.Desktop.Messages.first());
}

void TestSettingsFile::externalChange()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause no\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    s.CheckSettingsFile();
    QVERIFY(env.Desktop.Questions.isEmpty()); // our own reading is no change

    // Writes the file and sets its time relative to SettingsAge as it stands at the call. The
    // distance is then exact, and the test needs no waiting and does not depend on how finely the
    // file system records time.
    auto touch = [&](int seconds, const QByteArray &content) {
        env.Write(QStringLiteral("rx18.ini"), content);
        QFile f(env.Path(QStringLiteral("rx18.ini")));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(s.SettingsAge.addSecs(seconds), QFileDevice::FileModificationTime));
    };
    touch(10, "pause yes\r\n");
    env.Desktop.Answers = {false};
    s.CheckSettingsFile();
    QCOMPARE(env.Desktop.Questions,
             QStringList{QStringLiteral("Wykryto zewnętrzne zmiany w ustawieniach symulatora. "
                                        "Czy wczytać ustawienia ponownie?")});
    QVERIFY(!s.State().check(TCtl::chPause));
    s.CheckSettingsFile();
    QCOMPARE(env.Desktop.Questions.size(), 1); // the same change is not offered again

    // The content is the same as in the declined change and only the time is newer, so a new
    // question here shows that the check goes by the file time.
    touch(10, "pause yes\r\n");
    env.Desktop.Answers = {true};
    s.CheckSettingsFile();
    QCOMPARE(env.Desktop.Questions.size(), 2);
    QVERIFY(s.State().check(TCtl::chPause));
    s.CheckSettingsFile();
    QCOMPARE(env.Desktop.Questions.size(), 2);

    QVERIFY(QFile::remove(env.Path(QStringLiteral("rx18.ini"))));
    s.CheckSettingsFile(); // a missing file is ignored
    QCOMPARE(env.Desktop.Questions.size(), 2);
}

// Works on a list set directly, without a file, and follows it through each operation; the
// expected strings depend on the order of the calls.
void TestSettingsFile::paramOperations()
{
    TSettingsTestEnv env;
    TSettings &s = *env.Settings;
    s.Params = TSettings::ParseParams(QStringLiteral("a 1\r\nb 2\r\na 3\r\n"));
    QCOMPARE(s.FindParam(QStringLiteral("a"))->Value, QStringLiteral("1"));
    QVERIFY(!s.FindParam(QStringLiteral("A")));
    // The key exists, so nothing is added and the text "x" is not taken over: the first entry
    // still shows an empty description below. For the absent "c" a new entry is appended with the
    // given description.
    s.FindParameter(QStringLiteral("a"), QStringLiteral("x"));
    QCOMPARE(s.Params.size(), 3);
    s.FindParameter(QStringLiteral("c"), QStringLiteral("opis"));
    QCOMPARE(describe(s.Params), QStringLiteral("[a|1|][b|2|][a|3|][c||opis]"));
    // AddParam does not look for an existing key, so "c" now stands in the list twice and the
    // count goes from 4 to 5.
    s.AddParam(QStringLiteral("c"));
    QCOMPARE(s.Params.size(), 5);
    // Every copy of the key goes: removing only the first would leave the next one to the next save.
    s.RemoveParam(QStringLiteral("a"));
    QCOMPARE(describe(s.Params), QStringLiteral("[b|2|][c||opis][c||]"));
    s.RemoveParam(QStringLiteral("zzz"));
    QCOMPARE(s.Params.size(), 3);
    // The number is a position in the list counted from zero. After the removal, 1 is the first
    // "c" and 0 is "b", whose value changes from "2" to "no".
    s.SetYesNo(1, true);
    s.SetYesNo(0, false);
    QCOMPARE(describe(s.Params), QStringLiteral("[b|no|][c|yes|opis][c||]"));
}

// Gives the program a main function with a QCoreApplication, so the tests run without a display.
// The moc file has to be included after it because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
