#pragma once

#include "TLabels.h"

#include <QString>

class TLog;
class TMessages;

// What a reader of the simulator's files needs besides the text: where the installation is and how
// its backslashed, case-blind paths resolve, how text without a byte-order mark is decoded, where
// its log lines go and the messages they are composed of. Cheap to copy; the log and the messages
// outlive it.
class TReadContext
{
public:
    // dir: the installation directory with a trailing separator.
    TReadContext(const QString &dir, bool utf8, TLog &log, const TMessages &messages);

    const QString &Dir() const { return m_dir; }
    // Native path of Dir + a path written with backslashes (case-insensitive lookup where needed).
    QString Path(const QString &relativePath) const;
    bool Utf8() const { return m_utf8; }

    void LogAdd(const QString &line) const;
    TLog &Log() const { return *m_log; }
    QString LabelStr(TLabels id) const;
    QString LabelStr(TLabels id, const QString &arg) const;
    const TMessages &Messages() const { return *m_messages; }

private:
    QString m_dir;
    bool m_utf8 = false;
    TLog *m_log;
    const TMessages *m_messages;
};
