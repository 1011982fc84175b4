// The language files shipped with the program, checked against the program itself: every message
// and every fixed text of every translated window has a line, no line names what a window lacks
// (a renamed widget shows here), each file applies to each window without an error, and the Polish
// file gives the windows back their own texts, also when a player switches back to Polish.
#include "MainWindowFixture.h"

#include "TLangDump.h"
#include "TestSupport.h"
#include "core/TError.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "settings/TLanguageFile.h"
#include "ui/common/TLanguages.h"
#include "ui/common/TTranslatableWindows.h"

#include <QComboBox>
#include <QSet>
#include <QTest>

namespace {

QString fileName(const QString &code) { return QStringLiteral("peronik/lang-") + code + QStringLiteral(".txt"); }

QStringList fileLines(const MainWindowFixture &f, const QString &code)
{
    return TextFiles::SplitLines(TextFiles::Decode(f.Read(fileName(code)), false));
}

// The keys of the "[labels]" section, read as the program reads it.
QStringList labelKeys(const QStringList &lines)
{
    QStringList keys;
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].contains(QLatin1String("[labels]")))
        ++at;
    for (qsizetype i = at + 1; i < lines.size() && lines[i].contains(QLatin1Char('=')); ++i)
        keys << lines[i].left(lines[i].indexOf(QLatin1Char('=')));
    return keys;
}

using TKeys = QSet<QPair<QString, QString>>;

// (component without regard to case, property) of each line.
TKeys keysOf(const QList<TLanguageFile::TWindowLine> &lines)
{
    TKeys keys;
    for (const TLanguageFile::TWindowLine &line : lines)
        keys.insert({line.Component.toLower(), line.Property});
    return keys;
}

QString listed(const TKeys &keys)
{
    QStringList texts;
    for (const auto &[component, property] : keys)
        texts << component + QLatin1Char('.') + property;
    texts.sort();
    return texts.join(QStringLiteral(", "));
}

QStringList textLines(const TLanguageFile::TWindowSection &section)
{
    return TLangDump::SectionLines({QStringLiteral("window"), section});
}

} // namespace

class TestLanguageFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shippedFile_data();
    void shippedFile();
    void switchingBackToPolishRestoresTheMainWindow();
};

void TestLanguageFiles::shippedFile_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"cz", "en", "hu", "pl"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestLanguageFiles::shippedFile()
{
    QFETCH(QString, code);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);

    const QByteArray bytes = f.Read(fileName(code));
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), "UTF-8 with a byte-order mark");
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
    const QStringList lines = fileLines(f, code);

    f.Util().FillLangLabels();
    QStringList idents;
    for (int i = 0; i < TLabelsCount; ++i)
        idents << f.Util().Messages().Label(TLabels(i)).Ident;
    const QStringList keys = labelKeys(lines);
    for (const QString &ident : idents)
        QVERIFY2(keys.contains(ident), qPrintable(QStringLiteral("no [labels] line for ") + ident));
    for (const QString &key : keys)
        QVERIFY2(idents.contains(key), qPrintable(QStringLiteral("[labels] names no message: ") + key));

    TMain &main = f.Show();
    TTranslatableWindows windows(f.Util(), f.Data(), main);
    const TLanguageFile file(lines);
    for (const QString &name : TTranslatableWindows::Names()) {
        QWidget *form = windows.Window(name);
        QVERIFY2(form, qPrintable(name));
        QVERIFY2(TLanguages::UnnamedTexts(form).isEmpty(),
                 qPrintable(name + QStringLiteral(": fixed texts without a name: ")
                            + TLanguages::UnnamedTexts(form).join(QStringLiteral("; "))));
        QVERIFY2(TLanguages::SharedNames(form).isEmpty(),
                 qPrintable(name + QStringLiteral(": names carried twice: ") + TLanguages::SharedNames(form).join(u' ')));
        // The section the program finds is the window's own, not one whose header merely starts alike.
        const QString header = QLatin1Char('[') + name;
        const auto first = std::find_if(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.contains(header); });
        QVERIFY2(first != lines.cend() && *first == header + QLatin1Char(']'), qPrintable(name + QStringLiteral(": header")));

        const TLanguageFile::TWindowSection shown = TLanguages::WindowTexts(form);
        const auto section = file.WindowSection(name);
        QVERIFY2(section, qPrintable(name));
        const TKeys expected = keysOf(shown.Lines);
        const TKeys written = keysOf(section->Lines);
        QVERIFY2(written.contains(expected), qPrintable(name + QStringLiteral(": no line for ") + listed(expected - written)));
        QVERIFY2(expected.contains(written),
                 qPrintable(name + QStringLiteral(": lines for what the window lacks: ") + listed(written - expected)));

        try {
            TLanguages::ChangeLanguage(f.Util(), form, code);
        } catch (const TError &e) {
            QFAIL(qPrintable(name + QStringLiteral(": ") + e.message()));
        }
        if (code == QLatin1String("pl"))
            QCOMPARE(textLines(TLanguages::WindowTexts(form)), textLines(shown));
    }
    QVERIFY(f.Desktop.Messages.isEmpty());
}

// A player picks EN in the top bar and then PL again: the main window shows its Polish texts again,
// as the Polish file gives them.
void TestLanguageFiles::switchingBackToPolishRestoresTheMainWindow()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    const TLanguageFile::TWindowSection polish = TLanguages::WindowTexts(&main);
    QVERIFY(polish.Lines.size() > 100);

    // Another language whose every text differs from the Polish one.
    TLanguageFile::TWindowSection other = polish;
    other.Caption = TLangDump::Stretch(other.Caption, 40) + QStringLiteral(" EN");
    for (TLanguageFile::TWindowLine &line : other.Lines)
        line.Value = TLangDump::Stretch(line.Value, 40) + QStringLiteral(" EN");
    QVERIFY(f.Write(fileName(QStringLiteral("en")),
                    TLangDump::FileBytes(TLangDump::SectionLines({QStringLiteral("Main"), other}))));

    auto *lang = f.Find<QComboBox>(QStringLiteral("cbLang"));
    QVERIFY(Gesture::Choose(lang, 1));
    QCOMPARE(f.Util().Lang, QStringLiteral("en"));
    QCOMPARE(textLines(TLanguages::WindowTexts(&main)), textLines(other));

    QVERIFY(Gesture::Choose(lang, 0));
    QCOMPARE(f.Util().Lang, QStringLiteral("pl"));
    QCOMPARE(textLines(TLanguages::WindowTexts(&main)), textLines(polish));
    QVERIFY(f.Desktop.Messages.isEmpty());
}

QTEST_MAIN(TestLanguageFiles)
#include "tst_language_files.moc"
