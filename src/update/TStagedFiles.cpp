#include "TStagedFiles.h"

#include "core/TError.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

struct TStagedFiles::TEntry
{
    QString Destination;
    QFile File;          // the new file under its temporary name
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

// Deletes a file this object put in place or aside. Windows refuses to delete a read-only file (a
// replaced file's copy keeps that attribute), so it is made writable first; elsewhere that changes nothing.
bool removeOwn(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    return QFile::remove(path);
}

} // namespace

TStagedFiles::TStagedFiles()
    : Rename([](const QString &from, const QString &to) { return QDir().rename(from, to); })
{
}

TStagedFiles::~TStagedFiles()
{
    if (!m_committed) {
        for (const auto &entry : m_entries) {
            entry->File.close();
            if (!entry->Placed)
                QFile::remove(entry->File.fileName());
        }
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
        for (QString f = folder; !present(f); f = QFileInfo(f).absolutePath())
            missing.prepend(f);
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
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
    const auto cannotCreate = [&folder](const QString &reason) {
        return TError(QStringLiteral("Nie można utworzyć pliku w katalogu %1: %2")
                          .arg(QDir::toNativeSeparators(folder), reason));
    };
    {
        // QTemporaryFile finds a free name and creates the file; it is written through a QFile of
        // its own, because a QTemporaryFile keeps its handle until it goes and Windows refuses to
        // rename a file that is open.
        QTemporaryFile made(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX.part"));
        made.setAutoRemove(false);
        if (!made.open())
            throw cannotCreate(made.errorString());
        entry->File.setFileName(made.fileName());
    }
    if (!entry->File.open(QIODevice::WriteOnly)) {
        const QString reason = entry->File.errorString();
        QFile::remove(entry->File.fileName());
        throw cannotCreate(reason);
    }
    m_entries.push_back(std::move(entry));
    return m_entries.back()->File;
}

QStringList TStagedFiles::Commit()
{
    try {
        for (const auto &entry : m_entries) {
            QFile &file = entry->File;
            const QString temporary = file.fileName();
            file.close();
            if (file.error() != QFileDevice::NoError)
                throw TError(QStringLiteral("Nie można zapisać pliku %1: %2")
                                 .arg(QDir::toNativeSeparators(temporary), file.errorString()));
            const QString &destination = entry->Destination;
            // A replaced file keeps its permissions; a new one gets the usual ones, not the temporary file's.
            // The "user" flags say what this process may do (everything, for an administrator), not
            // what the file allows, so only the owner's, group's and others' are copied.
            constexpr QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
            QFile::setPermissions(temporary, present(destination)
                                                 ? QFile::permissions(destination) & ~user
                                                 : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                       | QFile::ReadOther);
            if (present(destination)) {
                const QString backup = backupName(destination);
                if (!Rename(destination, backup))
                    throw TError(QStringLiteral("Nie można zastąpić pliku %1 (jest w użyciu?).")
                                     .arg(QDir::toNativeSeparators(destination)));
                entry->Backup = backup;
            }
            if (!Rename(temporary, destination))
                throw TError(QStringLiteral("Nie można zapisać pliku %1.").arg(QDir::toNativeSeparators(destination)));
            entry->Placed = true;
        }
    } catch (const TError &) {
        rollBack();
        throw;
    }
    m_committed = true;
    QStringList left;
    for (const auto &entry : m_entries)
        if (!entry->Backup.isEmpty() && !removeOwn(entry->Backup))
            left << QDir::toNativeSeparators(entry->Backup);
    Platform::invalidatePathCache();
    return left;
}

void TStagedFiles::rollBack()
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        TEntry &entry = **it;
        if (entry.Placed) {
            removeOwn(entry.Destination);
            entry.Placed = false;
        }
        if (!entry.Backup.isEmpty() && Rename(entry.Backup, entry.Destination))
            entry.Backup.clear();
    }
    Platform::invalidatePathCache();
}
