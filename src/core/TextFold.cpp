/*
 * Folds text so that searches can ignore diacritics. FoldText keeps a character that code page
 * 1251 holds, else reduces it to a Latin base letter, else writes "?". The two comparisons fold
 * both sides before ignoring case, so "Łódź" equals "lodz".
 */
#include "TextFold.h"

#include "TCodePage.h"

namespace {

// Letters whose stroke or slash is not a combining mark, so they have no decomposition.
char16_t strokeBase(char16_t c)
{
    switch (c) {
    case u'ł': return u'l';
    case u'Ł': return u'L';
    case u'đ': return u'd';
    case u'Đ': return u'D';
    case u'Ð': return u'D';
    case u'ø': return u'o';
    case u'Ø': return u'O';
    case u'ħ': return u'h';
    case u'Ħ': return u'H';
    case u'ŧ': return u't';
    case u'Ŧ': return u'T';
    case u'ı': return u'i';
    default: return 0;
    }
}

bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Base letter of a Latin letter with diacritics, 0 when the character is none.
char16_t latinBase(char16_t c)
{
    if (const char16_t base = strokeBase(c))
        return base;
    // Each round keeps the first character of the canonical decomposition and drops the marks
    // behind it: "ń" gives "n".
    char32_t current = c;
    while (QChar::decompositionTag(current) == QChar::Canonical) {
        const QString parts = QChar::decomposition(current);
        if (parts.isEmpty())
            break;
        current = parts.at(0).unicode();
    }
    // A character that does not decompose, or whose base is not an ASCII letter, gives 0, which
    // FoldText turns into "?".
    return current != c && isAsciiLetter(current) ? char16_t(current) : 0;
}

} // namespace

QString FoldText(const QString &text)
{
    const TCodePage &page = TCodePage::windows1251();
    QString folded;
    folded.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        char byte;
        // Asked before latinBase, which gives 0 for Cyrillic letters and would turn them into "?".
        if (page.toByte(c, byte)) {
            folded += QChar(c);
        } else if (const char16_t base = latinBase(c)) {
            folded += QChar(base);
        } else {
            folded += QLatin1Char('?');
            // Both halves of a surrogate pair make one character, so the second is skipped and the
            // pair yields a single "?".
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
                ++i;
        }
    }
    return folded;
}

bool ContainsFolded(const QString &text, const QString &fragment)
{
    return FoldText(text).contains(FoldText(fragment), Qt::CaseInsensitive);
}

bool SameFolded(const QString &a, const QString &b)
{
    return FoldText(a).compare(FoldText(b), Qt::CaseInsensitive) == 0;
}
