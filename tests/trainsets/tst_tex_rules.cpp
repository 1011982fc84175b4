// The randomizer's rules file: names split at commas with the quoting the rules editor writes,
// comments kept apart, the editor's sorted rules, and saving (golden file, failure).
#include "TestSupport.h"

#include "core/TUtil.h"
#include "trainsets/TTexRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The temporary folder and the TUtil built on it are made anew for each test, so no file written
// by one test is there for the next. m_util is declared after m_dir and is therefore destroyed
// first, while its folder still exists.
class TestTexRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void splitNames_data();
    void splitNames();
    void quoteName_data();
    void quoteName();
    void everyNameComesBack();
    void parseKeepsCommentsApart();
    void editorSavesGolden();
    void missingFileAndFolder();
    void sortedRules();
    void removeElement();
    void failedSaveKeepsOldFile();

private:
    // Must name the very file that TTexRules::Load and Save use below the folder given to TUtil,
    // because the tests write and read it directly, past TTexRules.
    QString rulesPath() const { return QDir(m_dir->path()).filePath(QStringLiteral("peronik/reguly.txt")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TUtil> m_util;
};

// Qt Test calls this before every test function and before every data row.
void TestTexRules::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("peronik")));
    m_util = std::make_unique<TUtil>(m_dir->path());
}

void TestTexRules::splitNames_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << QStringLiteral("111a,112a,113a")
                           << QStringList{QStringLiteral("111a"), QStringLiteral("112a"), QStringLiteral("113a")};
    QTest::newRow("blanks belong to the names") << QStringLiteral(" 111a , 112a")
                                                << QStringList{QStringLiteral(" 111a "), QStringLiteral(" 112a")};
    QTest::newRow("empty names dropped") << QStringLiteral(",111a,,112a,") << QStringList{QStringLiteral("111a"), QStringLiteral("112a")};
    // An empty line gives an empty list, not a list holding one empty name.
    QTest::newRow("empty line") << QString() << QStringList{};
    QTest::newRow("quoted comma and blank") << QStringLiteral("\"a, b\",c") << QStringList{QStringLiteral("a, b"), QStringLiteral("c")};
    QTest::newRow("doubled quotes become one") << QStringLiteral("\"say \"\"hi\"\"\"") << QStringList{QStringLiteral("say \"hi\"")};
    // Quoting does not save an empty name: it is dropped just like the gap between two commas.
    QTest::newRow("quoted empty name dropped") << QStringLiteral("\"\",x") << QStringList{QStringLiteral("x")};
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("\"a,b") << QStringList{QStringLiteral("a,b")};
    // The closing quote ends the quoting but not the name, which runs on to the next comma: "a b"
    // followed by c gives a bc.
    QTest::newRow("text after the closing quote kept") << QStringLiteral("\"a b\"c,d")
                                                        << QStringList{QStringLiteral("a bc"), QStringLiteral("d")};
    // Quoting starts only at the first character of a name. Here the quote comes second, so it
    // stays in the name and the comma after it still splits.
    QTest::newRow("quote inside a name is plain text") << QStringLiteral("a\"b,c")
                                                        << QStringList{QStringLiteral("a\"b"), QStringLiteral("c")};
}

void TestTexRules::splitNames()
{
    QFETCH(QString, line);
    QFETCH(QStringList, names);
    QCOMPARE(TTexRules::SplitNames(line), names);
}

// Quotes are added only where SplitNames or Parse would otherwise misread the name, or where it
// holds a blank or a control character; other names are written as they are. A quote inside a name
// is doubled, so b"c grows to six characters.
void TestTexRules::quoteName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << QStringLiteral("A_112A") << QStringLiteral("A_112A");
    QTest::newRow("blank") << QStringLiteral("b c") << QStringLiteral("\"b c\"");
    QTest::newRow("comma") << QStringLiteral("b,c") << QStringLiteral("\"b,c\"");
    QTest::newRow("double quote") << QStringLiteral("b\"c") << QStringLiteral("\"b\"\"c\"");
    QTest::newRow("control character") << QStringLiteral("b\tc") << QStringLiteral("\"b\tc\"");
    QTest::newRow("leading # would make a comment") << QStringLiteral("#1") << QStringLiteral("\"#1\"");
    QTest::newRow("# inside is plain") << QStringLiteral("a#1") << QStringLiteral("a#1");
}

