/*
 * Replaces a set of files so that either all of them change or the old ones are put back. Stage
 * opens a temporary file in the destination's own folder and remembers it as an entry. Commit goes
 * through the entries in order, moving an existing file to a backup name and the temporary file to
 * the destination, and deletes the backups only when every entry is placed. Each entry's Backup
 * and Placed record how far it got, and rollBack undoes exactly that.
 */
#include "TStagedFiles.h"

#include "core/TError.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

struct TStagedFiles::TEntry
{
    QString Destination;
    QTemporaryFile File;
    QString Backup;      // where the replaced file waits until the commit is complete
    bool Placed = false; // the new file is at Destination
};

namespace {

bool present(const QString &path)
{
    // exists() follows links and is false for a link whose target is gone, yet such a link still
    // occupies the name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A free name beside path for the file it replaces.
QString backupName(const QString &path)
{
    const QFileInfo info(path);
    const QString base = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".peronik-old");
    QString name = base;
    // For app.exe the first choice is .app.exe.peronik-old; if an earlier update left that behind,
    // .app.exe.peronik-old1 is tried, and so on.
    for (int i = 1; present(name); ++i)
        name = base + QString::number(i);
    return name;
}

} // namespace

TStagedFiles::TStagedFiles()
    : Rename([](const QString &from, const QString &to) { return QDir().rename(from, to); })
{
}

TStagedFiles::~TStagedFiles()
{
    if (!m_committed) {
        // The files must go before the folders, since rmdir removes only empty ones. Going
        // backwards takes inner folders first, and a folder that has gained other contents stays.
        m_entries.clear(); // the temporary files go with them
        for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it)
            QDir().rmdir(*it);
    }
    Platform::invalidatePathCache();
}

QFile &TStagedFiles::Stage(const QString &destination)
{
    const QFileInfo target(destination);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        QStringList missing;
        // Notes which folders mkpath is about to make: for /a/b/c with only /a there, missing
        // becomes /a/b, /a/b/c. A file in the way also ends the loop, and mkpath then fails.
        for (QString f = folder; !present(f); f = QFileInfo(f).absolutePath())
            missing.prepend(f);
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            // mkpath may have made some of the folders before failing; rmdir simply fails for
            // those it did not reach.
            for (auto it = missing.crbegin(); it != missing.crend(); ++it)
                QDir().rmdir(*it);
            throw TError(QStringLiteral("Nie można utworzyć katalogu %1.").arg(QDir::toNativeSeparators(folder)));
        }
        m_createdFolders += missing;
        Platform::invalidatePathCache();
    }
    if (target.isDir())
        throw TError(QStringLiteral("W miejscu pliku %1 jest katalog.").arg(QDir::toNativeSeparators(destination)));

    auto entry = std::make_unique<TEntry>();
    entry->Destination = target.absoluteFilePath();
    // Staying in the destination's folder keeps the later rename within one file system, where it
    // needs no copying.
    entry->File.setFileTemplate(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX.part"));
    if (!entry->File.open())
        throw TError(QStringLiteral("Nie można utworzyć pliku w katalogu %1: %2")
                         .arg(QDir::toNativeSeparators(folder), entry->File.errorString()));
    m_entries.push_back(std::move(entry));
    // The reference stays valid while more files are staged: the vector may move its pointers, but
    // the entries themselves stay where they are.
    return m_entries.back()->File;
}

QStringList TStagedFiles::Commit()
{
    try {
        for (const auto &entry : m_entries) {
            QTemporaryFile &file = entry->File;
            const QString temporary = file.fileName();
            // Closing flushes what is still buffered, so the error is looked at only afterwards,
            // before this entry's destination is touched.
            file.close();
            if (file.error() != QFileDevice::NoError)
                throw TError(QStringLiteral("Nie można zapisać pliku %1: %2")
                                 .arg(QDir::toNativeSeparators(temporary), file.errorString()));
            const QString &destination = entry->Destination;
            // A replaced file keeps its permissions; a new one gets the usual ones, not the temporary file's.
            QFile::setPermissions(temporary, present(destination)
                                                 ? QFile::permissions(destination)
                                                 : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                       | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
            // Rename does not replace an existing entry, so the old file has to step aside first.
            // Windows also lets a running program be renamed, though not overwritten.
            if (present(destination)) {
                const QString backup = backupName(destination);
                if (!Rename(destination, backup))
                    throw TError(QStringLiteral("Nie można zastąpić pliku %1 (jest w użyciu?).")
                                     .arg(QDir::toNativeSeparators(destination)));
                // Recorded only after the rename succeeded, so rollBack never tries to restore a
                // backup that was not made.
                entry->Backup = backup;
            }
            if (!Rename(temporary, destination))
                throw TError(QStringLiteral("Nie można zapisać pliku %1.").arg(QDir::toNativeSeparators(destination)));
            entry->Placed = true;
            file.setAutoRemove(false);
        }
    } catch (const TError &) {
        rollBack();
        throw;
    }
    // From here on the update counts as done: a backup that cannot be deleted is only reported and
    // undoes nothing.
    m_committed = true;
    QStringList left;
    for (const auto &entry : m_entries)
        if (!entry->Backup.isEmpty() && !QFile::remove(entry->Backup))
            left << QDir::toNativeSeparators(entry->Backup);
    Platform::invalidatePathCache();
    return left;
}

void TStagedFiles::rollBack()
{
    // Backwards, because a destination staged twice has the first new file as the second entry's
    // backup. Undoing the second entry brings that one back, and undoing the first then restores
    // the original.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        TEntry &entry = **it;
        if (entry.Placed) {
            QFile::remove(entry.Destination);
            entry.Placed = false;
        }
        // If this rename fails, Backup keeps its name and the old file remains on disk under it.
        if (!entry.Backup.isEmpty() && Rename(entry.Backup, entry.Destination))
            entry.Backup.clear();
    }
    Platform::invalidatePathCache();
}
