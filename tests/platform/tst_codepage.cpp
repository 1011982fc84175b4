#include "core/TextFiles.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The code page of the simulator's files. The suite also runs under other system code pages where
// the build can choose them (the Windows suites: a Western single-byte page and a Japanese
// double-byte one); PERONIK_EXPECTED_CODE_PAGE then says which page the files must be read in.
class TestCodePage : public QObject
{
    Q_OBJECT

private:
    static QByteArray expected()
    {
        const QByteArray named = qgetenv("PERONIK_EXPECTED_CODE_PAGE");
        return named.isEmpty() ? QByteArrayLiteral("windows-1250") : named;
    }

private Q_SLOTS:
    void pageOfSimulatorFiles() { QCOMPARE(Platform::singleByteCodePage(), expected()); }

    // A file with Polish letters, as the simulator's own tools write it, reads and writes back the same
    // whatever the system's code page, as long as the page is the simulator's.
    void polishFileRoundTrip()
    {
        if (expected() != "windows-1250")
            QSKIP("the system's single-byte page is used here, which has no Polish letters");
        const QByteArray bytes = "Wagon \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\r\n";
        const QString letters = QStringLiteral("Wagon ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = QDir(dir.path()).filePath(QStringLiteral("opis.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        QString text;
        QVERIFY(TextFiles::ReadText(path, false, text));
        QCOMPARE(TextFiles::SplitLines(text).value(0), letters);

        const QString copy = QDir(dir.path()).filePath(QStringLiteral("kopia.txt"));
        QCOMPARE(TextFiles::SaveLines(copy, {letters}), QString());
        QFile written(copy);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), bytes);
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
