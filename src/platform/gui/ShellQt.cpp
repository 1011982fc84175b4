#include "TShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace TShell {

bool Open(const QString &pathOrUrl, QString *error)
{
    // A one-letter scheme is a Windows drive ("C:\..."), not a web address.
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    const bool opened = url.isValid() && url.scheme().size() > 1 ? QDesktopServices::openUrl(url)
                                                                : QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrUrl));
    if (!opened && error)
        *error = QStringLiteral("no program opens %1").arg(pathOrUrl);
    return opened;
}

bool Explore(const QString &folder, QString *error)
{
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    if (!opened && error)
        *error = QStringLiteral("no file manager opens %1").arg(folder);
    return opened;
}

} // namespace TShell
