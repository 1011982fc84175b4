#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

// Equal words as one string: the pool keeps one copy of every word it is given and hands out that
// copy (shared, not allocated again) for each equal word after it. A copy's characters stay where
// they are while the pool lives, so their address serves as a key for what is worked out from the
// word. Looking a word up allocates nothing.
class TWordPool
{
public:
    QString Shared(QStringView word);
    qsizetype Size() const { return qsizetype(m_used); }

private:
    struct TSlot
    {
        size_t Hash = 0;
        QString Word; // null in a free slot; pooled words are never empty
    };
    static size_t hashOf(QStringView word);
    void grow();

    std::vector<TSlot> m_slots = std::vector<TSlot>(64); // a power of two, at most half used
    size_t m_used = 0;
};
