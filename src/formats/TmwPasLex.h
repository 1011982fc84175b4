#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// Readers pass sets of kinds, so the order of the members is part of the interface.
enum TptTokenKind : std::uint8_t {
    ptComma,
    ptCRLF,
    ptEqual,
    ptError, // never produced
    ptFloat,
    ptIdentifier,
    ptInteger,
    ptMinus, // never produced; "-" is a ptSymbol
    ptNull,
    ptSlash,
    ptSlashesComment,
    ptSpace,
    ptSquareClose,
    ptSquareOpen,
    ptStar,
    ptSymbol,
    ptUnknown,
};

inline constexpr int TptTokenKindCount = ptUnknown + 1;

// A set of token kinds, e.g. TptTokenKinds{ptComma, ptCRLF}.
class TptTokenKinds
{
public:
    constexpr TptTokenKinds() = default;
    constexpr TptTokenKinds(std::initializer_list<TptTokenKind> kinds)
    {
        for (TptTokenKind kind : kinds)
            m_bits |= bit(kind);
    }

    constexpr bool contains(TptTokenKind kind) const { return (m_bits & bit(kind)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr TptTokenKinds &operator+=(TptTokenKind kind)
    {
        m_bits |= bit(kind);
        return *this;
    }
    constexpr TptTokenKinds &operator-=(TptTokenKind kind)
    {
        m_bits &= ~bit(kind);
        return *this;
    }
    constexpr TptTokenKinds operator+(TptTokenKind kind) const { return TptTokenKinds(*this) += kind; }
    constexpr TptTokenKinds operator-(TptTokenKind kind) const { return TptTokenKinds(*this) -= kind; }
    constexpr TptTokenKinds operator+(TptTokenKinds other) const { return fromBits(m_bits | other.m_bits); }
    constexpr bool operator==(const TptTokenKinds &) const = default;

private:
    static constexpr std::uint32_t bit(TptTokenKind kind) { return std::uint32_t(1) << kind; }
    static constexpr TptTokenKinds fromBits(std::uint32_t bits)
    {
        TptTokenKinds set;
        set.m_bits = bits;
        return set;
    }
    std::uint32_t m_bits = 0;
};

struct TTokenPoint
{
    int X = 0; // column
    int Y = 0; // line
    bool operator==(const TTokenPoint &) const = default;
};

namespace PasLexTables {

inline constexpr int PasLexCharCount = 730;

// The handler of a character code below PasLexCharCount; codes from there on are identifiers.
enum TProc : std::uint8_t {
    prNull,
    prSpace,
    prLF,
    prCR,
    prComma,
    prEqual,
    prStar,
    prSquareOpen,
    prSquareClose,
    prSlash,
    prSymbol,
    prNumber,
    prIdent,
    prUnknown,
};

constexpr std::array<TProc, PasLexCharCount> MakeProcTable()
{
    std::array<TProc, PasLexCharCount> table{};
    for (int c = 0; c < PasLexCharCount; ++c)
        table[c] = prUnknown;
    table[0] = prNull;
    for (int c = 1; c <= 32; ++c)
        table[c] = prSpace;
    table[10] = prLF;
    table[13] = prCR;
    table[u','] = prComma;
    table[u'='] = prEqual;
    table[u'*'] = prStar;
    table[u'['] = prSquareOpen;
    table[u']'] = prSquareClose;
    table[u'/'] = prSlash;
    for (char16_t c : u"!\"%&'()+-.:;<>?@\\^`~")
        if (c)
            table[c] = prSymbol;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        table[c] = prNumber;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        table[c] = prIdent;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        table[c] = prIdent;
    table[u'_'] = prIdent;
    return table;
}

// Letters with diacritics below 730 deliberately break identifiers; readers glue words back together.
constexpr std::array<bool, PasLexCharCount> MakeIdentTable()
{
    std::array<bool, PasLexCharCount> table{};
    for (int c = 0; c < PasLexCharCount; ++c)
        table[c] = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    return table;
}

} // namespace PasLexTables

// Splits simulator text into tokens. Tokens are positions in the text; nothing is copied
// unless Token() is asked for.
// The text is not owned: it ends at its first code 0 and must stay alive and unchanged while tokenized.
class TmwBasePasLex
{
public:
    TmwBasePasLex() = default;
    virtual ~TmwBasePasLex() = default;

    // Sets the text and reads its first token.
    virtual void SetOrigin(const char16_t *Value);
    // QString::utf16() is always zero-terminated; the string must outlive the tokenizing.
    void SetOrigin(const QString &Value) { SetOrigin(reinterpret_cast<const char16_t *>(Value.utf16())); }
    void SetOrigin(QString &&) = delete; // a temporary would leave the tokenizer on freed text

    void Init();
    // Inline with their handlers: every reader spends most of its time here.
    inline void Next();
    void NextNoJunk()
    {
        do
            Next();
        while (IsJunk());
    }
    void NextNoSpace()
    {
        do
            Next();
        while (IsSpace());
    }
    // NextNoJunk followed by TLexer::ReadUntilView({ptCRLF, ptSpace, ptSlashesComment}): the next word
    // that is no blank, line break or "//" comment, up to the next of those or the end of the text, and
    // the tokenizer on the token there, lines counted, as those two would leave it. Told character by
    // character: no token holds a blank or a line break but a comment, and every "/" begins a token.
    inline QStringView NextEntryWord();
    void NextID(TptTokenKind ID)
    {
        do
            Next();
        while (FTokenID != ID && FTokenID != ptNull);
    }

    QString Token() const { return QString(reinterpret_cast<const QChar *>(fOrigin + fTokenPos), TokenLen()); }
    QStringView TokenView() const { return QStringView(fOrigin + fTokenPos, TokenLen()); }
    int TokenLen() const { return Run - fTokenPos; }
    int TokenPos() const { return fTokenPos; }
    TptTokenKind TokenID() const { return FTokenID; }
    int LineNumber() const { return fLineNumber; }
    int LinePos() const { return fLinePos; }
    const char16_t *Origin() const { return fOrigin; }
    int RunPos() const { return Run; }
    // Value must lie within the text (at most the index of its terminator).
    void SetRunPos(int Value);
    // For scans that react to few characters: call right before Next. When the rest of the current
    // line holds no character with Wanted(c), Run moves to the start of the first later line that
    // holds one (or of the last line), counting the lines passed. A token starts at every line start, so
    // the tokens read from there are those a token-by-token walk would read.
    template <typename Wanted>
    void SkipLinesWithout(Wanted wanted);
    // For readers that react to few identifiers and to "#": moves to the next identifier for which
    // Wanted(text) holds, or to a "#", or to the end, passing over every other token (and counting its
    // lines) without producing it. Token borders, "//" comments and line numbers are those of NextNoJunk,
    // so the token reached is the one a token-by-token walk would reach.
    // quiet: QuietTable of the letters that may begin a wanted identifier; runs of other characters
    // are passed over without splitting them into tokens. With slashStops a lone "/" (a ptSlash) is
    // stopped at as well, for readers that pass over block comments. mayStart(p), asked at a letter that
    // may begin a wanted identifier, may rule out that one begins there (a "t" followed by "rack" is no
    // "time"): the letter is then passed over like any quiet character.
    // skip(p), when given, returns the first character from p on that is not surely passed over (for a
    // scan that can tell many characters at once); it must never pass a character the scan would stop
    // at, nor the end of the text.
    struct TAnyStart
    {
        constexpr bool operator()(const char16_t *) const { return true; }
    };
    struct TNoSkip
    {
        constexpr const char16_t *operator()(const char16_t *p) const { return p; }
    };
    template <typename Wanted, typename MayStart = TAnyStart, typename Skip = TNoSkip>
    void NextWanted(Wanted wanted, const std::array<bool, 128> &quiet, bool slashStops = false,
                    MayStart mayStart = {}, Skip skip = {});
    // The ASCII characters that can neither begin one of the identifiers a scan wants (their first
    // letters are given) nor end a line, start a comment or a "#", or end the text.
    static constexpr std::array<bool, 128> QuietTable(std::u16string_view starts)
    {
        std::array<bool, 128> table{};
        for (int c = 0; c < 128; ++c)
            table[c] = c != 0 && c != u'\n' && c != u'\r' && c != u'/' && c != u'#';
        for (char16_t c : starts)
            table[c] = false;
        return table;
    }
    TTokenPoint PosXY() const { return {fTokenPos - fLinePos, fLineNumber}; }
    // One mask test: junk kinds are ptCRLF, ptSlashesComment and ptSpace.
    bool IsJunk() const { return JunkKinds & (1u << FTokenID); }
    bool IsSpace() const { return SpaceKinds & (1u << FTokenID); }

    using TProc = PasLexTables::TProc;
    static constexpr int ProcTableSize = PasLexTables::PasLexCharCount;
    static constexpr TProc ProcOf(char16_t c) { return c < ProcTableSize ? fProcTable[c] : PasLexTables::prIdent; }
    static constexpr bool IsIdentifierChar(char16_t c) { return c >= ProcTableSize || fIdentTable[c]; }
    static constexpr bool IsSpaceChar(char16_t c) { return c >= 1 && c <= 32 && c != 10 && c != 13; }

protected:
    static constexpr std::uint32_t JunkKinds = (1u << ptCRLF) | (1u << ptSlashesComment) | (1u << ptSpace);
    static constexpr std::uint32_t SpaceKinds = (1u << ptCRLF) | (1u << ptSpace);

    // Shared by every tokenizer: they depend on nothing but the character code.
    static constexpr std::array<TProc, ProcTableSize> fProcTable = PasLexTables::MakeProcTable();
    static constexpr std::array<bool, ProcTableSize> fIdentTable = PasLexTables::MakeIdentTable();
    // What continues a number besides ".": digits, "e" and "E".
    static constexpr std::array<bool, 128> fNumberTable = [] {
        std::array<bool, 128> table{};
        for (int c = u'0'; c <= u'9'; ++c)
            table[c] = true;
        table[u'e'] = table[u'E'] = true;
        return table;
    }();

    const char16_t *fOrigin = u"";
    int Run = 0;
    int fTokenPos = 0;
    int fLineNumber = 0;
    TptTokenKind FTokenID = ptNull;
    int fLinePos = 0;

private:
    friend class TmwPasLex;

    void SlashProc();
};

inline void TmwBasePasLex::Next()
{
    using namespace PasLexTables;
    fTokenPos = Run;
    const char16_t *const text = fOrigin;
    switch (ProcOf(text[Run])) {
    case prNull:
        FTokenID = ptNull;
        return;
    case prSpace:
        FTokenID = ptSpace;
        do
            ++Run;
        while (IsSpaceChar(text[Run]));
        return;
    case prLF:
        FTokenID = ptCRLF;
        ++Run;
        ++fLineNumber;
        fLinePos = Run;
        return;
    case prCR:
        FTokenID = ptCRLF;
        ++Run;
        if (text[Run] == u'\n')
            ++Run;
        ++fLineNumber;
        fLinePos = Run;
        return;
    case prComma: FTokenID = ptComma; break;
    case prEqual: FTokenID = ptEqual; break;
    case prStar: FTokenID = ptStar; break;
    case prSquareOpen: FTokenID = ptSquareOpen; break;
    case prSquareClose: FTokenID = ptSquareClose; break;
    case prSlash: SlashProc(); return;
    case prSymbol: FTokenID = ptSymbol; break;
    case prNumber:
        FTokenID = ptInteger;
        for (++Run;; ++Run) {
            const char16_t c = text[Run];
            if (c == u'.') {
                // "1..2" is a range, not a number with two dots.
                if (text[Run + 1] == u'.')
                    break;
                FTokenID = ptFloat;
            } else if (!(c >= u'0' && c <= u'9') && c != u'e' && c != u'E') {
                break;
            }
        }
        return;
    case prIdent:
        FTokenID = ptIdentifier;
        do
            ++Run;
        while (IsIdentifierChar(text[Run]));
        return;
    case prUnknown: FTokenID = ptUnknown; break;
    }
    ++Run; // the one-character tokens
}

inline QStringView TmwBasePasLex::NextEntryWord()
{
    const char16_t *const text = fOrigin;
    int i = Run;
    for (;;) {
        const char16_t c = text[i];
        if (c > u' ') {
            if (c != u'/' || text[i + 1] != u'/')
                break;
            for (i += 2; text[i] != 0 && text[i] != u'\n' && text[i] != u'\r'; ++i) {
            }
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && text[i + 1] == u'\n')
                ++i;
            ++i;
            ++fLineNumber;
            fLinePos = i;
        } else if (c != 0) {
            ++i;
        } else {
            break;
        }
    }
    const int start = i;
    while (text[i] > u' ' && (text[i] != u'/' || text[i + 1] != u'/'))
        ++i;
    Run = i;
    Next();
    return QStringView(text + start, i - start);
}

template <typename Wanted>
void TmwBasePasLex::SkipLinesWithout(Wanted wanted)
{
    const char16_t *const text = fOrigin;
    int i = Run;
    int lines = 0;
    int lineStart = -1; // start of the last line reached; -1 while still on the current one
    for (char16_t c; (c = text[i]) != 0; ++i) {
        if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && text[i + 1] == u'\n')
                ++i;
            ++lines;
            lineStart = i + 1;
        } else if (wanted(c)) {
            break;
        }
    }
    if (lineStart < 0)
        return;
    Run = lineStart;
    fLineNumber += lines;
    fLinePos = lineStart;
}

