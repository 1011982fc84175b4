/*
 * Gathers one report line for each folder, file or kind of data found missing, then shows, logs
 * and returns the text. An empty report means nothing was found and leads to neither message nor
 * log entry. EmptyTextures stands apart: it works on a single file and reports only to the log.
 */
#include "TInstallationCheck.h"

#include "core/TData.h"
#include "core/TDesktop.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"

#include <QDir>
#include <QFileInfo>

QString TInstallationCheck::CheckInstallation(TUtil &util, const TData &data, int exeCount)
{
    static const char *const directories[] = {"dynamic", "sounds", "models", "scenery", "textures"};
    const QString lineBreak = QStringLiteral("\r\n");
    QString report;
    for (const char *directory : directories) {
        if (!QFileInfo(util.Path(QLatin1String(directory))).isDir())
            report += util.LabelStr(CAP_NO_DIR, QLatin1Char('/') + QLatin1String(directory)) + lineBreak;
    }
    if (!QFileInfo(util.Path(QStringLiteral("data\\load_weights.txt"))).isFile())
        report += util.LabelStr(CAP_NO_WEIGHTS) + lineBreak;
    if (data.Scenarios.empty())
        report += util.LabelStr(CAP_NO_SCN) + lineBreak;
    // A single entry still counts as no vehicles.
    if (data.Textures.size() <= 1)
        report += util.LabelStr(CAP_NO_VEHICLES_2) + lineBreak;
    if (data.Physics.empty())
        report += util.LabelStr(CAP_NO_PHYSICS) + lineBreak;
    if (exeCount <= 0)
        report += util.LabelStr(CAP_NO_EXE) + lineBreak;
    // Shown before the Program Files warning is added: that one reaches only the log and the
    // caller, so an otherwise complete installation opens no message.
    if (!report.isEmpty())
        util.Desktop().ShowMessage(report + util.LabelStr(CAP_ERRORS));
    // Dir carries the system's separators; compare with forward slashes on every system.
    if (QDir::fromNativeSeparators(util.Dir).contains(QLatin1String("/Program Files")))
        report += util.LabelStr(CAP_PROGRAM_FILES);
    if (!report.isEmpty())
        util.LogAdd(report);
    return report;
}

void TInstallationCheck::EmptyTextures(TUtil &util)
{
    const QString relative = QStringLiteral("dynamic\\textures.ini");
    const QString path = util.Path(relative);
    if (QFileInfo::exists(path))
        return;
    // The save helper would create a missing "dynamic" folder, hiding it from the installation check.
    const bool created = QFileInfo(util.Path(QStringLiteral("dynamic"))).isDir()
                      && TextFiles::SaveBytes(path, QByteArray()).isEmpty();
    // Without the folder the save is not even tried, and the fault is logged just as for a failed
    // save.
    if (created)
        util.LogAdd(QStringLiteral("Utworzono plik dynamic\\textures.ini"));
    else
        util.LogAdd(util.LabelStr(CAP_CREATE_FILE_FAULT, relative));
}
