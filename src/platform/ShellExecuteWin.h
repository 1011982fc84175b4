#pragma once

// The Windows shell's ShellExecuteEx, shared by the start of the update script (PlatformWin.cpp) and the
// shell calls of the windows (gui/ShellWin.cpp). Windows only.

#include <QString>

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace Platform {

// Hands target to the shell with verb ("open", "explore"): whatever the user's association says runs,
// in directory when one is given, shown as show (SW_HIDE, SW_SHOWNORMAL). Returns once the shell has
// started it; a failure (no associated program, a missing file) comes back as false with the system's
// reason instead of a box of the shell's.
inline bool shellExecute(const wchar_t *verb, const QString &target, const QString &directory, int show,
                         QString *error = nullptr)
{
    const std::wstring file = target.toStdWString();
    const std::wstring folder = directory.toStdWString();
    SHELLEXECUTEINFOW info;
    ZeroMemory(&info, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = verb;
    info.lpFile = file.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = show;
    if (ShellExecuteExW(&info))
        return true;
    if (error)
        *error = qt_error_string(int(GetLastError()));
    return false;
}

} // namespace Platform
