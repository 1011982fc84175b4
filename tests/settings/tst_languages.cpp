/*
 * Feeds language texts to TLanguageFile and TLanguages, as line lists in memory or as files
 * written through TSettingsTestEnv, and compares what ends up in a message table, a window section
 * or a list of key parameters. A slot ending in _data supplies rows for the slot of the same name,
 * which fetches the columns by name and type, so both must change together. Many rows also carry
 * lines that must have no effect, and these are checked by values that stay as they were.
 */
#include "SettingsTestEnv.h"

#include "core/TMessages.h"
#include "settings/TLanguageFile.h"

#include <QStringDecoder>
#include <QTest>

// Language files: which lines of a section apply, how keys and values are cut, the window sections,
// the keyboard descriptions and the file's encodings.
class TestLanguages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void labels_data();
    void labels();
    void labelsFromFile_data();
    void labelsFromFile();
    void windowSection_data();
    void windowSection();
    void keyDescriptions();
    void keyboardDescriptionsAlwaysPolish();

private:
    static QString linesOf(const TLanguageFile::TWindowSection &section);
};

namespace {

// The message table with identifiers, as after reading the launcher's settings.
TMessages messagesWithIdents()
{
    TMessages messages;
    // LoadLabels finds a message by its identifier. The expected defaults in labels_data come from
    // tables without this call, so filling the identifiers must leave the texts alone.
    messages.FillLangLabels();
    return messages;
}

} // namespace

void TestLanguages::labels_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("capNo");            // CAP_NO afterwards
    QTest::addColumn<QString>("capNoVehicles");    // CAP_NO_VEHICLES afterwards
    QTest::addColumn<QString>("logInternalError"); // LOG_INTERNAL_ERROR afterwards

    // Default texts are read from a fresh table instead of being spelled out, so a row that
    // expects no change holds whatever the built-in wording is.
    const QString no = TMessages().LabelStr(CAP_NO);
    const QString noVehicles = TMessages().LabelStr(CAP_NO_VEHICLES);
    const QString internal = TMessages().LabelStr(LOG_INTERNAL_ERROR);

    QTest::newRow("an identifier names exactly its message")
        << QStringList{"[labels]", "CAP_NO=No", "LOG_INTERNAL_ERROR=Internal error"} << "No" << noVehicles
        << "Internal error";
    QTest::newRow("the last line of the file applies")
        << QStringList{"x", "[labels]", "CAP_NO_VEHICLES=None"} << no << "None" << internal;
    // The key is cut as "CAP_NO " with its blank and matches nothing; the line after it is still
    // read.
    QTest::newRow("a blank before = names no message")
        << QStringList{"[labels]", "CAP_NO =No", "CAP_NO_VEHICLES=None"} << no << "None" << internal;
    // The first = splits off CAP_NO; the second = and both outer blanks stay in the value.
    QTest::newRow("nothing trimmed, the value is all after the first =")
        << QStringList{"[labels]", "CAP_NO= No = never "} << " No = never " << noVehicles << internal;
    QTest::newRow("a blank line ends the section")
        << QStringList{"[labels]", "CAP_NO=No", "", "CAP_NO_VEHICLES=None"} << "No" << noVehicles << internal;
    // The second header does not start another reading, so Nope must not replace No.
    QTest::newRow("the header anywhere in a line, first one counts")
        << QStringList{"; texts [labels] of 2026", "CAP_NO=No", "x", "[labels]", "CAP_NO=Nope"} << "No"
        << noVehicles << internal;
    QTest::newRow("identifiers are case-sensitive")
        << QStringList{"[labels]", "cap_no=no", "Cap_No=no"} << no << noVehicles << internal;
    // The header is matched by letter case too, so [Labels] leaves the whole table as it was.
    QTest::newRow("no section: nothing") << QStringList{"[Labels]", "CAP_NO=No"} << no << noVehicles << internal;
    QTest::newRow("unknown identifiers are passed over")
        << QStringList{"[labels]", "CAP_UNKNOWN=?", "CAP_NO=No"} << "No" << noVehicles << internal;
}

