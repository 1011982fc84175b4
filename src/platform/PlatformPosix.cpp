#include "Platform.h"

#include <QDir>

// Temporary: replaced by the full implementation.
namespace Platform {
QString resolvePath(const QString &dir, const QString &relativePath)
{
    QString rel = relativePath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(dir + QLatin1Char('/') + rel);
}
void invalidatePathCache() {}
bool caseInsensitiveFileSystem() { return false; }
QByteArray singleByteCodePage() { return "windows-1250"; }
bool startDetached(const QString &, const QStringList &, const QString &, QString *) { return false; }
bool isExecutableFile(const QString &) { return false; }
QStringList simulatorExecutablePatterns() { return {QStringLiteral("rx18*")}; }
QList<QSize> displayModes() { return {}; }
} // namespace Platform
