#pragma once

#include "core/TDesktop.h"

#include <QPointer>
#include <QWidget>

// Message boxes and shell calls of the windowed program.
class TQtDesktop : public TDesktop
{
public:
    // parent: window the boxes belong to; the active window when none is given.
    explicit TQtDesktop(QWidget *parent = nullptr);

    void ShowMessage(const QString &text) override;
    bool Ask(const QString &text, const QString &yesCaption, const QString &noCaption) override;
    bool OpenInShell(const QString &pathOrUrl) override;
    bool ExploreFolder(const QString &path) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString OpenFileName(const QString &filter, const QString &defaultExt, const QString &fileName) override;

    void setParent(QWidget *parent) { m_parent = parent; }

private:
    QWidget *dialogParent() const;

    QPointer<QWidget> m_parent;
};
