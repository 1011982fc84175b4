#include "TShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace TShell {

bool Open(const QString &pathOrUrl)
{
    // A one-letter scheme is a Windows drive ("C:\..."), not a web address.
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    return QDesktopServices::openUrl(url.isValid() && url.scheme().size() > 1 ? url : QUrl::fromLocalFile(pathOrUrl));
}

bool Explore(const QString &folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }

} // namespace TShell
