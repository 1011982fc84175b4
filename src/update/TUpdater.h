#pragma once

#include "TIdHTTPProgress.h"

#include <QStringList>

#include <functional>

class TSettings;
class TUpdateView;
class TUtil;

// Checks the update server for a newer build and installs it: the version list of the channel,
// verified with its Ed25519 signature before anything in it is used, the newer files downloaded,
// checked against their SHA-256 and only then moved into the installation together, and the
// update script started when it came with them.
class TUpdater
{
public:
    static constexpr int OwnBuild = PERONIK_BUILD; // the build number of this release (CMakeLists.txt)

    enum class TResult
    {
        UpToDate,      // no newer build announced
        Ignored,       // the list's first line is no number
        Declined,      // newer build, the user said no
        Updated,       // files installed, no script came with them
        ScriptStarted, // files installed and the update script started
        Failed,        // logged when silent, shown when asked for
    };

    TUpdater(TUtil &util, const TSettings &settings, TUpdateView &view);

    // The version list of the channel (the beta list when Beta); on a newer build, the question,
    // then DownloadUpdate. ReturnInfo: report "up to date" and errors to the user too.
    TResult CheckUpdate(bool Beta, bool ReturnInfo);
    // Downloads the list's newer files and installs them; lines as the list gives them.
    TResult DownloadUpdate(const QStringList &lines);
    // Starts the update script at its place in the installation.
    bool RunUpdateScript();
    // Deletes the executable the last update left behind; a failure is only logged.
    static void RemoveOldVersion(TUtil &util);

    // The reason of the last failure, as shown after "Szczegóły błędu:".
    QString LastError() const { return m_lastError; }
    TIdHTTPProgress &Downloader() { return m_http; }
    // How the update script is started; tests record it instead.
    std::function<bool(const QString &script, const QString &workingDirectory, QString *error)> StartScript;

private:
    QString faultMessage(const QString &detail) const;

    TUtil &m_util;
    const TSettings &m_settings;
    TUpdateView &m_view;
    TIdHTTPProgress m_http;
    QString m_lastError;
};
