#pragma once

#include "core/TDesktop.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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
    QStringList Inputs;  // caption and prompt of each input box
    QList<std::optional<QString>> InputAnswers; // taken from the front; nullopt or none left: cancel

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
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override
    {
        Inputs << caption << prompt;
        const std::optional<QString> answer = InputAnswers.isEmpty() ? std::nullopt : InputAnswers.takeFirst();
        if (answer)
            value = *answer;
        return answer.has_value();
    }
    QList<QStringList> FileDialogs; // filter, default extension and proposed name of each open-file dialog
    QStringList FileAnswers;        // taken from the front; an empty text or none left: cancel
    QString OpenFileName(const QString &filter, const QString &defaultExt, const QString &fileName) override
    {
        FileDialogs.append({filter, defaultExt, fileName});
        return FileAnswers.isEmpty() ? QString() : FileAnswers.takeFirst();
    }
};

// Whether two paths name the same entry by their text: ignoring letter case where the file system
// does. The message of a failed check shows both.
bool SamePath(const QString &actual, const QString &expected);
#define QCOMPARE_PATH(actual, expected)                                                                   \
    do {                                                                                                  \
        const QString actualPath_ = (actual);                                                             \
        const QString expectedPath_ = (expected);                                                         \
        QVERIFY2(SamePath(actualPath_, expectedPath_),                                                    \
                 qPrintable(QStringLiteral("%1\n   is not %2").arg(actualPath_, expectedPath_)));         \
    } while (false)

// Folder of the test fixtures.
QString FixturePath(const QString &relative);
// Copies every file below a folder (a fixture installation) to a folder of the test's own, made
// when missing; the copies are writable.
bool CopyTree(const QString &from, const QString &to);
// The bytes of a file; "<unreadable>" when it cannot be read.
QByteArray ReadBytes(const QString &path);
// A file with these bytes, its folders made as needed; false when it could not be written.
bool WriteBytes(const QString &path, const QByteArray &bytes);
// A file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString &path);

// Starts a program and waits for it to end, so that what it records is there when a start returns;
// the process launcher of the window tests. False (with the reason in error) when it did not run.
bool RunAndWait(const QString &program, const QStringList &arguments, const QString &workingDirectory, QString *error);

// Runs work while the process may only write files of up to bytes, so that a write fails part-way
// even for a user with rights over every file. False, without running work, where the system has no
// such limit.
bool WithFileSizeLimit(qint64 bytes, const std::function<void()> &work);

// Runs work while saving the existing file at path fails, even for a user with rights over every file:
// on Windows the file is held open by another program that lets it be read but neither written nor
// replaced, so a save writes its new file out and cannot put it in the old one's place; elsewhere the
// file size limit above stops the write part-way. False, without running work, where neither can be had.
bool WithWriteFailing(const QString &path, qint64 bytes, const std::function<void()> &work);

// Replaces the file at path by one that exists but cannot be read, even for a user with rights over
// every file: a link to the process's own memory, whose reading fails. False where the system has no
// such file. ReplacedSince tells whether the unreadable file has been written over since. TUnreadableFile
// makes one on Windows as well, for as long as a test needs it.
bool MakeUnreadable(const QString &path);
bool ReplacedSince(const QString &unreadablePath);
