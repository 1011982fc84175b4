#include "TShell.h"

#include <QDir>
#include <QUrl>

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace TShell {

namespace {

// The shell's own verbs, as Explorer offers them: whatever the user's association says runs, and a
// failure (no associated program, a missing file) comes back as an error instead of a box of the shell's.
bool execute(const wchar_t *verb, const QString &target, QString *error)
{
    const std::wstring file = target.toStdWString();
    SHELLEXECUTEINFOW info;
    ZeroMemory(&info, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = verb;
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&info))
        return true;
    if (error)
        *error = qt_error_string(int(GetLastError()));
    return false;
}

} // namespace

bool Open(const QString &pathOrUrl, QString *error)
{
    // A one-letter scheme is a drive ("C:\..."), not a web address.
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    const bool address = url.isValid() && url.scheme().size() > 1;
    return execute(L"open", address ? pathOrUrl : QDir::toNativeSeparators(pathOrUrl), error);
}

bool Explore(const QString &folder, QString *error)
{
    return execute(L"explore", QDir::toNativeSeparators(folder), error);
}

} // namespace TShell
