#pragma once

#include <QByteArray>
#include <QString>

// Holds a file open the way another program can on Windows, so that other openings of it fail while
// it is held: without any sharing (nobody may read, write or replace it), or sharing reading only
// (it stays readable, but nobody may write or replace it). Where the system has no such lock the file
// is left alone and IsHeld is false.
class THeldFile
{
public:
    enum TSharing { NoSharing, ReadingShared };

    explicit THeldFile(const QString &path, TSharing sharing = NoSharing);
    ~THeldFile();
    THeldFile(const THeldFile &) = delete;
    THeldFile &operator=(const THeldFile &) = delete;

    bool IsHeld() const { return m_handle != nullptr; }
    // Lets the file go, as the other program closing it would.
    void Release();
    // Whether the path still names the held file as it was when taken: the same file, with the same
    // size and time of last write. False when nothing is held.
    bool Unchanged() const;

private:
    QString m_path;
    void *m_handle = nullptr;
    QByteArray m_state; // identity, size and write time when taken
};
