#pragma once

#include "core/TDesktop.h"

#include <QTextStream>

// Messages the logic would show go to the error stream; questions are answered "no".
class TStreamDesktop : public TDesktop
{
public:
    explicit TStreamDesktop(QTextStream &err) : m_err(err) {}
    void ShowMessage(const QString &text) override { m_err << text << '\n'; }
    bool Ask(const QString &, const QString &, const QString &) override { return false; }
    bool OpenInShell(const QString &) override { return false; }
    bool ExploreFolder(const QString &) override { return false; }

private:
    QTextStream &m_err;
};
