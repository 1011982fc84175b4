/*
 * Answers the platform questions for systems other than Windows, where file names are
 * case-sensitive and Windows programs need a loader. Path resolving and file listing go through
 * one shared resolver, so a listing made for one serves the other until the cache is invalidated.
 * Programs are inspected by their content to decide whether they run directly or through Wine.
 * Display modes come from running xrandr and parsing its text.
 */
#include "Platform.h"

#include "TPathResolver.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/resource.h>

namespace Platform {

namespace {
// Built at the first call, which C++ makes safe between threads. A second instance would keep its
// own cache, out of reach of invalidatePathCache.
TPathResolver &resolver()
{
    static TPathResolver instance;
    return instance;
}
} // namespace

QString resolvePath(const QString &dir, const QString &relativePath)
{
    return resolver().resolve(dir, relativePath);
}

void invalidatePathCache() { resolver().invalidate(); }

QStringList listFiles(const QString &dir) { return resolver().listFiles(dir); }

bool caseInsensitiveFileSystem() { return false; }

QByteArray singleByteCodePage() { return QByteArrayLiteral("windows-1250"); }

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    // One execute bit of the three is enough, whoever owns the file. A Windows executable passes
    // without any, since the loader only reads it.
    constexpr QFile::Permissions exec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return info.isFile() && ((info.permissions() & exec) || isWindowsExecutable(path));
}

TCommand programCommand(const QString &program, const QStringList &arguments, const QString &wine)
{
    if (!isWindowsExecutable(program))
        return {program, arguments, {}};
    const QString setting = wine.trimmed().isEmpty() ? QStringLiteral("wine") : wine.trimmed();
    // With "wine explorer" as the setting, a.exe as the program and x as its argument, the loader
    // is wine and its arguments become explorer, a.exe, x.
    QStringList words = QProcess::splitCommand(setting);
    if (words.isEmpty())
        return {{}, {}, setting};
    const QString loader = words.takeFirst();
    // A loader containing a slash is taken as a path and checked directly; a bare name is searched
    // for on PATH.
    const QString found = loader.contains(QLatin1Char('/'))
                              ? (QFileInfo(loader).isFile() && QFileInfo(loader).isExecutable() ? loader : QString())
                              : QStandardPaths::findExecutable(loader);
    if (found.isEmpty())
        return {{}, {}, setting};
    return {found, words << program << arguments, {}};
}

QStringList simulatorExecutablePatterns()
{
    return {QStringLiteral("rx18*"), QStringLiteral("rx18*.exe")};
}

QList<QSize> displayModes()
{
    // Qt Core cannot ask the display server; xrandr answers for X11 and XWayland sessions.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    const QString xrandr = QStandardPaths::findExecutable(QStringLiteral("xrandr"));
    if (xrandr.isEmpty())
        return {};
    QProcess process;
    process.start(xrandr, {QStringLiteral("--query")}, QIODevice::ReadOnly);
    // False also when xrandr could not start or is still running after five seconds, so the
    // caller's wait is bounded. The kill then ends a hung process, and the short wait collects it.
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return parseXrandrModes(QString::fromLocal8Bit(process.readAllStandardOutput()));
}

QString updateScriptName() { return QStringLiteral("update.sh"); }

QString oldExecutableName() { return QStringLiteral("PeronikOld"); }

bool runUpdateScript(const QString &script, const QString &workingDirectory, QString *error)
{
    // The script need not be executable: it arrives as a plain downloaded file.
    return startDetached(QStringLiteral("/bin/sh"), {script}, workingDirectory, error);
}

void prepareStandardStreams() {}

QFile::Permissions filePermissions(const QString &path) { return QFileInfo(path).permissions(); }

qint64 peakMemoryBytes()
{
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
#ifdef __APPLE__
    return qint64(usage.ru_maxrss); // bytes there, kilobytes on Linux
#else
    // A reported 2048 becomes 2097152 bytes.
    return qint64(usage.ru_maxrss) * 1024;
#endif
}

} // namespace Platform
