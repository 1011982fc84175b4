/*
 * Runs the command line inside the test process and checks exit codes, error text and the JSON
 * printed by labels. Each test goes through run, which builds a new TCli, registers the commands
 * and passes the path of m_dir. That directory lives as long as the test object, so the language
 * file written by labelsOfALanguage would be seen by tests declared after it.
 */
#include "TCli.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// Global options, usage errors and exit codes of peronik-cli, run in-process.
class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exitCodes_data();
    void exitCodes();
    void labelsDump();
    void labelsOfALanguage();

private:
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
    QTemporaryDir m_dir;
};

// Both pointers may be null; the text is then dropped and only the exit code comes back.
int TestCli::run(const QStringList &args, QString *outText, QString *errText)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    TCli cli;
    RegisterCommands(cli);
    const int code = cli.Run(args, m_dir.path(), out, err);
    if (outText)
        *outText = o;
    if (errText)
        *errText = e;
    return code;
}

void TestCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("errContains");
    // Code 0 goes with no error text, 2 with a wrong command line, and 1 with a well-formed one
    // whose installation directory is missing.
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("no command") << QStringList{} << 2 << "no command";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command frobnicate";
    QTest::newRow("unknown option") << QStringList{"--fast", "labels"} << 2 << "unknown option --fast";
    QTest::newRow("dir without path") << QStringList{"--dir"} << 2 << "--dir needs a path";
    QTest::newRow("bad seed") << QStringList{"--seed", "x1", "labels"} << 2 << "--seed needs a number";
    QTest::newRow("missing installation") << QStringList{"--dir", "/nonexistent/velmora", "labels"} << 1
                                          << "does not exist";
    QTest::newRow("labels with extra argument") << QStringList{"labels", "x"} << 2 << "only --lang CODE";
    QTest::newRow("labels --lang without a code") << QStringList{"labels", "--lang"} << 2 << "only --lang CODE";
    QTest::newRow("seed and dir before command") << QStringList{"--seed", "1", "--dir", QDir::tempPath(), "labels"}
                                                 << 0 << "";
}

void TestCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, errContains);
    QString out, err;
    QCOMPARE(run(args, &out, &err), code);
    // Any text contains the empty string, so an empty errContains is given its own meaning:
    // nothing at all may be written to the error stream.
    if (errContains.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    else
        QVERIFY2(err.contains(errContains), qPrintable(err));
    if (code == 2)
        QCOMPARE(err.count(QLatin1Char('\n')), 1); // one line
}

void TestCli::labelsDump()
{
    QString out;
    QCOMPARE(run({"labels"}, &out), 0);
    const QJsonArray list = QJsonDocument::fromJson(out.toUtf8()).array();
    QCOMPARE(list.size(), 92);
    // Positions in the array are part of the check. Entry 52, "Nie", is the one labelsOfALanguage
    // expects to become "No".
    QCOMPARE(list[0][QStringLiteral("Ident")].toString(), QStringLiteral("LAB_CAR_NO"));
    QCOMPARE(list[52][QStringLiteral("Text")].toString(), QStringLiteral("Nie"));
}

void TestCli::labelsOfALanguage()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("peronik")));
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("peronik/lang-en.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file translates just two labels, so the test can also see that the others keep their
    // built-in text.
    file.write("\xEF\xBB\xBF[labels]\r\nCAP_NO=No\r\nCAP_YES=Yes\r\n");
    file.close();
    auto textOf = [this](const QStringList &args, int index) {
        QString out;
        // QCOMPARE returns without a value on failure and cannot be used in a lambda that returns
        // a string. The marker matches none of the expected texts, so the comparison outside
        // fails.
        if (run(args, &out) != 0)
            return QStringLiteral("(failed)");
        return QJsonDocument::fromJson(out.toUtf8()).array()[index][QStringLiteral("Text")].toString();
    };
    QCOMPARE(textOf({"labels", "--lang", "en"}, 52), QStringLiteral("No"));
    QCOMPARE(textOf({"labels", "--lang", "en"}, 51), QStringLiteral("Yes"));
    QCOMPARE(textOf({"labels", "--lang", "en"}, 0), QStringLiteral("Numer wagonu:")); // not in the file
    QCOMPARE(textOf({"labels", "--lang", "hu"}, 52), QStringLiteral("Nie"));           // no such file
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
