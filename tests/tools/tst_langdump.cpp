// The text peronik-langdump writes: window sections replaced in an existing language file with its
// other sections kept, and words stretched for layout checks without breaking placeholders or markup.
#include "TLangDump.h"

#include <QTest>

// Works on strings and lists in memory, so the slots need no files and no set-up.
class TestLangDump : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stretch_data();
    void stretch();
    void replaceWindowSections();
    void fileBytes();
};

void TestLangDump::stretch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stretched");
    // The added letters repeat the start of the word in lower case, and their number is rounded:
    // Zapisz has 6 letters, 40 % is 2.4, so "za" is added; Lato has 4, which makes 1.6 and adds
    // two. A single letter gives 0.4 and stays as it is.
    QTest::newRow("words grow by 40 % of their letters") << "Zapisz ustawienia" << "Zapiszza ustawieniausta";
    QTest::newRow("Polish letters are letters") << QString::fromUtf8("Głośność") << QString::fromUtf8("Głośnośćgło");
    QTest::newRow("items keep their separators") << "Lato|Zima" << "Latola|Zimazi";
    QTest::newRow("placeholder kept") << "Plik %s nie istnieje" << "Plikpl %s nien istniejeist";
    QTest::newRow("markup kept") << "<b>Uwaga</b>" << "<b>Uwagauw</b>";
    QTest::newRow("one letter, digits and signs stay") << "z 10 [t]: ?" << "z 10 [t]: ?";
    QTest::newRow("empty") << "" << "";
}

void TestLangDump::stretch()
{
    QFETCH(QString, text);
    QFETCH(QString, stretched);
    QCOMPARE(TLangDump::Stretch(text, 40), stretched);
}

void TestLangDump::replaceWindowSections()
{
    // The old [Main] stands in the middle and is followed by a header starting with "<", which
    // must end it just as "[" does. The new section goes to the end, after an empty line.
    const QStringList file{"[labels]", "CAP_NO=Nie", "", "[Main]", "Stary tytuł", "btnOld.Caption=Stary", "",
                           "<rx18_input-keyboard.ini", "hornlow=Syrena", "[frmAbout]", "O", "lbName.Caption=P"};
    TLanguageFile::TWindowSection main;
    main.Caption = QStringLiteral("Peronik = launcher");
    main.Lines = {{"btnNew", "Caption", "Nowy"}, {"cbSeason", "Items.Text", "Lato|Zima"}};
    const QStringList result = TLangDump::ReplaceWindowSections(file, {{QStringLiteral("Main"), main}});
    QCOMPARE(result, (QStringList{"[labels]", "CAP_NO=Nie", "", "<rx18_input-keyboard.ini", "hornlow=Syrena",
                                  "[frmAbout]", "O", "lbName.Caption=P", "", "[Main]", "Peronik = launcher",
                                  "btnNew.Caption=Nowy", "cbSeason.Items.Text=Lato|Zima"}));
    // A new file holds just the sections.
    QCOMPARE(TLangDump::ReplaceWindowSections({}, {{QStringLiteral("Main"), main}}).first(), QStringLiteral("[Main]"));
}

void TestLangDump::fileBytes()
{
    // The "d" is written as \x64 because a plain d after \xB3 would be read as a further hex
    // digit. The last line gets its CRLF too.
    QCOMPARE(TLangDump::FileBytes({QString::fromUtf8("[Main]"), QString::fromUtf8("Łódź")}),
             QByteArray("\xEF\xBB\xBF[Main]\r\n\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n"));
}

QTEST_GUILESS_MAIN(TestLangDump)
#include "tst_langdump.moc"
