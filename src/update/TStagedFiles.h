#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QFile;

// The files of an update on their way into the installation. Each is written beside its destination
// under a temporary name; Commit moves them all into place. Until Commit succeeds the installation
// keeps every byte it had: temporary files, and folders made for them, are removed again when this
// object goes without a commit, and a failed Commit puts back what it had moved.
class TStagedFiles
{
public:
    TStagedFiles();
    ~TStagedFiles();
    TStagedFiles(const TStagedFiles &) = delete;
    TStagedFiles &operator=(const TStagedFiles &) = delete;

    // The temporary file for destination (an absolute path), open for writing; the folders on the
    // way are made when missing. Throws TError when the folder cannot be made, the destination is
    // a folder or the file cannot be created.
    QFile &Stage(const QString &destination);

    // Moves the staged files into place in the order they were staged (a later one for the same
    // destination wins). Throws TError after putting everything back when a move fails. Returns the
    // replaced files' old copies that could not be deleted afterwards (a running program, say).
    QStringList Commit();

    // How entries are renamed (never over an existing entry); tests make it fail.
    std::function<bool(const QString &from, const QString &to)> Rename;

private:
    struct TEntry;
    void rollBack();

    std::vector<std::unique_ptr<TEntry>> m_entries;
    QStringList m_createdFolders; // outermost first
    bool m_committed = false;
};
