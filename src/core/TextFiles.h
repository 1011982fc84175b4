#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading and writing the simulator's text files.
//
// Reading: a byte-order mark decides UTF-8 or UTF-16 (LE/BE); otherwise UTF-8 when utf8 is set
// (the "utf8" parameter), else the system's single-byte code page (Platform::singleByteCodePage).
// Writing: that single-byte code page, lines ended by CR LF, atomically.
namespace TextFiles {

QString Decode(const QByteArray &bytes, bool utf8);
// Whole text of a file; false when it cannot be read.
bool ReadText(const QString &path, bool utf8, QString &text, QString *error = nullptr);
// Lines of a text as a string list loads them: split at CR LF, CR or LF; no trailing empty line
// for a final line break.
QStringList SplitLines(const QString &text);
// Lines joined with CR LF after every line (a string list's text).
QString JoinLines(const QStringList &lines);

QByteArray EncodeSingleByte(const QString &text);

// The one way files are written: QSaveFile + commit. Returns an empty text on success, else the error.
QString SaveBytes(const QString &path, const QByteArray &bytes);
QString SaveLines(const QString &path, const QStringList &lines); // code page, CR LF after each line
QString SaveUtf8Lines(const QString &path, const QStringList &lines);

} // namespace TextFiles
