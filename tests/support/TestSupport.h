#pragma once

#include "core/TDesktop.h"

#include <QString>
#include <QStringList>

// A desktop that records what would have been shown and answers questions from a prepared list.
class TFakeDesktop : public TDesktop
{
public:
    QStringList Messages;
    QStringList Questions;
    QList<QPair<QString, QString>> AskCaptions; // yes and no captions of each question
    QStringList Opened;
    QStringList Explored;
    QList<bool> Answers; // taken from the front; "no" when empty

    void ShowMessage(const QString &text) override { Messages << text; }
    bool Ask(const QString &text, const QString &yesCaption, const QString &noCaption) override
    {
        Questions << text;
        AskCaptions.append({yesCaption, noCaption});
        return Answers.isEmpty() ? false : Answers.takeFirst();
    }
    bool OpenInShell(const QString &pathOrUrl) override
    {
        Opened << pathOrUrl;
        return true;
    }
    bool ExploreFolder(const QString &path) override
    {
        Explored << path;
        return true;
    }
};

// Folder of the test fixtures.
QString FixturePath(const QString &relative);