void TestTexRules::quoteName()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QCOMPARE(TTexRules::QuoteName(name), written);
}

// Round trip through JoinNames and back, once with SplitNames alone and once with Parse, which
// also has to tell rules from comments.
void TestTexRules::everyNameComesBack()
{
    const QStringList names{QStringLiteral("#first"), QStringLiteral(" lead"), QStringLiteral("a,b"), QStringLiteral("\"q\""),
                            QStringLiteral("x\"\"y"), QStringLiteral("tab\there"), QStringLiteral("plain")};
    const QString line = TTexRules::JoinNames(names);
    // "#first" stands first on purpose: written without quotes it would turn the whole line into a
    // comment, and Parse would lose the rule.
    QVERIFY(!line.startsWith(QLatin1Char('#')));
    QCOMPARE(TTexRules::SplitNames(line), names);
    const TTexRulesFile parsed = TTexRules::Parse(line);
    QVERIFY(parsed.Comments.isEmpty());
    QCOMPARE(parsed.Rules, QList<QStringList>{names});
}

void TestTexRules::parseKeepsCommentsApart()
{
    // The text mixes CR LF, a lone LF and a lone CR, and each of them ends one line. The blank
    // line stays as an empty rule, so rule positions match the text, while the line end at the
    // very end adds no further rule. A comment keeps its # and is not split at its comma.
    const TTexRulesFile rules = TTexRules::Parse(QStringLiteral("# a b\r\n111a,112a\n\n#x,y\r113a\r\n"));
    QCOMPARE(rules.Comments, (QStringList{QStringLiteral("# a b"), QStringLiteral("#x,y")}));
    QCOMPARE(rules.Rules, (QList<QStringList>{{QStringLiteral("111a"), QStringLiteral("112a")}, {}, {QStringLiteral("113a")}}));
}

// What the rules editor does with a file: every rule sorted, comments to the top unchanged, empty
// rules left out, names quoted where needed, the code page kept.
void TestTexRules::editorSavesGolden()
{
    QVERIFY(WriteBytes(rulesPath(), ReadBytes(FixturePath(QStringLiteral("trainsets/rules_comments_and_quoted_names.txt")))));
    TTexRulesFile rules;
    QVERIFY(TTexRules::Load(m_util->Context(), rules));
    QCOMPARE(rules.Comments.size(), 2);
    QCOMPARE(rules.Rules.size(), 6);
    // The rules are sorted in place through the reference, so the list saved here is also the one
    // compared after reading back.
    for (QStringList &rule : rules.Rules)
        rule = TTexRules::SortedRule(rule);
    QCOMPARE(TTexRules::Save(m_util->Context(), rules), QString());
    // Comparing bytes also checks line ends and code page, which a comparison of parsed names
    // could not see.
    QCOMPARE(ReadBytes(rulesPath()), ReadBytes(FixturePath(QStringLiteral("trainsets/rules_comments_and_quoted_names.expected.txt"))));

    // Read back, the rules mean the same.
    TTexRulesFile again;
    QVERIFY(TTexRules::Load(m_util->Context(), again));
    QCOMPARE(again.Comments, rules.Comments);
    // Save leaves out empty rules, so they have to be taken out of the list in memory before the
    // two can be equal.
    QList<QStringList> withNames;
    for (const QStringList &rule : rules.Rules)
        if (!rule.isEmpty())
            withNames << rule;
    QCOMPARE(again.Rules, withNames);
    // Compares with a literal, because two loads that misread the letters in the same way would
    // still equal each other.
    QVERIFY(again.Rules.contains(QStringList{QStringLiteral("Łódź")}));
}

