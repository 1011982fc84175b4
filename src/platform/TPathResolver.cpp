#include "TPathResolver.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

// Times of a directory listed this soon after its last change may not reflect later changes made
// within the file system's timestamp granularity, so such a listing is re-read on a miss.
constexpr qint64 RacyListingMs = 2000;

bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

QStringList components(const QString &relativePath)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= relativePath.size(); ++i) {
        if (i == relativePath.size() || isSeparator(relativePath[i])) {
            if (i > start)
                parts << relativePath.mid(start, i - start);
            start = i + 1;
        }
    }
    return parts;
}

QString baseDir(const QString &dir)
{
    return dir.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(QDir::fromNativeSeparators(dir));
}

QString child(const QString &dir, const QString &name)
{
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

QString parentOf(const QString &dir) { return QDir::cleanPath(child(dir, QStringLiteral(".."))); }

QString finish(QString path, const QString &relativePath)
{
    if (!relativePath.isEmpty() && isSeparator(relativePath.back()) && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QDir::toNativeSeparators(path);
}

qint64 modifiedMs(const QFileInfo &info)
{
    const QDateTime modified = info.lastModified();
    return modified.isValid() ? modified.toMSecsSinceEpoch() : 0;
}

} // namespace

QString TPathResolver::resolve(const QString &dir, const QString &relativePath)
{
    QString current = baseDir(dir);
    // Levels below dir. Once a path has climbed above dir, its names are joined as written: the
    // folders outside are never listed to match them.
    int depth = 0;
    for (const QString &part : components(relativePath)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = parentOf(current);
            --depth;
        } else {
            current = child(current, depth >= 0 ? matchEntry(current, part) : part);
            if (depth >= 0)
                ++depth;
        }
    }
    return finish(current, relativePath);
}

void TPathResolver::invalidate()
{
    QMutexLocker lock(&m_mutex);
    m_listings.clear();
}

QString TPathResolver::joinPlain(const QString &dir, const QString &relativePath)
{
    QString path = baseDir(dir);
    for (const QString &part : components(relativePath))
        path = part == QLatin1String("..") ? parentOf(path)
             : part == QLatin1String(".") ? path
                                          : child(path, part);
    return finish(path, relativePath);
}

bool TPathResolver::isInside(const QString &dir, const QString &path, Qt::CaseSensitivity cs)
{
    const QString base = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(dir)).absoluteFilePath());
    const QString target = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    if (target.compare(base, cs) == 0)
        return true;
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return target.startsWith(prefix, cs);
}

QString TPathResolver::matchEntry(const QString &dir, const QString &name)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_listings.find(dir);
    if (it == m_listings.end())
        it = m_listings.insert(dir, readListing(dir));
    const QString key = name.toCaseFolded();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (it->names.contains(name))
            return name;
        const auto found = it->folded.constFind(key);
        if (found != it->folded.cend())
            return found.value();
        // A miss: the entry may have been created since the directory was listed.
        if (attempt > 0 || !isStale(*it, dir))
            break;
        *it = readListing(dir);
    }
    return name;
}

QStringList TPathResolver::listFiles(const QString &dir)
{
    const QString key = baseDir(dir);
    QStringList files;
    Listing listing = readListing(key, &files);
    QMutexLocker lock(&m_mutex);
    m_listings.insert(key, std::move(listing));
    return files;
}

TPathResolver::Listing TPathResolver::readListing(const QString &dir, QStringList *files)
{
    Listing listing;
    listing.listedAt = QDateTime::currentMSecsSinceEpoch();
    const QFileInfo info(dir);
    listing.exists = info.isDir();
    if (!listing.exists)
        return listing;
    listing.modified = modifiedMs(info);
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString entry = it.fileName();
        // What QDir::Files would list: regular files and links to them (the type comes with the listing).
        if (files && it.fileInfo().isFile())
            files->append(entry);
        listing.names.insert(entry);
        // Names differing only in case: the smallest wins, so the choice does not depend on
        // the order in which the system lists them.
        QString &slot = listing.folded[entry.toCaseFolded()];
        if (slot.isEmpty() || entry < slot)
            slot = entry;
    }
    return listing;
}

bool TPathResolver::isStale(const Listing &listing, const QString &dir)
{
    const QFileInfo info(dir);
    if (info.isDir() != listing.exists)
        return true;
    if (!listing.exists)
        return false;
    const qint64 modified = modifiedMs(info);
    return modified != listing.modified || listing.listedAt - listing.modified < RacyListingMs;
}
