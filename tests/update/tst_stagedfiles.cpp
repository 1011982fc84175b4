/*
 * Checks that files staged beside their destinations reach them together or not at all. The tests
 * build a small tree in a temporary folder, stage files through TStagedFiles, then commit, let the
 * object go, or make a step fail, and compare the tree with what it was or should be. The inner
 * braces matter: the staging object cleans up when it is destroyed, so the final comparison stands
 * after the block.
 */
#include "TestSupport.h"
#include "TestUpdateServer.h"

#include "core/TError.h"
#include "update/TStagedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Files of an update written beside their destinations and moved into place all together: what a
// failure at any step leaves behind.
class TestStagedFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commitPlacesEverything();
    void dropWithoutCommit();
    void failedMovePutsEverythingBack_data();
    void failedMovePutsEverythingBack();
    void folderInTheWay();
};

void TestStagedFiles::commitPlacesEverything()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    WriteBytes(root.filePath("a.txt"), "old a");
    QFile::setPermissions(root.filePath("a.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFile::Permissions permissions = QFile::permissions(root.filePath("a.txt"));
    {
        TStagedFiles staged;
        staged.Stage(root.filePath("a.txt")).write("new a");
        staged.Stage(root.filePath("new/deep/b.txt")).write("b");
        staged.Stage(root.filePath("a.txt")).write("newer a"); // the later line wins
        QCOMPARE(ReadFile(root.filePath("a.txt")), QByteArray("old a"));    // nothing in place before the commit
        QVERIFY(!QFileInfo::exists(root.filePath("new/deep/b.txt")));
        QCOMPARE(staged.Commit(), QStringList());
    }
    QCOMPARE(ReadFile(root.filePath("a.txt")), QByteArray("newer a"));
    QCOMPARE(ReadFile(root.filePath("new/deep/b.txt")), QByteArray("b"));
    QCOMPARE(QFile::permissions(root.filePath("a.txt")), permissions);
    QVERIFY(QFile::permissions(root.filePath("new/deep/b.txt")) & QFile::ReadOther);
    // The exact list of names also proves that neither temporary copies nor the old file set aside
    // remain.
    QCOMPARE(TreeSnapshot(dir.path()).keys(), (QStringList{"a.txt", "new/", "new/deep/", "new/deep/b.txt"}));
}

void TestStagedFiles::dropWithoutCommit()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    WriteBytes(root.filePath("a.txt"), "old a");
    WriteBytes(root.filePath("kept/x.txt"), "x");
    const auto before = TreeSnapshot(dir.path());
    {
        TStagedFiles staged;
        staged.Stage(root.filePath("a.txt")).write("new a");
        staged.Stage(root.filePath("kept/y.txt")).write("y");
        staged.Stage(root.filePath("made/for/it/z.txt")).write("z");
        QVERIFY(QFileInfo(root.filePath("made/for/it")).isDir());
    }
    // Folders count in the snapshot too, so made/for/it must be gone again, while kept, which was
    // there before, stays.
    QCOMPARE(TreeSnapshot(dir.path()), before);
}

void TestStagedFiles::failedMovePutsEverythingBack_data()
{
    QTest::addColumn<int>("failingRename");
    // Renames in order: a.txt aside, its new copy in, b.txt (new) in, c.txt aside, its new copy in.
    for (int i = 0; i < 5; ++i)
        QTest::addRow("rename %d fails", i) << i;
}

void TestStagedFiles::failedMovePutsEverythingBack()
{
    QFETCH(int, failingRename);
    QTemporaryDir dir;
    const QDir root(dir.path());
    WriteBytes(root.filePath("a.txt"), "old a");
    WriteBytes(root.filePath("sub/c.txt"), "old c");
    const auto before = TreeSnapshot(dir.path());
    {
        TStagedFiles staged;
        int renames = 0;
        // Refuses one call without touching the disk and lets the others through, including those
        // that put files back. With failingRename 3 the first three moves have already happened
        // when setting c.txt aside fails, and they have to be undone.
        staged.Rename = [&](const QString &from, const QString &to) {
            return renames++ != failingRename && QDir().rename(from, to);
        };
        staged.Stage(root.filePath("a.txt")).write("new a");
        staged.Stage(root.filePath("b/b.txt")).write("new b");
        staged.Stage(root.filePath("sub/c.txt")).write("new c");
        QVERIFY_THROWS_EXCEPTION(TError, staged.Commit());
    }
    QCOMPARE(TreeSnapshot(dir.path()), before);
}

void TestStagedFiles::folderInTheWay()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    WriteBytes(root.filePath("file"), "a file");
    const auto before = TreeSnapshot(dir.path());
    {
        TStagedFiles staged;
        staged.Stage(root.filePath("new/ok.txt")).write("ok");
        // The entry named file is a regular file, so no folder can be made below it; in the next
        // line new is already a folder, made for ok.txt. Both must fail at staging, before
        // anything is moved.
        QVERIFY_THROWS_EXCEPTION(TError, staged.Stage(root.filePath("file/below.txt")));
        QVERIFY_THROWS_EXCEPTION(TError, staged.Stage(root.filePath("new")));
    }
    QCOMPARE(TreeSnapshot(dir.path()), before);
}

QTEST_GUILESS_MAIN(TestStagedFiles)
#include "tst_stagedfiles.moc"