template <typename Wanted, typename MayStart, typename Skip>
void TmwBasePasLex::NextWanted(Wanted wanted, const std::array<bool, 128> &quiet, bool slashStops, MayStart mayStart,
                               Skip skip)
{
    // False for the characters every scan stops at: a loud character for which it holds is one of the
    // letters that may begin a wanted word.
    static constexpr std::array<bool, 128> startLetter = QuietTable(u"");
    using namespace PasLexTables;
    const char16_t *const text = fOrigin;
    int i = Run; // always the start of a token
    for (;;) {
        // Numbers, blanks, symbols and words without a wanted first letter go by in one run.
        int j = i;
        for (;;) {
            j = int(skip(text + j) - text);
            const char16_t d = text[j];
            if (!(d >= 128 || quiet[d] || (startLetter[d] && !mayStart(text + j))))
                break;
            ++j;
        }
        if (j > i) {
            if (!IsIdentifierChar(text[j - 1])) {
                i = j; // nothing before it can run on into it
            } else {
                // The character there may continue a word or a number ("x1M", "1.5M"): the tokens are
                // read from the last blank in front of it, where one surely starts.
                int k = j;
                while (k > i && !IsSpaceChar(text[k - 1]))
                    --k;
                i = k;
            }
        }
        const char16_t c = text[i];
        switch (ProcOf(c)) {
        case prNull:
            fTokenPos = Run = i;
            FTokenID = ptNull;
            return;
        case prLF:
            ++i;
            ++fLineNumber;
            fLinePos = i;
            break;
        case prCR:
            ++i;
            if (text[i] == u'\n')
                ++i;
            ++fLineNumber;
            fLinePos = i;
            break;
        case prSlash:
            ++i;
            if (text[i] == u'/') {
                // A "//" comment runs to the line break, which is left for the next round. Codes above
                // 13 are the bulk and cannot end it.
                for (char16_t d = text[++i];; d = text[++i])
                    if (d <= u'\r' && (d == 0 || d == u'\n' || d == u'\r'))
                        break;
            } else if (slashStops) {
                fTokenPos = i - 1;
                Run = i;
                FTokenID = ptSlash;
                return;
            }
            break;
        case prNumber:
            // The same borders as Next: a number ends a glued identifier ("12M" is "12" then "M").
            for (++i;; ++i) {
                const char16_t d = text[i];
                if (d < 128 && fNumberTable[d])
                    continue;
                if (d != u'.' || text[i + 1] == u'.')
                    break;
            }
            break;
        case prIdent: {
            const int start = i;
            do
                ++i;
            while (IsIdentifierChar(text[i]));
            if (wanted(QStringView(text + start, i - start))) {
                fTokenPos = start;
                Run = i;
                FTokenID = ptIdentifier;
                return;
            }
            break;
        }
        case prUnknown:
            if (c == u'#') {
                fTokenPos = i;
                Run = i + 1;
                FTokenID = ptUnknown;
                return;
            }
            ++i;
            break;
        default: // blanks one by one, and the other one-character tokens
            ++i;
            break;
        }
    }
}

// The tokenizer with a second one over the same text that looks ahead without moving this one.
class TmwPasLex : public TmwBasePasLex
{
public:
    using TmwBasePasLex::SetOrigin;
    void SetOrigin(const char16_t *Value) override;

    void InitAhead();
    void AheadNext();

    TmwBasePasLex &AheadLex() { return fAheadLex; }
    const TmwBasePasLex &AheadLex() const { return fAheadLex; }
    QString AheadToken() const { return fAheadLex.Token(); }
    QStringView AheadTokenView() const { return fAheadLex.TokenView(); }
    TptTokenKind AheadTokenID() const { return fAheadLex.TokenID(); }

private:
    TmwBasePasLex fAheadLex;
};
