/*
 * Gives the tests their file, process and failure helpers. The plain ones copy, read and write;
 * the others provoke failures: a save fails through a held file or, if none can be had, a file
 * size limit on the process, and a read fails through a link to process memory. Whether a failure
 * could be arranged is told by the return value, which the test must check.
 */
#include "TestSupport.h"

#include "THeldFile.h"
#include "platform/Platform.h"

#include <csignal>
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#define PERONIK_FILE_SIZE_LIMIT 1
#endif

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

bool SamePath(const QString &actual, const QString &expected)
{
    return actual.compare(expected, Platform::caseInsensitiveFileSystem() ? Qt::CaseInsensitive : Qt::CaseSensitive)
           == 0;
}

QString FixturePath(const QString &relative)
{
    return QDir(QStringLiteral(PERONIK_FIXTURES_DIR)).filePath(relative);
}

bool CopyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        // QFile::copy does not overwrite, so a target that exists already ends the copying with
        // false.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
        // The copy takes over the source's permissions, which may be read-only.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Writes are buffered, so the flush is what brings out a full disk or a size limit.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool RunAndWait(const QString &program, const QStringList &arguments, const QString &workingDirectory, QString *error)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished()) {
        *error = process.errorString();
        return false;
    }
    // A crash or a non-zero exit code also gives false, with error left as it was.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool WithFileSizeLimit(qint64 bytes, const std::function<void()> &work)
{
#ifdef PERONIK_FILE_SIZE_LIMIT
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return false;
    // Lowering the soft limit alone lets the process raise it again afterwards without special
    // rights.
    rlimit small = saved;
    small.rlim_cur = rlim_t(bytes);
    // Past the limit the system sends a signal that would end the test; ignored, the write just fails.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        std::signal(SIGXFSZ, previous);
        return false;
    }
    work();
    // The limit goes back first; with the signal restored before it, a write in between could end
    // the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return true;
#else
    Q_UNUSED(bytes);
    Q_UNUSED(work);
    return false;
#endif
}

bool WithWriteFailing(const QString &path, qint64 bytes, const std::function<void()> &work)
{
    const THeldFile held(path, THeldFile::ReadingShared);
    if (held.IsHeld()) {
        work();
        return true;
    }
    return WithFileSizeLimit(bytes, work);
}

bool MakeUnreadable(const QString &path)
{
#ifdef Q_OS_LINUX
    const QString memory = QStringLiteral("/proc/self/mem");
    if (!QFileInfo(memory).isFile())
        return false;
    // A link cannot be made over an existing entry, so the file and its content go first.
    QFile::remove(path);
    return QFile::link(memory, path);
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool ReplacedSince(const QString &unreadablePath)
{
    return !QFileInfo(unreadablePath).isSymLink();
}
