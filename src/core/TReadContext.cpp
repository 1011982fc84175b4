/*
 * Passes path, log and message requests on to the services given at construction. The log and the
 * messages are held by pointer, so copies of a context write to the same log.
 */
#include "TReadContext.h"

#include "TLog.h"
#include "TMessages.h"
#include "platform/Platform.h"

TReadContext::TReadContext(const QString &dir, bool utf8, TLog &log, const TMessages &messages)
    : m_dir(dir), m_utf8(utf8), m_log(&log), m_messages(&messages)
{
}

QString TReadContext::Path(const QString &relativePath) const { return Platform::resolvePath(m_dir, relativePath); }

void TReadContext::LogAdd(const QString &line) const { m_log->Add(line); }

QString TReadContext::LabelStr(TLabels id) const { return m_messages->LabelStr(id); }

QString TReadContext::LabelStr(TLabels id, const QString &arg) const { return m_messages->LabelStr(id, arg); }
