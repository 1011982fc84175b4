#pragma once

#include <cstddef>

// One page of writable memory followed by a page that no access may touch, so that reading past the
// end of what is placed at the end of the first page faults at once. Data is null where it could not
// be had.
class TGuardedPage
{
public:
    TGuardedPage();
    ~TGuardedPage();
    TGuardedPage(const TGuardedPage &) = delete;
    TGuardedPage &operator=(const TGuardedPage &) = delete;

    char *Data() const { return m_memory; }
    // Where the guard begins: one past the last byte that may be read.
    char *End() const { return m_memory ? m_memory + m_size : nullptr; }

private:
    char *m_memory = nullptr;
    std::size_t m_size = 0;
};
