/*
 * Checks how the simulator's keyboard file is read into bindings, edited, searched and written
 * back. The file tests work in a temporary installation with a desktop that records messages: they
 * put bytes on disk, call ReadKeyboard, look at Keyboard.Params, then call SaveKeyboardSettings
 * and compare the file. The others parse lines straight from memory and question the bindings, so
 * no file is involved. In both, the lines that are no bindings have to survive in their places,
 * while Params and every index count the bindings alone.
 */
#include "SettingsTestEnv.h"
#include "THeldFile.h"

#include "core/TextFiles.h"
#include "settings/TKeyboardBindings.h"

#include <QTest>


// rx18_input-keyboard.ini: which word is which key, the description, the lines that are no bindings,
// writing back, conflicts, the search of "Szukaj" and the keys of the combination buttons.
class TestKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a test with the slot of the same name ending in _data and runs it once for
    // each row, so the two must be renamed together.
    void readAndWrite_data();
    void readAndWrite();
    void goldenCommentsKept();
    void shownDescription();
    void conflicts_data();
    void conflicts();
    void conflictsOfEditedBindings();
    void find();
    void combinationKeys_data();
    void combinationKeys();
    void editedBindingWrittenInItsPlace();
    void noFile();
    void unreadableFile();
    void failedWriteKeepsOldFile();

private:
    // Kept out of the slots section, as Qt Test would otherwise try to treat helpers as tests.
    static QString describe(const QList<TKeyParam> &params);
    static TKeyboardBindings bindings(const QStringList &lines);
    static QByteArray fixture(const QString &relative);
};

// Relative to the temporary installation. The expected error messages further down spell this name
// out again, so a change here has to be made there too.
const QString KeyboardFile = QStringLiteral("rx18_input-keyboard.ini");

// Flattens the bindings to one comparable text, with empty slots still visible: a binding without
// keys gives "[radiotoggle||||...]". The values go into a single arg call, so a percent sign in a
// description is not taken for a placeholder.
QString TestKeyboard::describe(const QList<TKeyParam> &params)
{
    QStringList parts;
    for (const TKeyParam &p : params)
        parts << QStringLiteral("[%1|%2|%3|%4|%5]").arg(p.Name, p.Key, p.Key2, p.Key3, p.Desc);
    return parts.join(QString());
}

// Joins the lines into one text as a file would hold it, so Parse sees the same input without any
// disk access.
TKeyboardBindings TestKeyboard::bindings(const QStringList &lines)
{
    return TKeyboardBindings::Parse(TextFiles::JoinLines(lines));
}

// Returns the raw bytes, because code page and byte-order mark are part of what is tested. QVERIFY
// cannot be used in a function that returns a value, so a missing fixture ends the whole run.
QByteArray TestKeyboard::fixture(const QString &relative)
{
    QFile file(FixturePath(QStringLiteral("settings/") + relative));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    return file.readAll();
}

