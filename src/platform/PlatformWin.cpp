#include "Platform.h"

#include "ShellExecuteWin.h"
#include "TPathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>

extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;

namespace Platform {

// NTFS and FAT ignore letter case, so the simulator's paths are joined as they are written.
QString resolvePath(const QString &dir, const QString &relativePath)
{
    return TPathResolver::joinPlain(dir, relativePath);
}

void invalidatePathCache() {}

QStringList listFiles(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
}

bool caseInsensitiveFileSystem() { return true; }

// The simulator's files are single-byte text. Where the system's ANSI code page is not single-byte
// (UTF-8, when the system's "Unicode UTF-8 for worldwide language support" option is on, or an East
// Asian double-byte page) they are read and written in windows-1250, the simulator's own.
QByteArray singleByteCodePage()
{
    const UINT page = GetACP();
    CPINFO info;
    if (page == CP_UTF8 || !GetCPInfo(page, &info) || info.MaxCharSize != 1)
        return QByteArrayLiteral("windows-1250");
    return "windows-" + QByteArray::number(uint(page));
}

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    // Only the extension decides, in any letter case; the content is not read.
    return info.isFile() && info.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0;
}

TCommand programCommand(const QString &program, const QStringList &arguments, const QString &)
{
    return {program, arguments, {}};
}

QStringList simulatorExecutablePatterns() { return {QStringLiteral("rx18*.exe")}; }

QList<QSize> displayModes()
{
    QList<QSize> modes;
    DEVMODEW mode;
    ZeroMemory(&mode, sizeof(mode));
    mode.dmSize = sizeof(mode);
    // The index counts up until the call reports no further mode. One size is listed again for
    // each refresh rate or colour depth, and sortDisplayModes drops those repeats.
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i)
        modes.append(QSize(int(mode.dmPelsWidth), int(mode.dmPelsHeight)));
    return sortDisplayModes(modes);
}

QString updateScriptName() { return QStringLiteral("update.bat"); }

QString oldExecutableName() { return QStringLiteral("PeronikOld.exe"); }

bool runUpdateScript(const QString &script, const QString &workingDirectory, QString *error)
{
    return shellExecute(L"open", QDir::toNativeSeparators(script), QDir::toNativeSeparators(workingDirectory), SW_HIDE,
                        error);
}

void prepareStandardStreams()
{
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    DWORD mode = 0;
    const bool console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)
                      || GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode);
    if (console) {
        // The console's code page outlives the tool: it is given back when the tool ends.
        static const UINT previous = GetConsoleOutputCP();
        if (previous != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
            std::atexit([] { SetConsoleOutputCP(previous); });
    }
}

QFile::Permissions filePermissions(const QString &path)
{
    // Qt reads access control lists only while this counter is above zero (it is a slow lookup).
    ++qt_ntfs_permission_lookup;
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    --qt_ntfs_permission_lookup;
    return permissions;
}

qint64 peakMemoryBytes()
{
    PROCESS_MEMORY_COUNTERS counters {};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return 0;
    return qint64(counters.PeakWorkingSetSize);
}

} // namespace Platform
