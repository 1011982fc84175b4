// A vehicle folder is listed once for the catalogue and the path resolver together: the files the
// catalogue sees must be those of a plain files-only listing, and paths into the folder must still resolve.
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestFolderListing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filesAsPlainListing();
};

void TestFolderListing::filesAsPlainListing()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dir = tmp.path() + u"/dynamic/Kolej/Wagon"_qs;
    QVERIFY(QDir().mkpath(dir + u"/Tekstury"_qs));
    for (const QString &name : {u"Wagon.fiz"_qs, u"textures.txt"_qs, u".ukryty"_qs}) {
        QFile file(dir + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A link to a file counts as a file; a dangling one does not.
    QVERIFY(QFile::link(dir + u"/Wagon.fiz"_qs, dir + u"/wagondumb.fiz"_qs));
    QVERIFY(QFile::link(dir + u"/brak.fiz"_qs, dir + u"/zerwany.fiz"_qs));

    QStringList got = Platform::listFiles(dir);
    QStringList plain = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    got.sort();
    plain.sort();
    QCOMPARE(got, plain);
    QStringList expected({u".ukryty"_qs, u"Wagon.fiz"_qs, u"textures.txt"_qs, u"wagondumb.fiz"_qs});
    // Windows makes shortcuts instead: files of their own, whether or not what they name exists.
    if (!QFileInfo(dir + u"/zerwany.fiz"_qs).isSymbolicLink()) {
        QVERIFY(QFileInfo(dir + u"/zerwany.fiz"_qs).isFile());
        expected << u"zerwany.fiz"_qs;
        expected.sort();
    }
    QCOMPARE(got, expected);

    // Resolving into the listed folder, letter case ignored, sub-folders included. Where the system
    // ignores case the path is kept as written, which names the same entry.
    const Qt::CaseSensitivity cs = Platform::caseInsensitiveFileSystem() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const auto resolved = [&](const QString &rel) {
        return QDir::fromNativeSeparators(Platform::resolvePath(tmp.path(), rel));
    };
    QCOMPARE(resolved(u"DYNAMIC\\kolej\\wagon\\wagon.FIZ"_qs).compare(dir + u"/Wagon.fiz"_qs, cs), 0);
    QCOMPARE(resolved(u"dynamic\\kolej\\wagon\\tekstury"_qs).compare(dir + u"/Tekstury"_qs, cs), 0);
    QVERIFY(Platform::listFiles(dir + u"/brak"_qs).isEmpty());
}

QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folderlisting.moc"
