#pragma once

#include <QString>

#include <memory>

class THeldFile;

// A file that exists but cannot be read, even by a user with rights over every file, for as long as
// this object lives: on Windows it is held open without sharing, as another program can hold it; on
// Linux it is replaced by a link to the process's own memory, whose reading fails. A missing file is
// made (empty) first. Elsewhere IsMade is false and the file is left alone.
class TUnreadableFile
{
public:
    explicit TUnreadableFile(const QString &path);
    ~TUnreadableFile();
    TUnreadableFile(const TUnreadableFile &) = delete;
    TUnreadableFile &operator=(const TUnreadableFile &) = delete;

    bool IsMade() const;
    // Whether the file has been written over or replaced since it was made unreadable.
    bool ReplacedSince() const;
    // Lets the file be written again, as when the other program lets go of it (the link, which leads
    // nowhere writable, is removed); the file stays readable from then on. False when that failed.
    bool Release();

private:
    QString m_path;
    std::unique_ptr<THeldFile> m_held;
    bool m_linked = false;
};