void TestTexRules::missingFileAndFolder()
{
    TTexRulesFile rules;
    // A leftover comment shows that Load empties the structure it is given. A missing file counts
    // as success with no rules, not as an error.
    rules.Comments << QStringLiteral("# old");
    QVERIFY(TTexRules::Load(m_util->Context(), rules));
    QVERIFY(rules.Comments.isEmpty() && rules.Rules.isEmpty());

    // Saving makes the launcher's folder when it is not there.
    QVERIFY(QDir(QDir(m_dir->path()).filePath(QStringLiteral("peronik"))).removeRecursively());
    // The empty second rule must leave no trace: the file ends up with a single line.
    rules.Rules = {{QStringLiteral("111a"), QStringLiteral("112a")}, {}};
    QCOMPARE(TTexRules::Save(m_util->Context(), rules), QString());
    QCOMPARE(ReadBytes(rulesPath()), QByteArray("111a,112a\r\n"));
}

void TestTexRules::sortedRules()
{
    // Sorting ignores letter case and drops names that differ only in case. Of A and a, the one
    // that came first in the input stays.
    QCOMPARE(TTexRules::SortedRule({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("C")}),
             (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C")}));
    QStringList rule{QStringLiteral("111a"), QStringLiteral("113a")};
    // AddName puts the name at its sorted place and returns true. For a name already there in any
    // letter case it returns false and leaves the rule alone.
    QVERIFY(TTexRules::AddName(rule, QStringLiteral("112A")));
    QCOMPARE(rule, (QStringList{QStringLiteral("111a"), QStringLiteral("112A"), QStringLiteral("113a")}));
    QVERIFY(!TTexRules::AddName(rule, QStringLiteral("112a")));
    QCOMPARE(rule.size(), 3);
    QStringList empty;
    QVERIFY(TTexRules::AddName(empty, QStringLiteral("x")));
    QCOMPARE(empty, QStringList{QStringLiteral("x")});
}

void TestTexRules::removeElement()
{
    QList<QStringList> rules{{QStringLiteral("111a")}, {QStringLiteral("112a"), QStringLiteral("113a")}, {}};
    // Captions of the name buttons are upper case.
    TTexRules::RemoveElement(rules, 1, QStringLiteral("113A"));
    QCOMPARE(rules, (QList<QStringList>{{QStringLiteral("111a")}, {QStringLiteral("112a")}, {}}));
    // Taking the last name out removes the rule itself, so later rules move up by one: 112a goes
    // from index 1 to 0. The rule that was empty from the start stays.
    TTexRules::RemoveElement(rules, 0, QStringLiteral("111A"));
    QCOMPARE(rules, (QList<QStringList>{{QStringLiteral("112a")}, {}}));
    // An unknown name and an index past the end both leave the list unchanged.
    TTexRules::RemoveElement(rules, 0, QStringLiteral("nothing"));
    TTexRules::RemoveElement(rules, 5, QStringLiteral("112a"));
    QCOMPARE(rules, (QList<QStringList>{{QStringLiteral("112a")}, {}}));
}

void TestTexRules::failedSaveKeepsOldFile()
{
    const QByteArray old("111a,112a\r\n");
    QVERIFY(WriteBytes(rulesPath(), old));
    TTexRulesFile rules;
    // The new text has to be longer than the 256 bytes allowed below, or the write would succeed.
    // The shortest line, model0,inny0 with its line end, takes 14 bytes, so 100 rules need at
    // least 1400.
    for (int i = 0; i < 100; ++i)
        rules.Rules << QStringList{QStringLiteral("model%1").arg(i), QStringLiteral("inny%1").arg(i)};
    QString error;
    // A write that runs out of room half-way, or on Windows cannot replace a file another program holds.
    if (!WithWriteFailing(rulesPath(), 256, [&] { error = TTexRules::Save(m_util->Context(), rules); }))
        QSKIP("no way to make a write fail on this system");
    QVERIFY(!error.isEmpty());
    QCOMPARE(ReadBytes(rulesPath()), old);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up here.
    QCOMPARE(QDir(QDir(m_dir->path()).filePath(QStringLiteral("peronik"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("reguly.txt")});
}

// Supplies main() without needing a display. The moc output is included after it because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestTexRules)
#include "tst_tex_rules.moc"
