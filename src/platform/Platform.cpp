/*
 * Starts detached programs, inspects files and paths, and prepares lists of display sizes. The
 * functions keep no state between calls. Path comparison and file keys both follow the file
 * system's case rule, and sizes read from xrandr text pass through the common sort, so they come
 * out widest first without duplicates.
 */
#include "Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "TPathResolver.h"

#include <QRegularExpression>
#include <QThread>
#include <algorithm>

namespace Platform {

bool startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                   QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    // The child outlives this local object; error is written only when the start fails.
    const bool started = process.startDetached();
    if (!started && error)
        *error = process.errorString();
    return started;
}

bool isWindowsExecutable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char magic[2] = {};
    // A file shorter than two bytes fails the count check, so it is not taken for an executable.
    return file.read(magic, 2) == 2 && magic[0] == 'M' && magic[1] == 'Z';
}

int logicalProcessors() { return QThread::idealThreadCount(); }

bool isInside(const QString &dir, const QString &path)
{
    return TPathResolver::isInside(dir, path,
                                   caseInsensitiveFileSystem() ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

QString fileKey(const QString &path)
{
    // The canonical path resolves links and dots, but is empty for a file that does not exist.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // Windows keeps a path's letter case as it was written, so two spellings of one file stay apart
    // unless folded.
    return caseInsensitiveFileSystem() ? canonical.toCaseFolded() : canonical;
}

QList<QSize> sortDisplayModes(QList<QSize> modes)
{
    modes.removeIf([](const QSize &s) { return s.width() <= 0 || s.height() <= 0; });
    std::sort(modes.begin(), modes.end(), [](const QSize &a, const QSize &b) {
        return a.width() != b.width() ? a.width() > b.width() : a.height() > b.height();
    });
    // Unique drops only neighbouring equals, so it relies on the sort: 1280x720, 1920x1080,
    // 1280x720 becomes 1920x1080, 1280x720.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

QList<QSize> parseXrandrModes(const QString &output)
{
    static const QRegularExpression outputLine(QStringLiteral("^(\\S+) connected( primary)?"));
    static const QRegularExpression modeLine(QStringLiteral("^\\s+(\\d+)x(\\d+)"));
    QList<QSize> primary, firstConnected;
    QList<QSize> *target = nullptr;
    bool primaryFound = false;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.front().isSpace()) {
            const QRegularExpressionMatch m = outputLine.match(line);
            // Every unindented line ends the previous output's mode list, so modes below a
            // disconnected output are not credited to the one before.
            target = nullptr;
            if (m.hasMatch() && !m.captured(2).isEmpty() && !primaryFound) {
                primaryFound = true;
                target = &primary;
            } else if (m.hasMatch() && firstConnected.isEmpty() && !primaryFound) {
                // A connected output without modes leaves this list empty, so the next connected
                // one can still fill it.
                target = &firstConnected;
            }
            continue;
        }
        if (!target)
            continue;
        const QRegularExpressionMatch m = modeLine.match(line);
        if (m.hasMatch())
            target->append(QSize(m.captured(1).toInt(), m.captured(2).toInt()));
    }
    return sortDisplayModes(primaryFound ? primary : firstConnected);
}

} // namespace Platform