void TestKeyboard::readAndWrite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("read");
    // The blanks in these lines matter. Normally Key2, Key3 and Key follow the name in that order,
    // and an empty slot still leaves its separator: a lone num_0 stands behind four blanks, shift
    // and q have two between them, and a line without keys has five before the slashes.
    QTest::addColumn<QStringList>("written");
    QTest::newRow("key, then modifier") << "key_then_modifier"
        << "[brakeincrease|q|shift||Hamulec zasadniczy: zwiększ]"
        << QStringList{"brakeincrease  shift  q // Hamulec zasadniczy: zwiększ"};
    QTest::newRow("modifier, then key") << "modifier_then_key"
        << "[mastercontrollerincrease|num_5|shift||Nastawnik jazdy: pozycja wyżej]"
        << QStringList{"mastercontrollerincrease  shift  num_5 // Nastawnik jazdy: pozycja wyżej"};
    // The key moves from first to last on writing, which is harmless because the leading modifier
    // tells the next reading where the key is.
    QTest::newRow("three words, key first") << "three_words_key_first"
        << "[hornhighactivate|a|shift|ctrl|Syrena: ton wysoki]"
        << QStringList{"hornhighactivate  shift ctrl a // Syrena: ton wysoki"};
    QTest::newRow("three words, modifier first") << "three_words_modifier_first"
        << "[doorlocktoggle|l|ctrl|shift|Blokada drzwi]"
        << QStringList{"doorlocktoggle  ctrl shift l // Blokada drzwi"};
    QTest::newRow("words after the third are dropped") << "more_than_three_words"
        << "[alarmchaintoggle|k|ctrl|shift|Hamulec bezpieczeństwa]"
        << QStringList{"alarmchaintoggle  ctrl shift k // Hamulec bezpieczeństwa"};
    QTest::newRow("no key words") << "no_key_words"
        << "[radiotoggle||||Radiotelefon: włącz/wyłącz]"
        << QStringList{"radiotoggle     // Radiotelefon: włącz/wyłącz"};
    // Behind a word that is no modifier of the reader's the key stays first, or the next reading
    // would swap the words.
    QTest::newRow("modifier words are compared in their case") << "modifier_word_in_other_case"
        << "[wiperstoggle|Shift|w||Wycieraczki]"
        << QStringList{"wiperstoggle  Shift  w // Wycieraczki"};
    // Written as "SHIFT  S" this would come back with SHIFT as the key, since only lower-case
    // modifier words are recognised when reading.
    QTest::newRow("modifier in capitals after the key") << "modifier_in_capitals_after_key"
        << "[wiperstoggle|S|SHIFT||Wycieraczki]"
        << QStringList{"wiperstoggle  S  SHIFT // Wycieraczki"};
    QTest::newRow("two keys without a modifier") << "two_keys_without_modifier"
        << "[sandboxactivate|s|x||Piasecznica]"
        << QStringList{"sandboxactivate  s  x // Piasecznica"};
    // With the key first the slots are written as Key, Key3, Key2. So "a b c" is read as Key a,
    // Key2 c and Key3 b, and comes out as "a b c" again.
    QTest::newRow("three words without a modifier") << "three_words_without_modifier"
        << "[hornlowactivate|a|c|b|Syrena: ton niski]"
        << QStringList{"hornlowactivate  a b c // Syrena: ton niski"};
    QTest::newRow("runs of blanks and tabs separate once") << "blank_runs_and_tabs"
        << "[sandboxactivate|s|ctrl||Piasecznica]"
        << QStringList{"sandboxactivate  ctrl  s // Piasecznica"};
    // The empty string at the end stands for a real blank line: Lines removes only the last line
    // break before splitting.
    QTest::newRow("comment and blank lines kept") << "comment_lines_and_blank_lines"
        << "[brakerelease|num_0|||Odluźniacz]"
        << QStringList{"// Klawiszologia symulatora", "", "// --- hamulce ---", "brakerelease    num_0 // Odluźniacz",
                       ""};
    // "lightstoggle l" looks like a binding, but without slashes it is not counted as one and is
    // passed through untouched.
    QTest::newRow("lines without slashes kept") << "lines_without_slashes"
        << "[reverserforward|d|||Nawrotnik: naprzód]"
        << QStringList{"lightstoggle l", "reverserforward    d // Nawrotnik: naprzód", "[sekcja]"};
    QTest::newRow("slashes with nothing before them") << "slashes_without_name"
        << "[batterytoggle|j|||Bateria]"
        << QStringList{"   // tylko opis", "batterytoggle    j // Bateria"};
    // The limit of 70 characters concerns only the shown description; reading and writing must not
    // shorten it.
    const QString longDesc = QStringLiteral("Hamulec elektropneumatyczny: przełączenie trybu pracy sterownika "
                                            "hamulca w składzie zespolonym");
    QTest::newRow("description over 70 characters written whole") << "description_over_70"
        << "[epbrakecontroltoggle|z|ctrl||" + longDesc + "]"
        << QStringList{"epbrakecontroltoggle  ctrl  z // " + longDesc};
    QTest::newRow("description three characters after the slashes") << "description_after_other_character"
        << "[converteron|x|||Przetwornica: załącz]"
        << QStringList{"converteron    x // Przetwornica: załącz"};
    // The first pair of slashes ends the key words; a later pair belongs to the description.
    QTest::newRow("slashes inside the description") << "description_with_slashes"
        << "[motorconnectorsopen|m|||Styczniki liniowe // wyłącz wszystkie]"
        << QStringList{"motorconnectorsopen    m // Styczniki liniowe // wyłącz wszystkie"};
    QTest::newRow("slashes glued to the key") << "slashes_glued_to_key"
        << "[compressortoggle|c|||Sprężarka]"
        << QStringList{"compressortoggle    c // Sprężarka"};
    QTest::newRow("byte-order mark: read as UTF-8, written in the code page") << "byte_order_mark"
        << "[pantographtogglefront|p|||Pantograf przedni: podnieś lub opuść]"
        << QStringList{"pantographtogglefront    p // Pantograf przedni: podnieś lub opuść"};
    QTest::newRow("code page") << "code_page"
        << "[heatingtoggle|h|||Ogrzewanie pociągu: włącz/wyłącz]"
        << QStringList{"heatingtoggle    h // Ogrzewanie pociągu: włącz/wyłącz"};
}

