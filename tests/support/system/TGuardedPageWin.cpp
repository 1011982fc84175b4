/*
 * Commits two adjoining pages in one allocation and forbids all access to the second.
 */
#include "TGuardedPage.h"

#include <windows.h>

TGuardedPage::TGuardedPage()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const std::size_t page = info.dwPageSize;
    void *const memory = VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!memory)
        return;
    // VirtualProtect fails when given no place for the old protection, so previous is passed
    // though unread.
    DWORD previous = 0;
    if (!VirtualProtect(static_cast<char *>(memory) + page, page, PAGE_NOACCESS, &previous)) {
        VirtualFree(memory, 0, MEM_RELEASE);
        return;
    }
    m_memory = static_cast<char *>(memory);
    m_size = page;
}

TGuardedPage::~TGuardedPage()
{
    if (m_memory)
        VirtualFree(m_memory, 0, MEM_RELEASE);
}
