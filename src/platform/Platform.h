#pragma once

#include <QFile>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringDecoder>

// Everything that differs between operating systems. One implementation per system
// (PlatformPosix.cpp, PlatformWin.cpp) is chosen by the build; nothing else in the program
// asks which system it runs on.
namespace Platform {

// Joins an installation directory and a relative path written with backslashes (as the
// simulator's data writes them) into a native path. On a case-sensitive file system a path
// component that does not exist as written is matched ignoring letter case against the
// directory's entries; components that match nothing are kept as written, so the result can
// also name a file about to be created.
QString resolvePath(const QString &dir, const QString &relativePath);

// Forgets cached directory listings (after the program itself created or renamed entries).
void invalidatePathCache();

// The files of dir, hidden ones included, in no particular order. Where paths are resolved through
// cached listings, this listing becomes dir's cached one, so resolving paths into dir lists it no second time.
QStringList listFiles(const QString &dir);

// True when path lies in dir or below it once "." and ".." are applied. Callers that build a path
// from a name found in data check this before reading or writing, so ".." cannot leave dir.
bool isInside(const QString &dir, const QString &path);

// True when file names differ only in letter case on this system.
bool caseInsensitiveFileSystem();

// A key that is the same for every path naming one existing file: links and "." or ".." resolved,
// letter case folded where the file system ignores it. Empty when the file does not exist.
QString fileKey(const QString &path);

// Encoding of the single-byte code page used for the simulator's text files when a file has no
// byte-order mark: the ANSI code page on Windows where that is a single-byte page, windows-1250
// elsewhere (and on Windows systems whose code page is UTF-8 or double-byte).
QByteArray singleByteCodePage();

// Starts a program detached with an argument list (never a command string) and a working directory.
bool startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                   QString *error = nullptr);

// Whether a file may be started as the simulator: an executable regular file, or on systems other
// than Windows a Windows executable (started through Wine).
bool isExecutableFile(const QString &path);

// True when the file starts as a Windows (DOS "MZ") executable does.
bool isWindowsExecutable(const QString &path);

// What starts a program: the program itself, or on a system that cannot run it, a loader (Wine)
// with the program as its first argument. The arguments follow unchanged.
struct TCommand
{
    QString Program;
    QStringList Arguments;
    QString Missing; // the loader that was needed and not found; Program is then empty
};
// wine: the command that runs Windows executables here (may carry its own arguments, as a shell
// would split them); empty means "wine" found on PATH. Ignored where Windows executables run natively.
TCommand programCommand(const QString &program, const QStringList &arguments, const QString &wine);

// Name patterns of the simulator's executables in the installation directory.
QStringList simulatorExecutablePatterns();

// Display modes of the primary display, largest first, without duplicates. Empty when unknown.
QList<QSize> displayModes();
// The ordering displayModes promises: widest first, then tallest, duplicates removed.
QList<QSize> sortDisplayModes(QList<QSize> modes);
// Modes of the primary output in the text of `xrandr --query` (the first connected output when
// none is marked primary).
QList<QSize> parseXrandrModes(const QString &output);

int logicalProcessors();

// The script a self-update may deliver into the installation directory ("update.bat" on Windows,
// "update.sh" elsewhere).
QString updateScriptName();
// The name under which the update script leaves the replaced executable; the next start deletes it.
QString oldExecutableName();
// Starts the update script and returns at once: through the shell with its window hidden on
// Windows, by /bin/sh elsewhere; the working directory is the installation directory.
bool runUpdateScript(const QString &script, const QString &workingDirectory, QString *error = nullptr);

// Standard output and error as the command-line tool writes them: UTF-8 with "\n" line ends, the same
// bytes on every system. On Windows the C runtime would turn each "\n" into "\r\n", and a console
// would show UTF-8 in its own code page; while the tool runs, its console shows UTF-8.
void prepareStandardStreams();

// The permissions of a file as the system's access control gives them: on Windows from the file's
// access control list (QFileInfo looks only at the read-only attribute unless asked), elsewhere
// from its mode.
QFile::Permissions filePermissions(const QString &path);

// Peak resident memory of this process in bytes (0 when the system cannot tell).
qint64 peakMemoryBytes();

} // namespace Platform