// Runs each fixture through two rounds of reading and writing. The second shows that the written
// form is stable, so repeated saving cannot shift keys or pile up blanks.
void TestKeyboard::readAndWrite()
{
    QFETCH(QString, file);
    QFETCH(QString, read);
    QFETCH(QStringList, written);
    TSettingsTestEnv env;
    env.Write(KeyboardFile, fixture(QStringLiteral("keyboard/") + file + QStringLiteral(".ini")));
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadKeyboard());
    QCOMPARE(describe(s.Keyboard.Params), read);
    QVERIFY(s.SaveKeyboardSettings());
    const QByteArray bytes = env.Read(KeyboardFile);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // Checked on the bytes, because Lines drops a final line break when there is one and would not
    // reveal a missing one.
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(env.Lines(KeyboardFile), written);

    // The written file reads back as the same bindings and is written again unchanged.
    QVERIFY(s.ReadKeyboard());
    QCOMPARE(describe(s.Keyboard.Params), read);
    QVERIFY(s.SaveKeyboardSettings());
    QCOMPARE(env.Lines(KeyboardFile), written);
    QVERIFY(env.Desktop.Messages.isEmpty());
}

void TestKeyboard::goldenCommentsKept()
{
    TSettingsTestEnv env;
    env.Write(KeyboardFile, fixture(QStringLiteral("keyboard_comments_kept.ini")));
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadKeyboard());
    QCOMPARE(s.Keyboard.Params.size(), 11);
    QVERIFY(s.SaveKeyboardSettings());
    const QStringList written = env.Lines(KeyboardFile);
    QString text = TextFiles::Decode(fixture(QStringLiteral("keyboard_comments_kept.expected.ini")), false);
    // Makes sure that the chop below removes a line break and not text; Lines treats the written
    // file the same way.
    QVERIFY(text.endsWith(QLatin1String("\r\n")));
    text.chop(2);
    const QStringList expected = text.split(QStringLiteral("\r\n"));
    // Compares line by line first, so that a failure names the line. Only the common length is
    // walked here; missing or surplus lines are caught by the size check after the loop.
    for (qsizetype i = 0; i < std::min(written.size(), expected.size()); ++i)
        QVERIFY2(written[i] == expected[i], qPrintable(QStringLiteral("line %1: \"%2\", expected \"%3\"")
                                                           .arg(i + 1)
                                                           .arg(written[i], expected[i])));
    QCOMPARE(written.size(), expected.size());

    // What is written reads back the same and is written again unchanged.
    const QList<TKeyParam> first = s.Keyboard.Params;
    // Reading fills Params anew, so the earlier bindings had to be copied before this call.
    QVERIFY(s.ReadKeyboard());
    QCOMPARE(describe(s.Keyboard.Params), describe(first));
    QVERIFY(s.SaveKeyboardSettings());
    QCOMPARE(env.Lines(KeyboardFile), written);
}

