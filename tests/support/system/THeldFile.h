#pragma once

#include <QString>

// Holds a file open the way another program can on Windows: without sharing, so that every other
// opening of it fails, for reading and for writing alike. Where the system has no such lock the file
// is left alone and IsHeld is false.
class THeldFile
{
public:
    explicit THeldFile(const QString &path);
    ~THeldFile();
    THeldFile(const THeldFile &) = delete;
    THeldFile &operator=(const THeldFile &) = delete;

    bool IsHeld() const { return m_handle != nullptr; }
    // Lets the file go, as the other program closing it would.
    void Release();

private:
    void *m_handle = nullptr;
};
