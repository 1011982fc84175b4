#pragma once

#include <QString>

// What the program asks of the desktop: message boxes, a yes/no question and the shell.
// The windows install a Qt implementation; the command-line tool a console one; tests a fake
// that answers in advance and records what was shown.
class TDesktop
{
public:
    virtual ~TDesktop() = default;
    virtual void ShowMessage(const QString &text) = 0;
    // Modal question with the buttons captioned yes/no, "no" being the default; true for "yes".
    virtual bool Ask(const QString &text, const QString &yesCaption, const QString &noCaption) = 0;
    // Opens a file or web address with its associated program ("open" verb).
    virtual bool OpenInShell(const QString &pathOrUrl) = 0;
    // Opens a folder in the file manager ("explore" verb).
    virtual bool ExploreFolder(const QString &path) = 0;
    // Input box with a caption, a prompt and value as the default answer; false when cancelled
    // (value unchanged). A desktop that cannot ask cancels.
    virtual bool InputQuery(const QString &caption, const QString &prompt, QString &value)
    {
        Q_UNUSED(caption);
        Q_UNUSED(prompt);
        Q_UNUSED(value);
        return false;
    }
    // Open-file dialog. filter: pairs "description|patterns" joined by "|"; defaultExt is added to a
    // name typed without one; fileName is proposed. The chosen file's path, empty when cancelled.
    virtual QString OpenFileName(const QString &filter, const QString &defaultExt, const QString &fileName)
    {
        Q_UNUSED(filter);
        Q_UNUSED(defaultExt);
        Q_UNUSED(fileName);
        return {};
    }
};

// Prints messages on standard error and answers every question "no".
class TConsoleDesktop : public TDesktop
{
public:
    void ShowMessage(const QString &text) override;
    bool Ask(const QString &text, const QString &yesCaption, const QString &noCaption) override;
    bool OpenInShell(const QString &pathOrUrl) override;
    bool ExploreFolder(const QString &path) override;
};