void TestKeyboard::shownDescription()
{
    // Exactly 70 characters, the last one outside ASCII: a limit counted in UTF-8 bytes would cut
    // it off. With "abc" added the text has 73 characters and must be shown as these 70.
    const QString seventy = QString(69, QLatin1Char('x')) + QStringLiteral("ż");
    // The description is the second member of TKeyParam, not the last as in the output of
    // describe.
    TKeyParam p{QStringLiteral("cmd"), seventy + QStringLiteral("abc"), QStringLiteral("q"), {}, {}};
    QCOMPARE(TKeyboardBindings::ShownDesc(p), seventy);
    p.Desc = seventy;
    QCOMPARE(TKeyboardBindings::ShownDesc(p), seventy);
    p.Desc = QStringLiteral("Krótki");
    QCOMPARE(TKeyboardBindings::ShownDesc(p), QStringLiteral("Krótki"));
}

void TestKeyboard::conflicts_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("expected");
    // Shared by four rows that ask about different bindings. The first, second and last all mean q
    // with ctrl and shift, so each of them reports the other two and never itself.
    const QStringList orders{"a1 q ctrl shift // A", "a2 shift ctrl q // B", "a3 ctrl q // C", "a4 q // D",
                             "a5 q shift ctrl // E"};
    QTest::newRow("both modifier orders") << orders << 0 << QList<int>{1, 4};
    QTest::newRow("from the other order") << orders << 1 << QList<int>{0, 4};
    QTest::newRow("one modifier is not two") << orders << 2 << QList<int>{};
    QTest::newRow("no modifier") << orders << 3 << QList<int>{};
    QTest::newRow("letter case ignored")
        << QStringList{"b1 ctrl Q // A", "b2 q ctrl // B", "b3 Q ctrl // C", "b4 w ctrl // D"} << 1
        << QList<int>{0, 2};
    // The key alone does not make a conflict; the set of modifiers must be equal as well.
    QTest::newRow("same key, other modifier")
        << QStringList{"c1 ctrl x // A", "c2 shift x // B", "c3 x // C"} << 0 << QList<int>{};
    // The comment line takes no number, so index 2 is d3 and the answer names d1 and d2.
    QTest::newRow("plain keys") << QStringList{"d1 f5 // A", "// przerwa", "d2 f5 // B", "d3 f5 // C"} << 2
                                << QList<int>{0, 1};
}

void TestKeyboard::conflicts()
{
    QFETCH(QStringList, lines);
    QFETCH(int, index);
    QFETCH(QList<int>, expected);
    QCOMPARE(bindings(lines).Conflicts(index), expected);
}

void TestKeyboard::conflictsOfEditedBindings()
{
    TKeyboardBindings b = bindings({"e1 // A", "e2 // B"});
    // Two bindings without a key look alike, yet they do not conflict.
    QCOMPARE(b.Conflicts(0), QList<int>{});
    // An index past the end gives an empty list.
    QCOMPARE(b.Conflicts(5), QList<int>{});
    // Edited keys may carry blanks that parsing would have removed; they are ignored in the
    // comparison.
    b.Params[0].Key = QStringLiteral("  g ");
    b.Params[1].Key = QStringLiteral("g");
    QCOMPARE(b.Conflicts(0), QList<int>{1});
    // Modifiers chosen in the combos compare without regard to case too.
    b.Params[0].Key2 = QStringLiteral("CTRL");
    // The same modifier now sits in Key2 of one binding and Key3 of the other, which still counts
    // as equal.
    b.Params[1].Key3 = QStringLiteral("ctrl");
    QCOMPARE(b.Conflicts(1), QList<int>{0});
    // Now ctrl with shift stands against ctrl alone, so the conflict is gone.
    b.Params[1].Key2 = QStringLiteral("shift");
    QCOMPARE(b.Conflicts(1), QList<int>{});
}

