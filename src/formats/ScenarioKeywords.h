#pragma once

#include "ReaderText.h"
#include "TmwPasLex.h"

#include <QStringView>

#include <array>
#include <cstddef>
#include <string_view>

// The five words a scenario's reading reacts to once past its first identifier ("time", "atmo",
// "config", "include", "description", in any letter case), and the quick tests its scan uses to pass
// over the rest of the text without splitting it into tokens.
namespace ScenarioKeywords {

// The lengths of the five words.
constexpr bool MayBeKeyword(qsizetype length) { return length == 4 || length == 6 || length == 7 || length == 11; }

inline bool IsKeyword(QStringView t)
{
    return MayBeKeyword(t.size())
        && (ReaderText::SameText(t, u"time") || ReaderText::SameText(t, u"atmo") || ReaderText::SameText(t, u"config")
            || ReaderText::SameText(t, u"include") || ReaderText::SameText(t, u"description"));
}

// The characters that cannot begin one of the words, for TmwBasePasLex::NextWanted.
inline constexpr std::array<bool, 128> Quiet = TmwBasePasLex::QuietTable(u"dDcCaAtTiI");

// False when the zero-terminated text at p surely does not begin with the lower-case ASCII word in any
// letter case; characters beyond ASCII are let through, as they might fold to a letter.
template <size_t N>
bool MayBeWord(const char16_t *p, const char16_t (&word)[N])
{
    for (size_t k = 0; k + 1 < N; ++k)
        if (p[k] < 128 && (p[k] | 0x20) != word[k])
            return false;
    return true;
}

// The letter each word has second, by its first letter in either case.
inline constexpr std::array<char16_t, 128> SecondLetter = [] {
    std::array<char16_t, 128> table{};
    for (const std::u16string_view word : {u"time", u"atmo", u"config", u"include", u"description"})
        table[word[0]] = table[word[0] - 0x20] = word[1];
    return table;
}();

// At a letter that is not Quiet: false when none of the words can begin there.
inline bool MayStart(const char16_t *p)
{
    // Most letters are ruled out by the one after them.
    if (p[1] < 128 && (p[1] | 0x20) != SecondLetter[p[0]])
        return false;
    switch (p[0] | 0x20) {
    case u't':
        return MayBeWord(p, u"time");
    case u'a':
        return MayBeWord(p, u"atmo");
    case u'c':
        return MayBeWord(p, u"config");
    case u'i':
        return MayBeWord(p, u"include");
    case u'd':
        return MayBeWord(p, u"description");
    default:
        return true;
    }
}

} // namespace ScenarioKeywords
