/*
 * Maps two adjoining pages in one request, then closes the second to all access.
 */
#include "TGuardedPage.h"

#include <sys/mman.h>
#include <unistd.h>

TGuardedPage::TGuardedPage()
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    void *const memory = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return;
    if (mprotect(static_cast<char *>(memory) + page, page, PROT_NONE) != 0) {
        munmap(memory, 2 * page);
        return;
    }
    // Set only once the guard stands, so a failed step leaves Data and End null.
    m_memory = static_cast<char *>(memory);
    m_size = page;
}

TGuardedPage::~TGuardedPage()
{
    if (m_memory)
        munmap(m_memory, 2 * m_size);
}
