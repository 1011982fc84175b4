/*
 * Runs the keyboard command in-process against a temporary directory and checks its exit code,
 * printed JSON, error text and the bytes left on disk. A test gets an empty directory from init,
 * puts a fixture there with install if it needs one, calls run, and looks at the result through
 * read. The exit codes expected here are 0 for success, 1 for a write that could not be done and 2
 * for bad arguments.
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


void RegisterKeyboardCommand(TCli &cli);

// peronik-cli keyboard: the bindings with their conflicts as JSON, and --write saving the file back.
class TestKeyboardCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void printsBindings();
    void writesFileBack();
    void noFile();
    void failedWrite();
    void badArguments();

private:
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
    void install(const QString &fixture);
    QByteArray read(const QString &relative) const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

const QString KeyboardFile = QStringLiteral("rx18_input-keyboard.ini");

// Qt Test calls this before each test function. Assigning the new directory destroys the previous
// one and its files, so no test sees what an earlier one left.
void TestKeyboardCli::init() { m_dir = std::make_unique<QTemporaryDir>(); }

// Returns void because QVERIFY leaves the enclosing function with a plain return.
void TestKeyboardCli::install(const QString &fixture)
{
    QVERIFY(QFile::copy(FixturePath(QStringLiteral("settings/") + fixture), QDir(m_dir->path()).filePath(KeyboardFile)));
    // QFile::copy takes over the permissions of its source, so a read-only fixture would arrive
    // read-only. The owner gets write access here for the tests that save.
    QVERIFY(QFile::setPermissions(QDir(m_dir->path()).filePath(KeyboardFile),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

// Every call builds a fresh TCli, so two runs in one test share only the directory. A null pointer
// drops that output; otherwise the caller's string is replaced, not appended to.
int TestKeyboardCli::run(const QStringList &args, QString *outText, QString *errText)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    TCli cli;
    RegisterKeyboardCommand(cli);
    const int code = cli.Run(QStringList{QStringLiteral("--dir"), m_dir->path()} + args, QString(), out, err);
    if (outText)
        *outText = o;
    if (errText)
        *errText = e;
    return code;
}

// A file that cannot be opened reads as empty, just like an empty file. A test that must tell the
// two apart asks QFileInfo::exists, as noFile does.
QByteArray TestKeyboardCli::read(const QString &relative) const
{
    QFile file(QDir(m_dir->path()).filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestKeyboardCli::printsBindings()
{
    install(QStringLiteral("keyboard_conflicts.ini"));
    const QByteArray before = read(KeyboardFile);
    QString out, err;
    QCOMPARE(run({QStringLiteral("keyboard")}, &out, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    QCOMPARE(o.keys(), QStringList{QStringLiteral("Bindings")});
    const QJsonArray b = o[QStringLiteral("Bindings")].toArray();
    QCOMPARE(b.size(), 5);
    const QJsonObject first = b[0].toObject();
    // QJsonObject returns its keys sorted, so this list is alphabetical. Comparing the whole list
    // also fails when a key is added or dropped.
    QCOMPARE(first.keys(), (QStringList{"Conflicts", "Desc", "Key", "Key2", "Key3", "Name"}));
    QCOMPARE(first[QStringLiteral("Name")], QJsonValue(QStringLiteral("sandboxactivate")));
    QCOMPARE(first[QStringLiteral("Key")], QJsonValue(QStringLiteral("s")));
    QCOMPARE(first[QStringLiteral("Key2")], QJsonValue(QStringLiteral("ctrl")));
    QCOMPARE(first[QStringLiteral("Key3")], QJsonValue(QStringLiteral("shift")));
    QCOMPARE(first[QStringLiteral("Desc")], QJsonValue(QStringLiteral("Piasecznica")));
    QCOMPARE(b[1].toObject()[QStringLiteral("Desc")], QJsonValue(QStringLiteral("Tempomat: zwiększ prędkość")));

    // Conflicts holds positions in the Bindings array and is reported on both sides: entry 0 lists
    // 1 and entry 1 lists 0.
    QList<QJsonArray> conflicts;
    for (const QJsonValue &v : b)
        conflicts << v.toObject()[QStringLiteral("Conflicts")].toArray();
    QCOMPARE(conflicts[0], (QJsonArray{1}));
    QCOMPARE(conflicts[1], (QJsonArray{0}));
    QCOMPARE(conflicts[2], QJsonArray());
    QCOMPARE(conflicts[3], QJsonArray());
    // "S SHIFT": the second word is no modifier word, so the key is "S" with the modifier "SHIFT".
    QCOMPARE(b[4].toObject()[QStringLiteral("Key")], QJsonValue(QStringLiteral("S")));
    QCOMPARE(conflicts[4], QJsonArray());
    QCOMPARE(read(KeyboardFile), before); // looking changes nothing
}

void TestKeyboardCli::writesFileBack()
{
    install(QStringLiteral("keyboard_comments_kept.ini"));
    QString out, err;
    QCOMPARE(run({QStringLiteral("keyboard"), QStringLiteral("--write")}, &out, &err), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QFile expected(FixturePath(QStringLiteral("settings/keyboard_comments_kept.expected.ini")));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QList<QByteArray> want = expected.readAll().split('\n');
    const QList<QByteArray> got = read(KeyboardFile).split('\n');
    // Comparing line by line lets a failure name the line. The bound stops at the shorter list,
    // and the size comparison after the loop catches missing or extra lines. Splitting at '\n'
    // leaves a '\r' in place, so line endings count too.
    for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
        QVERIFY2(got[i] == want[i], qPrintable(QStringLiteral("line %1 differs").arg(i + 1)));
    QCOMPARE(got.size(), want.size());
    // Hidden files are listed as well, so a temporary file left over from saving would fail this.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{KeyboardFile});
    const QJsonArray b = QJsonDocument::fromJson(out.toUtf8()).object()[QStringLiteral("Bindings")].toArray();
    QCOMPARE(b.size(), 11);
}

void TestKeyboardCli::noFile()
{
    QString out, err;
    QCOMPARE(run({QStringLiteral("keyboard")}, &out, &err), 0);
    QCOMPARE(QJsonDocument::fromJson(out.toUtf8()).object()[QStringLiteral("Bindings")].toArray().size(), 0);

    // Writing back a file that is not there would hand the simulator an empty one.
    QCOMPARE(run({QStringLiteral("keyboard"), QStringLiteral("--write")}, &out, &err), 1);
    QVERIFY2(err.contains(KeyboardFile), qPrintable(err));
    QVERIFY(!QFileInfo::exists(QDir(m_dir->path()).filePath(KeyboardFile)));
}

void TestKeyboardCli::failedWrite()
{
    install(QStringLiteral("keyboard_conflicts.ini"));
    const QByteArray before = read(KeyboardFile);
    QVERIFY(before.size() > 128);
    // A write that runs out of room half-way, or on Windows cannot replace a file another program holds.
    QString out, err;
    int code = 0;
    // WithWriteFailing returns false where the failure cannot be arranged, and the test is then
    // skipped instead of failed. The exit code leaves the lambda through the captured variable.
    if (!WithWriteFailing(QDir(m_dir->path()).filePath(KeyboardFile), 64,
                          [&] { code = run({QStringLiteral("keyboard"), QStringLiteral("--write")}, &out, &err); }))
        QSKIP("no way to make a write fail on this system");

    QCOMPARE(code, 1);
    QVERIFY2(err.contains(QStringLiteral("Nie udało się utworzyć pliku: rx18_input-keyboard.ini")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("could not be written; the old file stays")), qPrintable(err));
    // A failed write prints no JSON, so a caller cannot take the bindings for saved ones.
    QVERIFY(out.isEmpty());
    QCOMPARE(read(KeyboardFile), before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{KeyboardFile});
}

void TestKeyboardCli::badArguments()
{
    QString err;
    QCOMPARE(run({QStringLiteral("keyboard"), QStringLiteral("--force")}, nullptr, &err), 2);
    QVERIFY(err.contains(QStringLiteral("--force")));
}

// Guiless means a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestKeyboardCli)
#include "tst_keyboard_cli.moc"
