#include "TWordPool.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint64_t load8(const char *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Equal words of equal length: eight bytes at a time, the last eight overlapping the ones before.
bool sameChars(const QChar *a, const QChar *b, qsizetype size)
{
    const char *x = reinterpret_cast<const char *>(a);
    const char *y = reinterpret_cast<const char *>(b);
    const size_t bytes = size_t(size) * sizeof(char16_t);
    if (bytes < 8) {
        for (qsizetype i = 0; i < size; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    for (size_t i = 0; i + 8 < bytes; i += 8)
        if (load8(x + i) != load8(y + i))
            return false;
    return load8(x + bytes - 8) == load8(y + bytes - 8);
}

} // namespace

size_t TWordPool::hashOf(QStringView word)
{
    // Four characters at a time, multiplied through: words here are names of folders, liveries and
    // types, a few dozen characters at most, and differ anywhere. The last four overlap the ones
    // before them.
    constexpr std::uint64_t Mul = 0x9E3779B97F4A7C15ull;
    const char *p = reinterpret_cast<const char *>(word.data());
    const size_t bytes = size_t(word.size()) * sizeof(char16_t);
    std::uint64_t h = bytes * Mul;
    const auto mix = [&](std::uint64_t chunk) {
        h = (h ^ chunk) * Mul;
        h ^= h >> 31;
    };
    if (bytes < 8) {
        std::uint64_t chunk = 0;
        for (qsizetype i = 0; i < word.size(); ++i)
            chunk = chunk << 16 | word[i].unicode();
        mix(chunk);
    } else {
        for (size_t i = 0; i + 8 < bytes; i += 8)
            mix(load8(p + i));
        mix(load8(p + bytes - 8));
    }
    return size_t(h ^ (h >> 29));
}

QString TWordPool::Shared(QStringView word)
{
    if (word.isEmpty())
        return word.toString(); // allocates nothing
    if ((m_used + 1) * 2 > m_slots.size())
        grow();
    const size_t hash = hashOf(word);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        TSlot &slot = m_slots[i];
        if (slot.Word.isNull()) {
            slot.Hash = hash;
            slot.Word = word.toString();
            ++m_used;
            return slot.Word;
        }
        if (slot.Hash == hash && slot.Word.size() == word.size()
            && sameChars(slot.Word.constData(), reinterpret_cast<const QChar *>(word.data()), word.size()))
            return slot.Word;
    }
}

void TWordPool::grow()
{
    std::vector<TSlot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (TSlot &slot : old) {
        if (slot.Word.isNull())
            continue;
        size_t i = slot.Hash & mask;
        while (!m_slots[i].Word.isNull())
            i = (i + 1) & mask;
        m_slots[i] = std::move(slot); // the characters stay where they were
    }
}
