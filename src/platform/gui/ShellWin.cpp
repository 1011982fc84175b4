#include "TShell.h"

#include "platform/ShellExecuteWin.h"

#include <QDir>
#include <QUrl>

namespace TShell {

bool Open(const QString &pathOrUrl)
{
    // A one-letter scheme is a drive ("C:\..."), not a web address.
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    const bool address = url.isValid() && url.scheme().size() > 1;
    return Platform::shellExecute(L"open", address ? pathOrUrl : QDir::toNativeSeparators(pathOrUrl), {}, SW_SHOWNORMAL);
}

bool Explore(const QString &folder)
{
    return Platform::shellExecute(L"explore", QDir::toNativeSeparators(folder), {}, SW_SHOWNORMAL);
}

} // namespace TShell
