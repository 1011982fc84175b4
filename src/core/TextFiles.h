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

// How a file's bytes decode, for readers that look at the bytes before decoding them. In the two kinds
// besides Other every byte below 0x80 stands for that ASCII character and is never part of another
// character, so keywords, delimiters and line breaks can be found in the bytes themselves.
enum class TEncoding { SingleByte, Utf8, Other };
// The encoding Decode would use, and the size of the byte-order mark in front of the text proper.
TEncoding EncodingOf(QByteArrayView bytes, bool utf8, qsizetype &markSize);
// A piece of the text proper (after the mark) of a SingleByte or Utf8 file, cut on character
// boundaries; atStart tells whether it begins the text. Decoding a text piece by piece, each piece
// ending on a line break, gives what Decode gives for the whole.
QString DecodePiece(TEncoding encoding, QByteArrayView piece, bool atStart);
// Whole text of a file; false when it cannot be read.
bool ReadText(const QString &path, bool utf8, QString &text, QString *error = nullptr);
// The same, reusing the room of text where it can: for readers that read many files in a row into
// one buffer of their own.
bool ReadTextInto(const QString &path, bool utf8, QString &text, QString *error = nullptr);
// Lines of a text as a string list loads them: split at CR LF, CR or LF; no trailing empty line
// for a final line break.
QStringList SplitLines(QStringView text);
// Lines joined with CR LF after every line (a string list's text).
QString JoinLines(const QStringList &lines);

QByteArray EncodeSingleByte(const QString &text);

// The one way files are written: QSaveFile + commit. Returns an empty text on success, else the error.
QString SaveBytes(const QString &path, const QByteArray &bytes);
QString SaveLines(const QString &path, const QStringList &lines); // code page, CR LF after each line
QString SaveUtf8Lines(const QString &path, const QStringList &lines);

} // namespace TextFiles
