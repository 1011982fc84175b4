/*
 * Runs TStagedFiles on real temporary folders. Each test stages new contents, then commits them or
 * lets the object go out of scope, and compares the tree on disk with what was there before. The
 * inner braces are needed because uncommitted copies and folders are cleared away when the object
 * is destroyed, so the tree can be compared only after the scope closes. Failures come from a
 * replaced Rename hook, from a file or folder standing in the way, or from a handle held open on a
 * destination.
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
    void readOnlyFileReplaced();
    void fileInUse();
};

namespace {

// What the file allows; the "user" flag says what this process may do, which for root is everything.
constexpr QFile::Permissions kWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

// True only when the owner, group and other write bits are all clear; one bit left, such as the
// group's, makes the file count as writable.
bool readOnly(const QString &path) { return !(QFile::permissions(path) & kWrite); }

bool makeReadOnly(const QString &path)
{
    // QFile reports WriteUser along with the three bits in kWrite, so it has to be cleared too, or
    // the request would still ask for write access.
    return QFile::setPermissions(path, QFile::permissions(path) & ~(kWrite | QFile::WriteUser));
}

// Whether this system refuses to rename a file that another handle holds open (Windows does, as
// long as the holder did not allow deleting; QFile does not allow it).
bool openFilesStayPut(const QString &dir)
{
    // The probe lies in the folder under test, since the answer can depend on the file system as
    // well as on the platform.
    const QString probe = QDir(dir).filePath(QStringLiteral("probe"));
    WriteBytes(probe, "probe");
    QFile held(probe);
    if (!held.open(QIODevice::ReadOnly))
        return false;
    const bool renamed = QDir().rename(probe, probe + QStringLiteral(".moved"));
    held.close();
    // Removed only after the handle is closed, because a system that refuses to rename an open
    // file may refuse to delete it too; the name depends on whether the rename went through.
    QFile::remove(renamed ? probe + QStringLiteral(".moved") : probe);
    return !renamed;
}

} // namespace

void TestStagedFiles::commitPlacesEverything()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    WriteBytes(root.filePath("a.txt"), "old a");
    // An owner-only mode with the execute bit differs from what a new file normally gets, so equal
    // permissions after the commit show they were carried over from the replaced file.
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
    // A new file has no predecessor to take permissions from; it must still be readable by others,
    // not left with an owner-only mode as temporary files often are.
    QVERIFY(QFile::permissions(root.filePath("new/deep/b.txt")) & QFile::ReadOther);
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
        // Stage makes missing folders at once, before any commit. Dropping the object therefore
        // has to remove three levels here, while kept/, which was there before, stays with its
        // x.txt.
        QVERIFY(QFileInfo(root.filePath("made/for/it")).isDir());
    }
    QCOMPARE(TreeSnapshot(dir.path()), before);
}

void TestStagedFiles::failedMovePutsEverythingBack_data()
{
    // Counted from zero: with 2, a.txt has been set aside and replaced, and the move of b.txt into
    // place is the one that fails.
    QTest::addColumn<int>("failingRename");
    // Paired only with 2 and above, because with 0 or 1 the new a.txt does not reach its place and
    // there is nothing read-only to take out again.
    QTest::addColumn<bool>("readOnlyA");
    // Renames in order: a.txt aside, its new copy in, b.txt (new) in, c.txt aside, its new copy in.
    for (int i = 0; i < 5; ++i)
        QTest::addRow("rename %d fails", i) << i << false;
    // The new a.txt, read-only as the old one was, is taken out again.
    for (int i = 2; i < 5; ++i)
        QTest::addRow("rename %d fails, a.txt read-only", i) << i << true;
}

void TestStagedFiles::failedMovePutsEverythingBack()
{
    QFETCH(int, failingRename);
    QFETCH(bool, readOnlyA);
    QTemporaryDir dir;
    const QDir root(dir.path());
    WriteBytes(root.filePath("a.txt"), "old a");
    WriteBytes(root.filePath("sub/c.txt"), "old c");
    if (readOnlyA)
        QVERIFY(makeReadOnly(root.filePath("a.txt")));
    const auto before = TreeSnapshot(dir.path());
    {
        TStagedFiles staged;
        int renames = 0;
        // Refuses exactly one call by its number and passes the others on, so calls made after the
        // refused one, to undo the earlier moves, can succeed.
        staged.Rename = [&](const QString &from, const QString &to) {
            return renames++ != failingRename && QDir().rename(from, to);
        };
        staged.Stage(root.filePath("a.txt")).write("new a");
        staged.Stage(root.filePath("b/b.txt")).write("new b");
        staged.Stage(root.filePath("sub/c.txt")).write("new c");
        QVERIFY_THROWS_EXCEPTION(TError, staged.Commit());
    }
    QCOMPARE(TreeSnapshot(dir.path()), before);
    QCOMPARE(readOnly(root.filePath("a.txt")), readOnlyA);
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
        // A regular file stands where the folder would have to be made. Both this and the next
        // case fail in Stage itself, so the caller learns of it before Commit moves anything.
        QVERIFY_THROWS_EXCEPTION(TError, staged.Stage(root.filePath("file/below.txt")));
        // The folder new exists only because ok.txt was staged under it, and it must be gone again
        // once the scope closes.
        QVERIFY_THROWS_EXCEPTION(TError, staged.Stage(root.filePath("new")));
    }
    QCOMPARE(TreeSnapshot(dir.path()), before);
}

void TestStagedFiles::readOnlyFileReplaced()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    WriteBytes(root.filePath("a.txt"), "old a");
    QVERIFY(makeReadOnly(root.filePath("a.txt")));
    {
        TStagedFiles staged;
        staged.Stage(root.filePath("a.txt")).write("new a");
        QCOMPARE(staged.Commit(), QStringList()); // the old copy is gone too
    }
    QCOMPARE(ReadFile(root.filePath("a.txt")), QByteArray("new a"));
    QVERIFY(readOnly(root.filePath("a.txt")));
    QCOMPARE(TreeSnapshot(dir.path()).keys(), QStringList{"a.txt"});
    // Write access is given back so that the temporary folder can be deleted on systems that
    // refuse to delete read-only files.
    QFile::setPermissions(root.filePath("a.txt"), QFile::permissions(root.filePath("a.txt")) | QFile::WriteOwner);
}

void TestStagedFiles::fileInUse()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    // Probed before the snapshot is taken, so the probe file cannot show up as a difference.
    const bool refused = openFilesStayPut(dir.path());
    WriteBytes(root.filePath("a.txt"), "old a");
    WriteBytes(root.filePath("b.txt"), "old b");
    const auto before = TreeSnapshot(dir.path());
    QFile held(root.filePath("b.txt")); // another program reading it
    QVERIFY(held.open(QIODevice::ReadOnly));
    {
        TStagedFiles staged;
        staged.Stage(root.filePath("a.txt")).write("new a");
        staged.Stage(root.filePath("new.txt")).write("new");
        // Staged last, so a.txt and new.txt have already been moved when the refusal comes and
        // have to be moved back.
        staged.Stage(root.filePath("b.txt")).write("new b");
        if (refused) {
            try {
                staged.Commit();
                QFAIL("a file in use was replaced");
            } catch (const TError &e) {
                QVERIFY2(e.message().contains(QDir::toNativeSeparators(root.filePath("b.txt"))), qPrintable(e.message()));
            }
        } else {
            QCOMPARE(staged.Commit(), QStringList());
        }
    }
    // Where the replacement goes through, the handle still refers to the old file although the
    // path now leads to the new one.
    QCOMPARE(held.readAll(), QByteArray("old b")); // what the holder opened stays readable
    held.close();
    if (refused) {
        QCOMPARE(TreeSnapshot(dir.path()), before);
    } else {
        QCOMPARE(ReadFile(root.filePath("a.txt")), QByteArray("new a"));
        QCOMPARE(ReadFile(root.filePath("b.txt")), QByteArray("new b"));
        QCOMPARE(TreeSnapshot(dir.path()).keys(), (QStringList{"a.txt", "b.txt", "new.txt"}));
    }
}

// A core application is enough, as no test here needs a window.
QTEST_GUILESS_MAIN(TestStagedFiles)
#include "tst_stagedfiles.moc"
