#include "core/TError.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"
#include "update/Ed25519.h"
#include "update/TUpdateSource.h"
#include "update/VersionList.h"

#include <QTemporaryDir>
#include <QTest>

// The version list's words, lines and paths, the SHA-256 the signing tool fills in, the Ed25519
// signatures and the addresses of the update directory's files.
class TestVersionList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void words_data();
    void words();
    void announcedBuild_data();
    void announcedBuild();
    void safePaths_data();
    void safePaths();
    void newerFiles();
    void newerFileErrors_data();
    void newerFileErrors();
    void withHashes();
    void withHashesRefuses_data();
    void withHashesRefuses();
    void signatures();
    void fileUrls_data();
    void fileUrls();
};

void TestVersionList::words_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain") << "126 a.exe b.exe" << QStringList{"126", "a.exe", "b.exe"};
    QTest::newRow("blanks and tabs") << "  126\t a.exe   b.exe  " << QStringList{"126", "a.exe", "b.exe"};
    QTest::newRow("quoted with blanks") << "126 \"my dir\\a b.exe\" \"x y\"" << QStringList{"126", "my dir\\a b.exe", "x y"};
    QTest::newRow("doubled quote inside") << "126 \"say \"\"hi\"\"\" c" << QStringList{"126", "say \"hi\"", "c"};
    QTest::newRow("unterminated quote") << "126 \"open end" << QStringList{"126", "open end"};
    QTest::newRow("empty quoted word") << "126 \"\" c" << QStringList{"126", "", "c"};
}

void TestVersionList::words()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(VersionList::Words(line), words);
    // The spans cover exactly the words as written.
    for (const VersionList::TWord &w : VersionList::WordSpans(line))
        QVERIFY(!line.mid(w.Start, w.Length).contains(u' ') || line.at(w.Start) == u'"');
}

void TestVersionList::announcedBuild_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("build"); // -1: none
    QTest::newRow("number") << QByteArray("126\r\n1 a b\r\n") << 126;
    QTest::newRow("blanks around") << QByteArray("  125 \n") << 125;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "127\r\n") << 127;
    QTest::newRow("words") << QByteArray("build 126\r\n") << -1;
    QTest::newRow("decimal point") << QByteArray("126.5\r\n") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TestVersionList::announcedBuild()
{
    QFETCH(QByteArray, list);
    QFETCH(int, build);
    const std::optional<int> found = VersionList::AnnouncedBuild(VersionList::Lines(list));
    QCOMPARE(found.value_or(-1), build);
}

void TestVersionList::safePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");
    QTest::newRow("file") << "peronik.exe" << true;
    QTest::newRow("backslashes") << "peronik\\lang-en.txt" << true;
    QTest::newRow("slashes") << "docs/a b/readme.html" << true;
    QTest::newRow("dot part") << ".\\a.txt" << true;
    QTest::newRow("dots in a name") << "a..b.txt" << true;
    QTest::newRow("parent") << "..\\a.txt" << false;
    QTest::newRow("parent inside") << "a/../../b" << false;
    QTest::newRow("parent at the end") << "a\\.." << false;
    QTest::newRow("leading backslash") << "\\a.txt" << false;
    QTest::newRow("leading slash") << "/etc/passwd" << false;
    QTest::newRow("share") << "\\\\server\\x" << false;
    QTest::newRow("drive") << "C:\\x" << false;
    QTest::newRow("drive-relative") << "C:x" << false;
    QTest::newRow("scheme") << "https://x/y" << false;
    QTest::newRow("stream") << "a.txt:hidden" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("trailing separator") << "a\\" << false;
    QTest::newRow("double separator") << "a\\\\b" << false;
}

void TestVersionList::safePaths()
{
    QFETCH(QString, path);
    QFETCH(bool, safe);
    QCOMPARE(VersionList::IsSafeRelativePath(path), safe);
}

void TestVersionList::newerFiles()
{
    const QByteArray hash(64, 'a');
    const QByteArray upper(64, 'F');
    const QStringList lines = VersionList::Lines("130\r\n126 a.exe \"new dir\\a.exe\" " + hash + " more words\r\n"
                                                 "125 old.exe old.exe\r\n"
                                                 "x y z\r\n"
                                                 "127 b c " + upper + "\r\n");
    const QList<TVersionFile> files = VersionList::NewerFiles(lines, 125);
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[0].Line, 2);
    QCOMPARE(files[0].Build, 126);
    QCOMPARE(files[0].Source, QStringLiteral("a.exe"));
    QCOMPARE(files[0].Destination, QStringLiteral("new dir\\a.exe"));
    QCOMPARE(files[0].Sha256, hash);
    QCOMPARE(files[1].Line, 5);
    QCOMPARE(files[1].Sha256, upper.toLower());
}

