/*
 * Every method holds the one mutex for its whole body, so a reader sees an append entirely or not
 * at all.
 */
#include "TLog.h"

#include <QMutexLocker>

void TLog::Add(const QString &line)
{
    QMutexLocker lock(&m_mutex);
    m_lines.append(line);
}

void TLog::Add(const QStringList &lines)
{
    QMutexLocker lock(&m_mutex);
    m_lines.append(lines);
}

QStringList TLog::Lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

int TLog::Count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_lines.size());
}

void TLog::Clear()
{
    QMutexLocker lock(&m_mutex);
    // Count() is 1 after this, while a new log counts 0.
    m_lines = QStringList{QStringLiteral("*")};
}
