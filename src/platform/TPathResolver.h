#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

// Resolves relative paths written for a case-insensitive file system (backslashes, any letter
// case) against a case-sensitive one. Directory listings are cached; the cache is shared by the
// user-interface thread and the depot loader, hence the mutex.
class TPathResolver
{
public:
    // dir + relativePath, each component taken as written when it exists, else the entry that
    // matches it ignoring letter case, else kept as written. "." is skipped and ".." goes up one
    // level (also above dir: callers taking names from data check isInside); names after a climb
    // above dir are kept as written, so no folder outside dir is ever listed.
    QString resolve(const QString &dir, const QString &relativePath);
    void invalidate();
    // The files of dir (hidden ones included), read with the one listing that also becomes the cached
    // listing of dir, so a folder a caller lists is not listed again to resolve paths into it.
    QStringList listFiles(const QString &dir);

    // Lexical join without any lookup, for file systems that ignore case anyway.
    static QString joinPlain(const QString &dir, const QString &relativePath);
    // True when path (after removing "." and "..") is dir itself or lies below it.
    static bool isInside(const QString &dir, const QString &path, Qt::CaseSensitivity cs);

private:
    struct Listing
    {
        bool exists = false;
        qint64 modified = 0; // directory's last modification, ms since the epoch
        qint64 listedAt = 0;
        QSet<QString> names;
        QHash<QString, QString> folded; // case-folded name -> actual name
    };

    QString matchEntry(const QString &dir, const QString &name);
    static Listing readListing(const QString &dir, QStringList *files = nullptr);
    static bool isStale(const Listing &listing, const QString &dir);

    QMutex m_mutex;
    QHash<QString, Listing> m_listings;
};