// The search starts below the given index, wraps to the top and tries the given binding last; -1
// starts at the first one and is also the answer when nothing matches.
void TestKeyboard::find()
{
    // The word begins at the 71st character, just outside what ShownDesc returns.
    const QString longDesc = QString(70, QLatin1Char('-')) + QStringLiteral("ukryte");
    const TKeyboardBindings b = bindings({"f0 a // Światła: reflektory", "f1 b // Hamulec zasadniczy",
                                          "f2 c // " + longDesc, "f3 d // Hamulec pomocniczy",
                                          "f4 e // Syrena"});
    QCOMPARE(b.Find(QStringLiteral("hamulec"), -1), 1);
    QCOMPARE(b.Find(QStringLiteral("hamulec"), 1), 3);           // continues below the found one
    QCOMPARE(b.Find(QStringLiteral("hamulec"), 3), 1);           // and wraps to the top
    QCOMPARE(b.Find(QStringLiteral("HaMuLeC POM"), 0), 3);
    QCOMPARE(b.Find(QStringLiteral("światła"), 0), 0);           // upper case of Polish letters
    QCOMPARE(b.Find(QStringLiteral("SYRENA"), 4), 4);            // the selected one itself, after the wrap
    QCOMPARE(b.Find(QStringLiteral("ukryte"), -1), -1);          // beyond the shown 70 characters
    QCOMPARE(b.Find(QStringLiteral("pantograf"), 2), -1);
    QCOMPARE(TKeyboardBindings().Find(QStringLiteral("hamulec"), -1), -1);
}

// The ctrl and shift modes also list keys that need both modifiers, which is why c and d appear in
// three rows. The plain mode takes only bindings without a modifier.
void TestKeyboard::combinationKeys_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("plain") << "" << QStringList{"f5", "g"};
    QTest::newRow("ctrl") << "ctrl" << QStringList{"a", "c", "d", "e"};
    QTest::newRow("shift") << "shift" << QStringList{"b", "c", "d", "h"};
    QTest::newRow("ctrl+shift") << "ctrl+shift" << QStringList{"c", "d"};
    // A mode that is not known yields no keys instead of falling back to the plain ones.
    QTest::newRow("unknown mode") << "alt" << QStringList{};
}

void TestKeyboard::combinationKeys()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, keys);
    // Covers the modifiers before and behind the key. k6 has no key and so must not add an empty
    // entry to the plain list.
    TKeyboardBindings b = bindings({"k1 ctrl a // A", "k2 b shift // B", "k3 ctrl shift c // C",
                                    "k4 d ctrl shift // D", "k5 f5 // E", "k6 // bez klawisza", "k7 g // G",
                                    "k8 ctrl e // E2", "k9 h SHIFT // H"});
    b.Params[6].Key = QStringLiteral(" g "); // the plain mode takes the key without its blanks
    // Index 7 is k8, whose e must still be listed under ctrl in this spelling.
    b.Params[7].Key2 = QStringLiteral("Ctrl");
    QCOMPARE(b.CombinationKeys(mode), keys);
}

void TestKeyboard::editedBindingWrittenInItsPlace()
{
    TKeyboardBindings b = bindings({"// początek", "m1 q // Pierwszy", "", "m2 w // Drugi", "// koniec"});
    // Index 1 is m2, as the comment and the blank line are not bindings.
    b.Params[1].Key = QStringLiteral("e");
    b.Params[1].Key3 = QStringLiteral("ctrl");
    // Key2 is empty and Key3 is set, so the unused slot leaves three blanks before ctrl. The other
    // lines keep their order around the edited one.
    QCOMPARE(b.Compose(), QStringLiteral("// początek\r\nm1    q // Pierwszy\r\n\r\nm2   ctrl e // Drugi\r\n"
                                         "// koniec\r\n"));
}

