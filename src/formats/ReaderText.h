#pragma once

#include "core/TError.h"

#include <QString>
#include <QStringView>

#include <exception>

// Small text helpers shared by the scenario and entry readers.
namespace ReaderText {

// Keyword comparison ignoring letter case, without copying the token.
inline bool SameText(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    // Keywords and names are mostly ASCII, where only A-Z fold; anything else is left to Qt, whose
    // folding maps each code unit on its own, so an ASCII pair that differs here differs there too.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t lower = x | 0x20;
        if (lower != (y | 0x20) || lower < u'a' || lower > u'z')
            return false;
    }
    return true;
}

// What QString::toCaseFolded gives, made in a buffer the caller keeps. Directory and file names are
// mostly ASCII, where folding lowers A-Z and nothing else, so a look-up by folded name then needs no
// new string.
inline const QString &FoldedKey(QStringView s, QString &buffer)
{
    buffer.resize(s.size());
    char16_t *out = reinterpret_cast<char16_t *>(buffer.data());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x80) {
            buffer = s.toString().toCaseFolded();
            return buffer;
        }
        out[i] = c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
    }
    return buffer;
}

// The message of any error a reader catches.
inline QString ErrorMessage(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const TError *>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

// text.indexOf(word) for long texts where the word's first character is rare: that character is
// looked for with the library's fast single-character search, the rest compared where it is found.
inline qsizetype IndexOfRare(QStringView text, QStringView word)
{
    if (word.isEmpty())
        return 0;
    const QChar first = word.front();
    for (qsizetype at = text.indexOf(first); at >= 0 && at + word.size() <= text.size(); at = text.indexOf(first, at + 1))
        if (text.sliced(at, word.size()) == word)
            return at;
    return -1;
}

} // namespace ReaderText
