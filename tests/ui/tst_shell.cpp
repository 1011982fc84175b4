#include "TShellHandler.h"
#include "platform/gui/TQtDesktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Files and addresses handed to the shell reach the program the system associates with them; a file
// type nobody handles is a failure the caller hears of. The handler is the stand-in simulator, which
// records what it was started with.
class TestShell : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_record;

    // The one argument the handler was started with (its record: working folder, then the arguments),
    // once it has recorded it; empty when it was not started within a minute, or not with one argument.
    QString handlerArgument()
    {
        QString text;
        for (int waited = 0; text.isEmpty() && waited < 60000; waited += 50) {
            QFile record(m_record);
            if (record.open(QIODevice::ReadOnly))
                text = QString::fromUtf8(record.readAll()).trimmed();
            if (text.isEmpty())
                QTest::qWait(50);
        }
        QFile::remove(m_record);
        const QStringList fields = text.split(QLatin1Char('\t'));
        return fields.size() == 2 ? fields[1] : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The stand-in records beside itself.
        const QString standIn = m_dir.filePath(QStringLiteral("handler/") + QFileInfo(QStringLiteral(PERONIK_STANDIN)).fileName());
        QVERIFY(QDir().mkpath(QFileInfo(standIn).absolutePath()));
        QVERIFY(QFile::copy(QStringLiteral(PERONIK_STANDIN), standIn));
        m_record = QFileInfo(standIn).absolutePath() + QStringLiteral("/standin-record.txt");
        m_handler = std::make_unique<TShellHandler>(standIn, QStringLiteral(".peroniktest"), QStringLiteral("peroniktest"));
        if (!m_handler->Registered())
            QSKIP(qPrintable(m_handler->WhyNot()));
    }

    void cleanupTestCase() { m_handler.reset(); }

    void fileOpensWithItsProgram()
    {
        const QString file = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("rozkład jazdy.peroniktest")));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        TQtDesktop desktop;
        QVERIFY(desktop.OpenInShell(file));
        const QString argument = handlerArgument();
        QVERIFY2(!argument.isEmpty(), "the handler was not started with the file");
        QCOMPARE(QDir::fromNativeSeparators(argument).toLower(), QDir::fromNativeSeparators(file).toLower());
    }

    void addressOpensWithItsProgram()
    {
        const QString address = QStringLiteral("peroniktest://velmora/strona");
        TQtDesktop desktop;
        QVERIFY(desktop.OpenInShell(address));
        const QString argument = handlerArgument();
        QVERIFY2(argument.startsWith(QStringLiteral("peroniktest:")), qPrintable(argument));
    }

    // Nothing is associated with this type: the caller is told, nothing is started.
    void unhandledFileFails()
    {
        const QString file = m_dir.filePath(QStringLiteral("opis.peronik-nieznany"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        TQtDesktop desktop;
        QVERIFY(!desktop.OpenInShell(file));
        QVERIFY(!desktop.OpenInShell(m_dir.filePath(QStringLiteral("brak.peroniktest"))));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_record));
    }

private:
    std::unique_ptr<TShellHandler> m_handler;
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
