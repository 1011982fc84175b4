#pragma once

#include <QMutex>
#include <QStringList>

// The program's log: lines appended from any thread, read back in order.
class TLog
{
public:
    TLog() = default;
    TLog(const TLog &) = delete;
    TLog &operator=(const TLog &) = delete;

    void Add(const QString &line);
    void Add(const QStringList &lines); // kept together: no other thread's line comes in between
    QStringList Lines() const;
    int Count() const;
    void Clear(); // leaves one line "*"

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
};
