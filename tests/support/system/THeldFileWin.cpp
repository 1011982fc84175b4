#include "THeldFile.h"

#include <QDir>

#include <windows.h>

THeldFile::THeldFile(const QString &path)
{
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                                      GENERIC_READ, 0 /* no sharing */, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        m_handle = handle;
}

THeldFile::~THeldFile() { Release(); }

void THeldFile::Release()
{
    if (m_handle)
        CloseHandle(m_handle);
    m_handle = nullptr;
}