void TestLanguages::labels()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, capNo);
    QFETCH(QString, capNoVehicles);
    QFETCH(QString, logInternalError);
    TMessages messages = messagesWithIdents();
    TLanguageFile(lines).LoadLabels(messages);
    QCOMPARE(messages.LabelStr(CAP_NO), capNo);
    QCOMPARE(messages.LabelStr(CAP_NO_VEHICLES), capNoVehicles);
    QCOMPARE(messages.LabelStr(LOG_INTERNAL_ERROR), logInternalError);
}

void TestLanguages::labelsFromFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    const QString text = QStringLiteral("[labels]\r\nCAP_NO=Nie, dziękuję – żółw\r\n");
    const QString expected = QStringLiteral("Nie, dziękuję – żółw");
    QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF" + text.toUtf8()) << expected;
    // FF FE marks little-endian UTF-16, so the loop appends the low byte first: "ż" (U+017C)
    // becomes 7C 01.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : text)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("UTF-16 with a mark") << utf16 << expected;
    // Qt may lack this code page on some builds, and the row is then left out. The sample text
    // uses only characters that windows-1250 can hold.
    QStringEncoder cp1250("windows-1250");
    if (cp1250.isValid())
        QTest::newRow("without a mark: the code page") << QByteArray(cp1250.encode(text)) << expected;
    // If LF alone did not split lines, the value would run on into the CAP_YES line instead of
    // ending at "No".
    QTest::newRow("LF line ends") << QByteArray("\xEF\xBB\xBF[labels]\nCAP_NO=No\nCAP_YES=Yes") << "No";
}

void TestLanguages::labelsFromFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    TSettingsTestEnv env;
    env.Util->FillLangLabels();
    // The same table goes through all three loads, so this text shows that the first two changed
    // nothing.
    const QString before = env.Util->LabelStr(CAP_NO);
    TLanguages::LoadLabels(*env.Util, QStringLiteral("en"));
    QCOMPARE(env.Util->LabelStr(CAP_NO), before); // no file yet: nothing happens

    env.Write(QStringLiteral("peronik/lang-en.txt"), bytes);
    TLanguages::LoadLabels(*env.Util, QStringLiteral("cz"));
    QCOMPARE(env.Util->LabelStr(CAP_NO), before); // another language's file is not this one
    TLanguages::LoadLabels(*env.Util, QStringLiteral("en"));
    QCOMPARE(env.Util->LabelStr(CAP_NO), expected);
}

QString TestLanguages::linesOf(const TLanguageFile::TWindowSection &section)
{
    // One flat string lets a single QCOMPARE show the whole section. It is not meant to be split
    // again, since a value may contain | itself, as A|B|C does.
    QStringList parts{section.Caption};
    for (const auto &line : section.Lines)
        parts << line.Component + QLatin1Char('|') + line.Property + QLatin1Char('|') + line.Value;
    return parts.join(QStringLiteral(" / "));
}

