#pragma once

#include "TLabels.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QMutex>
#include <QStringList>
#include <array>
#include <memory>

class TDesktop;
struct TModel;

// The program's services: installation directory, log, message table, version and the few
// dialogs and shell calls that logic needs. One instance lives for the whole run; tests make
// their own.
class TUtil
{
public:
    // dir: the installation directory (any form; stored with a trailing separator).
    // arguments: command-line parameters without the program name.
    // executable: the running program (its version and date); empty in tests.
    explicit TUtil(const QString &dir, const QStringList &arguments = {}, const QString &executable = {});
    ~TUtil(); // when current, no TUtil is current afterwards
    TUtil(const TUtil &) = delete;
    TUtil &operator=(const TUtil &) = delete;

    static TUtil *current();
    static TUtil &get();

    QString Dir;  // installation directory, native separators, with a trailing separator
    QString Lang = QStringLiteral("pl");
    QString InitSCN;
    QString FileVersion;
    QString FileDateStr;
    QDateTime StartApp; // null until the main window has been shown
    QStringList Arguments;

    // Native path of Dir + relative path written with backslashes (case-insensitive lookup where needed).
    QString Path(const QString &relativePath) const;
    bool Exists(const QString &relativePath) const;

    // The log. Appends are safe from any thread.
    void LogAdd(const QString &S, bool ShowInfo = false);
    QStringList Log() const;
    int LogCount() const;
    void ClearLog(); // leaves one line "*"

    QString LabelStr(TLabels id) const { return m_labels[id].Text; }
    // The message with its "%s" filled by arg.
    QString LabelStr(TLabels id, const QString &arg) const;
    TLabelEntry &Label(TLabels id) { return m_labels[id]; }
    void SetLabelText(TLabels id, const QString &text) { m_labels[id].Text = text; }
    void FillLangLabels();

    bool Utf8() const { return m_utf8; } // started with the parameter "utf8"

    // Desktop services; a console implementation until the windows install theirs. Not owned.
    void SetDesktop(TDesktop *desktop);
    TDesktop &Desktop() const;

    bool Ask(const QString &text) const;
    void OpenFile(const QString &relativePath) const;
    QString MiniPath(const TModel &model);
    // Composes, shows and logs the report of an incomplete installation; returns the report.
    QString CheckInstallation(int exeCount);
    void EmptyTextures();
    // Writes the simulator's loading-screen picture "textures\logo.bmp" from the named logo, or a
    // random "logo*.jpg" when it is missing; a failure is logged and keeps the previous picture.
    // Implemented with the launch code (launch/LoadingScreen.cpp).
    bool PrepareLoadingScreen(const QString &LogoPath);

private:
    mutable QMutex m_logMutex;
    QStringList m_log;
    std::array<TLabelEntry, TLabelsCount> m_labels;
    bool m_utf8 = false;
    TDesktop *m_desktop = nullptr;
    std::unique_ptr<TDesktop> m_consoleDesktop;
};

// Free helpers of the services unit.
bool HasParam(const QString &param);          // exact match among the current TUtil's arguments
void ExploreFolder(const QString &path);
void OpenInShell(const QString &pathOrUrl);
void SetNumberFormats();
bool CoinToss();
int Clamp(int value, int low, int high);

// Version resource of a Windows executable formatted with three integers (major, minor, release),
// e.g. "%d.%d.%d"; empty when the file has none. Works on every system.
QString GetFileVersion(const QString &fileName, const QString &format);
// The same for an executable's bytes already in memory.
QString GetFileVersionFromImage(QByteArrayView image, const QString &format);