void TestVersionList::newerFileErrors_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error");
    const QByteArray hash(64, '0');
    QTest::newRow("empty") << QByteArray("") << "Wiersz 2 listy wersji jest pusty.";
    QTest::newRow("blanks only") << QByteArray("   ") << "Wiersz 2 listy wersji jest pusty.";
    QTest::newRow("one word") << QByteArray("126") << "Wiersz 2 listy wersji ma mniej niż trzy słowa.";
    QTest::newRow("two words") << QByteArray("126 a") << "Wiersz 2 listy wersji ma mniej niż trzy słowa.";
    QTest::newRow("no hash") << QByteArray("126 a b") << "Wiersz 2 listy wersji nie podaje sumy SHA-256 pliku.";
    QTest::newRow("short hash") << QByteArray("126 a b abc") << "Wiersz 2 listy wersji nie podaje sumy SHA-256 pliku.";
    QTest::newRow("unsafe destination") << QByteArray("126 a ..\\b " + hash)
                                        << "Wiersz 2 listy wersji podaje niedozwoloną ścieżkę \"..\\b\".";
    QTest::newRow("unsafe source") << QByteArray("126 /a b " + hash)
                                   << "Wiersz 2 listy wersji podaje niedozwoloną ścieżkę \"/a\".";
}

void TestVersionList::newerFileErrors()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    try {
        VersionList::NewerFiles(VersionList::Lines("126\r\n" + line + "\r\n127 ok ok " + QByteArray(64, '1')), 125);
        QFAIL("no error");
    } catch (const TError &e) {
        QCOMPARE(e.message(), error);
    }
}

void TestVersionList::withHashes()
{
    const QHash<QString, QByteArray> hashes{{"a.exe", QByteArray(64, 'a')}, {"dir/b c.txt", QByteArray(64, 'b')}};
    auto hashOf = [&](const QString &source, QString *error) -> std::optional<QByteArray> {
        if (!hashes.contains(source)) {
            *error = QStringLiteral("no file %1").arg(source);
            return std::nullopt;
        }
        return hashes.value(source);
    };
    const QByteArray list = "\xEF\xBB\xBF" "126\r\n"
                            "126  a.exe\ta.exe\r\n"
                            "126 \"dir/b c.txt\" \"x y.txt\" " + QByteArray(64, '9') + " note\r\n"
                            "not-a-line of files\r\n";
    QString error;
    const QByteArray signedList = VersionList::WithHashes(list, hashOf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(signedList, "\xEF\xBB\xBF" "126\r\n"
                         "126  a.exe\ta.exe " + QByteArray(64, 'a') + "\r\n"
                         "126 \"dir/b c.txt\" \"x y.txt\" " + QByteArray(64, 'b') + " note\r\n"
                         "not-a-line of files\r\n");
    // Line ends as they were, the last line without one too.
    QCOMPARE(VersionList::WithHashes("126\n126 a.exe a.exe", hashOf, &error), "126\n126 a.exe a.exe " + QByteArray(64, 'a'));
    // What it makes, the launcher reads.
    QCOMPARE(VersionList::NewerFiles(VersionList::Lines(signedList), 125).size(), 2);
}

void TestVersionList::withHashesRefuses_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("error");
    QTest::newRow("no build number") << QByteArray("new\r\n") << "Wiersz 1 listy wersji nie jest numerem wersji.";
    QTest::newRow("empty list") << QByteArray() << "Lista wersji jest pusta.";
    QTest::newRow("empty line") << QByteArray("126\r\n\r\n126 a.exe a.exe\r\n") << "Wiersz 2 listy wersji jest pusty.";
    QTest::newRow("two words") << QByteArray("126\r\n126 a.exe\r\n") << "Wiersz 2 listy wersji ma mniej niż trzy słowa.";
    QTest::newRow("unsafe path") << QByteArray("126\r\n126 a.exe ../a.exe\r\n")
                                 << "Wiersz 2 listy wersji podaje niedozwoloną ścieżkę \"../a.exe\".";
    QTest::newRow("missing file") << QByteArray("126\r\n126 gone.exe a.exe\r\n") << "Wiersz 2 listy wersji no file gone.exe";
}