void TestLanguages::windowSection_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("expected"); // caption / component|property|value ...; "-" for no section

    QTest::newRow("caption, then component lines")
        << QStringList{"[frmSearch]", "Vehicle search", "lbSearch.Caption=Find:", "rgFilters.Items.Text=A|B|C"}
        << "frmSearch" << "Vehicle search / lbSearch|Caption|Find: / rgFilters|Items.Text|A|B|C";
    QTest::newRow("a caption line with = is still the caption")
        << QStringList{"[Main]", "Peronik = launcher", "btnStart.Caption=GO"} << "Main"
        << "Peronik = launcher / btnStart|Caption|GO";
    QTest::newRow("the property runs from the first dot to the first =")
        << QStringList{"[Main]", "Main", "lbA.Font.Name=Arial", "lbB.Caption=a.b=c"} << "Main"
        << "Main / lbA|Font.Name|Arial / lbB|Caption|a.b=c";
    // In "lbA=b.c" the first dot comes after the =, so the component becomes "lbA=b" with empty
    // property and value. The line is kept and reading goes on.
    QTest::newRow("a line without a dot before = names no component")
        << QStringList{"[Main]", "Main", "lbA=b.c", "lbB.Caption=x"} << "Main"
        << "Main / lbA=b|| / lbB|Caption|x";
    // "[frmAbout]" has no =, which is what stops the section; otherwise lbName would be counted to
    // Main.
    QTest::newRow("the section ends at a line without =")
        << QStringList{"[Main]", "Main", "btnStart.Caption=GO", "[frmAbout]", "About", "lbName.Caption=Peronik"}
        << "Main" << "Main / btnStart|Caption|GO";
    // The caption is the line below the header, so without one there is no section at all, not one
    // with an empty caption.
    QTest::newRow("a header that is the last line: no section") << QStringList{"[labels]", "[Main]"} << "Main" << "-";
    QTest::newRow("no header: no section") << QStringList{"[labels]", "CAP_NO=No"} << "frmAbout" << "-";
    // The closing bracket takes no part in the search: a name that begins another one finds
    // whichever header comes first.
    QTest::newRow("the header is found as the start of a longer name")
        << QStringList{"[MainWindow]", "Caption"} << "Main" << "Caption";
}

void TestLanguages::windowSection()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, component);
    QFETCH(QString, expected);
    // The result may hold no section, so it is tested before it is dereferenced; "-" stands for
    // none.
    const auto section = TLanguageFile(lines).WindowSection(component);
    QCOMPARE(section ? linesOf(*section) : QStringLiteral("-"), expected);
}

void TestLanguages::keyDescriptions()
{
    QList<TKeyParam> params(3);
    params[0].Name = QStringLiteral("mastercontrollerincrease");
    params[1].Name = QStringLiteral("mastercontrollerincrease"); // a second binding of the same name
    params[2].Name = QStringLiteral("hornlowactivate");
    for (TKeyParam &p : params)
        p.Desc = QStringLiteral("opis");
    TLanguageFile({"[labels]", "CAP_NO=No", "<rx18_input-keyboard.ini>", "mastercontrollerincrease=throttle up",
                   "HornLowActivate=horn", "unknowncommand=?", "", "hornlowactivate=too late"})
        .LoadKeyDescriptions(params);
    QCOMPARE(params[0].Desc, QStringLiteral("throttle up"));
    // Only the first parameter of a name receives the text; a repeated binding keeps its own.
    QCOMPARE(params[1].Desc, QStringLiteral("opis"));
    QCOMPARE(params[2].Desc, QStringLiteral("opis")); // names are case-sensitive; the blank line ended the section
}

// Whatever the interface language, reading the keyboard file takes the descriptions of the Polish file.
void TestLanguages::keyboardDescriptionsAlwaysPolish()
{
    TSettingsTestEnv env;
    env.Util->Lang = QStringLiteral("en");
    env.Write(QStringLiteral("rx18_input-keyboard.ini"),
              "hornlowactivate a // Syrena niska\r\nhornhighactivate s // Syrena wysoka\r\n");
    // Must stay unused although the language is "en". The header lacks its closing > here and in
    // the Polish file below, yet that one is still recognised.
    env.Write(QStringLiteral("peronik/lang-en.txt"), "<rx18_input-keyboard.ini\r\nhornlowactivate=Low horn\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadKeyboard());
    // With no Polish file the description is the text after // in the keyboard file.
    QCOMPARE(s.Keyboard.Params[0].Desc, QStringLiteral("Syrena niska"));

    env.Write(QStringLiteral("peronik/lang-pl.txt"),
              "\xEF\xBB\xBF<rx18_input-keyboard.ini\r\nhornlowactivate=Sygnał niski\r\n");
    QVERIFY(s.ReadKeyboard());
    QCOMPARE(s.Keyboard.Params[0].Desc, QStringLiteral("Sygnał niski"));
    // The Polish file has no line for this command, so the keyboard file's own text remains.
    QCOMPARE(s.Keyboard.Params[1].Desc, QStringLiteral("Syrena wysoka"));
}

// Runs with a core application only, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_languages.moc"
