#include "TWordPool.h"

#include <cstdint>
#include <cstring>

size_t TWordPool::hashOf(QStringView word)
{
    // Four characters at a time, multiplied through: words here are names of folders, liveries and
    // types, a few dozen characters at most, and differ anywhere.
    constexpr std::uint64_t Mul = 0x9E3779B97F4A7C15ull;
    const char *p = reinterpret_cast<const char *>(word.data());
    size_t bytes = size_t(word.size()) * sizeof(char16_t);
    std::uint64_t h = bytes * Mul;
    for (; bytes >= 8; bytes -= 8, p += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        h = (h ^ chunk) * Mul;
        h ^= h >> 31;
    }
    if (bytes) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, p, bytes);
        h = (h ^ chunk) * Mul;
        h ^= h >> 31;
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
            && std::memcmp(slot.Word.constData(), word.data(), size_t(word.size()) * sizeof(char16_t)) == 0)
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
