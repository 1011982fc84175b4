/*
 * Groups catalogue positions by directory in two hashes, one under the case-folded name and one
 * under each spelling the catalogue uses. Look-ups try the exact spelling first, and one cached
 * index is shared by all callers.
 */
#include "TTextureIndex.h"

#include "ReaderText.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThreadStorage>

TTextureIndex::TTextureIndex(const TData &data)
    : m_store(data.Serial), m_size(data.Textures.size())
{
    m_byDir.reserve(qsizetype(m_size / 2 + 1));
    for (size_t i = 0; i < m_size; ++i)
        m_byDir[Key(data.Textures[i]->Dir)].append(int(i));
    // Needs the finished lists of the first pass: with "Abc" at 0 and "abc" at 1, both spellings
    // get {0, 1}.
    for (size_t i = 0; i < m_size; ++i) {
        const QString &dir = data.Textures[i]->Dir;
        if (!m_byExactDir.contains(dir))
            m_byExactDir.insert(dir, m_byDir.value(Key(dir)));
    }
}

const QList<int> &TTextureIndex::Entries(const QString &dir) const
{
    // Static, so the reference returned for an unknown directory stays valid.
    static const QList<int> none;
    const auto exact = m_byExactDir.constFind(dir);
    if (exact != m_byExactDir.cend())
        return exact.value();
    // Qt's thread storage: thread_local objects with destructors are unsafe with MinGW-w64.
    static QThreadStorage<QString> folded;
    const auto it = m_byDir.constFind(ReaderText::FoldedKey(dir, folded.localData()));
    return it == m_byDir.cend() ? none : it.value();
}

std::shared_ptr<const TTextureIndex> TTextureIndex::Of(const TData &data)
{
    static QMutex mutex;
    static std::shared_ptr<const TTextureIndex> index;
    // Held through a rebuild, so threads arriving meanwhile wait and then reuse its result.
    QMutexLocker lock(&mutex);
    // The catalogue only ever grows, so its size tells whether entries were added since.
    if (!index || index->m_store != data.Serial || index->m_size != data.Textures.size())
        index = std::make_shared<const TTextureIndex>(data);
    // The caller's shared pointer keeps its index alive after a later call replaces the cached
    // one.
    return index;
}
