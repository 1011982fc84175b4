#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One file line of a version list: "build source destination sha256", words in double quotes when
// they hold blanks, further words ignored.
struct TVersionFile
{
    int Line = 0;        // line number in the list, from 1
    int Build = 0;
    QString Source;      // relative to the update directory, as written
    QString Destination; // relative to the installation directory, as written
    QByteArray Sha256;   // lower-case hex
};

// The version list on the update server: the announced build number on the first line, then one line
// per file.
namespace VersionList {

// The list's text (UTF-8 unless a byte-order mark says otherwise) as lines; a final line break
// gives no empty last line.
QStringList Lines(const QByteArray &list);

struct TWord
{
    qsizetype Start = 0;  // where the word begins in the line, quotes included
    qsizetype Length = 0; // its length in the line, quotes included
    QString Text;         // the word without quotes ("" inside quotes stands for one ")
};
QList<TWord> WordSpans(const QString &line);
QStringList Words(const QString &line);

// The announced build: the first line as a decimal integer; none when the list is empty or the
// line is not a number.
std::optional<int> AnnouncedBuild(const QStringList &lines);

// The file lines after the first whose build is greater than ownBuild, in list order. Throws TError
// naming the line for an empty line, a newer line of fewer than three words, without a SHA-256 or
// with a path that is not a plain relative one. Lines whose first word is no number, and older
// builds, are skipped unchecked.
QList<TVersionFile> NewerFiles(const QStringList &lines, int ownBuild);

// A path relative to a base directory that stays below it: not empty, no leading separator, no ":"
// (drive letters, schemes), no empty or ".." part. "\" and "/" both separate parts.
bool IsSafeRelativePath(const QString &path);
// The parts of such a path.
QStringList PathParts(const QString &path);

bool IsSha256Hex(const QString &word);

// What the server's operator signs: the list with every file line's fourth word set to the SHA-256
// of its source (added, or replacing the word there), every other byte kept. hashOf gives the hex
// digest of a source or nothing with the reason set; on any failure the result is empty and error
// names the line.
QByteArray WithHashes(const QByteArray &list,
                      const std::function<std::optional<QByteArray>(const QString &source, QString *error)> &hashOf,
                      QString *error);

} // namespace VersionList
