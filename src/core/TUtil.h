#pragma once

#include "TLog.h"
#include "TMessages.h"
#include "TReadContext.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QStringList>
#include <memory>

class TDesktop;

// The program's services: installation directory, log, message table, version and the few
// dialogs and shell calls that logic needs. One instance lives for the whole run, made at the
// program's start and handed to what needs it; tests make their own.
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

    // The instance of the run, for the program's edges only (start-up, window construction).
    static TUtil *current();
    static TUtil &get();

    // What readers need of these services.
    TReadContext Context() const { return TReadContext(Dir, m_utf8, m_log, m_messages); }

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

    // The log. Appends are safe from any thread; ShowInfo also shows the line in a message box.
    void LogAdd(const QString &S, bool ShowInfo = false);
    QStringList Log() const { return m_log.Lines(); }
    int LogCount() const { return m_log.Count(); }
    void ClearLog() { m_log.Clear(); } // leaves one line "*"

    QString LabelStr(TLabels id) const { return m_messages.LabelStr(id); }
    // The message with its "%s" filled by arg.
    QString LabelStr(TLabels id, const QString &arg) const { return m_messages.LabelStr(id, arg); }
    TLabelEntry &Label(TLabels id) { return m_messages.Label(id); }
    void SetLabelText(TLabels id, const QString &text) { m_messages.SetLabelText(id, text); }
    void FillLangLabels() { m_messages.FillLangLabels(); }
    TMessages &Messages() { return m_messages; }
    const TMessages &Messages() const { return m_messages; }

    bool Utf8() const { return m_utf8; } // started with the parameter "utf8"
    bool HasParam(const QString &param) const { return Arguments.contains(param); } // exact match

    // Desktop services; a console implementation until the windows install theirs. Not owned.
    void SetDesktop(TDesktop *desktop);
    TDesktop &Desktop() const;

    bool Ask(const QString &text) const;
    void OpenFile(const QString &relativePath) const;

private:
    mutable TLog m_log;
    TMessages m_messages;
    bool m_utf8 = false;
    TDesktop *m_desktop = nullptr;
    std::unique_ptr<TDesktop> m_consoleDesktop;
};

// Keeps the C runtime and the default QLocale on "." and ":" (the simulator's files are read
// without the locale anyway).
void SetNumberFormats();

// Version resource of a Windows executable formatted with three integers (major, minor, release),
// e.g. "%d.%d.%d"; empty when the file has none. Works on every system.
QString GetFileVersion(const QString &fileName, const QString &format);
// The same for an executable's bytes already in memory.
QString GetFileVersionFromImage(QByteArrayView image, const QString &format);