void TestKeyboard::noFile()
{
    TSettingsTestEnv env;
    TSettings &s = *env.Settings;
    // A binding left from before, to show that reading empties the list even when there is no
    // file.
    s.Keyboard = bindings({"n1 q // stare"});
    // A missing file counts as success: no message is shown, and reading does not create the file.
    QVERIFY(s.ReadKeyboard());
    QVERIFY(s.Keyboard.Params.isEmpty());
    QCOMPARE(s.Keyboard.Compose(), QString());
    QVERIFY(env.Desktop.Messages.isEmpty());
    QVERIFY(!QFileInfo::exists(env.Path(KeyboardFile)));
}

void TestKeyboard::unreadableFile()
{
    TSettingsTestEnv env;
    // A file no opening may read, for every user: on Windows one held open without sharing (as another
    // program can), on Linux one that opens but fails on reading, elsewhere one without read permission.
    env.Write(KeyboardFile, "u1 q // Opis\r\n");
    // Has to live until the end of the test, so that the file is still held while ReadKeyboard
    // tries to open it.
    THeldFile held(env.Path(KeyboardFile));
    if (!held.IsHeld()) {
        if (QFileInfo(QStringLiteral("/proc/self/mem")).isFile()) {
            // QFile::link does not replace an existing file, so the name must be free first.
            QVERIFY(QFile::remove(env.Path(KeyboardFile)));
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), env.Path(KeyboardFile)));
        } else {
            QVERIFY(QFile::setPermissions(env.Path(KeyboardFile), QFileDevice::Permissions()));
            // Permissions do not stop a privileged user such as root, and then there is no failure
            // to test.
            if (QFile(env.Path(KeyboardFile)).open(QIODevice::ReadOnly))
                QSKIP("files stay readable for this user");
        }
    }
    TSettings &s = *env.Settings;
    s.Keyboard = bindings({"n1 q // stare"});
    QVERIFY(!s.ReadKeyboard());
    // Unlike a missing file this is reported as a failure, but the old bindings are dropped here
    // as well.
    QVERIFY(s.Keyboard.Params.isEmpty());
    QCOMPARE(env.Desktop.Messages.size(), 1);
    QVERIFY2(env.Desktop.Messages.first().startsWith(
                 QStringLiteral("Błąd wczytywania ustawień (plik rx18_input-keyboard.ini).\r\nSzczegóły błędu::\r\n")),
             qPrintable(env.Desktop.Messages.first()));
}

void TestKeyboard::failedWriteKeepsOldFile()
{
    TSettingsTestEnv env;
    const QByteArray old = "// stary plik\r\nw1 ctrl q // Opis\r\n";
    env.Write(KeyboardFile, old);
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadKeyboard());
    s.Keyboard.Params[0].Key = QStringLiteral("w");
    // Makes the new content longer than the 256 bytes allowed below, so the write breaks off after
    // it has begun.
    s.Keyboard.Params[0].Desc = QString(600, QLatin1Char('x'));

    // A write that runs out of room half-way, or on Windows cannot replace a file another program holds.
    bool written = true;
    // Starting from true, the flag shows that the save itself reported the failure. A false result
    // of WithWriteFailing means that no failure could be arranged, so nothing can be checked.
    if (!WithWriteFailing(env.Path(KeyboardFile), 256, [&] { written = s.SaveKeyboardSettings(); }))
        QSKIP("no way to make a write fail on this system");

    QVERIFY(!written);
    QCOMPARE(env.Read(KeyboardFile), old);
    // Nothing but the old file may remain. Hidden entries are listed too, so a temporary file with
    // a leading dot would be noticed.
    QCOMPARE(QDir(env.Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{KeyboardFile});
    QCOMPARE(env.Desktop.Messages.size(), 1);
    QVERIFY2(env.Desktop.Messages.first().startsWith(
                 QStringLiteral("Nie udało się utworzyć pliku: rx18_input-keyboard.ini\r\nSzczegóły błędu:\r\n")),
             qPrintable(env.Desktop.Messages.first()));
    // The log must end with the very text the user was shown.
    QCOMPARE(env.Util->Log().last(), env.Desktop.Messages.first());
    QCOMPARE(s.Keyboard.Params[0].Key, QStringLiteral("w")); // the change stays in memory
}

// Runs with a QCoreApplication, so no display is needed. The moc file has to be included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
