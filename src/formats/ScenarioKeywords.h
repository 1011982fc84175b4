#pragma once

#include "ReaderText.h"
#include "TmwPasLex.h"

#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// From p, the first character where the scan must look closer: a line break, "/", "#", the end of the
// text, or a letter that may begin one of the words by itself and the letter after it (MayStart's first
// test). Eight characters are told at once; the loads are aligned, so none reaches into another page
// than the text's own, and the block after one is read only when the text goes on into it. Characters
// of the block holding the end that lie behind it are read and never used, hence no address checks.
#if defined(__SSE2__) && defined(__GNUC__)
__attribute__((no_sanitize_address)) inline const char16_t *SkipQuiet(const char16_t *p)
{
    // Characters one by one up to a 16-byte border.
    for (; reinterpret_cast<std::uintptr_t>(p) & 15; ++p) {
        const char16_t c = p[0];
        if (c < 128 && (!Quiet[c] && (SecondLetter[c] == 0 || p[1] >= 128 || (p[1] | 0x20) == SecondLetter[c])))
            return p;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i lower = _mm_set1_epi16(0x20);
    const __m128i ascii = _mm_set1_epi16(short(0xFF80));
    const auto eq = [](__m128i v, char16_t c) { return _mm_cmpeq_epi16(v, _mm_set1_epi16(short(c))); };
    __m128i block = _mm_load_si128(reinterpret_cast<const __m128i *>(p));
    for (;;) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(block, zero)))
            break; // the end is in this block: the characters one by one below
        const __m128i next = _mm_load_si128(reinterpret_cast<const __m128i *>(p + 8));
        const __m128i second = _mm_or_si128(_mm_srli_si128(block, 2), _mm_slli_si128(next, 14));
        const __m128i low = _mm_or_si128(block, lower);
        const __m128i secondLow = _mm_or_si128(second, lower);
        const __m128i secondBeyondAscii = _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(second, ascii), zero),
                                                        _mm_set1_epi16(-1));
        const auto pair = [&](char16_t first, char16_t then) {
            return _mm_and_si128(eq(low, first), _mm_or_si128(eq(secondLow, then), secondBeyondAscii));
        };
        const __m128i loud = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(eq(block, u'\n'), eq(block, u'\r')), _mm_or_si128(eq(block, u'/'), eq(block, u'#'))),
            _mm_or_si128(_mm_or_si128(pair(u't', u'i'), pair(u'a', u't')),
                         _mm_or_si128(pair(u'c', u'o'), _mm_or_si128(pair(u'i', u'n'), pair(u'd', u'e')))));
        if (const int mask = _mm_movemask_epi8(loud))
            return p + __builtin_ctz(unsigned(mask)) / 2;
        p += 8;
        block = next;
    }
    for (;; ++p) {
        const char16_t c = p[0];
        if (c == 0 || (c < 128 && (!Quiet[c] && (SecondLetter[c] == 0 || p[1] >= 128 || (p[1] | 0x20) == SecondLetter[c]))))
            return p;
    }
}
#else
inline const char16_t *SkipQuiet(const char16_t *p) { return p; }
#endif

} // namespace ScenarioKeywords