void TestVersionList::withHashesRefuses()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, error);
    QString reason;
    const QByteArray result = VersionList::WithHashes(
        list,
        [](const QString &source, QString *e) -> std::optional<QByteArray> {
            if (source == QLatin1String("a.exe"))
                return QByteArray(64, 'a');
            *e = QStringLiteral("no file %1").arg(source);
            return std::nullopt;
        },
        &reason);
    QVERIFY(result.isEmpty());
    QCOMPARE(reason, error);
}

void TestVersionList::signatures()
{
    const Ed25519::TKeyPair keys = Ed25519::GenerateKeyPair();
    QCOMPARE(keys.Public.size(), Ed25519::PublicKeySize);
    QVERIFY(keys.PrivatePem.startsWith("-----BEGIN PRIVATE KEY-----"));
    QCOMPARE(Ed25519::PublicKeyOf(keys.PrivatePem), keys.Public);

    const QByteArray list = "126\r\n126 a a " + QByteArray(64, 'a') + "\r\n";
    const QByteArray signature = Ed25519::Sign(list, keys.PrivatePem);
    QCOMPARE(signature.size(), Ed25519::SignatureSize);
    QVERIFY(Ed25519::Verify(list, signature, keys.Public));

    QByteArray changed = list;
    changed[0] = '2';
    QVERIFY(!Ed25519::Verify(changed, signature, keys.Public));
    QVERIFY(!Ed25519::Verify(list + "\r\n", signature, keys.Public));
    QByteArray flipped = signature;
    flipped[10] = char(flipped[10] ^ 1);
    QVERIFY(!Ed25519::Verify(list, flipped, keys.Public));
    QVERIFY(!Ed25519::Verify(list, signature, Ed25519::GenerateKeyPair().Public));
    QVERIFY(!Ed25519::Verify(list, signature.left(63), keys.Public));
    QVERIFY(!Ed25519::Verify(list, signature, keys.Public.left(31)));
    QVERIFY(!Ed25519::Verify(list, QByteArray(64, '\0'), keys.Public));

    QString error;
    QVERIFY(Ed25519::Sign(list, "-----BEGIN PRIVATE KEY-----\nnonsense\n-----END PRIVATE KEY-----\n", &error).isEmpty());
    QVERIFY(!error.isEmpty());
    // A key of another kind is refused.
    QVERIFY(Ed25519::PublicKeyOf(QByteArray(), &error).isEmpty());
}

void TestVersionList::fileUrls_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "https://u.example/velmora/" << "version.txt" << "https://u.example/velmora/version.txt";
    QTest::newRow("no trailing slash in the setting") << "https://u.example/velmora" << "a.exe"
                                                       << "https://u.example/velmora/a.exe";
    QTest::newRow("backslashes and blanks") << "https://u.example/velmora/" << "bin\\new build\\a.exe"
                                            << "https://u.example/velmora/bin/new%20build/a.exe";
    QTest::newRow("query and fragment characters stay in the path") << "https://u.example/v/" << "a?b#c%d"
                                                                    << "https://u.example/v/a%3Fb%23c%25d";
    QTest::newRow("port") << "https://127.0.0.1:8443/velmora/" << "x" << "https://127.0.0.1:8443/velmora/x";
}

void TestVersionList::fileUrls()
{
    QFETCH(QString, directory);
    QFETCH(QString, path);
    QFETCH(QString, url);
    QTemporaryDir dir;
    TUtil util(dir.path());
    TSettings settings(util);
    settings.UpdateURL = directory;
    const TUpdateSource source = TUpdateSource::FromSettings(settings, util);
    QCOMPARE(QString::fromUtf8(source.FileUrl(path).toEncoded()), url);

    // The built-in values are sound.
    TSettings defaults(util);
    const TUpdateSource builtIn = TUpdateSource::FromSettings(defaults, util);
    QCOMPARE(builtIn.Directory.scheme(), QStringLiteral("https"));
    QVERIFY(builtIn.Directory.path().endsWith(QLatin1String("/velmora/")));
    QCOMPARE(builtIn.PublicKey.size(), Ed25519::PublicKeySize);
    QVERIFY(builtIn.ExtraAuthorities.isEmpty());
}

QTEST_GUILESS_MAIN(TestVersionList)
#include "tst_versionlist.moc"
