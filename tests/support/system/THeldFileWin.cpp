#include "THeldFile.h"

#include <QDir>

#include <windows.h>

namespace {

const wchar_t *nativePath(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

// The volume and index that make a file's identity, then its size and time of last write.
QByteArray stateOf(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info))
        return {};
    QByteArray state;
    for (const DWORD part : {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, info.nFileSizeHigh,
                             info.nFileSizeLow, info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime})
        state.append(reinterpret_cast<const char *>(&part), sizeof part);
    return state;
}

} // namespace

THeldFile::THeldFile(const QString &path, TSharing sharing) : m_path(QDir::toNativeSeparators(path))
{
    const HANDLE handle = CreateFileW(nativePath(m_path), GENERIC_READ,
                                      sharing == ReadingShared ? FILE_SHARE_READ : 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    m_handle = handle;
    m_state = stateOf(handle);
}

THeldFile::~THeldFile() { Release(); }

void THeldFile::Release()
{
    if (m_handle)
        CloseHandle(m_handle);
    m_handle = nullptr;
}

bool THeldFile::Unchanged() const
{
    if (!m_handle || m_state.isEmpty())
        return false;
    // An opening that asks for no access to the contents is allowed beside a holder that shares nothing.
    const HANDLE handle = CreateFileW(nativePath(m_path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool same = stateOf(handle) == m_state;
    CloseHandle(handle);
    return same;
}
